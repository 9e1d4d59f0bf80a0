// The host's transport of the current block, shown to the processor as a juce::AudioPlayHead.
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include "clap/ClapAbi.h"

namespace orvo::clap
{
// Written by the audio thread before each block and read by the processor inside that block,
// so it needs no synchronisation of its own.
class ClapPlayHead final : public juce::AudioPlayHead
{
public:
    // A null transport is a free-running host: no position at all, so the processor treats it as stopped.
    void update (const clap_event_transport_t* transport, double sampleRate) noexcept;

    juce::Optional<PositionInfo> getPosition() const override;

    static PositionInfo toPosition (const clap_event_transport_t& transport, double sampleRate) noexcept;

private:
    bool hasPosition = false;
    PositionInfo position;
};
} // namespace orvo::clap
