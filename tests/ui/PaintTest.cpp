// A few pixels of painted kit parts in every look, where a wrong palette field would show.
#include <gtest/gtest.h>

#include "support/ColourMatch.h"
#include "ui/KitLook.h"
#include "ui/kit/look/Drawing.h"
#include "ui/kit/controls/IconKey.h"
#include "ui/kit/controls/ModelChip.h"
#include "ui/kit/palette/BoxChipColours.h"

namespace
{
using namespace orvo::torven;
using orvo::test::sameColour;
using orvo::test::KitLook;

// The given alpha replaces whatever alpha the palette colour carries, so at (0x66, c) is c at
// 102/255, or 40% opacity.
juce::Colour at (juce::uint8 alpha, juce::Colour c)
{
    return c.withAlpha (alpha);
}

// What a translucent colour shows over the window background.
juce::Colour overBackground (juce::Colour c)
{
    // c0 must stay the colour paintArea fills with before painting, because the expected blends
    // start from the same base as the painted ones.
    return paletteInForce().c0.overlaidWith (c);
}

// Anti-aliased strokes: the pixel nearest to the expected colour within one pixel of the point.
juce::Colour closestAround (const juce::Image& image, juce::Point<float> p, juce::Colour expected)
{
    auto best = image.getPixelAt ((int)p.x, (int)p.y);
    // Larger than the greatest possible distance, 3 x 255 = 765, so the first neighbour looked at
    // replaces the starting value.
    int bestDistance = 1 << 30;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
        {
            const auto c = image.getPixelAt ((int)p.x + dx, (int)p.y + dy);
            // Distance is the sum of the red, green and blue differences; alpha plays no part in
            // it.
            const int d = std::abs (c.getRed() - expected.getRed()) + std::abs (c.getGreen() - expected.getGreen()) +
                          std::abs (c.getBlue() - expected.getBlue());
            if (d < bestDistance)
            {
                best = c;
                bestDistance = d;
            }
        }
    return best;
}

// Gives paint a cleared image already filled with c0, so translucent drawing blends as it would
// over the window background. The palette is read at the time of the call, so a look has to be in
// force by then.
template <typename Paint> juce::Image paintArea (int width, int height, Paint&& paint)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.fillAll (paletteInForce().c0);
    paint (g);
    return image;
}

juce::Image paintComponent (juce::Component& c)
{
    return paintArea (c.getWidth(), c.getHeight(), [&c] (juce::Graphics& g) { c.paintEntireComponent (g, true); });
}

// GoogleTest builds a new fixture for each test and look. p points at the palette in force instead
// of copying it, and is null until SetUp has run.
class Paint : public ::testing::TestWithParam<orvo::test::LookCase>
{
protected:
    KitLook kit;
    const SkinPalette* p = nullptr;

    void SetUp() override
    {
        // The look must go in force before the next line, or p would point at the palette of
        // whatever was in force earlier.
        orvo::test::putInForce (kit, GetParam());
        p = &paletteInForce();
    }
};

TEST_P (Paint, KeyFacesAndPanels)
{
    // The faces span x 0.5 to 40.5 and 50.5 to 90.5, so the samples at x 20 and 70 fall in the
    // middle of each, clear of the edges and the gap.
    const auto faces = paintArea (100, 20,
                                  [] (juce::Graphics& g)
                                  {
                                      drawKeyFace (g, {0.5f, 0.5f, 40.0f, 19.0f}, true);
                                      drawKeyFace (g, {50.5f, 0.5f, 40.0f, 19.0f}, false);
                                  });
    EXPECT_TRUE (sameColour (faces.getPixelAt (20, 10), p->c4.brighter (0.06f))) << "lit face";
    EXPECT_TRUE (sameColour (faces.getPixelAt (70, 10), p->c3)) << "unlit face";

    const auto panel = paintArea (200, 120,
                                  [] (juce::Graphics& g) {
                                      drawPanel (g, {0.0f, 0.0f, 200.0f, 120.0f}, "03  THE PATTERN", true);
                                  });
    // Expected colours are built up in painting order: c1 at 0xdb (219/255, about 86%) over c0
    // gives the plate, and the badge and the title rule are then laid over that result, not over
    // c0.
    const auto plate = overBackground (at (0xdb, p->c1));
    EXPECT_TRUE (sameColour (panel.getPixelAt (100, 80), plate)) << "plate";
    EXPECT_TRUE (sameColour (panel.getPixelAt (14, 12), plate.overlaidWith (at (0xd1, p->c8)))) << "number badge";
    // Light palettes draw a rule after the title of a tall panel; dark ones leave the plate bare.
    EXPECT_TRUE (sameColour (panel.getPixelAt (185, 16), p->lightSkin ? plate.overlaidWith (at (0xe6, p->c9)) : plate))
        << "title rule";
}

