// Whether the standalone program's audio output runs: a device open with outputs that keeps calling back.
#pragma once

#include <juce_audio_devices/juce_audio_devices.h>

#include <atomic>

namespace orvo::torven::ui
{
// Listens to a device manager's device as one more of its callbacks, one that adds silence to the output. A device
// says when it stops or fails; one whose thread ended without a word (its sound server went away) only stops
// calling, so the calls themselves show that it runs.
class OutputWatch final : private juce::AudioIODeviceCallback
{
public:
    // A device that has not called back for this long, while the watch kept looking, has stopped.
    static constexpr juce::uint32 silenceLimitMs = 1000;

    OutputWatch() = default;
    ~OutputWatch() override;

    // Watches this manager's device from now on; nullptr watches none. Message thread.
    void watch (juce::AudioDeviceManager* manager);

    // Looked at on the message thread with the millisecond counter's time. True without a manager (a plug-in: the
    // host plays). Otherwise true while a device is open with outputs, has neither stopped nor failed since it last
    // started or called, and has called back within silenceLimitMs; a look that comes that long after the one
    // before gives the device a fresh silenceLimitMs (the message thread, not the device, stood still).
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

    // The message thread's looks: the calls counted at the last look that found new ones, and when.
    bool looking = false;
    juce::uint32 callsSeen = 0, lastCallSeenAt = 0, lastLookAt = 0;

    JUCE_DECLARE_NON_COPYABLE (OutputWatch)
};
} // namespace orvo::torven::ui
