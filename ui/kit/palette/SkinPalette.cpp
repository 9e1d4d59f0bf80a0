// Builds the skin and box palettes from their colour rows, once each.
#include "ui/kit/palette/SkinPalette.h"

#include "ui/kit/palette/PaletteTables.h"

namespace orvo::torven
{
namespace
{
    // Copies a row field by field. The twelve array entries land on c0 to c11 in order, while c12
    // and c13 come from their own members, so reordering a row in the tables silently recolours
    // the skin.
    SkinPalette fromSkinRow (const paletteTables::SkinRow& row)
    {
        const auto& c = row.colours;
        SkinPalette p;
        p.c0 = juce::Colour (c[0]);
        p.c1 = juce::Colour (c[1]);
        p.c2 = juce::Colour (c[2]);
        p.c3 = juce::Colour (c[3]);
        p.c4 = juce::Colour (c[4]);
        p.c5 = juce::Colour (c[5]);
        p.c6 = juce::Colour (c[6]);
        p.c7 = juce::Colour (c[7]);
        p.c8 = juce::Colour (c[8]);
        p.c9 = juce::Colour (c[9]);
        p.c10 = juce::Colour (c[10]);
        p.c11 = juce::Colour (c[11]);
        p.titleFontEmbedded = row.titleFontEmbedded;
        p.c12 = juce::Colour (row.c12);
        p.c13 = juce::Colour (row.c13);
        p.lightSkin = row.lightSkin;
        return p;
    }

    // A box palette repeats its outline as its rule colour and borrows the skin accent of a skin
    // of its own lightness.
    SkinPalette fromBoxRow (const paletteTables::BoxRow& row)
    {
        const auto& c = row.colours;
        SkinPalette p;
        p.c0 = juce::Colour (c[0]);
        p.c1 = juce::Colour (c[1]);
        p.c2 = juce::Colour (c[2]);
        p.c3 = juce::Colour (c[3]);
        p.c4 = juce::Colour (c[4]);
        p.c5 = juce::Colour (c[5]);
        p.c6 = p.c2;
        // From here the row index lags the field number, since the row has no entry for c6 or c11:
        // c[6] fills c7 up to c[9] for c10, then c[10] fills c12. Box 0 thus gets 0xFF463F33 as
        // c7.
        p.c7 = juce::Colour (c[6]);
        p.c8 = juce::Colour (c[7]);
        p.c9 = juce::Colour (c[8]);
        p.c10 = juce::Colour (c[9]);
        // Box 0 is light and takes 0xFFC8822A from BLANCO; box 3 is dark and takes 0xFFC9A35A from
        // ORVO. The call builds the skins first if needed, so building a skin must not call
        // boxPalettes in turn.
        p.c11 = skinPalette (row.lightSkin ? Skin::blanco : Skin::orvo).c11;
        p.titleFontEmbedded = false;
        p.c12 = juce::Colour (c[10]);
        p.c13 = juce::Colour (c[11]);
        p.lightSkin = row.lightSkin;
        return p;
    }

} // namespace

const SkinPalette& skinPalette (Skin skin)
{
    // Built on the first call and kept until the process ends, so the returned reference stays
    // valid.
    static const auto palettes = []
    {
        std::array<SkinPalette, numSkins> built;
        // The enum value is the row index, so the rows must stand in the enum's order.
        for (size_t s = 0; s < built.size(); ++s)
            built[s] = fromSkinRow (paletteTables::skinRows[s]);
        return built;
    }();

    const auto s = static_cast<int> (skin);
    // A value outside the enum's range, negative ones included, gets row 0 instead of reading past
    // the array.
    return palettes[(size_t)(juce::isPositiveAndBelow (s, numSkins) ? s : 0)];
}

const std::array<SkinPalette, numBoxPalettes>& boxPalettes()
{
    static const auto palettes = []
    {
        std::array<SkinPalette, numBoxPalettes> built;
        for (size_t b = 0; b < built.size(); ++b)
            built[b] = fromBoxRow (paletteTables::boxRows[b]);
        return built;
    }();
    return palettes;
}

juce::String skinName (Skin skin)
{
    switch (skin)
    {
    case Skin::noche:
        return "NOCHE";
    case Skin::blanco:
        return "BLANCO";
    case Skin::orvo:
    // An unknown value is named like row 0, which skinPalette falls back to.
    default:
        return "ORVO";
    }
}
} // namespace orvo::torven
