// The standalone program's window over a device whose calls drive the instrument, as the framework's standalone
// holder plays it, and the output watch telling the window whether the device runs: PLAY pressed, then the device
// pauses, stops, fails or goes, and calls again. Only the musician ends playback: the key keeps STOP, and once the
// calls come again the pattern plays on.
#include "editor/LiveEditorRig.h"
#include "support/TestAudioDevice.h"
#include "ui/commands/OutputWatch.h"
#include "ui/editor/EditorHint.h"

#include <juce_audio_utils/juce_audio_utils.h>

using namespace orvo::torven;
using orvo::test::TestAudioDevice;
using orvo::test::TestAudioDeviceType;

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
        watch.watch (nullptr);
        manager.reset();
    }

    // A new standalone window, with its instrument playing through a device of this period and the watch on it.
    OrvoTorvenEditor& openOver (int blockSize, double sampleRate)
    {
        closeDevice();
        auto& e = reopenLive (true);
        nextCall = now;
        manager = std::make_unique<juce::AudioDeviceManager>();
        manager->addAudioDeviceType (std::make_unique<TestAudioDeviceType> (blockSize, sampleRate));
        EXPECT_EQ (manager->initialiseWithDefaultDevices (0, 2), juce::String());
        player.setProcessor (processor.get());
        manager->addAudioCallback (&player);
        watch.watch (manager.get());
        e.audioOutputOpen = [this]
        {
            const bool runs = watch.outputRuns (now);
            saidNoOutput = saidNoOutput || !runs;
            return runs;
        };
        return e;
    }

    TestAudioDevice& device() { return *dynamic_cast<TestAudioDevice*> (manager->getCurrentAudioDevice()); }

    // Time passing at the window's 33 ms tick, the device calling once a period while it calls; the key's text
    // at every tick.
    void pass (double ms, bool calling)
    {
        const auto until = now + (juce::uint32)ms;
        for (; now < until; now += 33)
        {
            if (!calling)
                nextCall = now;
            for (; calling && nextCall <= now; nextCall += device().periodMs())
                device().callBack();
            editor->timerCallback();
            keyTexts.addIfNotAlreadyThere (editor->playKey.getButtonText());
        }
    }
    void calls (double ms) { pass (ms, true); }
    void pause (double ms) { pass (ms, false); }

    int hitsHeard() const
    {
        int hits = 0;
        for (const auto count : processor->drumEngine.snapshot.hits)
            hits += count;
        return hits;
    }

    std::unique_ptr<juce::AudioDeviceManager> manager;
    juce::AudioProcessorPlayer player;
    ui::OutputWatch watch;
    double nextCall = 0.0;
    bool saidNoOutput = false;
    juce::StringArray keyTexts;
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
        {"calls stop for good until PORTS picks an output", 512, 44100.0,
         [this]
         {
             pause (20000);
             EXPECT_EQ (editor->hintText, noAudioOutputText) << "the hint stays while no output runs";
             manager->closeAudioDevice();
             pause (500);
             manager->restartLastAudioDevice();
         },
         true},
        {"the device stops, then starts again", 512, 44100.0,
         [this]
         {
             device().stop();
             pause (500);
             device().startAgain();
         },
         true},
        {"the device fails, then calls again", 512, 44100.0,
         [this]
         {
             device().fail();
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
