// The look-and-feel's colour ids, lettering, key colours, tooltip placement and default handling.
#include <gtest/gtest.h>

#include "ui/KitLook.h"
#include "ui/kit/palette/Contrast.h"
#include "ui/kit/look/KeyStyle.h"

#include <optional>

namespace
{
using namespace orvo::torven;
using orvo::test::KitLook;

TEST (LookAndFeel, ColourIdsCarryThePaletteInForce)
{
    using Field = juce::Colour (*) (const SkinPalette&);
    // Pairs an id with a function rather than a colour, because the expected colour has to be read
    // again from the palette of each look. The lambdas capture nothing and so convert to the plain
    // function pointer Field. The highlighted background is c12 at alpha 0xd9, 217 of 255 or about
    // 85 % opaque.
    const std::pair<int, Field> ids[] = {
        {juce::ResizableWindow::backgroundColourId, [] (const SkinPalette& p) { return p.c0; }},
        {juce::PopupMenu::backgroundColourId, [] (const SkinPalette& p) { return p.c3; }},
        {juce::PopupMenu::textColourId, [] (const SkinPalette& p) { return p.c12; }},
        // Section headers keep 4.5:1 on the menu: ORVO's dim c13 is lifted to reach it.
        {juce::PopupMenu::headerTextColourId, [] (const SkinPalette& p) { return ensureContrast (p.c13, p.c3, 4.5f); }},
        {juce::PopupMenu::highlightedBackgroundColourId,
         [] (const SkinPalette& p) { return p.c12.withAlpha ((juce::uint8)0xd9); }},
        {juce::PopupMenu::highlightedTextColourId, [] (const SkinPalette& p) { return p.c3; }},
        {juce::TooltipWindow::backgroundColourId, [] (const SkinPalette& p) { return p.c3; }},
        {juce::TooltipWindow::textColourId, [] (const SkinPalette& p) { return p.c12; }},
        {juce::AlertWindow::backgroundColourId, [] (const SkinPalette& p) { return p.c1; }},
        {juce::AlertWindow::textColourId, [] (const SkinPalette& p) { return p.c8; }},
        {juce::TextEditor::backgroundColourId, [] (const SkinPalette& p) { return p.c3; }},
        {juce::TextEditor::textColourId, [] (const SkinPalette& p) { return p.c12; }},
        {juce::TextEditor::outlineColourId, [] (const SkinPalette& p) { return p.c6; }},
        {juce::TextEditor::focusedOutlineColourId, [] (const SkinPalette& p) { return p.c12; }},
        {juce::TextButton::buttonColourId, [] (const SkinPalette& p) { return p.c4; }},
        {juce::ComboBox::textColourId, [] (const SkinPalette& p) { return p.c12; }},
        {juce::TextButton::textColourOffId, [] (const SkinPalette& p) { return p.c8; }},
        {juce::BubbleComponent::backgroundColourId, [] (const SkinPalette& p) { return p.c3; }},
        {juce::BubbleComponent::outlineColourId, [] (const SkinPalette& p) { return p.c2; }},
    };

    // One look-and-feel serves the whole loop, so an id that applyPalette did not set again would
    // still carry the previous look's colour and fail here.
    KitLook kit;
    for (const auto& look : orvo::test::allLooks())
    {
        // Has to come before the comparison, since paletteInForce() reads the process-wide skin
        // and box override that this sets.
        orvo::test::putInForce (kit, look);
        for (const auto& [id, field] : ids)
            EXPECT_EQ (kit.lookAndFeel.findColour (id), field (paletteInForce())) << look.name << ", id " << id;
    }
}

TEST (LookAndFeel, TextWithoutATypefaceUsesTheEmbeddedSans)
{
    // Has to be alive when the font looks up its typeface: a font without a named one asks the
    // default look-and-feel, which is this kit's for the length of the test.
    KitLook kit;
    EXPECT_EQ (juce::Font (14.0f).getTypefacePtr()->getName(), "Saira Condensed");
}

TEST (LookAndFeel, TitleFontFollowsThePalette)
{
    struct Case
    {
        Skin skin;
        float size, height, kerning;
        const char* face;
    };
    // In the ORVO and BLANCO rows a size below 16 grows by 1.3 but to no less than 14: 10.5 would
    // give 13.65 and becomes 14, 12 gives 15.6, 15.9 gives 20.67. From 16 on the size stays as it
    // is, so a title of 16 is lower than one of 15.9. NOCHE's wider face is set smaller and spaced
    // further: 22 gives 15.84.
    const Case cases[] = {
        {Skin::orvo, 10.0f, 14.0f, 0.06f, "Saira Condensed"},   {Skin::orvo, 10.5f, 14.0f, 0.06f, "Saira Condensed"},
        {Skin::orvo, 12.0f, 15.6f, 0.06f, "Saira Condensed"},   {Skin::blanco, 15.9f, 20.67f, 0.06f, "Saira Condensed"},
        {Skin::blanco, 16.0f, 16.0f, 0.06f, "Saira Condensed"}, {Skin::blanco, 22.0f, 22.0f, 0.06f, "Saira Condensed"},
        {Skin::noche, 10.5f, 8.658009f, 0.2f, "Syncopate"},     {Skin::noche, 22.0f, 15.84f, 0.2f, "Syncopate"},
    };
    KitLook kit;
    for (const auto& c : cases)
    {
        // titleFont is given only a size and takes the skin from the process-wide state, so the
        // skin has to be put in force first.
        kit.use (c.skin);
        const auto font = titleFont (c.size);
        EXPECT_NEAR (font.getHeight(), c.height, 1e-4f) << skinName (c.skin) << " " << c.size;
        EXPECT_FLOAT_EQ (font.getExtraKerningFactor(), c.kerning) << skinName (c.skin) << " " << c.size;
        EXPECT_EQ (font.getTypefacePtr()->getName(), c.face) << skinName (c.skin) << " " << c.size;
    }
}

TEST (LookAndFeel, KeyTextColours)
{
    const auto& orvo = skinPalette (Skin::orvo);
    const auto& blanco = skinPalette (Skin::blanco);

    // A key without a "style" property and one with an unknown style both fall back to the pill.
    juce::TextButton plain;
    EXPECT_EQ (keyStyleOf (plain), KeyStyle::pill);
    plain.getProperties().set ("style", "shiny");
    EXPECT_EQ (keyStyleOf (plain), KeyStyle::pill);

    // A bright accent takes dark text, a dark accent light text. BLANCO's red needs its light text lifted to white
    // to read on it, on its own red.
    EXPECT_EQ (keyTextColour (orvo, KeyStyle::pill, true, false, true), orvo.c3);
    const auto blancoLit = keyTextColour (blanco, KeyStyle::pill, true, false, true);
    EXPECT_EQ (blancoLit, juce::Colours::white);
    EXPECT_EQ (litKey (blanco, KeyStyle::pill).fill, blanco.c9);
    // The lit fill is laid over the panel colour c1 at alpha 0xd9 first, because the contrast that
    // counts is against the blended colour, not against c9 itself.
    EXPECT_GE (contrastRatio (blancoLit, blanco.c1.overlaidWith (blanco.c9.withAlpha ((juce::uint8)0xd9))), 4.5f);
    EXPECT_EQ (keyTextColour (orvo, KeyStyle::solo, true, false, true), juce::Colour (0xff1c1708));
    EXPECT_EQ (keyAccent (orvo, KeyStyle::solo), juce::Colour (0xffffc23a));

    // Unlit dim texts reach their contrast against the background they sit on.
    EXPECT_GE (contrastRatio (keyTextColour (blanco, KeyStyle::tab, false, false, true), blanco.c1), 6.0f);
    // A tab is measured against the panel c1, a pill against its own face c4.
    EXPECT_GE (contrastRatio (keyTextColour (orvo, KeyStyle::tab, false, false, true), orvo.c1), 5.0f);
    EXPECT_GE (contrastRatio (keyTextColour (orvo, KeyStyle::pill, false, false, true), orvo.c4), 5.0f);
}

// Against what it lies on: an unlit key's face and the button colour, a lit key's fill, a bare key's panel.
TEST (LookAndFeel, DisabledKeyTextKeepsContrastThreeInEveryPalette)
{
    // Holds pointers, so the palettes that skinPalette and boxPalettes hand out have to outlive
    // the loops below.
    std::vector<const SkinPalette*> palettes{&skinPalette (Skin::orvo), &skinPalette (Skin::noche),
                                             &skinPalette (Skin::blanco)};
    for (const auto& p : boxPalettes())
        palettes.push_back (&p);

    for (const auto* p : palettes)
    {
        // These styles have a face of their own. Unlit, the same text colour has to read on both
        // c4 and c3; lit, on the fill blended at 85 % over the panel.
        for (auto style : {KeyStyle::pill, KeyStyle::solo, KeyStyle::light})
        {
            const auto unlit = keyTextColour (*p, style, false, false, false);
            EXPECT_GE (contrastRatio (unlit, p->c4), 3.0f) << p->c4.toDisplayString (true);
            EXPECT_GE (contrastRatio (unlit, p->c3), 3.0f) << p->c3.toDisplayString (true);
            const auto fill = p->c1.overlaidWith (litKey (*p, style).fill.withAlpha (0.85f));
            EXPECT_GE (contrastRatio (keyTextColour (*p, style, true, false, false), fill), 3.0f)
                << fill.toDisplayString (true);
        }
        // Tabs and icons are measured against the panel c1 whether lit or not.
        for (auto style : {KeyStyle::tab, KeyStyle::icon})
            for (bool lit : {false, true})
                EXPECT_GE (contrastRatio (keyTextColour (*p, style, lit, false, false), p->c1), 3.0f)
                    << p->c1.toDisplayString (true);
    }
}

// The ">" beside the PRESET name stands on the frame's dark face in every look: under the mouse it lights up.
TEST (LookAndFeel, AnIconKeyOnAFaceChangesVisiblyUnderTheMouse)
{
    // An opaque ground for the key: the key's text is blended onto c3 before pixels are compared.
    // It reads the palette when it paints, so it follows the look in force.
    struct Frame : juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (paletteInForce().c3); }
    };

    KitLook kit;
    for (const auto& look : orvo::test::allLooks())
    {
        orvo::test::putInForce (kit, look);
        Frame frame;
        juce::TextButton key (">");
        // The look-and-feel learns the key's style from its properties, so they are set before the
        // first snapshot.
        key.getProperties().set ("style", "icon");
        key.getProperties().set ("ground", "face");
        frame.setSize (26, 24);
        key.setBounds (frame.getLocalBounds());
        frame.addAndMakeVisible (key);

        // Sets the button state directly, without a real mouse, and paints the frame at once, so
        // that the key's ground is in the picture too.
        const auto picture = [&] (juce::Button::ButtonState state)
        {
            key.setState (state);
            return frame.createComponentSnapshot (frame.getLocalBounds());
        };
        const auto atRest = picture (juce::Button::buttonNormal);
        const auto under = picture (juce::Button::buttonOver);

        // The pixel that changes most: the text's own strokes.
        float change = 1.0f;
        for (int y = 0; y < atRest.getHeight(); ++y)
            for (int x = 0; x < atRest.getWidth(); ++x)
                change = std::max (change, contrastRatio (atRest.getPixelAt (x, y), under.getPixelAt (x, y)));
        // Two equal colours have a contrast ratio of 1, where the search starts, so a key that
        // looks the same under the mouse stays at 1 and fails.
        EXPECT_GE (change, 1.5f) << look.name;
    }
}

