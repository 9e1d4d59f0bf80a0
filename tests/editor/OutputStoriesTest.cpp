// The standalone program's window over a device whose calls drive the instrument, as the framework's standalone
// holder plays it, and the output keeper telling the window whether the device runs and opening the output again
// when it stopped: PLAY pressed, then the device pauses, stops, fails or goes, its output goes and comes back, or
// cannot be opened, and calls again. Only the musician ends playback: the key keeps STOP, and once the calls come
// again the pattern plays on, with no key pressed.
#include "editor/LiveEditorRig.h"
#include "support/TestAudioDevice.h"
#include "ui/commands/OutputKeeper.h"
#include "ui/commands/PortsDialog.h"
#include "ui/editor/EditorHint.h"

#include <juce_audio_utils/juce_audio_utils.h>

using namespace orvo::torven;
using orvo::test::TestAudioDevice;
using orvo::test::TestAudioDeviceType;
using orvo::test::TestOutputPlace;

namespace
{
class OutputStories : public orvo::test::LiveEditorTest
{
protected:
    void TearDown() override
    {
        closeDevice();
        LiveEditorTest::TearDown();
    }

    void closeDevice()
    {
        if (manager != nullptr)
            manager->removeAudioCallback (&player);
        player.setProcessor (nullptr);
        keeper.keep (nullptr);
        ports.reset();
        manager.reset();
    }

    // A new standalone window, with its instrument playing through a device of this period and the keeper on it.
    OrvoTorvenEditor& openOver (int blockSize, double sampleRate)
    {
        closeDevice();
        auto& e = reopenLive (true);
        nextCall = now;
        manager = std::make_unique<juce::AudioDeviceManager>();
        auto type = std::make_unique<TestAudioDeviceType> (blockSize, sampleRate);
        output = type->place;
        manager->addAudioDeviceType (std::move (type));
        EXPECT_EQ (manager->initialiseWithDefaultDevices (0, 2), juce::String());
        player.setProcessor (processor.get());
        manager->addAudioCallback (&player);
        keeper.keep (manager.get());
        e.audioOutputOpen = [this]
        {
            const bool runs = keeper.outputRuns (now);
            saidNoOutput = saidNoOutput || !runs;
            return runs;
        };
        e.audioOutputReopening = [this] { return keeper.reopening(); };
        return e;
    }

    TestAudioDevice* device() { return dynamic_cast<TestAudioDevice*> (manager->getCurrentAudioDevice()); }

    // Time passing at the window's 33 ms tick, the open device calling once a period while its thread calls (and
    // while the story lets it call); the key's text and the hint at every tick, and the ticks at which a device of
    // the output was opened.
    void pass (double ms, bool calling)
    {
        const auto until = now + (juce::uint32)ms;
        for (; now < until; now += 33)
        {
            auto* open = device();
            const bool live = calling && open != nullptr && open->calling();
            if (!live)
                nextCall = now;
            for (; live && nextCall <= now; nextCall += open->periodMs())
                open->callBack();

            const int opensBefore = output->opens.load();
            editor->timerCallback();
            if (output->opens.load() != opensBefore)
                triesAt.push_back (now);
            keyTexts.addIfNotAlreadyThere (editor->playKey.getButtonText());
            hints.addIfNotAlreadyThere (editor->hintText);
        }
    }
    void calls (double ms) { pass (ms, true); }
    void pause (double ms) { pass (ms, false); }

    // The sound server (the output behind the device) goes: the device's thread ends, and nothing opens on it.
    void serverGoes()
    {
        device()->endThread();
        output->present = false;
    }

    // The shortest and the longest time between two tries, from the first try on.
    std::pair<juce::uint32, juce::uint32> triesSpacing() const
    {
        juce::uint32 shortest = 0xffffffff, longest = 0;
        for (size_t i = 1; i < triesAt.size(); ++i)
        {
            shortest = std::min (shortest, triesAt[i] - triesAt[i - 1]);
            longest = std::max (longest, triesAt[i] - triesAt[i - 1]);
        }
        return {shortest, longest};
    }

    // The device dialog's list of outputs.
    juce::ComboBox* outputList (juce::Component& parent)
    {
        for (auto* child : parent.getChildren())
        {
            if (auto* list = dynamic_cast<juce::ComboBox*> (child); list != nullptr && list->indexOfItemId (1) >= 0 &&
                                                                   list->getItemText (0) == "Test Output")
                return list;
            if (auto* found = outputList (*child))
                return found;
        }
        return nullptr;
    }

    int hitsHeard() const
    {
        int hits = 0;
        for (const auto count : processor->drumEngine.snapshot.hits)
            hits += count;
        return hits;
    }

    std::unique_ptr<juce::AudioDeviceManager> manager;
    std::shared_ptr<TestOutputPlace> output;
    juce::AudioProcessorPlayer player;
    // Tries run at once here; the program runs them on a thread of their own.
    ui::OutputKeeper keeper{[] (std::function<void()> job)
                            {
                                job();
                                return true;
                            }};
    std::unique_ptr<ui::PortsDialog> ports;
    double nextCall = 0.0;
    bool saidNoOutput = false;
    juce::StringArray keyTexts, hints;
    std::vector<juce::uint32> triesAt;
};
} // namespace

