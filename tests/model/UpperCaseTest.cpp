// Names in capitals: the same in any process locale, letter for letter as Unicode gives them, ß as SS.
#include <gtest/gtest.h>

#include "model/UpperCase.h"

#include <clocale>
#include <cwctype>
#include <locale.h>

namespace
{
using orvo::torven::upperCase;
using orvo::torven::upperCaseOf;

TEST (UpperCase, ReachesLettersBeyondAscii)
{
    const struct
    {
        const char* text;
        const char* upper;
    } cases[] = {
        {"üNïCöDé", "ÜNÏCÖDÉ"},
        {"Frédéric Wang", "FRÉDÉRIC WANG"},
        {"IOhannes m zmölnig", "IOHANNES M ZMÖLNIG"},
        {"Lars Næsbye Christensen", "LARS NÆSBYE CHRISTENSEN"},
        {"æRø straße ÷ ÿ", "ÆRØ STRASSE ÷ Ÿ"},
        {"ßß", "SSSS"},
        {"łódź šč ı", "ŁÓDŹ ŠČ I"},
        {"phở tươi", "PHỞ TƯƠI"},
        {"ǆungla", "ǄUNGLA"},
        {"ένας δρόμος", "ΈΝΑΣ ΔΡΌΜΟΣ"},
        {"ёлка барабан", "ЁЛКА БАРАБАН"},
        {"ẞ 1/2 µs €, 日本", "ẞ 1/2 µS €, 日本"},
        {"D. R. Commander", "D. R. COMMANDER"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ (upperCase (juce::String::fromUTF8 (c.text)), juce::String::fromUTF8 (c.upper)) << c.text;
}

TEST (UpperCase, DoesNotFollowTheProcessLocale)
{
    const auto text = juce::String::fromUTF8 ("größe ÆRø");
    const auto expected = juce::String::fromUTF8 ("GRÖSSE ÆRØ");

    const std::string before = std::setlocale (LC_ALL, nullptr);
    for (const char* name : {"C", "C.UTF-8"})
    {
        if (std::setlocale (LC_ALL, name) == nullptr)
            continue;
        EXPECT_EQ (upperCase (text), expected) << name;
    }
    std::setlocale (LC_ALL, before.c_str());
}

// Letters of every script that has capitals, beyond the Latin, Greek and Cyrillic blocks a name mostly uses.
TEST (UpperCase, ReachesEveryScriptWithCapitals)
{
    const struct
    {
        juce::juce_wchar small, capital;
        const char* what;
    } cases[] = {
        {0x1f00, 0x1f08, "Greek with a breathing"},
        {0x1f80, 0x1f88, "Greek with a subscript iota: one letter, as it is one"},
        {0x0501, 0x0500, "Cyrillic Supplement"},
        {0x0253, 0x0181, "Latin hooked b, away from its capital"},
        {0x0561, 0x0531, "Armenian"},
        {0xff41, 0xff21, "fullwidth a"},
        {0x24d0, 0x24b6, "circled a"},
        {0x10d0, 0x1c90, "Georgian"},
        {0x13f8, 0x13f0, "Cherokee"},
        {0x2c30, 0x2c00, "Glagolitic"},
        {0xa641, 0xa640, "Cyrillic Extended-B"},
        {0x10428, 0x10400, "Deseret, beyond the first plane"},
        {0x1e922, 0x1e900, "Adlam"},
    };
    for (const auto& c : cases)
        EXPECT_EQ (upperCaseOf (c.small), c.capital) << c.what;

    EXPECT_EQ (upperCase (juce::String::fromUTF8 ("ἀρχή ԁ ɓ աշխարհ ａｂｃ")),
               juce::String::fromUTF8 ("ἈΡΧΉ Ԁ Ɓ ԱՇԽԱՐՀ ＡＢＣ"));

    // Capitals, digits, marks, ideographs and what is no character stay as they are.
    for (const juce::juce_wchar c : {0x0531, 0x1f08, 0x0660, 0x0301, 0x65e5, 0x1f600, 0xd800, 0x10ffff, 0x110000})
        EXPECT_EQ (upperCaseOf (c), c) << std::hex << (int)c;
}

// Against the C library's one-to-one mapping in its UTF-8 locale, over every code point: a run of the generated
// table that is off by one shows here. The micro sign stays (its capital is a Greek letter the faces lack).
TEST (UpperCase, AgreesWithUnicodeOverEveryCodePoint)
{
    const auto utf8 = newlocale (LC_CTYPE_MASK, "C.UTF-8", (locale_t)0);
    ASSERT_NE (utf8, (locale_t)0) << "Debian's libc-bin provides C.UTF-8";

    int differences = 0;
    for (juce::juce_wchar c = 0; c < 0x110000; ++c)
    {
        if (c == 0xb5)
            continue;
        const auto expected = (juce::juce_wchar)towupper_l ((wint_t)c, utf8);
        if (upperCaseOf (c) != expected && ++differences <= 20)
            ADD_FAILURE() << std::hex << "U+" << (int)c << " gives U+" << (int)upperCaseOf (c) << ", not U+"
                          << (int)expected;
    }
    EXPECT_EQ (differences, 0);
    EXPECT_EQ (upperCaseOf (0xb5), 0xb5);
    EXPECT_EQ (upperCaseOf (0xdf), 0xdf) << "ß alone has no capital; the text's upper case writes SS";
    freelocale (utf8);
}
} // namespace
