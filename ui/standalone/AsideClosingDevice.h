// The standalone program's audio devices, never closed under their own thread nor on the window's. The framework's
// ALSA device, closed while its sound server is stalled, holds whoever closes it (the window at a pick in PORTS, or
// the quit) until the server answers; and while its thread is held in a write to that server, it closes the stream
// under the thread, and the sound server's library crashes when the thread wakes.
#pragma once

#include "ui/standalone/DeviceThreadCalls.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <functional>
#include <memory>

namespace orvo::torven
{
// How devices are closed: the clock their thread's calls are timed by, the thread they are closed on, and how long
// a close is waited for.
struct DeviceClosing
{
    DeviceThreadCalls::Clock clock = [] { return juce::Time::getMillisecondCounter(); };

    // Runs step on a thread of its own, again every little while, until it says it is done; false when it cannot.
    // Tests run the steps themselves.
    using RunAside = std::function<bool (std::function<bool()> step)>;
    RunAside runAside = stepOnThreadOfItsOwn;

    // A device whose thread runs closes within this (a hardware device must be closed before it opens again); one
    // that takes longer waits on its stalled sound server (the framework's ALSA device waits up to 2 s for its thread,
    // and the sound server's library then for the server's answer), and is left to close on its thread.
    int waitForCloseMs = 500;

    static constexpr int stepEveryMs = 50;
    static bool stepOnThreadOfItsOwn (std::function<bool()> step);
};

// A device around another one made by a device type (the framework's), which it closes on a thread of its own, its
// calls handed to no one from then on (the instrument is never called from it again). One whose thread runs is waited
// for as long as DeviceClosing says. One whose thread is held (it has not called for heldAfterMs beyond two of its
// periods, and has not ended) is set aside instead and closed once its thread has come back (a call came, or the
// thread ended), never under it; one still held when the program ends is never closed, and the program does not wait
// for it. Everything else is the other device's own.
class AsideClosingDevice final : public juce::AudioIODevice
{
public:
    // A thread that runs calls once a period. The framework's ALSA thread, when its sound server stalls, waits up to
    // 2 s for room in the stream and then writes, and that write does not return until the server does: a thread
    // this much later than its periods is waiting on its server, well before it can be held in that write.
    static constexpr juce::uint32 heldAfterMs = 250;

    // device: made by type for these names; type is kept alive as long as a device of it is, here or set aside.
    AsideClosingDevice (std::shared_ptr<juce::AudioIODeviceType> type, std::unique_ptr<juce::AudioIODevice> device,
                        const juce::String& outputName, const juce::String& inputName, DeviceClosing closing);
    ~AsideClosingDevice() override;

    // The device inside, or nullptr once it was closed (until the next open makes another).
    juce::AudioIODevice* inside() const { return device.get(); }

    juce::StringArray getOutputChannelNames() override;
    juce::StringArray getInputChannelNames() override;
    juce::Array<double> getAvailableSampleRates() override;
    juce::Array<int> getAvailableBufferSizes() override;
    int getDefaultBufferSize() override;

    juce::String open (const juce::BigInteger& inputChannels, const juce::BigInteger& outputChannels, double sampleRate,
                       int bufferSizeSamples) override;
    void close() override;
    bool isOpen() override;
    void start (juce::AudioIODeviceCallback* callback) override;
    void stop() override;
    bool isPlaying() override;
    juce::String getLastError() override;

    int getCurrentBufferSizeSamples() override;
    double getCurrentSampleRate() override;
    int getCurrentBitDepth() override;
    juce::BigInteger getActiveOutputChannels() const override;
    juce::BigInteger getActiveInputChannels() const override;
    int getOutputLatencyInSamples() override;
    int getInputLatencyInSamples() override;
    bool hasControlPanel() const override;
    bool showControlPanel() override;
    bool setAudioPreprocessingEnabled (bool shouldBeEnabled) override;
    int getXRunCount() const noexcept override;

private:
    bool threadHeld() const;

    const std::shared_ptr<juce::AudioIODeviceType> type;
    const juce::String outputName, inputName;
    const DeviceClosing closing;

    // The device's calls outlive it: it holds them as its callback.
    std::unique_ptr<DeviceThreadCalls> calls;
    std::unique_ptr<juce::AudioIODevice> device;

    JUCE_DECLARE_NON_COPYABLE (AsideClosingDevice)
};

// A device type around another one (the framework's), under the same name, so that settings files and the device
// dialog see no difference; its devices are AsideClosingDevices.
class AsideClosingDeviceType final : public juce::AudioIODeviceType, private juce::AudioIODeviceType::Listener
{
public:
    AsideClosingDeviceType (std::unique_ptr<juce::AudioIODeviceType> type, DeviceClosing closing = {});
    ~AsideClosingDeviceType() override;

    void scanForDevices() override;
    juce::StringArray getDeviceNames (bool wantInputNames) const override;
    int getDefaultDeviceIndex (bool forInput) const override;
    int getIndexOfDevice (juce::AudioIODevice* device, bool asInput) const override;
    bool hasSeparateInputsAndOutputs() const override;
    juce::AudioIODevice* createDevice (const juce::String& outputDeviceName,
                                       const juce::String& inputDeviceName) override;

private:
    void audioDeviceListChanged() override { callDeviceChangeListeners(); }

    const std::shared_ptr<juce::AudioIODeviceType> type;
    const DeviceClosing closing;

    JUCE_DECLARE_NON_COPYABLE (AsideClosingDeviceType)
};
} // namespace orvo::torven
