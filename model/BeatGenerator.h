// Random material: a new value for one parameter around its current one, and a new random beat.
#pragma once

#include "ParamSpec.h"

namespace orvo::torven
{
// The four kick shapes a random beat starts from; "x" is a hit. The fourth is only used when the
// amount is above one half.
extern const std::array<const char*, 4> kickTemplates;

// A new real value for parameter index, moved from current by at most +-(0.7 amount + 0.1) of the
// parameter's normalised travel (skewed like its knob), within its range; whole numbers for int,
// bool and choice parameters. Takes one nextFloat from random. An index outside the table returns
// current unchanged and leaves random untouched.
float randomValue (float current, int index, float amount, juce::Random& random);

// Clears the hit and accent masks of one pattern (0 A, 1 B, 2 C, 3 and above D, below 0 A) for all
// eight drums and writes a new random beat there; amount (0 to 1) makes it busier and looser. No other
// value changes. Returns values.
float* randomBeat (float* values, int pattern, float amount, juce::Random& random);
} // namespace orvo::torven
