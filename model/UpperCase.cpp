// The letters' capitals from the generated table of Unicode's one-to-one mapping.
#include "model/UpperCase.h"

#include "model/UpperCaseTable.h"

#include <algorithm>
#include <iterator>

namespace orvo::torven
{
juce::juce_wchar upperCaseOf (juce::juce_wchar c) noexcept
{
    if (c < 0x80)
        return c >= 'a' && c <= 'z' ? c - 0x20 : c;

    // The last run that starts at or below c: c is in it when it falls on one of the run's steps.
    using upperCaseTable::Run;
    const auto code = (char32_t) c;
    const auto* next = std::upper_bound (std::begin (upperCaseTable::runs), std::end (upperCaseTable::runs), code,
                                         [] (char32_t a, const Run& run) { return a < run.first; });
    if (next == std::begin (upperCaseTable::runs))
        return c;

    const auto& run = *std::prev (next);
    const auto offset = code - run.first;
    if (offset % run.stride != 0 || offset / run.stride >= run.count)
        return c;

    return (juce::juce_wchar) ((std::int64_t) c + run.delta);
}

juce::String upperCase (const juce::String& text)
{
    // Appended in place, one character at a time: no text is made for each letter (row labels are put in
    // capitals as they are painted).
    juce::String result;
    result.preallocateBytes (text.getNumBytesAsUTF8() + 8);
    for (auto p = text.getCharPointer(); !p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        if (c == 0xdf)
        {
            result += "SS";
            continue;
        }

        const juce::juce_wchar capital[] = {upperCaseOf (c), 0};
        result.appendCharPointer (juce::CharPointer_UTF32 (capital));
    }
    return result;
}
} // namespace orvo::torven
