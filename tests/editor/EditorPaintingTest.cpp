// What the content paints under its children: module panels, a muted strip's shading, the master meter, the
// transport readout and the repeatable background, in every skin.
#include "editor/EditorRig.h"
#include "support/ColourMatch.h"

using namespace orvo::torven;
using orvo::test::EditorTest;

namespace
{
class EditorPainting : public EditorTest
{
protected:
    juce::Image paintContent()
    {
        return editor->content.createComponentSnapshot (editor->content.getLocalBounds(), true, 1.0f);
    }

    static void expectNear (juce::Colour actual, juce::Colour expected, const juce::String& where, int tolerance = 3)
    {
        EXPECT_TRUE (orvo::test::sameColour (actual, expected, tolerance)) << where;
    }

    static constexpr Skin skins[] = {Skin::orvo, Skin::noche, Skin::blanco};
};
} // namespace

TEST_F (EditorPainting, ModulePanelsLieOverTheBackground)
{
    for (const auto skin : skins)
    {
        storeSettings ({{"skin", (int)skin}});
        open();
        const auto& p = paletteInForce();
        const auto image = paintContent();

        // Just inside THE VOICES' left edge, and in the gap above it: the plate is c1 at alpha 0xDB.
        const auto ground = image.getPixelAt (400, 196);
        expectNear (image.getPixelAt (400, 203), ground.overlaidWith (p.c1.withAlpha ((juce::uint8)0xdb)),
                    skinName (skin) + " panel");
        // Its frame, in c2, runs along its top edge.
        expectNear (image.getPixelAt (400, 200),
                    ground.overlaidWith (p.c1.withAlpha ((juce::uint8)0xdb)).overlaidWith (p.c2),
                    skinName (skin) + " frame", 6);
        // The wooden cheek at the left edge.
        const auto wood = image.getPixelAt (6, 600);
        EXPECT_GT (wood.getRed(), wood.getBlue() + 40) << skinName (skin);
    }
}

TEST_F (EditorPainting, MutedStripIsShadedBehindItsControls)
{
    for (const auto skin : skins)
    {
        storeSettings ({{"skin", (int)skin}});
        open();
        const auto& p = paletteInForce();
        setValue (index::drum (2, index::mute), 1.0f);
        setValue (index::drum (0, index::mute), 1.0f);
        const auto image = paintContent();

        // Between the two knob columns of a strip: CLAP (muted) against RIM (not).
        const auto open = image.getPixelAt (381 + 60, 280);
        expectNear (image.getPixelAt (262 + 60, 280), open.overlaidWith (p.c0.withAlpha ((juce::uint8)0x59)),
                    skinName (skin) + " muted CLAP");
        // KICK has no divider but is shaded all the same.
        expectNear (image.getPixelAt (24 + 60, 280), open.overlaidWith (p.c0.withAlpha ((juce::uint8)0x59)),
                    skinName (skin) + " muted KICK");
        // The shading ends just below the LEVEL fader.
        expectNear (image.getPixelAt (262 + 60, 496), image.getPixelAt (381 + 60, 496), skinName (skin) + " below");
    }
}

TEST_F (EditorPainting, MasterMeterShowsTheLevel)
{
    for (const auto skin : skins)
    {
        storeSettings ({{"skin", (int)skin}});
        auto& e = open();
        const auto& p = paletteInForce();

        // Track from x 38 to 148 at y 806..808; half the level fills to x 93.
        e.snapshot.masterLevel = 0.5f;
        auto image = paintContent();
        expectNear (image.getPixelAt (60, 807), p.c3.overlaidWith (p.c10.withAlpha ((juce::uint8)0xcc)),
                    skinName (skin) + " bar");
        expectNear (image.getPixelAt (120, 807), p.c3, skinName (skin) + " track");

        // Exactly 0.98 is still the lamp colour; above it the accent, never past the track.
        e.snapshot.masterLevel = 0.98f;
        image = paintContent();
        expectNear (image.getPixelAt (140, 807), p.c3.overlaidWith (p.c10.withAlpha ((juce::uint8)0xcc)),
                    skinName (skin) + " at 0.98");
        e.snapshot.masterLevel = 1.5f;
        image = paintContent();
        expectNear (image.getPixelAt (140, 807), p.c11, skinName (skin) + " over");
        EXPECT_NE (image.getPixelAt (150, 807), p.c11) << skinName (skin);
    }
}

TEST_F (EditorPainting, TransportReadout)
{
    ScopeSnapshot s;
    EXPECT_EQ (OrvoTorvenEditor::transportReadout (s, true), "STOPPED   120.0 BPM");
    EXPECT_EQ (OrvoTorvenEditor::transportReadout (s, false), "SEQUENCER OFF   120.0 BPM");

    s.running = true;
    s.pattern = 1;
    s.step = 4;
    s.length = 16;
    EXPECT_EQ (OrvoTorvenEditor::transportReadout (s, true), "PLAYING B   STEP 5 / 16   120.0 BPM");

    s.songMode = true;
    s.songSlot = 2;
    s.bpm = 97.26;
    EXPECT_EQ (OrvoTorvenEditor::transportReadout (s, true), "PLAYING SONG 3   B   STEP 5 / 16   97.3 BPM");

    s.pattern = 9;
    EXPECT_EQ (OrvoTorvenEditor::transportReadout (s, true), "PLAYING SONG 3   D   STEP 5 / 16   97.3 BPM");

    s.songEnded = true;
    EXPECT_EQ (OrvoTorvenEditor::transportReadout (s, true), "THE SONG HAS ENDED   97.3 BPM");
}

TEST_F (EditorPainting, TextRowsAndTheBackgroundRepeatExactly)
{
    auto& e = open();
    const auto plain = paintContent();
    const auto again = paintContent();
    int different = 0;
    for (int y = 0; y < plain.getHeight(); y += 3)
        for (int x = 0; x < plain.getWidth(); x += 3)
            different += plain.getPixelAt (x, y) != again.getPixelAt (x, y);
    EXPECT_EQ (different, 0) << "the texture is seeded anew on every paint";

    const auto changedIn = [] (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
    {
        int n = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                n += a.getPixelAt (x, y) != b.getPixelAt (x, y);
        return n;
    };

    e.setStatus ("PRESET  |  THE HAMMER");
    EXPECT_GT (changedIn (plain, paintContent(), {200, 49, 600, 13}), 20) << "status line";

    // A hint takes the readout's place in the scope title row.
    e.hintText = "PRESS PLAY (OR SPACE)";
    const auto hinted = paintContent();
    EXPECT_GT (changedIn (plain, hinted, {442, 73, 520, 14}), 20);
}
