// Raw colour rows behind the skin and box palettes, as ARGB words (AARRGGBB).
#pragma once

#include <array>
#include <cstdint>

namespace orvo::torven::paletteTables
{
// One skin: c0 .. c11, then the title-face flag, c12, c13 and the light flag, in the record's order.
struct SkinRow
{
    std::array<uint32_t, 12> colours;
    bool titleFontEmbedded;
    uint32_t c12, c13;
    bool lightSkin;
};

// One box: c0 .. c5, c7 .. c10, c12, c13 and the light flag. The builder fills c6 and c11.
struct BoxRow
{
    std::array<uint32_t, 12> colours;
    bool lightSkin;
};

extern const std::array<SkinRow, 3> skinRows;
extern const std::array<BoxRow, 9> boxRows;
} // namespace orvo::torven::paletteTables
