// RANDOM's roll of a value array: new sounds, groove, master and patterns for the ticked parts.
#pragma once

#include "ParamSpec.h"

namespace orvo::torven
{
// One song form that a rolled PATTERN writes: its length and the pattern (0 A to 3 D) and repeats of its slots.
struct SongForm
{
    int length;
    std::array<std::array<int, 2>, 7> slots;
};

extern const std::array<SongForm, 4> songForms;

// Rolls the parts named in parts ("KICK", "SNARE", "CLAP", "RIM", "TOM", "HATS", "METAL", "GROOVE", "BELLOWS",
// "PATTERN"; exact, case-sensitive) by amount (limited to 0..1), drawing from random. Unknown names roll nothing.
// SEQUENCER, PATTERN LOCK, TEMPO, LEVEL, PAN, MUTE, OUT, SONG LOOP and the SOLOs never change.
void rollParts (float* values, const juce::StringArray& parts, float amount, juce::Random& random);
} // namespace orvo::torven
