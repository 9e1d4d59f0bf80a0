// What a restored plug-in state brings into the processor: the held names, each parameter's value and the pad's
// settings, each bounded, and nothing else, so that every state taken makes a save that can be taken back. (What it
// holds of a newer version's is kept apart, never applied: CarriedState.)
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace orvo::torven
{
// Held names come from file names, which are never longer; a name read from a state is cut to this many characters.
inline constexpr int longestHeldName = 255;

// The pad's texts (its template's name, its targets' ids) read from a state are cut to this many characters.
inline constexpr int longestPadText = 1024;

// The pad's own settings: its switches, DRIVE, its mode, its template and per slot a target, a corner and a flag.
const std::vector<juce::Identifier>& padSettingNames();
bool isPadSetting (const juce::Identifier& name);

// A held name as a state stores it, cut to longestHeldName characters.
juce::String heldNameFrom (const juce::var& stored);

// The parameter state a restored tree gives: a tree of the same type holding, in the stored order, one "PARAM" per
// parameter with the first value stored under its id when that is a finite number (the default otherwise) and the
// first "PAD" child with only the pad's own settings, each text cut to longestPadText characters; then a "PARAM"
// with its default for each parameter the tree lacks. Nothing else is taken: no root property, no unknown or
// repeated PARAM, no other child, so nothing foreign reaches the live state.
juce::ValueTree restoredParameterState (const juce::ValueTree& restored,
                                        const juce::AudioProcessorValueTreeState& parameterState);
} // namespace orvo::torven
