// The pad panel's words: slot labels, DRIVE's shape and rate names, and a target's name and value text.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace orvo::pad
{
// "X", "Y", "Z", "W" in AXES; the corners "W", "X", "Y", "Z" in CORNERS. The slot is clamped to 0..3.
const char* slotLabel (bool corners, int slot);

// How each axis is played, after its label in the AXES target menu: " (left / right)" and so on.
const char* axisHint (int slot);

// "1/4" .. "8 BARS"; the index is clamped to 0..5.
const char* rateName (int rate);

// "CIRCLE" .. "DRIFT"; a shape outside 0..5 is drawn as a CIRCLE and named so.
const char* shapeName (int shape);

// The parameter's name (at most 40 characters) in upper case, or "-" for an index outside the list.
juce::String targetName (const std::vector<juce::RangedAudioParameter*>& targets, int index);

// The target's text at a normalised value; a bare number gets the parameter's unit. Empty for an index outside
// the list.
juce::String targetValueText (const std::vector<juce::RangedAudioParameter*>& targets, int index, float value);
} // namespace orvo::pad
