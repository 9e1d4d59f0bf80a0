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

// Against the C library's one-to-one mapping in its UTF-8 locale, over every block the table covers: a mistake in
// a run's parity or a stray single shows here. The micro sign stays (its capital is a Greek letter the faces lack).
TEST (UpperCase, AgreesWithUnicodeOverTheBlocksItCovers)
{
    const auto utf8 = newlocale (LC_CTYPE_MASK, "C.UTF-8", (locale_t)0);
    ASSERT_NE (utf8, (locale_t)0) << "Debian's libc-bin provides C.UTF-8";

    const std::pair<juce::juce_wchar, juce::juce_wchar> blocks[] = {
        {0x0000, 0x024f}, // ASCII, Latin-1, Latin Extended-A and -B
        {0x0370, 0x04ff}, // Greek and Cyrillic
        {0x1e00, 0x1eff}, // Latin Extended Additional
    };
    int differences = 0;
    for (const auto& [first, last] : blocks)
        for (auto c = first; c <= last; ++c)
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

    // Beyond those blocks nothing changes, whatever the process locale would do.
    for (const juce::juce_wchar c : {0x0561, 0x10d0, 0x24d0, 0xff41, 0x1f600})
        EXPECT_EQ (upperCaseOf (c), c) << std::hex << (int)c;
}
} // namespace
