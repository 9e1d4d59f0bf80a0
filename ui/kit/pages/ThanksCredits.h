// The thanks page's list: a dedication, four headings with their names, and a closing line.
#pragma once

#include <array>

namespace orvo::thanks
{
// What an entry of the list is; the layout treats any kind it does not know like a closing line.
enum class EntryKind
{
    heading = 0,
    name = 1,
    closing = 3,
    dedication = 4
};

struct Entry
{
    EntryKind kind;
    const char* text; // UTF-8
    const char* sub;  // UTF-8; the second line of a dedication or closing line, else empty
    // Where a name credits itself: an installed copyright, AUTHORS or licence file (or, for the embedded fonts,
    // the font file's own name table), so anyone can check it. Empty for headings and our own lines.
    const char* source;
};

constexpr int numEntries = 80;
extern const std::array<Entry, numEntries> entries;
} // namespace orvo::thanks
