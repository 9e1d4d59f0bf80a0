// An audio output device, and its device type for a juce::AudioDeviceManager, that calls back only when the test
// says so, as the device's thread would: with the period it is made with, and it can stop, start again or fail. The
// output behind it can go and come back (as a sound server does): while it is gone, a device of it does not open.
#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

namespace orvo::test
{
// The output the type's devices play into: whether it is there, whether a device opened on it calls back (one
// whose output takes the stream and never asks for a block does not), and how many times a device of it was opened.
struct TestOutputPlace
{
    std::atomic<bool> present{true}, callsBack{true};
    std::atomic<int> opens{0};
};

class TestAudioDevice final : public juce::AudioIODevice
{
public:
    TestAudioDevice (int blockSizeToUse, double sampleRateToUse,
                     std::shared_ptr<TestOutputPlace> placeToUse = std::make_shared<TestOutputPlace>())
        : juce::AudioIODevice ("Test Output", "Test"), blockSize (blockSizeToUse), sampleRate (sampleRateToUse),
          place (std::move (placeToUse)), buffers (2, std::vector<float> ((size_t)blockSizeToUse))
    {
    }

    juce::StringArray getOutputChannelNames() override { return {"L", "R"}; }
    juce::StringArray getInputChannelNames() override { return {}; }
    juce::Array<double> getAvailableSampleRates() override { return {sampleRate}; }
    juce::Array<int> getAvailableBufferSizes() override { return {blockSize}; }
    int getDefaultBufferSize() override { return blockSize; }

    juce::String open (const juce::BigInteger&, const juce::BigInteger& outputs, double, int) override
    {
        ++place->opens;
        if (!place->present.load())
            return "The device \"Test Output\" is not available.";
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
        callback = lastCallback = newCallback;
    }
    void stop() override
    {
        if (auto* old = std::exchange (callback, nullptr))
            old->audioDeviceStopped();
    }
    bool isPlaying() override { return callback != nullptr; }

    juce::String getLastError() override { return {}; }
    int getCurrentBufferSizeSamples() override { return blockSize; }
    double getCurrentSampleRate() override { return sampleRate; }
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
            std::fill (channel.begin(), channel.end(), 9.0f);
        float* outputs[] = {buffers[0].data(), buffers[1].data()};
        callback->audioDeviceIOCallbackWithContext (nullptr, 0, outputs, 2, blockSize, {});
        return {buffers[0][0], buffers[1][0]};
    }
    void fail() { callback->audioDeviceError ("the sound server went away"); }
    // Its thread ends without a word, as the framework's ALSA thread does when its sound server goes away: it never
    // calls again, and still counts as open.
    void endThread() { threadEnded = true; }
    // Whether a device's thread would call back now.
    bool calling() const { return callback != nullptr && !threadEnded && place->callsBack.load(); }
    // Starts again after a stop, with the callback it had.
    void startAgain() { start (lastCallback); }

    double periodMs() const { return blockSize * 1000.0 / sampleRate; }

private:
    const int blockSize;
    const double sampleRate;
    const std::shared_ptr<TestOutputPlace> place;
    bool opened = false, threadEnded = false;
    juce::BigInteger activeOutputs;
    juce::AudioIODeviceCallback *callback = nullptr, *lastCallback = nullptr;
    std::vector<std::vector<float>> buffers;
};

// One output device, "Test Output", made with the period given.
class TestAudioDeviceType final : public juce::AudioIODeviceType
{
public:
    explicit TestAudioDeviceType (int blockSizeToUse = 64, double sampleRateToUse = 44100.0)
        : juce::AudioIODeviceType ("Test"), blockSize (blockSizeToUse), sampleRate (sampleRateToUse)
    {
    }

    void scanForDevices() override {}
    juce::StringArray getDeviceNames (bool wantInputNames) const override
    {
        return wantInputNames ? juce::StringArray() : juce::StringArray ("Test Output");
    }
    int getDefaultDeviceIndex (bool forInput) const override { return forInput ? -1 : 0; }
    int getIndexOfDevice (juce::AudioIODevice* device, bool asInput) const override
    {
        return asInput || device == nullptr ? -1 : 0;
    }
    bool hasSeparateInputsAndOutputs() const override { return true; }
    juce::AudioIODevice* createDevice (const juce::String&, const juce::String&) override
    {
        return new TestAudioDevice (blockSize, sampleRate, place);
    }

    const std::shared_ptr<TestOutputPlace> place = std::make_shared<TestOutputPlace>();

private:
    const int blockSize;
    const double sampleRate;
};
} // namespace orvo::test
