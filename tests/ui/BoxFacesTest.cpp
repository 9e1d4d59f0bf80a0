// The box faces and THE BOXES page as painted, in every look: each face inside its bounds with the parts of its
// kind, lamps that follow the glow, the whole-kit outline, the dimmed faces of unused boxes and the lit keys.
#include <gtest/gtest.h>

#include "support/ColourMatch.h"
#include "ui/KitLook.h"
#include "ui/ViewTestSupport.h"
#include "ui/kit/pages/BoxesView.h"

namespace
{
using namespace orvo::torven;
using namespace orvo::test;
using ui::BoxesView;
namespace faces = ui::faces;

// A card's face at its size in the editor's page, with room around it to catch paint that strays out.
const juce::Rectangle<float> faceArea (20.0f, 20.0f, 148.8f, 124.0f);
const juce::Colour marker (0xffff00ff);

// Red, green and blue each within tolerance (a plain test, for counting many pixels).
bool near (juce::Colour a, juce::Colour b, int tolerance)
{
    return std::abs (a.getRed() - b.getRed()) <= tolerance && std::abs (a.getGreen() - b.getGreen()) <= tolerance &&
           std::abs (a.getBlue() - b.getBlue()) <= tolerance;
}

// A painted face's pixels, read once.
struct Pixels
{
    explicit Pixels (const juce::Image& image) : width (image.getWidth()), height (image.getHeight())
    {
        const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                colours.push_back (data.getPixelColour (x, y));
    }

    juce::Colour at (int x, int y) const { return colours[(size_t)(y * width + x)]; }

    // How many pixels of an area are within a few steps of a colour.
    int countNear (juce::Rectangle<int> area, juce::Colour colour, int tolerance = 3) const
    {
        int n = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (near (at (x, y), colour, tolerance))
                    ++n;
        return n;
    }

    int redSum() const
    {
        int sum = 0;
        for (const auto& c : colours)
            sum += c.getRed();
        return sum;
    }

    const int width, height;
    std::vector<juce::Colour> colours;
};

Pixels paintFace (int box, float glow)
{
    juce::Image image (juce::Image::ARGB, 190, 164, true);
    {
        juce::Graphics g (image);
        g.fillAll (marker);
        faces::FaceContext context{g, paletteInForce(), glow};
        faces::drawBoxFace (context, box, faceArea);
    }
    return Pixels (image);
}

class BoxFaces : public ::testing::TestWithParam<LookCase>
{
protected:
    KitLook kit;
    void SetUp() override { putInForce (kit, GetParam()); }
};

TEST_P (BoxFaces, EachFaceStaysInItsBoundsAndShowsItsKind)
{
    const auto face = faceArea.toNearestInt();
    const auto upperHalf = face.withHeight (face.getHeight() / 2 - 1);
    const auto leftEdge = face.withWidth (8);
    const juce::Colour wood (0xff8b552d); // about the middle of a cheek's gradient
    const juce::Colour darkKnob (0xff151516);

    const struct Case
    {
        int box;
        faces::Kind kind;
        juce::Colour body;
        juce::Colour mark; // a part of this face in its own colour
    } cases[] = {
        {0, faces::Kind::stepMachine, juce::Colour (0xffc8c0ae), juce::Colour (0xff2a2826)},             // step keys
        {1, faces::Kind::rackUnit, juce::Colour (0xffb9bcbf), juce::Colour (0xffb9bcbf).darker (0.15f)}, // ears
        {2, faces::Kind::rackUnit, juce::Colour (0xffd5675e), juce::Colour (0xffd5675e).darker (0.15f)},
        {3, faces::Kind::stepMachine, juce::Colour (0xff2b2622), juce::Colour (0xffd9883a)},
        {4, faces::Kind::stepMachine, juce::Colour (0xff433c36), juce::Colour (0xffc8402e)},
        {5, faces::Kind::module, juce::Colour (0xff141414), darkKnob},
        {6, faces::Kind::module, juce::Colour (0xff36414a), darkKnob},
        {7, faces::Kind::module, juce::Colour (0xffe6dcc4), darkKnob},
        {8, faces::Kind::elevenVoices, juce::Colour (0xffeeece6), juce::Colour (0xff2a5fd0)}, // the blue window
        {9, faces::Kind::elevenVoices, juce::Colour (0xffeeece6), juce::Colour (0xff0b0c0c)}, // the readout
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.box);
        EXPECT_EQ (faces::kindOf (c.box), c.kind);
        const auto image = paintFace (c.box, 1.0f);

        // Nothing outside the face (a pixel of antialiasing at its edge aside).
        const auto allowed = face.expanded (1);
        int outside = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (!allowed.contains (x, y) && image.at (x, y) != marker)
                    ++outside;
        EXPECT_EQ (outside, 0);

        EXPECT_GT (image.countNear (face, c.body), 200) << "its body";
        EXPECT_GT (image.countNear (face, c.mark), 20) << "its own part";

        const auto emptyIn = [&image] (juce::Rectangle<int> r)
        { return image.countNear (r, marker, 0) == r.getWidth() * r.getHeight(); };
        const bool wide = c.kind == faces::Kind::stepMachine || c.kind == faces::Kind::elevenVoices;
        EXPECT_EQ (image.countNear (face, wood, 12) > 10, wide) << "wooden cheeks";
        EXPECT_EQ (emptyIn (leftEdge), c.kind == faces::Kind::module) << "a module stands narrower than the face";
        EXPECT_EQ (emptyIn (upperHalf), c.kind == faces::Kind::rackUnit) << "a rack hangs from the centre line";
        if (c.box == 9)
        {
            EXPECT_EQ (image.countNear (face, juce::Colour (0xff2a5fd0)), 0) << "no blue window on the second edition";
        }
    }
}

