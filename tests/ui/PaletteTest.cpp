// The skin and box palettes against a reading of their design rows made apart from the code's tables.
#include <gtest/gtest.h>

#include "ui/kit/palette/SkinPalette.h"

namespace
{
using namespace orvo::torven;

// Passing true includes the alpha, giving eight hex digits with alpha first; upper case matches
// the way the rows are typed.
juce::String text (juce::Colour c)
{
    return c.toDisplayString (true).toUpperCase();
}

juce::String text (bool flag)
{
    return flag ? "true" : "false";
}

// A palette's sixteen fields in the record's order, as they are written in the design rows.
juce::StringArray recordFields (const SkinPalette& p)
{
    // The fields are compared by position, so this order must match the rows. The font flag stands
    // between c11 and c12, not at the end beside lightSkin.
    return {text (p.c0),
            text (p.c1),
            text (p.c2),
            text (p.c3),
            text (p.c4),
            text (p.c5),
            text (p.c6),
            text (p.c7),
            text (p.c8),
            text (p.c9),
            text (p.c10),
            text (p.c11),
            text (p.titleFontEmbedded),
            text (p.c12),
            text (p.c13),
            text (p.lightSkin)};
}

// The box rows' columns: c0, c1, c2 (= c6), c3, c4, c5, c7, c8, c9, c10, c11, c12, c13, lightSkin.
juce::StringArray boxColumns (const SkinPalette& p)
{
    // Fourteen columns: c6 and titleFontEmbedded are left out because the box rows do not carry
    // them, and the box test checks both separately.
    return {text (p.c0), text (p.c1), text (p.c2),  text (p.c3),  text (p.c4),  text (p.c5),  text (p.c7),
            text (p.c8), text (p.c9), text (p.c10), text (p.c11), text (p.c12), text (p.c13), text (p.lightSkin)};
}

TEST (Palettes, SkinsMatchTheirRows)
{
    // Adjacent literals join into one string, so the space closing the first piece of each row is
    // needed to keep c8 and c9 apart, just as joinIntoString puts one space between fields.
    const std::pair<Skin, const char*> rows[] = {
        {Skin::orvo, "FF1A1917 FF1F1E1B FF35342F FF131211 FF242320 FF504F49 FF2E2D29 FF77756B FFE4E2DA FF9FB8BF "
                     "FFD2B77A FFC9A35A false FFE4E2DA FF77756B false"},
        {Skin::noche, "FF151A21 FF1B2129 FF2F3946 FF10141A FF222A34 FF4B5868 FF2A3340 FF7D8B99 FFDFE4E8 FF9CC4D0 "
                      "FFDCC58E FFC7A25E true FFDFE4E8 FF7D8B99 false"},
        {Skin::blanco, "FFE7E5DF FFEFEDE8 FFBFBCB4 FF171719 FF2A2A2C FF5A5A5C FFA6A39B FF66635C FF1B1A18 FFC62F2A "
                       "FFFF4436 FFC8822A false FFE6EEF4 FF7D97AB true"},
    };
    for (const auto& [skin, row] : rows)
        EXPECT_EQ (recordFields (skinPalette (skin)).joinIntoString (" "), row) << skinName (skin);
}

TEST (Palettes, BoxesMatchTheirRows)
{
    // Rows stand in box order and the position is the box number, so inserting or moving one
    // shifts every row after it.
    const char* rows[] = {
        "FFBDB4A0 FFCDC5B3 FF8F8470 FF171513 FF2B2620 FF554C40 FF463F33 FF1B1813 FFC4561F FFE86A2C FFC8822A FFE9E2D4 "
        "FFA69C88 true",
        "FFB0B3B6 FFC0C3C6 FF82868A FF16181B FF2A2C30 FF52565C FF3B3F44 FF15171A FF2A6FD6 FF3C86F0 FFC8822A FFE6EEF4 "
        "FF8EA4B8 true",
        "FFD36A61 FFDB746B FF9A3F38 FF1A1211 FF2A201E FF554240 FF331512 FF160B09 FFFFE14A FFFFF07A FFC8822A FFF3E6E2 "
        "FFB89A94 true",
        "FF231F1C FF2D2824 FF4A423B FF141210 FF3A332D FF5E554C FFB7AB98 FFF1E9DC FFFF6A2A FFFF8A4A FFC9A35A FFF1E9DC "
        "FFB7AB98 false",
        "FF3A342F FF453E38 FF5E554D FF1A1714 FF2A2521 FF504840 FFC7BFB2 FFF3EEE6 FFE8C35A FFF2D47A FFC9A35A FFF3EEE6 "
        "FFC7BFB2 false",
        "FF0F0F0F FF181818 FF333333 FF0A0A0A FF2A2A2A FF555555 FFA6A6A6 FFF2F2F2 FFFF2A1F FFFF4A3A FFC9A35A FFF2F2F2 "
        "FFA6A6A6 false",
        "FF2F3940 FF38434C FF55626D FF151A1E FF4A5763 FF6A7885 FFB4C0CA FFEEF3F6 FFFF3B30 FFFF5A4A FFC9A35A FFEEF3F6 "
        "FFB4C0CA false",
        "FFDDD2B8 FFE9DFC6 FFA8916A FF1A1610 FF2B241A FF57493A FF4F412D FF1D170E FF2F8F5B FF3FAE6F FFC8822A FFEFE6D2 "
        "FFB0A184 true",
        "FFE8E6E1 FFF0EEE9 FFC0BDB5 FF0F1A2A FF22262C FF4A5260 FF4D4B46 FF151515 FF1F6FE0 FF3A8CFF FFC8822A FFD8E8FF "
        "FF7F9CC4 true",
    };
    const auto& boxes = boxPalettes();
    // The palettes set the number of rounds and the same index reads rows, so there must be a row
    // for every palette.
    for (size_t b = 0; b < boxes.size(); ++b)
    {
        EXPECT_EQ (boxColumns (boxes[b]).joinIntoString (" "), rows[b]) << "box " << b;
        // One column stands for both fields: FF8F8470 in the row of box 0 is its c2 and its c6.
        EXPECT_EQ (boxes[b].c6, boxes[b].c2) << "box " << b;
        EXPECT_FALSE (boxes[b].titleFontEmbedded) << "box " << b;
    }
}

// Values past either end, such as -1, 3 and 7, must fall back to orvo for the palette and the name
// alike.
TEST (Palettes, SkinValuesOutsideTheThreeGiveOrvo)
{
    const std::pair<int, Skin> cases[] = {{0, Skin::orvo},  {1, Skin::noche}, {2, Skin::blanco},
                                          {-1, Skin::orvo}, {3, Skin::orvo},  {7, Skin::orvo}};
    for (const auto& [value, expected] : cases)
    {
        // Addresses are compared, so an equal copy would not do: skinPalette has to return the
        // very same object for 7 as for orvo.
        EXPECT_EQ (&skinPalette ((Skin)value), &skinPalette (expected)) << value;
        EXPECT_EQ (skinName ((Skin)value), skinName (expected)) << value;
    }
    // The loop only compares skinName with itself, so a wrong spelling would go unnoticed there;
    // this ties one name to its literal text.
    EXPECT_EQ (skinName (Skin::noche), "NOCHE");
}
} // namespace
