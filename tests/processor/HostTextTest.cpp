// The UTF-8 check that host text passes before anything turns it into a string.
#include <gtest/gtest.h>

#include "model/HostText.h"

#include <cstring>

TEST (HostText, OnlyWellFormedUtf8Passes)
{
    const struct
    {
        const char* what;
        const char* bytes;
        bool valid;
    } cases[] {
        { "empty", "", true },
        { "ASCII", "128.0 BPM", true },
        { "two bytes", "\xC3\xA9", true },
        { "three bytes", "\xE2\x82\xAC", true },
        { "four bytes", "\xF0\x9F\x8E\xB5", true },
        { "the last code point", "\xF4\x8F\xBF\xBF", true },
        { "the last before the surrogates", "\xED\x9F\xBF", true },
        { "a lone continuation byte", "\x80", false },
        { "a lead byte followed by ASCII", "\xE0" "A123", false },
        { "an overlong zero", "\xC0\x80", false },
        { "an overlong slash", "\xC1\xAF", false },
        { "an overlong three-byte form", "\xE0\x80\xAF", false },
        { "an overlong four-byte form", "\xF0\x80\x80\xAF", false },
        { "a surrogate", "\xED\xA0\x80", false },
        { "above U+10FFFF", "\xF4\x90\x80\x80", false },
        { "a lead byte that never starts anything", "\xF5\x80\x80\x80", false },
        { "a sequence cut at the end", "ok\xE2\x82", false },
        { "a bad third byte", "\xE2\x82(", false },
        { "0xFF", "12\xFF", false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (orvo::torven::isValidUtf8 (c.bytes, std::strlen (c.bytes)), c.valid) << c.what;

    // Only the given bytes are read: a sequence cut by the size is refused, whatever follows it.
    EXPECT_FALSE (orvo::torven::isValidUtf8 ("\xE2\x82\xAC", 2));
}