TEST_P (BoxFaces, LampsAndReadoutsLightWithTheGlow)
{
    for (int box = 0; box < 10; ++box)
        EXPECT_GT (paintFace (box, 1.0f).redSum(), paintFace (box, 0.0f).redSum()) << "box " << box;
}

TEST (BoxFaces, LampColours)
{
    const juce::Colour lit (0xffff3a2c);
    EXPECT_EQ (faces::lampColour (0.0f, lit), juce::Colour (0xff4f120d));
    EXPECT_EQ (faces::lampColour (-2.0f, lit), juce::Colour (0xff4f120d));
    EXPECT_EQ (faces::lampColour (1.0f, lit), lit);
    EXPECT_EQ (faces::lampColour (3.0f, lit), lit);
    EXPECT_TRUE (sameColour (faces::lampColour (0.5f, lit), juce::Colour (0xff4f120d).interpolatedWith (lit, 0.5f)));

    // A face with no room draws nothing and does not fail.
    juce::Image image (juce::Image::ARGB, 20, 20, true);
    juce::Graphics g (image);
    faces::FaceContext context{g, skinPalette (Skin::orvo), 1.0f};
    for (int box = -1; box <= 10; ++box)
    {
        faces::drawBoxFace (context, box, {5.0f, 5.0f, 0.0f, 124.0f});
        faces::drawBoxFace (context, box, {5.0f, 5.0f, 10.0f, 0.0f});
    }
}

//==============================================================================
// The page at the editor's size.
struct Page
{
    BoxesView view;

    explicit Page (std::array<int, 8> models)
    {
        view.setSize (952, 776);
        int m[8];
        std::copy (models.begin(), models.end(), m);
        view.update ({}, m);
    }

    juce::Image paint() { return paintOverBackground (view); }

    static juce::Rectangle<float> area (int a) { return BoxesView::areaBounds (952.0f, 776.0f, a); }

    // The pixel column a 2-wide outline half a unit inside an area's left edge covers whole.
    static int outlineX (juce::Rectangle<float> r) { return (int)std::floor (r.getX() + 0.5f); }

    // A point on the plain body of a step machine's face, left of its knobs: the face rectangle starts 12 in and
    // 14 down; the body (1.75 : 1 over the full face width) stands on its bottom; the cheek takes 4.5 % of it.
    static juce::Point<int> stepMachineBody (int box)
    {
        const auto card = area (box);
        const float bodyTop = card.getY() + 14.0f + 124.0f - (card.getWidth() - 24.0f) / 1.75f;
        return {juce::roundToInt (card.getX() + 12.0f + 0.045f * (card.getWidth() - 24.0f) + 3.0f),
                juce::roundToInt (bodyTop + 5.0f)};
    }
};

