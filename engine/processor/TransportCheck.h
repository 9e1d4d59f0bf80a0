// What the block takes of the host's transport. Every format passes here, so a broken host value (a tempo that is
// no number, a position centuries away, a time signature of no beats) reads as not reported, whichever wrapper
// carried it.
#pragma once

#include "engine/drums/DrumEvent.h"

namespace orvo::torven::hostTransport
{
// The tempo a block runs at when the host reports none that can be used.
inline constexpr double defaultBpm = 120.0;

// Tempi above 1 and up to this are taken as they are.
inline constexpr double highestBpm = 1000.0;

// Beats to the bar taken from the host; anything else reads as four.
inline constexpr int highestNumerator = 64;

// A tempo the sequencer and DRIVE can run at.
bool isUsableTempo (double bpm) noexcept;

// A song position in quarter notes within centuries of the start at any tempo.
bool isUsablePosition (double ppq) noexcept;

bool isUsableNumerator (int numerator) noexcept;
} // namespace orvo::torven::hostTransport
