// Value texts of float parameters by unit, and the reader that turns typed texts back into values.
#include "ValueText.h"

#include <cmath>

namespace orvo::torven
{
namespace
{
    // Nearest integer, a half going to the even neighbour (the default floating-point rounding).
    int roundHalfEven (float v)
    {
        return (int)std::nearbyint (v);
    }

    // Fixed notation with exactly the given decimals; locale-independent.
    juce::String fixed (float v, int decimals)
    {
        return juce::String ((double)v, decimals);
    }

    juce::String thousandsOr (float value, const char* smallUnit, const char* bigUnit)
    {
        // The threshold is tested on the unrounded value: 999.6 stays "1000 ms", 1000 becomes "1.00 s".
        if (value >= 1000.0f)
            return fixed (value / 1000.0f, 2) + bigUnit;

        return juce::String (roundHalfEven (value)) + smallUnit;
    }

    juce::String decibels (float value)
    {
        const auto text = fixed (value, 1);
        const double shown = text.getDoubleValue();

        // The sign follows what is shown: -0.04 rounds to 0.0 and must not read "-0.0 dB".
        if (shown == 0.0)
            return "0.0 dB";

        return (shown > 0.0 ? "+" : "") + text + " dB";
    }

    juce::String panText (float value)
    {
        const int n = roundHalfEven (std::abs (value) * 100.0f);

        if (n == 0)
            return "CENTRE";

        return juce::String (n) + (value < 0.0f ? " L" : " R");
    }

    // A typed text split around its first number.
    struct Parsed
    {
        bool hasNumber = false;
        double number = 0.0;
        juce::String before, after; // upper case, trimmed
    };

    bool isDigit (juce::juce_wchar c)
    {
        return c >= '0' && c <= '9';
    }

    // A comma is taken as a decimal point too, for decimal-comma typists.
    bool isPoint (juce::juce_wchar c)
    {
        return c == '.' || c == ',';
    }

    // Walked with character pointers, never by index: indexing a string walks it from its start each time, so a long
    // typed text would cost the square of its length.
    Parsed parse (const juce::String& text)
    {
        using Pointer = juce::String::CharPointerType;
        const auto next = [] (Pointer p) { return p.isEmpty() ? p : p + 1; };
        const auto isSign = [] (Pointer p) { return *p == '-' || *p == '+'; };
        const auto startsUnsigned = [&] (Pointer p) { return isDigit (*p) || (isPoint (*p) && isDigit (*next (p))); };
        const auto startsNumber = [&] (Pointer p) { return startsUnsigned (p) || (isSign (p) && startsUnsigned (next (p))); };
        const auto skipDigits = [] (Pointer& p)
        {
            while (isDigit (*p))
                ++p;
        };

        Parsed p;
        const auto first = text.getCharPointer();
        auto start = first;

        while (! start.isEmpty() && ! startsNumber (start))
            ++start;

        if (start.isEmpty())
        {
            p.before = text.trim().toUpperCase();
            return p;
        }

        auto end = start;
        if (isSign (end))
            ++end;
        skipDigits (end);
        if (isPoint (*end))
        {
            ++end;
            skipDigits (end);
        }

        p.hasNumber = true;
        p.number = juce::String (start, end).replaceCharacter (',', '.').getDoubleValue();
        p.before = juce::String (first, start).trim().toUpperCase();
        p.after = juce::String (end).trim().toUpperCase();
        return p;
    }

    // The display shows these as percentages of a 0..1 (or -1..1) value.
    double fractionOrPercent (double n)
    {
        return std::abs (n) > 1.0 ? n / 100.0 : n;
    }

    double readPan (const Parsed& p)
    {
        if (!p.hasNumber)
            return 0.0; // "CENTRE", and text without a number

        const bool left = p.after.startsWithChar ('L') || p.before.endsWithChar ('L');
        const bool right = p.after.startsWithChar ('R') || p.before.endsWithChar ('R');

        if (left != right)
            return (left ? -1.0 : 1.0) * std::abs (p.number) / 100.0;

        return fractionOrPercent (p.number);
    }

    double readValue (const juce::String& unit, const Parsed& p)
    {
        if (unit == "pan")
            return readPan (p);

        if (!p.hasNumber)
            return 0.0;

        if (unit == "ms")
            return p.after.startsWithChar ('S') ? p.number * 1000.0 : p.number;

        if (unit == "Hz")
            return p.after.startsWithChar ('K') ? p.number * 1000.0 : p.number;

        if (unit == "BPM" || unit == "x" || unit == "dB")
            return p.number;

        // "%" and the unitless knobs, which show percentages.
        return p.after.startsWithChar ('%') ? p.number / 100.0 : fractionOrPercent (p.number);
    }
} // namespace

juce::String valueToText (const ParamSpec& spec, float value)
{
    const auto& unit = spec.unit;

    if (unit == "BPM")
        return fixed (value, 1) + " BPM";

    if (unit == "ms")
        return thousandsOr (value, " ms", " s");

    if (unit == "Hz")
        return thousandsOr (value, " Hz", " kHz");

    if (unit == "x")
        return "x " + fixed (value, 2);

    if (unit == "dB")
        return decibels (value);

    if (unit == "pan")
        return panText (value);

    // "%" and the unitless knobs. The product is taken in single precision before rounding, so
    // 0.125 shows 12% rather than drifting with the precision of the caller.
    return juce::String (roundHalfEven (value * 100.0f)) + "%";
}

juce::String ValueToText::operator() (float value, int /*maximumLength*/) const
{
    return valueToText (spec, value);
}

float textToValue (const ParamSpec& spec, const juce::String& text)
{
    // Clamped while still in double precision, so a huge typed number cannot overflow the float.
    const double v = readValue (spec.unit, parse (text));
    return (float)juce::jlimit ((double)spec.min, (double)spec.max, v);
}

bool textHoldsValue (const ParamSpec& spec, const juce::String& text)
{
    const auto parsed = parse (text);

    if (parsed.hasNumber)
        return true;

    return spec.unit == "pan" && (parsed.before == "CENTRE" || parsed.before == "CENTER" || parsed.before == "C");
}
} // namespace orvo::torven
