// The help texts of a drum strip's controls: what each knob and key does to that drum.
#pragma once

#include <juce_core/juce_core.h>

namespace orvo::torven
{
// Kinds: 0 TUNE (and any kind not listed), 1 DECAY, 2 to 4 the drum's own three knobs, 5 DRIVE, 6 LEVEL, 7 PAN,
// 8 MUTE. The drum's name stays in upper case inside the sentence; a drum outside 0..7 has an empty name.
juce::String drumHelpText (int drum, int kind);

// The MIDI note that plays drum d (36, 38, 39, 37, 45, 42, 46, 56), or 0 outside 0..7.
int drumNote (int drum);
} // namespace orvo::torven