TEST (LookAndFeel, TooltipOpensAwayFromTheNearEdgesInsideTheParent)
{
    KitLook kit;
    const juce::Rectangle<int> area (0, 0, 800, 600);
    const auto text = "Turn right for a longer tail.";

    // With room to the right and below, the tip's corner lies 16 right of and 20 below the mouse:
    // 100 + 16 and 100 + 20.
    const auto nearTopLeft = kit.lookAndFeel.getTooltipBounds (text, {100, 100}, area);
    EXPECT_EQ (nearTopLeft.getPosition(), juce::Point<int> (116, 120));

    // Near the far corner the tip lies on the other side of the mouse, ending 12 to its left and 8
    // above it, at 778 and 582.
    const auto nearBottomRight = kit.lookAndFeel.getTooltipBounds (text, {790, 590}, area);
    EXPECT_EQ (nearBottomRight.getRight(), 790 - 12);
    EXPECT_EQ (nearBottomRight.getBottom(), 590 - 8);
    EXPECT_TRUE (area.contains (nearBottomRight));

    // A tip too wide to stay beside the mouse is moved inside the area.
    const auto longText = "Turn right for a longer tail. Right-click to learn a MIDI controller for this knob.";
    const auto pushedIn = kit.lookAndFeel.getTooltipBounds (longText, {200, 100}, {0, 0, 420, 600});
    // Makes sure the case is the one meant: beside the mouse the tip would start at 200 + 16 =
    // 216, which leaves 204 up to the area's right edge at 420. Only a wider tip has to be moved
    // in.
    ASSERT_GT (pushedIn.getWidth(), 204);
    EXPECT_EQ (pushedIn.getRight(), 420);
}

