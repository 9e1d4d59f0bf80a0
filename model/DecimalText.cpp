// The decimal form of a number, checked character by character.
#include "model/DecimalText.h"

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
} // namespace orvo::torven