TEST_P (Paint, KnobTicksBodyAndFader)
{
    juce::Slider knob (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox);
    knob.setSize (68, 68);
    knob.setRange (0.0, 1.0);
    knob.getProperties().set ("side", "light");
    const auto params = knob.getRotaryParameters();
    // The middle of the first of 28 equal slices of the sweep. With JUCE's default angles, 1.2 pi
    // to 2.8 pi, this is about 1.229 pi. Rotary angles run clockwise from the top, hence sine for
    // x and minus cosine for y below, which puts the point near (16, 54), at the lower left.
    const float firstTick =
        params.startAngleRadians + 0.5f * (params.endAngleRadians - params.startAngleRadians) / 28.0f;
    // Inside a lit tick (radius 31 to 26 from the centre), outside an unlit one (31 to 28.5).
    const juce::Point<float> tickPoint (34.0f + 27.0f * std::sin (firstTick), 34.0f - 27.0f * std::cos (firstTick));

    // At the top of the range even the first tick is lit. The same knob and point are used again
    // at 0, so only the value can account for the difference.
    knob.setValue (1.0, juce::dontSendNotification);
    const auto full = paintComponent (knob);
    EXPECT_TRUE (sameColour (closestAround (full, tickPoint, p->c10), p->c10, 8)) << "lit tick";
    EXPECT_TRUE (sameColour (full.getPixelAt (33, 33), p->c3)) << "body";

    knob.setValue (0.0, juce::dontSendNotification);
    const auto empty = paintComponent (knob);
    // closestAround returns the best match among nine pixels, so this rules out a lit tick
    // slightly off the point as well as one exactly on it.
    EXPECT_FALSE (sameColour (closestAround (empty, tickPoint, p->c10), p->c10, 8)) << "no lit tick at 0";

    juce::Slider fader (juce::Slider::LinearVertical, juce::Slider::NoTextBox);
    fader.setSize (24, 130);
    fader.setRange (0.0, 1.0);
    // Half the range puts the level's edge near the middle of the 130-pixel height, leaving y 20
    // well above it and y 110 well below.
    fader.setValue (0.5, juce::dontSendNotification);
    const auto faderImage = paintComponent (fader);
    EXPECT_TRUE (sameColour (faderImage.getPixelAt (11, 20), p->c3)) << "track above the level";
    // The level is translucent, c9 at 0xbf (191/255, about 75%), and lies over the c3 track rather
    // than straight over the background.
    EXPECT_TRUE (sameColour (faderImage.getPixelAt (11, 110), p->c3.overlaidWith (at (0xbf, p->c9)))) << "level";
}

TEST_P (Paint, LitKeys)
{
    // Each style is paired with its accent. The pill accent depends on whether the palette is
    // light, while the solo accent is one fixed colour in every look.
    const std::pair<const char*, juce::Colour> styles[] = {
        {"pill", p->lightSkin ? p->c9 : p->c8}, {"solo", juce::Colour (0xffffc23a)}, {"light", p->c10}};
    for (const auto& [style, accent] : styles)
    {
        juce::TextButton key ("X");
        key.setSize (60, 24);
        key.getProperties().set ("style", style);
        key.setToggleState (true, juce::dontSendNotification);
        const auto image = paintComponent (key);
        // style is a plain character pointer, so it is wrapped in a juce::String to compare the
        // text instead of the addresses. The light style is sampled at its lamp, the others on
        // their translucent face.
        if (juce::String (style) == "light")
            EXPECT_TRUE (sameColour (image.getPixelAt (6, 11), p->c3)) << "lamp of a lit light key";
        else
            EXPECT_TRUE (sameColour (image.getPixelAt (4, 12), overBackground (at (0xd9, accent)))) << style;
    }
}