// Two editors open in one process: each installation leaves the default alone unless it is still its own.
TEST (LookAndFeel, DefaultPassesToTheInstallationStillAlive)
{
    for (bool firstClosesFirst : {true, false})
    {
        juce::LookAndFeel_V4 first, second;
        juce::Component firstTop, secondTop;
        // Optionals let the installations end in either order, not just in reverse order of
        // declaration. The look-and-feels and components are declared earlier so that they outlive
        // them.
        std::optional<ScopedDefaultLookAndFeel> firstInstall, secondInstall;
        firstInstall.emplace (first, firstTop);
        secondInstall.emplace (second, secondTop);
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &second);
        EXPECT_EQ (&firstTop.getLookAndFeel(), &first);

        auto& closing = firstClosesFirst ? firstInstall : secondInstall;
        auto* staying = firstClosesFirst ? &second : &first;
        // If the first closes, the default is the second's and has to stay; if the second closes,
        // the default is its own and has to pass back to the first.
        closing.reset();
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), staying) << firstClosesFirst;

        // One of the two is empty by now, and resetting an empty optional does nothing, so the
        // same two lines serve both orders.
        firstInstall.reset();
        secondInstall.reset();
        EXPECT_NE (&juce::LookAndFeel::getDefaultLookAndFeel(), &first);
        EXPECT_NE (&juce::LookAndFeel::getDefaultLookAndFeel(), &second);
        // With its installation gone, the component has no look-and-feel of its own left and falls
        // back to the default.
        EXPECT_EQ (&firstTop.getLookAndFeel(), &juce::LookAndFeel::getDefaultLookAndFeel());
    }
}
} // namespace
