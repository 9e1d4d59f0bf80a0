// The standalone program's output watch over a device manager with a device the test calls back from, as a
// device's thread would: a device that stops calling, fails, stops or goes is no running output, and one that calls
// again is.
#include <gtest/gtest.h>

#include "ui/commands/OutputWatch.h"

#include <array>

using orvo::torven::ui::OutputWatch;

namespace
{
class TestDevice final : public juce::AudioIODevice
{
public:
    TestDevice() : juce::AudioIODevice ("Test Output", "Test") {}

    juce::StringArray getOutputChannelNames() override { return {"L", "R"}; }
    juce::StringArray getInputChannelNames() override { return {}; }
    juce::Array<double> getAvailableSampleRates() override { return {44100.0}; }
    juce::Array<int> getAvailableBufferSizes() override { return {blockSize}; }
    int getDefaultBufferSize() override { return blockSize; }

    juce::String open (const juce::BigInteger&, const juce::BigInteger& outputs, double, int) override
    {
        activeOutputs = outputs;
        opened = true;
        return {};
    }
    void close() override
    {
        stop();
        opened = false;
    }
    bool isOpen() override { return opened; }

    void start (juce::AudioIODeviceCallback* newCallback) override
    {
        if (newCallback != nullptr)
            newCallback->audioDeviceAboutToStart (this);
        callback = newCallback;
    }
    void stop() override
    {
        if (auto* old = std::exchange (callback, nullptr))
            old->audioDeviceStopped();
    }
    bool isPlaying() override { return callback != nullptr; }

    juce::String getLastError() override { return {}; }
    int getCurrentBufferSizeSamples() override { return blockSize; }
    double getCurrentSampleRate() override { return 44100.0; }
    int getCurrentBitDepth() override { return 32; }
    juce::BigInteger getActiveOutputChannels() const override { return activeOutputs; }
    juce::BigInteger getActiveInputChannels() const override { return {}; }
    int getOutputLatencyInSamples() override { return 0; }
    int getInputLatencyInSamples() override { return 0; }

    // One block into buffers that still hold an old block, as a device's buffers may; returns the first sample
    // the callbacks left in each channel.
    std::array<float, 2> callBack()
    {
        for (auto& channel : buffers)
            channel.fill (9.0f);
        float* outputs[] = {buffers[0].data(), buffers[1].data()};
        callback->audioDeviceIOCallbackWithContext (nullptr, 0, outputs, 2, blockSize, {});
        return {buffers[0][0], buffers[1][0]};
    }
    void fail() { callback->audioDeviceError ("the sound server went away"); }

private:
    static constexpr int blockSize = 64;
    bool opened = false;
    juce::BigInteger activeOutputs;
    juce::AudioIODeviceCallback* callback = nullptr;
    std::array<std::array<float, blockSize>, 2> buffers{};
};

class TestDeviceType final : public juce::AudioIODeviceType
{
public:
    TestDeviceType() : juce::AudioIODeviceType ("Test") {}

    void scanForDevices() override {}
    juce::StringArray getDeviceNames (bool wantInputNames) const override
    {
        return wantInputNames ? juce::StringArray() : juce::StringArray ("Test Output");
    }
    int getDefaultDeviceIndex (bool forInput) const override { return forInput ? -1 : 0; }
    int getIndexOfDevice (juce::AudioIODevice*, bool asInput) const override { return asInput ? -1 : 0; }
    bool hasSeparateInputsAndOutputs() const override { return true; }
    juce::AudioIODevice* createDevice (const juce::String&, const juce::String&) override { return new TestDevice; }
};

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
        manager.addAudioDeviceType (std::make_unique<TestDeviceType>());
        ASSERT_EQ (manager.initialiseWithDefaultDevices (0, 2), juce::String());
        ASSERT_NE (device(), nullptr);
    }

    TestDevice* device() { return dynamic_cast<TestDevice*> (manager.getCurrentAudioDevice()); }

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