TEST_P (Paint, IconKeysAndChips)
{
    // 33 x 21 puts the die's middle dot on one whole pixel, (16, 10).
    ui::IconKey on ("RANDOM", ui::IconKey::die), disabledOn ("RANDOM", ui::IconKey::die);
    for (auto* key : {&on, &disabledOn})
    {
        key->setSize (33, 21);
        key->setToggleState (true, juce::dontSendNotification);
    }
    // Both keys are already switched on, so being enabled is the only thing in which the two
    // images can differ.
    disabledOn.setEnabled (false);

    // The pill is c9 at 0x24 (36/255, about 14%) in palettes with the embedded title font and at
    // 0x33 (20%) in the others, over the window background.
    const auto pill = overBackground (at (p->titleFontEmbedded ? 0x24 : 0x33, p->c9));
    const auto onImage = paintComponent (on);
    EXPECT_TRUE (sameColour (onImage.getPixelAt (4, 10), pill)) << "on background";
    EXPECT_TRUE (sameColour (onImage.getPixelAt (16, 10), p->c9)) << "icon of a key that is on";
    const auto disabledImage = paintComponent (disabledOn);
    EXPECT_TRUE (sameColour (disabledImage.getPixelAt (4, 10), pill)) << "disabled keeps its on background";
    // The disabled icon is c7 at 0x59 (89/255, about 35%), blended over the pill because the key
    // keeps its on background underneath.
    EXPECT_TRUE (sameColour (disabledImage.getPixelAt (16, 10), pill.overlaidWith (at (0x59, p->c7)))) << "disabled icon";

    // Chips keep their box's colour in every look; out of range takes the nearer end of the table.
    const std::pair<int, size_t> chips[] = {{3, 3}, {12, 9}, {-3, 0}};
    // The first number is the box given to the chip, the second the table entry it must show: 12
    // is held to entry 9 and -3 to entry 0.
    for (const auto& [box, colourOf] : chips)
    {
        ui::ModelChip chip;
        chip.box = box;
        chip.setSize (44, 18);
        EXPECT_TRUE (sameColour (paintComponent (chip).getPixelAt (3, 9), juce::Colour (ui::boxChipColours[colourOf])))
            << "chip " << box;
    }
}

TEST_P (Paint, TooltipAndMenuFaces)
{
    // The look-and-feel methods are called directly on an image, so no tooltip window or menu has
    // to be opened.
    auto& lf = kit.lookAndFeel;
    const auto tip = paintArea (200, 40, [&lf] (juce::Graphics& g) { lf.drawTooltip (g, "Tip", 200, 40); });
    // Sampled close to the bottom right corner, away from the short text and from the bar at the
    // left edge.
    EXPECT_TRUE (sameColour (tip.getPixelAt (196, 36), p->c3)) << "tooltip face";
    EXPECT_TRUE (sameColour (tip.getPixelAt (1, 20), p->c3.overlaidWith (at (0x66, p->c12)))) << "tooltip bar";

    const auto menu = paintArea (100, 50, [&lf] (juce::Graphics& g) { lf.drawPopupMenuBackground (g, 100, 50); });
    EXPECT_TRUE (sameColour (menu.getPixelAt (50, 25), p->c3)) << "menu face";
}

// Whether drawing over an area can show, against a clip of two far-apart areas of pixels, as a window's paint of
// two small repaints has it: the same answer at every scale of the context.
TEST (ClipTouches, OnlyWhatMeetsTheClippedPixelsAtEveryScale)
{
    juce::RectangleList<int> twoAreas;
    twoAreas.add ({10, 10, 20, 20});
    twoAreas.add ({150, 60, 20, 20});

    // Areas are given in device pixels, so one table serves every scale. The second case lies
    // within the bounds of the whole clip, (10, 10) to (170, 80), but meets neither area, so a
    // test against the bounds alone would fail it. The third ends at x 153, three pixels into the
    // second area.
    const struct
    {
        const char* area;
        juce::Rectangle<float> pixels; // in the window's pixels
        bool touches;
    } cases[] = {
        {"inside the first", {15.0f, 15.0f, 5.0f, 5.0f}, true},
        {"between the two, inside their bounds", {60.0f, 35.0f, 40.0f, 10.0f}, false},
        {"reaching into the second", {100.0f, 62.0f, 53.0f, 4.0f}, true},
        {"beside the first, a few pixels apart", {33.0f, 12.0f, 10.0f, 10.0f}, false},
        {"outside both", {190.0f, 5.0f, 5.0f, 5.0f}, false},
    };

    for (const float scale : {1.0f, 0.7f, 0.85f, 1.5f})
        for (const auto& c : cases)
        {
            juce::Image image (juce::Image::RGB, 200, 100, true);
            // The clip is handed over in device pixels before any transform is added, so it stays
            // put while the scale changes.
            juce::LowLevelGraphicsSoftwareRenderer renderer (image, {}, twoAreas);
            juce::Graphics g (renderer);
            g.addTransform (juce::AffineTransform::scale (scale));
            // The area in the context's units, kept within its pixels.
            const auto area = (c.pixels / scale).reduced (0.5f / scale);
            EXPECT_EQ (clipTouches (g, area.getSmallestIntegerContainer()), c.touches) << c.area << " at " << scale;
        }
}

// Runs each TEST_P above once per look. GoogleTest does not accept spaces in parameter names, so
// they are removed; look names must still differ from each other without them.
INSTANTIATE_TEST_SUITE_P (Looks, Paint, ::testing::ValuesIn (orvo::test::allLooks()),
                          [] (const auto& look)
                          { return juce::String (look.param.name).removeCharacters (" ").toStdString(); });
} // namespace
