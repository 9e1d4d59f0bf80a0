// Colour rows of the three skins, the nine box palettes and the box chips, taken over mechanically from
// the design tables. Do not edit by hand: a wrong digit here changes what every painter draws.
#include "ui/kit/palette/PaletteTables.h"
#include "ui/kit/palette/BoxChipColours.h"

// clang-format off
namespace orvo::torven::paletteTables
{
// Fields in the record's order: c0 .. c11, titleFontEmbedded, c12, c13, lightSkin.
const std::array<SkinRow, 3> skinRows {{
    // ORVO
    { { 0xFF1A1917, 0xFF1F1E1B, 0xFF35342F, 0xFF131211, 0xFF242320, 0xFF504F49,
        0xFF2E2D29, 0xFF77756B, 0xFFE4E2DA, 0xFF9FB8BF, 0xFFD2B77A, 0xFFC9A35A },
      false, 0xFFE4E2DA, 0xFF77756B, false },
    // NOCHE
    { { 0xFF151A21, 0xFF1B2129, 0xFF2F3946, 0xFF10141A, 0xFF222A34, 0xFF4B5868,
        0xFF2A3340, 0xFF7D8B99, 0xFFDFE4E8, 0xFF9CC4D0, 0xFFDCC58E, 0xFFC7A25E },
      true, 0xFFDFE4E8, 0xFF7D8B99, false },
    // BLANCO
    { { 0xFFE7E5DF, 0xFFEFEDE8, 0xFFBFBCB4, 0xFF171719, 0xFF2A2A2C, 0xFF5A5A5C,
        0xFFA6A39B, 0xFF66635C, 0xFF1B1A18, 0xFFC62F2A, 0xFFFF4436, 0xFFC8822A },
      false, 0xFFE6EEF4, 0xFF7D97AB, true },
}};

// Twelve colours per box (c0 .. c5, c7 .. c10, c12, c13) and the light flag; c6 repeats c2 and c11
// is borrowed from a skin when the palette is built.
const std::array<BoxRow, 9> boxRows {{
    // 0 "1996 FIRST BOX"
    { { 0xFFBDB4A0, 0xFFCDC5B3, 0xFF8F8470, 0xFF171513, 0xFF2B2620, 0xFF554C40,
        0xFF463F33, 0xFF1B1813, 0xFFC4561F, 0xFFE86A2C, 0xFFE9E2D4, 0xFFA69C88 },
      true },
    // 1 "1999 THE RACK"
    { { 0xFFB0B3B6, 0xFFC0C3C6, 0xFF82868A, 0xFF16181B, 0xFF2A2C30, 0xFF52565C,
        0xFF3B3F44, 0xFF15171A, 0xFF2A6FD6, 0xFF3C86F0, 0xFFE6EEF4, 0xFF8EA4B8 },
      true },
    // 2 "2003 SECOND RACK"
    { { 0xFFD36A61, 0xFFDB746B, 0xFF9A3F38, 0xFF1A1211, 0xFF2A201E, 0xFF554240,
        0xFF331512, 0xFF160B09, 0xFFFFE14A, 0xFFFFF07A, 0xFFF3E6E2, 0xFFB89A94 },
      true },
    // 3 "2006 FILTER BOX"
    { { 0xFF231F1C, 0xFF2D2824, 0xFF4A423B, 0xFF141210, 0xFF3A332D, 0xFF5E554C,
        0xFFB7AB98, 0xFFF1E9DC, 0xFFFF6A2A, 0xFFFF8A4A, 0xFFF1E9DC, 0xFFB7AB98 },
      false },
    // 4 "2007 PLAIN BOX"
    { { 0xFF3A342F, 0xFF453E38, 0xFF5E554D, 0xFF1A1714, 0xFF2A2521, 0xFF504840,
        0xFFC7BFB2, 0xFFF3EEE6, 0xFFE8C35A, 0xFFF2D47A, 0xFFF3EEE6, 0xFFC7BFB2 },
      false },
    // 5 "2008 KICK MODULE"
    { { 0xFF0F0F0F, 0xFF181818, 0xFF333333, 0xFF0A0A0A, 0xFF2A2A2A, 0xFF555555,
        0xFFA6A6A6, 0xFFF2F2F2, 0xFFFF2A1F, 0xFFFF4A3A, 0xFFF2F2F2, 0xFFA6A6A6 },
      false },
    // 6 "2012 KICK MODULE II"
    { { 0xFF2F3940, 0xFF38434C, 0xFF55626D, 0xFF151A1E, 0xFF4A5763, 0xFF6A7885,
        0xFFB4C0CA, 0xFFEEF3F6, 0xFFFF3B30, 0xFFFF5A4A, 0xFFEEF3F6, 0xFFB4C0CA },
      false },
    // 7 "2013 PERCUSSION SYNTH"
    { { 0xFFDDD2B8, 0xFFE9DFC6, 0xFFA8916A, 0xFF1A1610, 0xFF2B241A, 0xFF57493A,
        0xFF4F412D, 0xFF1D170E, 0xFF2F8F5B, 0xFF3FAE6F, 0xFFEFE6D2, 0xFFB0A184 },
      true },
    // 8 "2015 ELEVEN VOICES"
    { { 0xFFE8E6E1, 0xFFF0EEE9, 0xFFC0BDB5, 0xFF0F1A2A, 0xFF22262C, 0xFF4A5260,
        0xFF4D4B46, 0xFF151515, 0xFF1F6FE0, 0xFF3A8CFF, 0xFFD8E8FF, 0xFF7F9CC4 },
      true },
}};
} // namespace orvo::torven::paletteTables

namespace orvo::torven::ui
{
const std::array<uint32_t, 10> boxChipColours {
    0xFFC8C0AE, // box 0
    0xFFB9BCBF, // box 1
    0xFFD5675E, // box 2
    0xFF2B2622, // box 3
    0xFF433C36, // box 4
    0xFF141414, // box 5
    0xFF36414A, // box 6
    0xFFE6DCC4, // box 7
    0xFFF0EEE9, // box 8
    0xFFE7E5DF, // box 9
};
} // namespace orvo::torven::ui
// clang-format on