TEST_P (BoxFaces, PageShowsWhatPlaysWhere)
{
    const auto& p = paletteInForce();

    // The whole kit on box 3: its card wears the lamp colour's thick outline; nothing else does.
    {
        Page page ({3, 3, 3, 3, 3, 3, 3, 3});
        const auto image = page.paint();
        const auto card3 = Page::area (3), card4 = Page::area (4);
        EXPECT_TRUE (sameColour (image.getPixelAt (Page::outlineX (card3), (int)card3.getCentreY()), p.c10, 12));
        EXPECT_FALSE (sameColour (image.getPixelAt (Page::outlineX (card4), (int)card4.getCentreY()), p.c10, 12));
        EXPECT_FALSE (sameColour (image.getPixelAt (20, 736), p.c10, 12)) << "ONE OF EACH is not lit";
    }

    // An unused box's face stands back at 85 % until the mouse is over its card.
    {
        Page page ({3, 3, 3, 3, 3, 3, 3, 3});
        const auto at = Page::stepMachineBody (0);
        const juce::Colour body (0xffc8c0ae);
        EXPECT_FALSE (sameColour (page.paint().getPixelAt (at.x, at.y), body, 3));
        page.view.hover = 0;
        EXPECT_TRUE (sameColour (page.paint().getPixelAt (at.x, at.y), body, 3));
        EXPECT_TRUE (
            sameColour (Page (std::array<int, 8>{0, 3, 3, 3, 3, 3, 3, 3}).paint().getPixelAt (at.x, at.y), body, 3))
            << "a box a drum plays on shows in full";
    }

    // ONE OF EACH applied: its key is lit.
    {
        Page page ({6, 3, 0, 1, 7, 2, 8, 9});
        EXPECT_TRUE (sameColour (page.paint().getPixelAt (20, 736), p.c10, 12));
    }

    // KEEP MY KNOBS ticked: its key is lit and its box is filled.
    {
        Page page ({9, 9, 9, 9, 9, 9, 9, 9});
        const auto key = Page::area (BoxesView::keepMyKnobs);
        const juce::Point<int> tick ((int)key.getX() + 14 + 7, (int)key.getY() + 22);
        EXPECT_FALSE (sameColour (page.paint().getPixelAt (tick.x, tick.y), p.c10, 12));
        page.view.keepKnobs = true;
        const auto image = page.paint();
        EXPECT_TRUE (sameColour (image.getPixelAt (tick.x, tick.y), p.c10, 12));
        EXPECT_TRUE (sameColour (image.getPixelAt (Page::outlineX (key), (int)key.getCentreY()), p.c10, 12));
    }
}

TEST_P (BoxFaces, SwatchLampsGlowWithTheirBoxes)
{
    Page page ({2, 9, 9, 9, 9, 9, 9, 9});
    // ONE OF EACH's swatches: 140 wide, centred in the label strip that starts 14 into the key.
    const auto lampOf = [] (int box)
    {
        const auto key = Page::area (BoxesView::oneOfEach);
        return juce::Point<int> ((int)(key.getX() + 14.0f + 14.0f * (float)box + 7.0f), (int)key.getY() + 26);
    };
    const auto quiet = page.paint();

    orvo::torven::ScopeSnapshot snapshot;
    snapshot.flash[0] = 1.0f;
    const int models[8] = {2, 9, 9, 9, 9, 9, 9, 9};
    page.view.update (snapshot, models);
    const auto glowing = page.paint();

    EXPECT_TRUE (sameColour (glowing.getPixelAt (lampOf (2).x, lampOf (2).y), juce::Colour (0xffff3a2c), 10));
    EXPECT_FALSE (sameColour (quiet.getPixelAt (lampOf (2).x, lampOf (2).y), juce::Colour (0xffff3a2c), 10));
    EXPECT_EQ (glowing.getPixelAt (lampOf (5).x, lampOf (5).y), quiet.getPixelAt (lampOf (5).x, lampOf (5).y));
}

INSTANTIATE_TEST_SUITE_P (Looks, BoxFaces, ::testing::ValuesIn (allLooks()),
                          [] (const auto& look)
                          { return juce::String (look.param.name).removeCharacters (" ").toStdString(); });
} // namespace
