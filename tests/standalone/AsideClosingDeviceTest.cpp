// The standalone program's devices, closed every way the program closes one (a pick in PORTS, the output keeper, the
// quit) while the device's thread is held in a write to a stalled sound server: the device is set aside, never closed
// under that thread and never calling the instrument again, the musician's pick opens at once, and the device is
// closed once its thread has come back. A device whose thread runs, or has ended, is closed at once.
#include <gtest/gtest.h>

#include "support/TestAudioDevice.h"
#include "ui/commands/PortsDialog.h"
#include "ui/standalone/AsideClosingDevice.h"

#include <future>
#include <thread>

namespace
{
using namespace orvo::torven;
using orvo::test::TestAudioDevice;
using orvo::test::TestAudioDeviceType;
using orvo::test::TestOutputPlace;

// The instrument, as the window's player: it counts the blocks it is asked for.
class Instrument final : public juce::AudioIODeviceCallback
{
public:
    void audioDeviceIOCallbackWithContext (const float* const*, int, float* const* outputs, int numOutputs,
                                           int numSamples, const juce::AudioIODeviceCallbackContext&) override
    {
        for (int channel = 0; channel < numOutputs; ++channel)
            juce::FloatVectorOperations::fill (outputs[channel], 0.25f, numSamples);
        ++blocks;
    }
    void audioDeviceAboutToStart (juce::AudioIODevice*) override {}
    void audioDeviceStopped() override {}

    std::atomic<int> blocks{0};
};

class AsideClosingTest : public ::testing::Test
{
protected:
    // A manager over the test outputs, the default one open and the instrument its callback. Its devices are closed
    // on threads of their own if told, and otherwise at once, the closes that wait for their device's thread kept in
    // steps.
    void openManager (bool onThreadsOfTheirOwn = false)
    {
        steps.clear();
        auto type =
            std::make_unique<TestAudioDeviceType> (512, 44100.0, juce::StringArray{"Test Output", "Other Output"});
        output = type->place;
        other = type->placeOf ("Other Output");

        DeviceClosing closing;
        closing.clock = [this] { return now.load(); };
        closing.runAside = [this] (std::function<bool()> step)
        {
            if (!step())
                steps.push_back (std::move (step));
            return true;
        };
        if (onThreadsOfTheirOwn)
        {
            closing.runAside = DeviceClosing::stepOnThreadOfItsOwn;
            closing.waitForCloseMs = 0;
        }

        manager = std::make_unique<juce::AudioDeviceManager>();
        manager->addAudioDeviceType (std::make_unique<AsideClosingDeviceType> (std::move (type), closing));
        ASSERT_EQ (manager->initialiseWithDefaultDevices (0, 2), juce::String());
        manager->addAudioCallback (&instrument);
        ASSERT_NE (inside(), nullptr);
    }

    void TearDown() override { quit(); }

    // As the program's end: the manager goes, and its device with it.
    void quit()
    {
        if (manager != nullptr)
            manager->removeAudioCallback (&instrument);
        manager.reset();
    }

    // The framework's device inside the manager's current one.
    TestAudioDevice* inside() const
    {
        auto* ours = dynamic_cast<AsideClosingDevice*> (manager->getCurrentAudioDevice());
        return ours != nullptr ? dynamic_cast<TestAudioDevice*> (ours->inside()) : nullptr;
    }

    // Time passing, the device's thread calling once a period while it may.
    void pass (juce::uint32 ms, TestAudioDevice* device)
    {
        for (const auto until = now + ms; now < until; now += 12)
            if (device != nullptr && device->calling())
                device->callBack();
    }

    // The musician's pick in PORTS: the output it names ("" for "<< none >>").
    juce::String pick (const juce::String& outputName)
    {
        auto setup = manager->getAudioDeviceSetup();
        setup.outputDeviceName = outputName;
        return manager->setAudioDeviceSetup (setup, true);
    }

    std::atomic<juce::uint32> now{5000};
    std::shared_ptr<TestOutputPlace> output, other;
    std::vector<std::function<bool()>> steps;
    Instrument instrument;
    std::unique_ptr<juce::AudioDeviceManager> manager;
};
} // namespace

