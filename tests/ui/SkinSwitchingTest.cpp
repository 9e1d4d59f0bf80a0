// The process-wide skin, the box palette that follows the drums, the "skin" setting and the scope style.
#include <gtest/gtest.h>

#include "ui/KitLook.h"
#include "ui/kit/palette/Contrast.h"
#include "ui/kit/palette/ScopeStyle.h"

#include <array>

namespace
{
using namespace orvo::torven;

using Models = std::array<float, 8>;

// Supplies the drums' raw model values through the callback that boxPaletteToFollow reads them
// with. The array is captured by reference, so it has to outlive the call.
const SkinPalette* follow (bool on, const Models& models)
{
    return boxPaletteToFollow (on, [&models] (int drum) { return models[(size_t)drum]; });
}

TEST (SkinSwitching, TheBoxAllDrumsShareLendsItsPalette)
{
    struct Case
    {
        const char* what;
        bool following;
        Models models;
        int box; // -1: no box palette
    };
    // Sharing is judged on rounded values: 2.6, 3.4 and 2.51 all count as box 3. A single drum
    // elsewhere, or a shared box beyond the last palette, gives null.
    const Case cases[] = {
        {"all on box 3", true, {3, 3, 3, 3, 3, 3, 3, 3}, 3},
        {"all on box 0", true, {0, 0, 0, 0, 0, 0, 0, 0}, 0},
        {"all on box 8", true, {8, 8, 8, 8, 8, 8, 8, 8}, 8},
        {"raw values round to the box", true, {2.6f, 3.4f, 3, 3, 3, 3, 3, 2.51f}, 3},
        {"one drum moved to box 4", true, {3, 3, 3, 3, 3, 3, 3, 4}, -1},
        {"all on box 9, which has no palette", true, {9, 9, 9, 9, 9, 9, 9, 9}, -1},
        {"following off", false, {3, 3, 3, 3, 3, 3, 3, 3}, -1},
    };
    // Pointers are compared, so the result must be the entry inside boxPalettes itself and not a
    // copy of it.
    for (const auto& c : cases)
        EXPECT_EQ (follow (c.following, c.models), c.box < 0 ? nullptr : &boxPalettes()[(size_t)c.box]) << c.what;
}

TEST (SkinSwitching, FollowingStopsAtTheFirstDrumOnAnotherBox)
{
    int reads = 0;
    const Models models{3, 4, 3, 3, 3, 3, 3, 3};
    boxPaletteToFollow (true,
                        [&] (int drum)
                        {
                            ++reads;
                            return models[(size_t)drum];
                        });
    // Drum 0 reads 3 and drum 1 reads 4, which already settles that no box is shared, so the other
    // six are not asked.
    EXPECT_EQ (reads, 2);
}

TEST (SkinSwitching, BoxPaletteOverridesTheSkinUntilCleared)
{
    orvo::test::KitLook kit (Skin::orvo);
    const auto* box3 = boxPaletteFor (3);

    // The result says whether a repaint is due: true when the override changes, false when the
    // same palette is set again, and true regardless when forced.
    EXPECT_TRUE (followBoxPalette (box3, false));
    EXPECT_FALSE (followBoxPalette (box3, false)) << "nothing changed: nothing to repaint";
    EXPECT_TRUE (followBoxPalette (box3, true)) << "forced";
    EXPECT_EQ (&paletteInForce(), box3);

    // A skin picked meanwhile counts as the current skin but shows only once the override goes.
    currentSkin = Skin::noche;
    EXPECT_EQ (&paletteInForce(), box3);
    // Null lifts the override and counts as a change. What shows next is noche, picked while box 3
    // was covering it, and not the orvo this test began with.
    EXPECT_TRUE (followBoxPalette (nullptr, false));
    EXPECT_EQ (&paletteInForce(), &skinPalette (Skin::noche));
}

TEST (SkinSwitching, SkinSetting)
{
    EXPECT_EQ (skinSettingValue (Skin::orvo), 0);
    EXPECT_EQ (skinSettingValue (Skin::noche), 1);
    EXPECT_EQ (skinSettingValue (Skin::blanco), 2);
    // A value outside the three skins is written as 0, the setting for orvo.
    EXPECT_EQ (skinSettingValue ((Skin)7), 0);

    // Reading does not mirror writing: 3 and -1 come back as blanco, whereas an unknown skin is
    // stored as orvo.
    const std::pair<int, Skin> stored[] = {
        {0, Skin::orvo}, {1, Skin::noche}, {2, Skin::blanco}, {3, Skin::blanco}, {-1, Skin::blanco}};
    for (const auto& [value, skin] : stored)
        EXPECT_EQ (skinFromSetting (value), skin) << value;
}

TEST (SkinSwitching, ScopeStyleFollowsTheLightnessOfThePalette)
{
    orvo::test::KitLook kit;
    // One dark palette and two light ones. Box palettes have c6 equal to c2, so only the two skins
    // can show which of them the outline takes.
    for (const auto* p : {&skinPalette (Skin::orvo), &skinPalette (Skin::blanco), boxPaletteFor (7)})
    {
        // currentStyle takes no argument and reads the palette in force, so it has to be set
        // before the call.
        currentPalette = p;
        const auto style = orvo::scope::currentStyle();
        EXPECT_EQ (style.face, p->c3);
        EXPECT_EQ (style.outline, p->lightSkin ? p->c2 : p->c6);
        EXPECT_EQ (style.trace, p->lightSkin ? p->c12 : p->c9);
        EXPECT_EQ (style.grid, p->c12.withAlpha ((juce::uint8)0x21));
        // The dim text is held to a minimum contrast of 5 to 1 against the face instead of to one
        // particular palette field.
        EXPECT_GE (contrastRatio (style.dimText, style.face), 5.0f);
        EXPECT_FLOAT_EQ (style.nameFont.getHeight(), 14.0f);
        EXPECT_FLOAT_EQ (style.labelFont.getHeight(), 10.0f);
        EXPECT_FLOAT_EQ (style.labelFont.getHorizontalScale(), 0.86f);
    }
}
} // namespace
