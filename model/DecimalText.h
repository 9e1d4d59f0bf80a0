// Whether a text is a number in the decimal form the framework writes and reads, and reading whole numbers.
#pragma once

#include <juce_core/juce_core.h>

namespace orvo::torven
{
// A signed decimal number with an optional fraction and exponent ("90.0", "-0.5", "1.0e-06"), blanks around it
// allowed. The framework's reader takes any text, junk included, and reads what it cannot as 0 or as the number it
// starts with; this says which texts it reads as what they say.
bool isDecimalNumber (const juce::String& text);

// The framework's reading of a whole number (blanks, an optional minus, then the digits up to the first other
// character; no digits read as 0), except that a number beyond the range of int reads as the nearer end of that range
// where the framework's reader wraps around ("4294967297" would read as 1).
int wholeNumberValue (const juce::String& text);
} // namespace orvo::torven
