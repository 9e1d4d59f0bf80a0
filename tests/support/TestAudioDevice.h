// An audio output device, and its device type for a juce::AudioDeviceManager, that calls back only when the test
// says so, as the device's thread would: with the period it is made with, and it can stop, start again or fail, and
// its thread can be held in a write (as one to a stalled sound server is). The output behind it can go and come back
// (as a sound server does): while it is gone, a device of it does not open.
#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

namespace orvo::test
{
// The output the type's devices play into: whether it is there, whether a device opened on it calls back (one
// whose output takes the stream and never asks for a block does not), whether closing a device of it waits (for a
// stalled sound server's answer), how many times a device of it was opened, how many of its devices exist, and how
// many were closed while their thread was held in a write (which the framework's ALSA device does by closing the
// stream under that thread, and crashes).
struct TestOutputPlace
{
    std::atomic<bool> present{true}, callsBack{true}, closeWaits{false};
    std::atomic<int> opens{0}, devices{0}, closedUnderHeldThread{0};
};

class TestAudioDevice final : public juce::AudioIODevice
{
public:
    TestAudioDevice (int blockSizeToUse, double sampleRateToUse,
                     std::shared_ptr<TestOutputPlace> placeToUse = std::make_shared<TestOutputPlace>(),
                     const juce::String& deviceName = "Test Output")
        : juce::AudioIODevice (deviceName, "Test"), blockSize (blockSizeToUse), sampleRate (sampleRateToUse),
          place (std::move (placeToUse)), buffers (2, std::vector<float> ((size_t)blockSizeToUse))
    {
        ++place->devices;
    }
    ~TestAudioDevice() override { --place->devices; }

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
        if (opened && threadHeld)
            ++place->closedUnderHeldThread;
        while (place->closeWaits.load())
            juce::Thread::sleep (1);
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
    // Its thread is held in a write that does not return (its sound server stalled), then comes back.
    void holdThread() { threadHeld = true; }
    void releaseThread() { threadHeld = false; }
    // Whether a device's thread would call back now.
    bool calling() const { return callback != nullptr && !threadEnded && !threadHeld && place->callsBack.load(); }
    // Starts again after a stop, with the callback it had.
    void startAgain() { start (lastCallback); }

    double periodMs() const { return blockSize * 1000.0 / sampleRate; }

private:
    const int blockSize;
    const double sampleRate;
    const std::shared_ptr<TestOutputPlace> place;
    bool opened = false, threadEnded = false, threadHeld = false;
    juce::BigInteger activeOutputs;
    juce::AudioIODeviceCallback *callback = nullptr, *lastCallback = nullptr;
    std::vector<std::vector<float>> buffers;
};

// Output devices ("Test Output" unless told otherwise, the first the default), made with the period given, each
// output with its own place.
class TestAudioDeviceType final : public juce::AudioIODeviceType
{
public:
    explicit TestAudioDeviceType (int blockSizeToUse = 64, double sampleRateToUse = 44100.0,
                                  const juce::StringArray& outputNames = juce::StringArray ("Test Output"))
        : juce::AudioIODeviceType ("Test"), blockSize (blockSizeToUse), sampleRate (sampleRateToUse),
          outputs (outputNames)
    {
        for (int i = 1; i < outputs.size(); ++i)
            places.push_back (std::make_shared<TestOutputPlace>());
    }

    void scanForDevices() override {}
    juce::StringArray getDeviceNames (bool wantInputNames) const override
    {
        return wantInputNames ? juce::StringArray() : outputs;
    }
    int getDefaultDeviceIndex (bool forInput) const override { return forInput ? -1 : 0; }
    int getIndexOfDevice (juce::AudioIODevice* device, bool asInput) const override
    {
        return asInput || device == nullptr ? -1 : outputs.indexOf (device->getName());
    }
    bool hasSeparateInputsAndOutputs() const override { return true; }
    juce::AudioIODevice* createDevice (const juce::String& outputName, const juce::String&) override
    {
        const int index = outputs.indexOf (outputName);
        return index < 0 ? nullptr : new TestAudioDevice (blockSize, sampleRate, placeOf (outputName), outputName);
    }

    // The place of the first output, and of each by its name.
    const std::shared_ptr<TestOutputPlace> place = std::make_shared<TestOutputPlace>();
    std::shared_ptr<TestOutputPlace> placeOf (const juce::String& outputName) const
    {
        const int index = outputs.indexOf (outputName);
        return index <= 0 ? place : places[(size_t)index - 1];
    }

private:
    const int blockSize;
    const double sampleRate;
    const juce::StringArray outputs;
    std::vector<std::shared_ptr<TestOutputPlace>> places;
};
} // namespace orvo::test
