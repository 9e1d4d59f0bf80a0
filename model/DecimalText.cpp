// The decimal form of a number, checked character by character.
#include "model/DecimalText.h"

#include <algorithm>
#include <limits>

namespace orvo::torven
{
namespace
{
    // Moves past the digits at p and returns how many there were.
    int skipDigits (juce::String::CharPointerType& p)
    {
        int count = 0;

        for (; juce::CharacterFunctions::isDigit (*p); ++p)
            ++count;

        return count;
    }
} // namespace

bool isDecimalNumber (const juce::String& text)
{
    const auto trimmed = text.trim();
    auto p = trimmed.getCharPointer();

    if (*p == '-' || *p == '+')
        ++p;

    auto digits = skipDigits (p);

    if (*p == '.')
        digits += skipDigits (++p);

    if (digits == 0)
        return false;

    if (*p == 'e' || *p == 'E')
    {
        if (*++p == '-' || *p == '+')
            ++p;

        if (skipDigits (p) == 0)
            return false;
    }

    return p.isEmpty();
}

int wholeNumberValue (const juce::String& text)
{
    auto p = text.getCharPointer().findEndOfWhitespace();
    const bool negative = *p == '-';

    if (negative)
        ++p;

    // The magnitude stops growing once it is past every int, so it never wraps however many digits follow.
    constexpr auto pastEveryInt = (juce::int64) std::numeric_limits<int>::max() + 2;
    juce::int64 magnitude = 0;

    for (; *p >= '0' && *p <= '9'; ++p)
        magnitude = std::min (pastEveryInt, magnitude * 10 + (juce::int64) (*p - '0'));

    return (int) juce::jlimit ((juce::int64) std::numeric_limits<int>::min(), (juce::int64) std::numeric_limits<int>::max(),
                               negative ? -magnitude : magnitude);
}
} // namespace orvo::torven
