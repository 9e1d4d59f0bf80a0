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
    EXPECT_TRUE (runsUntil (now + 2900)) << "as quiet as a device that waits out a stall of its sound server";

    // Its thread ends without a word (the sound server went away while it played).
    now += 200;
    EXPECT_FALSE (watch.outputRuns (now)) << "quiet for longer than a device takes to recover";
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

TEST_F (OutputWatchTest, ADeviceStartedAfterASilenceHasItsWholeLimitForItsFirstCall)
{
    watch.watch (&manager);
    device()->callBack();
    EXPECT_TRUE (runsUntil (now + 2900));
    now += 200;
    ASSERT_FALSE (watch.outputRuns (now)) << "quiet for too long";

    // Opened again (PORTS picked another rate, or the output was opened again after it went), not called yet.
    device()->stop();
    device()->startAgain();
    EXPECT_TRUE (runsUntil (now + 2900)) << "a device that has just started";
    now += 200;
    EXPECT_FALSE (watch.outputRuns (now)) << "and it never called";
}

TEST_F (OutputWatchTest, AMessageThreadThatStoodStillGivesTheDeviceAFreshLimit)
{
    watch.watch (&manager);
    device()->callBack();
    EXPECT_TRUE (watch.outputRuns (now));

    // No tick for ten seconds (the window was busy, the machine slept): the device's calls may come after it.
    now += 10000;
    EXPECT_TRUE (watch.outputRuns (now));
    EXPECT_TRUE (runsUntil (now + 2900));
    now += 200;
    EXPECT_FALSE (watch.outputRuns (now)) << "and it never called";
}

TEST_F (OutputWatchTest, TheSilenceItAllowsFollowsTheDevicesPeriod)
{
    // From a small block on a fast device to a second and more a block (JACK at 8 kHz with 8,192-frame periods).
    const struct
    {
        int blockSize;
        double sampleRate;
    } periods[] = {{64, 44100.0}, {512, 44100.0}, {4096, 48000.0}, {8192, 8000.0}, {16384, 8000.0}};

    for (const auto& [blockSize, sampleRate] : periods)
    {
        SCOPED_TRACE (juce::String (blockSize) + " frames at " + juce::String (sampleRate) + " Hz");
        juce::AudioDeviceManager devices;
        devices.addAudioDeviceType (std::make_unique<TestAudioDeviceType> (blockSize, sampleRate));
        ASSERT_EQ (devices.initialiseWithDefaultDevices (0, 2), juce::String());
        auto* slow = dynamic_cast<TestAudioDevice*> (devices.getCurrentAudioDevice());
        ASSERT_NE (slow, nullptr);

        OutputWatch periodWatch;
        periodWatch.watch (&devices);
        const auto period = slow->periodMs();
        const auto start = now;
        bool alwaysRan = true;
        for (double nextCall = now; now < start + 20000; now += 33)
        {
            for (; nextCall <= now; nextCall += period)
                slow->callBack();
            alwaysRan = periodWatch.outputRuns (now) && alwaysRan;
        }
        EXPECT_TRUE (alwaysRan) << "a device that calls once a period runs";

        // Quiet for a period, a 600 ms stall of its server and the framework's 2 s wait for the device (a hiccup
        // that recovers), or for good.
        const auto lastCall = now;
        for (; now < lastCall + (juce::uint32)(period + 2600.0); now += 33)
            alwaysRan = periodWatch.outputRuns (now) && alwaysRan;
        EXPECT_TRUE (alwaysRan) << "a device waiting out a hiccup runs";
        for (; now < lastCall + (juce::uint32)(3.0 * period + 3500.0); now += 33)
            periodWatch.outputRuns (now);
        EXPECT_FALSE (periodWatch.outputRuns (now)) << "a device quiet for three periods and 3.5 s has stopped";
    }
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
