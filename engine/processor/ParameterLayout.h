// The host parameters made from the parameter table, plus the four pad axes.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace orvo::torven
{
constexpr int parameterVersionHint = 1;

// Ids of the pad axes, host indices 198 to 201.
extern const std::array<const char*, 4> padAxisIds;

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

// Whether a host's text reads as a value of the host parameter at this index. Every kind's reader turns any text
// into some value (junk reads as its first step or 0), so this says which texts it really reads.
bool textReadsAsValue (int hostIndex, const juce::String& text);
} // namespace orvo::torven
