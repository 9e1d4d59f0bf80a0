// Contrast ratios and the lightness search that lifts or lowers a text colour.
#include <gtest/gtest.h>

#include "ui/kit/palette/Contrast.h"

namespace
{
using namespace orvo::torven;

// Both argument orders are tried because the ratio must not depend on which colour is the text. It
// ends at 21, (1 + 0.05) / (0 + 0.05) for white and black, and at 1 for two equal colours.
TEST (Contrast, RatiosOfTheExtremes)
{
    EXPECT_NEAR (contrastRatio (juce::Colours::black, juce::Colours::white), 21.0f, 1e-4f);
    EXPECT_NEAR (contrastRatio (juce::Colours::white, juce::Colours::black), 21.0f, 1e-4f);
    EXPECT_FLOAT_EQ (contrastRatio (juce::Colour (0xff77756b), juce::Colour (0xff77756b)), 1.0f);
    // Alpha plays no part.
    EXPECT_FLOAT_EQ (relativeLuminance (juce::Colour (0x20ffffff)), relativeLuminance (juce::Colours::white));
}

TEST (Contrast, LiftsLowersOrKeeps)
{
    struct Case
    {
        const char* what;
        juce::uint32 foreground, background;
        float ratio;
        juce::uint32 expected;
    };
    // The results are exact ARGB values, so a change to the search's step or rounding shows up
    // here. Black on black at 3.0 needs a luminance of 3 * 0.05 - 0.05 = 0.10, and 5c5c5c has
    // about 0.107. A ratio of 22 lies beyond the maximum of 21, so the search runs to its end at
    // white or black.
    const Case cases[] = {
        {"ORVO dim text on its panel, lightened", 0xff77756b, 0xff1f1e1b, 5.0f, 0xff928e7a},
        {"NOCHE dim text on its panel, lightened", 0xff7d8b99, 0xff1b2129, 5.0f, 0xff7e92a6},
        {"BLANCO dim text on its panel, darkened", 0xff66635c, 0xffefede8, 6.0f, 0xff5d584c},
        {"already enough", 0xff7d97ab, 0xff171719, 5.0f, 0xff7d97ab},
        {"already enough but translucent: made opaque", 0x807d97ab, 0xff171719, 5.0f, 0xff7d97ab},
        {"black on black lightens through greys", 0xff000000, 0xff000000, 3.0f, 0xff5c5c5c},
        {"white on white darkens through greys", 0xffffffff, 0xffffffff, 3.0f, 0xff949494},
        {"unreachable on dark: white", 0xff808080, 0xff000000, 22.0f, 0xffffffff},
        {"unreachable on light: black", 0xff808080, 0xffffffff, 22.0f, 0xff000000},
    };
    for (const auto& c : cases)
    {
        const auto result = ensureContrast (juce::Colour (c.foreground), juce::Colour (c.background), c.ratio);
        EXPECT_EQ (result.getARGB(), c.expected) << c.what << ": got " << result.toDisplayString (true);
    }
}

// Two neighbouring greys sit on either side of the 0.18 limit, at about 0.181 and 0.178. Each is
// its own background, so the ratio starts at 1 and the direction of the change comes from the
// background's side of the limit alone.
TEST (Contrast, LuminanceFromPointEighteenCountsAsLight)
{
    const juce::Colour justLight (0xff767676), justDark (0xff757575);
    // These check the test's own premise: if the luminance formula moved, the test would stop here
    // instead of blaming the search.
    ASSERT_GE (relativeLuminance (justLight), 0.18f);
    ASSERT_LT (relativeLuminance (justDark), 0.18f);

    const auto onLight = ensureContrast (justLight, justLight, 1.5f);
    EXPECT_LT (onLight.getLightness(), justLight.getLightness());
    EXPECT_GE (contrastRatio (onLight, justLight), 1.5f);

    const auto onDark = ensureContrast (justDark, justDark, 1.5f);
    EXPECT_GT (onDark.getLightness(), justDark.getLightness());
    EXPECT_GE (contrastRatio (onDark, justDark), 1.5f);
}
} // namespace
