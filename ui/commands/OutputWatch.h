// Whether the standalone program's audio output runs: a device open with outputs that keeps calling back.
#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <atomic>

namespace orvo::torven::ui
{
// Listens to a device manager's device as one more of its callbacks, one that adds silence to the output. A device
// may say when it stops or fails; one whose thread ended without a word (its sound server went away) only stops
// calling, so the calls themselves show that it runs. A device that recovers from a hiccup by itself goes quiet for
// a while too, and the framework's ALSA device says nothing of it: only a silence longer than such a recovery
// counts.
class OutputWatch final : private juce::AudioIODeviceCallback
{
public:
    // How long a device may go without calling back beyond its own periods and still recover by itself: the
    // framework's ALSA thread waits up to 2 s for the device to take a block before it goes on, and a PulseAudio
    // stream that underran (its server stalled or late) wakes that wait only near its end; a stall that holds the
    // thread in its write comes on top (measured: 1.9 s without a call after a 30 ms stall of the server, 2.3 s
    // after a 300 ms one). The rest covers stalls of up to about a second.
    static constexpr juce::uint32 recoveryMs = 3000;

    OutputWatch() = default;
    ~OutputWatch() override;

    // Watches this manager's device from now on; nullptr watches none. Message thread.
    void watch (juce::AudioDeviceManager* manager);

    // Looked at on the message thread with the millisecond counter's time. True without a manager (a plug-in: the
    // host plays). Otherwise true while a device is open with outputs, has neither stopped nor failed since it last
    // started or called, and has called back within its silence limit: recoveryMs and two of its periods (a device
    // with one-second periods calls back only once a second). A device that has just started, and a look that
    // comes that long after the one before (the message thread, not the device, stood still), start a fresh limit.
    bool outputRuns (juce::uint32 nowMs);

private:
    void audioDeviceIOCallbackWithContext (const float* const* inputs, int numInputs, float* const* outputs,
                                           int numOutputs, int numSamples,
                                           const juce::AudioIODeviceCallbackContext& context) override;
    void audioDeviceAboutToStart (juce::AudioIODevice* device) override;
    void audioDeviceStopped() override;
    void audioDeviceError (const juce::String& message) override;

    juce::AudioDeviceManager* manager = nullptr;

    // Written by the device's thread (or whichever thread starts, stops or fails it).
    std::atomic<juce::uint32> calls{0};
    std::atomic<bool> halted{false};
    std::atomic<bool> started{false};

    // The message thread's looks: the calls counted at the last look that found new ones, and when.
    bool looking = false;
    juce::uint32 callsSeen = 0, lastCallSeenAt = 0, lastLookAt = 0;

    JUCE_DECLARE_NON_COPYABLE (OutputWatch)
};
} // namespace orvo::torven::ui
