// Reading step masks from parameter values and editing a single step in a value array.
#include "StepStorage.h"

namespace orvo::torven
{
int readMask (float value) noexcept
{
    // Limit before rounding so that huge values cannot overflow the conversion; written this way
    // round, a NaN from a damaged file reads as an empty mask.
    if (!(value > 0.0f))
        return 0;

    if (value >= 65535.0f)
        return 65535;

    return juce::roundToInt (value);
}

juce::String patternLetter (int pattern)
{
    return juce::String::charToString ((juce::juce_wchar) ('A' + patternFromInt (pattern)));
}

float* setStepBits (float* values, int drum, int pattern, int step, int state)
{
    drum = juce::jlimit (0, numDrums - 1, drum);
    step = juce::jlimit (0, 15, step);

    const int hit = hitMaskIndex (drum, pattern);
    const int accent = hit + 1;
    const int bit = 1 << step;

    int hits = readMask (values[hit]);
    int accents = readMask (values[accent]);

    hits = state > 0 ? (hits | bit) : (hits & ~bit);
    accents = state > 1 ? (accents | bit) : (accents & ~bit);

    values[hit] = (float)hits;
    values[accent] = (float)accents;
    return values;
}
} // namespace orvo::torven
