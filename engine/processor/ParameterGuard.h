// Keeps every host parameter on a value it can hold. The framework's parameters keep whatever normalised value a
// wrapper hands them, and the VST3 wrapper hands on the host's own: NaN, and values off 0..1 that a switch keeps
// as they are. The CLAP adapter checks its host's values itself; this catches every path.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "model/ParamSpec.h"

#include <array>
#include <atomic>

namespace orvo::torven
{
class ParameterGuard final : private juce::AudioProcessorParameter::Listener
{
public:
    // Watches the processor's host parameters, which must exist already and outlive the guard.
    explicit ParameterGuard (juce::AudioProcessor& processor);
    ~ParameterGuard() override;

    // Audio thread, at the start of a block: tells the host the value each parameter holds now that was handed one it
    // could not hold. That happens inside the wrapper's own call, which passes no change back; from here the host's
    // copy follows.
    void announceRepairs() noexcept;

private:
    // A value that is no number goes back to the parameter's last good one, one off the range to the nearer end.
    void parameterValueChanged (int index, float newValue) override;
    void parameterGestureChanged (int, bool) override {}

    std::array<juce::AudioProcessorParameter*, numHostParams> parameters {};
    std::array<std::atomic<float>, numHostParams> lastGood {};
    std::array<std::atomic<bool>, numHostParams> repaired {};
    std::atomic<bool> anyRepaired { false };

    JUCE_DECLARE_NON_COPYABLE (ParameterGuard)
};
} // namespace orvo::torven
