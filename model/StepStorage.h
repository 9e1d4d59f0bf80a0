// Where a drum's pattern lives in a value array, and editing one step of it.
#pragma once

#include "ParamSpec.h"

namespace orvo::torven
{
// Step states of the sequencer grid.
enum StepState
{
    stepOff = 0,
    stepOn = 1,
    stepAccent = 2
};

// Reads a pattern argument: 1 is B, 2 is C, 3 or more is D, 0 and anything negative is A.
constexpr int patternFromInt (int pattern) noexcept
{
    return pattern <= 0 ? 0 : (pattern >= 3 ? 3 : pattern);
}

// Index of the hit mask of (drum, pattern); its accent mask is the next index. The drum is not
// limited here: callers pass 0 to 7.
constexpr int hitMaskIndex (int drum, int pattern) noexcept
{
    switch (patternFromInt (pattern))
    {
    case 0:
        return index::drum (drum, index::stepsA);
    case 1:
        return index::drum (drum, index::stepsB);
    case 2:
        return index::patternsCD + 4 * drum;
    default:
        return index::patternsCD + 4 * drum + 2;
    }
}

// The letter the panel names a pattern by, "A" to "D"; the argument is read as patternFromInt reads it.
juce::String patternLetter (int pattern);

constexpr int accentMaskIndex (int drum, int pattern) noexcept
{
    return hitMaskIndex (drum, pattern) + 1;
}

// A mask parameter's real value as its 16 bits: rounded to the nearest integer, limited to 0..65535.
int readMask (float value) noexcept;

// Sets one step of a value array to off (0), on (1) or accented (2 or more). Drum is clamped
// to 0..7 and step to 0..15. Both masks come back as whole numbers in 0..65535. Returns values.
float* setStepBits (float* values, int drum, int pattern, int step, int state);
} // namespace orvo::torven
