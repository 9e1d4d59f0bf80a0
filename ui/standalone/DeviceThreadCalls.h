// A device's calls on its own thread, handed on to the callback the device was started with and timed: a thread held
// in its device's I/O shows as a silence, and one that came back as a new call.
#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <atomic>
#include <functional>

namespace orvo::torven
{
class DeviceThreadCalls final : public juce::AudioIODeviceCallback
{
public:
    // Milliseconds as juce::Time::getMillisecondCounter counts them; read on the device's thread, so it neither locks
    // nor allocates.
    using Clock = std::function<juce::uint32()>;

    explicit DeviceThreadCalls (Clock clock);

    // The callback the calls go to (nullptr: none, and the output stays silent). Changed only while the device is
    // stopped: its stop and start order the change against its thread's calls.
    void handTo (juce::AudioIODeviceCallback* callback) { target.store (callback, std::memory_order_release); }
    juce::AudioIODeviceCallback* handedTo() const { return target.load (std::memory_order_acquire); }

    // The silence is counted from now, as for a device that has just opened.
    void countFromNow() { lastCallAt.store (clock(), std::memory_order_relaxed); }
    juce::uint32 millisecondsSinceLastCall() const { return clock() - lastCallAt.load (std::memory_order_relaxed); }
    juce::uint32 count() const { return calls.load (std::memory_order_acquire); }

    // True once the thread that called has ended (never before a call).
    bool threadEnded() const;

private:
    void audioDeviceIOCallbackWithContext (const float* const* inputs, int numInputs, float* const* outputs,
                                           int numOutputs, int numSamples,
                                           const juce::AudioIODeviceCallbackContext& context) override;
    // The device's own start and stop: the device around it tells its callback of them itself.
    void audioDeviceAboutToStart (juce::AudioIODevice*) override {}
    void audioDeviceStopped() override {}
    void audioDeviceError (const juce::String& message) override;

    const Clock clock;
    std::atomic<juce::AudioIODeviceCallback*> target{nullptr};
    std::atomic<juce::uint32> calls{0}, lastCallAt{0};
    // The kernel's id of the calling thread: 0 before the first call.
    std::atomic<int> threadId{0};

    JUCE_DECLARE_NON_COPYABLE (DeviceThreadCalls)
};
} // namespace orvo::torven
