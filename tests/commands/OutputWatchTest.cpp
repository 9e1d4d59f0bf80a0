// The standalone program's output watch over a device manager with a device the test calls back from, as a
// device's thread would: a device that stops calling, fails, stops or goes is no running output, and one that calls
// again is.
#include <gtest/gtest.h>

#include "support/TestAudioDevice.h"
#include "ui/commands/OutputWatch.h"

using orvo::torven::ui::OutputWatch;

namespace
{
using orvo::test::TestAudioDevice;
using orvo::test::TestAudioDeviceType;

// What the program's own callback writes into every block.
class Tone final : public juce::AudioIODeviceCallback
{
public:
    void audioDeviceIOCallbackWithContext (const float* const*, int, float* const* outputs, int numOutputs,
                                           int numSamples, const juce::AudioIODeviceCallbackContext&) override
    {
        for (int channel = 0; channel < numOutputs; ++channel)
            juce::FloatVectorOperations::fill (outputs[channel], 0.25f, numSamples);
    }
    void audioDeviceAboutToStart (juce::AudioIODevice*) override {}
    void audioDeviceStopped() override {}
};

class OutputWatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        manager.addAudioDeviceType (std::make_unique<TestAudioDeviceType>());
        ASSERT_EQ (manager.initialiseWithDefaultDevices (0, 2), juce::String());
        ASSERT_NE (device(), nullptr);
    }

    TestAudioDevice* device() { return dynamic_cast<TestAudioDevice*> (manager.getCurrentAudioDevice()); }

    // The editor's tick looks every 33 ms; true when every look until the time given found the output running.
    bool runsUntil (juce::uint32 until)
    {
        bool runs = true;
        for (; now < until; now += 33)
            runs = watch.outputRuns (now) && runs;
        return runs && watch.outputRuns (now);
    }

    juce::AudioDeviceManager manager;
    OutputWatch watch;
    juce::uint32 now = 5000;
};
} // namespace

TEST_F (OutputWatchTest, ADeviceThatStopsCallingFailsOrGoesIsNoRunningOutput)
{
    EXPECT_TRUE (watch.outputRuns (now)) << "without a manager, the host plays";

    watch.watch (&manager);
    EXPECT_TRUE (watch.outputRuns (now)) << "a device that has just started";
    device()->callBack();
    EXPECT_TRUE (runsUntil (now + 990)) << "a device that called within the last second";

    // Its thread ends without a word (the sound server went away while it played).
    now += 30;
    EXPECT_FALSE (watch.outputRuns (now)) << "a second without a call";
    EXPECT_FALSE (watch.outputRuns (now += 33));
    device()->callBack();
    EXPECT_TRUE (watch.outputRuns (now += 33)) << "it calls again";

    device()->fail();
    EXPECT_FALSE (watch.outputRuns (now += 33)) << "it failed";
    device()->callBack();
    EXPECT_TRUE (watch.outputRuns (now += 33)) << "it calls again after the failure";

    manager.closeAudioDevice();
    EXPECT_FALSE (watch.outputRuns (now += 33)) << "no device";

    // Another output picked in PORTS.
    manager.restartLastAudioDevice();
    ASSERT_NE (device(), nullptr);
    EXPECT_TRUE (watch.outputRuns (now += 33));
    device()->stop();
    EXPECT_FALSE (watch.outputRuns (now += 33)) << "stopped";
}

TEST_F (OutputWatchTest, AMessageThreadThatStoodStillGivesTheDeviceAFreshSecond)
{
    watch.watch (&manager);
    device()->callBack();
    EXPECT_TRUE (watch.outputRuns (now));

    // No tick for five seconds (the window was busy, the machine slept): the device's calls may come after it.
    now += 5000;
    EXPECT_TRUE (watch.outputRuns (now));
    EXPECT_TRUE (runsUntil (now + 990));
    now += 30;
    EXPECT_FALSE (watch.outputRuns (now)) << "and it never called";
}

TEST_F (OutputWatchTest, ItAddsSilenceToTheOutputWhereverItStands)
{
    // The watch first or after the program's own callback, and the program's again after a reset of the program.
    Tone tone, toneAgain;
    watch.watch (&manager);
    manager.addAudioCallback (&tone);
    EXPECT_EQ (device()->callBack(), (std::array<float, 2>{0.25f, 0.25f}));

    manager.removeAudioCallback (&tone);
    watch.watch (nullptr);
    manager.addAudioCallback (&toneAgain);
    watch.watch (&manager);
    EXPECT_EQ (device()->callBack(), (std::array<float, 2>{0.25f, 0.25f}));
    manager.removeAudioCallback (&toneAgain);
}