TEST_F (AsideClosingTest, ADeviceWhoseThreadIsHeldIsSetAsideAndClosedOnceItComesBack)
{
    const struct
    {
        const char* way;
        std::function<void()> close;
        const char* openAfter; // the output the manager has open once it returns ("" for none)
    } ways[] = {
        {"<< none >> picked in PORTS", [this] { EXPECT_EQ (pick (""), juce::String()); }, ""},
        {"another output picked in PORTS", [this] { EXPECT_EQ (pick ("Other Output"), juce::String()); },
         "Other Output"},
        {"the output keeper closes it", [this] { manager->closeAudioDevice(); }, ""},
        {"the program quits", [this] { quit(); }, ""},
    };

    for (const auto& [way, close, openAfter] : ways)
    {
        SCOPED_TRACE (way);
        openManager();
        auto* held = inside();
        pass (500, held);
        const int blocksWhilePlaying = instrument.blocks.load();
        EXPECT_GT (blocksWhilePlaying, 0);

        // The server stalls for a few seconds: the thread is held in its write.
        held->holdThread();
        pass (3000, held);
        close();

        EXPECT_EQ (output->closedUnderHeldThread.load(), 0) << "never closed under its thread";
        EXPECT_EQ (output->devices.load(), 1) << "set aside, not deleted";
        ASSERT_EQ (steps.size(), 1u) << "to be closed on a thread of its own";
        EXPECT_FALSE (steps.front()()) << "not while its thread is held";

        if (manager != nullptr)
        {
            const juce::String picked (openAfter);
            EXPECT_EQ (manager->getCurrentAudioDevice() != nullptr ? manager->getCurrentAudioDevice()->getName()
                                                                   : juce::String(),
                       picked);
            EXPECT_EQ (manager->getCurrentAudioDevice() != nullptr && manager->getCurrentAudioDevice()->isOpen(),
                       picked.isNotEmpty())
                << "the pick opened at once";

            // What the device dialog shows: the output open now, or none.
            ui::PortsDialog ports (*manager, 0, 2);
            juce::ComboBox* outputs = nullptr;
            std::function<void (juce::Component&)> find = [&] (juce::Component& parent)
            {
                for (auto* child : parent.getChildren())
                {
                    if (auto* list = dynamic_cast<juce::ComboBox*> (child);
                        list != nullptr && list->getItemText (0) == "Test Output")
                        outputs = list;
                    find (*child);
                }
            };
            find (ports);
            ASSERT_NE (outputs, nullptr);
            EXPECT_EQ (outputs->getSelectedId() > 0 ? outputs->getText() : juce::String(), picked);
        }

        // The server resumes: the write returns and the thread calls again.
        const int blocksBefore = instrument.blocks.load();
        held->releaseThread();
        for (int block = 0; block < 3; ++block)
            EXPECT_EQ (held->callBack()[0], 0.0f) << "silence from a device set aside";
        EXPECT_EQ (instrument.blocks.load(), blocksBefore) << "the instrument is never called from it";
        if (manager != nullptr && inside() != nullptr)
        {
            pass (100, inside());
            EXPECT_GT (instrument.blocks.load(), blocksBefore) << "the pick plays";
        }

        EXPECT_TRUE (steps.front()()) << "closed once its thread came back";
        EXPECT_EQ (output->devices.load(), 0);
        EXPECT_EQ (output->closedUnderHeldThread.load(), 0);
        quit();
    }
}

TEST_F (AsideClosingTest, ADeviceWhoseThreadRunsOrEndedIsClosedAtOnce)
{
    const struct
    {
        const char* thread;
        std::function<void (TestAudioDevice&)> state;
    } threads[] = {
        {"calling", [this] (TestAudioDevice& device) { pass (500, &device); }},
        // As the framework's ALSA thread that stopped calling a little while ago: not yet held.
        {"quiet for less than a held thread",
         [this] (TestAudioDevice& device)
         {
             pass (500, &device);
             now += AsideClosingDevice::heldAfterMs;
         }},
        // Its server went away: the write failed, and the thread ended without a word.
        {"ended",
         [this] (TestAudioDevice& device)
         {
             std::thread ([&device] { device.callBack(); }).join();
             device.endThread();
             pass (5000, &device);
         }},
    };

    for (const auto& [thread, state] : threads)
    {
        SCOPED_TRACE (thread);
        openManager();
        state (*inside());
        EXPECT_EQ (pick (""), juce::String());
        EXPECT_TRUE (steps.empty()) << "nothing set aside";
        EXPECT_EQ (output->devices.load(), 0) << "closed and deleted at once";
        quit();
    }
}

TEST_F (AsideClosingTest, ADeviceSetAsideWhoseThreadEndsIsClosed)
{
    // Its thread calls from a thread of its own, then is held in a write until the server goes away.
    openManager();
    auto* held = inside();
    std::promise<void> serverGoes;
    std::thread audio (
        [held, gone = serverGoes.get_future()]
        {
            held->callBack();
            gone.wait();
        });
    held->holdThread();
    pass (3000, held);
    manager->closeAudioDevice();
    ASSERT_EQ (steps.size(), 1u);
    EXPECT_FALSE (steps.front()());

    // The write fails, and the thread ends without calling again.
    serverGoes.set_value();
    audio.join();
    held->releaseThread();
    held->endThread();
    EXPECT_TRUE (steps.front()()) << "closed once its thread ended";
    EXPECT_EQ (output->devices.load(), 0);
    EXPECT_EQ (output->closedUnderHeldThread.load(), 0);
}

TEST_F (AsideClosingTest, ACloseThatWaitsForItsServerHoldsNoOne)
{
    // As the framework's ALSA device closed just as its sound server stalls: its thread has not been held long, and its
    // close waits for the server's answer.
    for (const bool quits : {false, true})
    {
        SCOPED_TRACE (quits ? "the program quits" : "<< none >> picked in PORTS");
        openManager (true);
        pass (500, inside());
        output->closeWaits = true;

        if (quits)
            quit();
        else
            EXPECT_EQ (pick (""), juce::String());

        EXPECT_TRUE (manager == nullptr || manager->getCurrentAudioDevice() == nullptr) << "the window goes on";
        EXPECT_EQ (output->devices.load(), 1) << "still closing";

        // The server answers: the close ends on its own thread.
        output->closeWaits = false;
        for (int wait = 0; wait < 5000 && output->devices.load() != 0; ++wait)
            juce::Thread::sleep (1);
        EXPECT_EQ (output->devices.load(), 0);
        quit();
    }
}