TEST_F (OutputStories, OnlyTheMusicianEndsPlayback)
{
    const struct
    {
        const char* story;
        int blockSize;
        double sampleRate;
        std::function<void()> trouble;
        bool saysNoOutput;
    } stories[] = {
        // As JUCE's ALSA device through PulseAudio after a stall of the server: the stall, a few blocks, and its
        // thread waiting for the stream that underran almost to the end of its 2 s wait; or the stall holding the
        // thread in its write, and the wait on top.
        {"a 30 ms stall of the sound server", 512, 44100.0,
         [this]
         {
             pause (30);
             calls (100);
             pause (1950);
         },
         false},
        {"a 600 ms stall of the sound server, caught in a write", 512, 44100.0, [this] { pause (600 + 1990); },
         false},
        {"calls pause 1.5 s", 512, 44100.0, [this] { pause (1500); }, false},
        {"calls pause 6 s", 512, 44100.0, [this] { pause (6000); }, true},
        {"the sound server goes and a new one starts: the output is opened again", 512, 44100.0,
         [this]
         {
             serverGoes();
             calls (12000);
             EXPECT_EQ (editor->hintText, juce::String (reopeningOutputText)) << "the hint says it is tried again";
             EXPECT_GE (triesAt.size(), 3u) << "tried every few seconds";
             output->present = true;
             calls (ui::OutputKeeper::longestWaitMs + 100);
         },
         true},
        {"the output cannot be opened for a minute: the tries are spaced", 512, 44100.0,
         [this]
         {
             serverGoes();
             calls (60000);
             EXPECT_EQ (editor->hintText, juce::String (reopeningOutputText));
             const auto [shortest, longest] = triesSpacing();
             EXPECT_GE (shortest, ui::OutputKeeper::firstWaitMs) << "no busy loop";
             EXPECT_LE (longest, ui::OutputKeeper::longestWaitMs + 33) << "every few seconds";
             EXPECT_LE (triesAt.size(), 60000u / ui::OutputKeeper::longestWaitMs + 3);
             output->present = true;
             calls (ui::OutputKeeper::longestWaitMs + 100);
         },
         true},
        {"an output that opens and never calls back is not opened over and over", 512, 44100.0,
         [this]
         {
             device()->endThread();
             output->callsBack = false;
             calls (60000);
             const auto [shortest, longest] = triesSpacing();
             EXPECT_GE (shortest, ui::OutputWatch::recoveryMs + ui::OutputKeeper::firstWaitMs)
                 << "each device opened is given the watch's whole limit, then the wait";
             EXPECT_LE (triesAt.size(), 60000u / (ui::OutputWatch::recoveryMs + ui::OutputKeeper::longestWaitMs) + 3);
             EXPECT_TRUE (hints.contains (reopeningOutputText));
             output->callsBack = true;
             calls (ui::OutputWatch::recoveryMs + ui::OutputKeeper::longestWaitMs + 100);
         },
         true},
        {"the output went, the musician picks it in PORTS: it opens at once", 512, 44100.0,
         [this]
         {
             ports = std::make_unique<ui::PortsDialog> (*manager, 0, 2);
             auto* list = outputList (*ports);
             ASSERT_NE (list, nullptr);
             ASSERT_EQ (list->getText(), "Test Output") << "ticked while it plays";

             serverGoes();
             calls (ui::OutputWatch::recoveryMs + 500);
             EXPECT_EQ (editor->hintText, juce::String (reopeningOutputText));
             manager->dispatchPendingMessages();
             EXPECT_EQ (list->getSelectedId(), -1) << "the dialog shows that no output is open";

             // The server is back; the musician picks the output again, long before the next try is due.
             output->present = true;
             const auto triesBefore = triesAt.size();
             list->setSelectedId (1, juce::sendNotificationSync); // as the list's menu answers a pick
             ASSERT_NE (device(), nullptr) << "opened at once";
             EXPECT_TRUE (device()->isOpen());
             calls (100);
             EXPECT_EQ (editor->hintText, "");
             EXPECT_EQ (triesAt.size(), triesBefore) << "the pick opened it, not a try";
         },
         true},
        {"the device stops, then starts again", 512, 44100.0,
         [this]
         {
             device()->stop();
             pause (500);
             device()->startAgain();
         },
         true},
        {"the device fails, then calls again", 512, 44100.0,
         [this]
         {
             device()->fail();
             pause (500);
         },
         true},
        {"a device of one-second periods", 8192, 8000.0, [this] { calls (10000); }, false},
        {"a device of one-second periods waits out a hiccup", 8192, 8000.0, [this] { pause (2000); },
         false},
    };

    for (const auto& [story, blockSize, sampleRate, trouble, saysNoOutput] : stories)
    {
        SCOPED_TRACE (story);
        auto& e = openOver (blockSize, sampleRate);
        calls (500);
        e.togglePlay();
        calls (2000);
        EXPECT_EQ (e.hintText, "") << "the pattern plays";
        saidNoOutput = false;
        keyTexts.clear();
        hints.clear();
        triesAt.clear();

        trouble();
        EXPECT_EQ (saidNoOutput, saysNoOutput) << "what the watch said meanwhile";

        const auto heardBefore = hitsHeard();
        calls (3000);
        EXPECT_EQ (keyTexts.joinIntoString (", "), "STOP") << "the key kept the musician's PLAY";
        EXPECT_TRUE (processor->standalonePlaying.load());
        EXPECT_TRUE (e.playKey.getToggleState());
        EXPECT_EQ (e.hintText, "") << "nothing in the way";
        EXPECT_GT (hitsHeard(), heardBefore) << "the pattern plays on";

        // The musician ends it.
        e.togglePlay();
        calls (100);
        EXPECT_FALSE (processor->standalonePlaying.load());
        EXPECT_EQ (e.playKey.getButtonText(), "PLAY");
    }
}
