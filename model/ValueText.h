// The texts a float parameter shows for its value (122.0 BPM, 650 ms, 12 R, 55%) and reading them back.
#pragma once

#include "ParamSpec.h"

namespace orvo::torven
{
// The value text of a float entry, chosen by the entry's unit. Bound to one table entry and
// handed to its host parameter as the value-to-text function.
struct ValueToText
{
    const ParamSpec& spec;

    // value is the parameter's real value; the host's length limit is ignored (the texts are short).
    juce::String operator() (float value, int maximumLength) const;
};

juce::String valueToText (const ParamSpec& spec, float value);

// Reads a typed text back as a real value, clamped to the entry's range. It understands every
// text valueToText makes ("1.50 s", "3.50 kHz", "12 L", "CENTRE", "+1.5 dB", "x 1.00", "55%")
// and a bare number:
// - "BPM", "ms", "Hz", "x", "dB": in the entry's own unit ("650" for a decay is 650 ms), unless a
//   unit word says otherwise ("s", "kHz" or "k" multiply by 1000);
// - "%" and empty (shown as percent): a bare number up to 1 is a fraction ("0.55"), above 1 a
//   percentage ("55"); a "%" sign always means a percentage, so "1%" is 0.01 while "1" is 100%;
// - "pan" (shown as 12 L / 12 R): "L" or "R" before or after the number take it as a percentage
//   to that side; a bare number follows the percent rule with its sign ("-12" is 12 L,
//   "0.3" is 30 R); "CENTRE", "CENTER" or "C" is 0.
// Text without a number reads as 0 before clamping, as the framework's own reader does.
float textToValue (const ParamSpec& spec, const juce::String& text);

// Whether textToValue finds a value the user typed in the text: a number, or for a pan one of its centre words.
// Other text (junk, an empty text) reads as 0 there, which is no value the user meant.
bool textHoldsValue (const ParamSpec& spec, const juce::String& text);

// textToValue bound to one table entry, for the host parameter's text-to-value function.
struct TextToValue
{
    const ParamSpec& spec;

    float operator() (const juce::String& text) const { return textToValue (spec, text); }
};
} // namespace orvo::torven
