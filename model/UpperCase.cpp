// The letters' capitals by their blocks' layout: runs of case pairs side by side, and the letters that stand alone.
#include "model/UpperCase.h"

#include <utility>

namespace orvo::torven
{
namespace
{
    using Char = juce::juce_wchar;

    // In a run of case pairs side by side, the small letter of each pair sits on the odd (or the even) code.
    struct PairRun
    {
        Char first, last;
        bool smallIsOdd;
    };

    constexpr PairRun pairRuns[] = {
        {0x100, 0x137, true}, {0x139, 0x148, false},  {0x14a, 0x177, true},   {0x179, 0x17e, false},
        {0x182, 0x185, true}, {0x1a0, 0x1a5, true},   {0x1cd, 0x1dc, false},  {0x1de, 0x1ef, true},
        {0x1f8, 0x21f, true}, {0x222, 0x233, true},   {0x246, 0x24f, true},   {0x370, 0x373, true},
        {0x3d8, 0x3ef, true}, {0x460, 0x481, true},   {0x48a, 0x4bf, true},   {0x4c1, 0x4ce, false},
        {0x4d0, 0x4ff, true}, {0x1e00, 0x1e95, true}, {0x1ea0, 0x1eff, true},
    };

    // Letters whose capital stands elsewhere, or which have one though their neighbours do not.
    constexpr std::pair<Char, Char> singles[] = {
        {0xff, 0x178},   {0x131, 'I'},    {0x17f, 'S'},   {0x180, 0x243}, {0x188, 0x187},   {0x18c, 0x18b},
        {0x192, 0x191},  {0x195, 0x1f6},  {0x199, 0x198}, {0x19a, 0x23d}, {0x19e, 0x220},   {0x1a8, 0x1a7},
        {0x1ad, 0x1ac},  {0x1b0, 0x1af},  {0x1b4, 0x1b3}, {0x1b6, 0x1b5}, {0x1b9, 0x1b8},   {0x1bd, 0x1bc},
        {0x1bf, 0x1f7},  {0x1c5, 0x1c4},  {0x1c6, 0x1c4}, {0x1c8, 0x1c7}, {0x1c9, 0x1c7},   {0x1cb, 0x1ca},
        {0x1cc, 0x1ca},  {0x1dd, 0x18e},  {0x1f2, 0x1f1}, {0x1f3, 0x1f1}, {0x1f5, 0x1f4},   {0x23c, 0x23b},
        {0x23f, 0x2c7e}, {0x240, 0x2c7f}, {0x242, 0x241}, {0x377, 0x376}, {0x37b, 0x3fd},   {0x37c, 0x3fe},
        {0x37d, 0x3ff},  {0x3ac, 0x386},  {0x3ad, 0x388}, {0x3ae, 0x389}, {0x3af, 0x38a},   {0x3c2, 0x3a3},
        {0x3cc, 0x38c},  {0x3cd, 0x38e},  {0x3ce, 0x38f}, {0x3d0, 0x392}, {0x3d1, 0x398},   {0x3d5, 0x3a6},
        {0x3d6, 0x3a0},  {0x3d7, 0x3cf},  {0x3f0, 0x39a}, {0x3f1, 0x3a1}, {0x3f2, 0x3f9},   {0x3f3, 0x37f},
        {0x3f5, 0x395},  {0x3f8, 0x3f7},  {0x3fb, 0x3fa}, {0x4cf, 0x4c0}, {0x1e9b, 0x1e60},
    };
} // namespace

juce::juce_wchar upperCaseOf (juce::juce_wchar c) noexcept
{
    if (c < 0x80)
        return c >= 'a' && c <= 'z' ? c - 0x20 : c;

    // Latin-1 (not the division sign), Greek and Cyrillic: the small letters a fixed step above their capitals.
    if ((c >= 0xe0 && c <= 0xfe && c != 0xf7) || (c >= 0x3b1 && c <= 0x3cb && c != 0x3c2) || (c >= 0x430 && c <= 0x44f))
        return c - 0x20;
    if (c >= 0x450 && c <= 0x45f)
        return c - 0x50;

    // The singles first: the dotless i sits inside a run of pairs but has the plain I as its capital.
    for (const auto& [small, capital] : singles)
        if (c == small)
            return capital;

    for (const auto& run : pairRuns)
        if (c >= run.first && c <= run.last)
            return (c % 2 == 1) == run.smallIsOdd ? c - 1 : c;

    return c;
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
