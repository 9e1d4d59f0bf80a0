// Where the children sit in the 1000 x 864 design space, and what moves when the skin's title face changes.
#include "editor/EditorRig.h"

#include "ui/kit/look/Fonts.h"

using namespace orvo::torven;
using orvo::test::EditorTest;

namespace
{
using EditorLayout = EditorTest;
using R = juce::Rectangle<int>;

struct Placed
{
    const juce::Component* child;
    R bounds;
};

void expectPlaced (std::initializer_list<Placed> cases)
{
    for (const auto& c : cases)
        EXPECT_EQ (c.child->getBounds(), c.bounds) << c.child->getName() << " " << c.child->getBounds().toString();
}
} // namespace

TEST_F (EditorLayout, ModulesAndTheirChildren)
{
    auto& e = open (true);

    EXPECT_EQ (e.scopesArea, R (24, 64, 952, 128));
    EXPECT_EQ (e.voicesArea, R (24, 200, 952, 300));
    EXPECT_EQ (e.patternArea, R (24, 508, 952, 256));
    EXPECT_EQ (e.bellowsArea, R (24, 772, 952, 68));

    const auto& kick = e.strips[0];
    const auto& metal = e.strips[7];
    expectPlaced ({
        // Header, right group.
        {&e.boxesKey, R (716, 16, 26, 26)},
        {&e.padKey, R (872, 16, 26, 26)},
        {&e.midiKey, R (924, 16, 26, 26)},
        {&e.skinKey, R (951, 16, 26, 26)},
        // THE SCOPES.
        {&e.scopes, R (36, 92, 928, 90)},
        // THE VOICES: the first and the last strip, and the title row.
        {&kick.nameKey, R (34, 230, 59, 22)},
        {&kick.modelChip, R (96, 232, 37, 18)},
        {&kick.knobs[1], R (93, 262, 36, 36)},
        {&kick.knobs[4], R (38, 366, 36, 36)},
        {&kick.knobs[6], R (41, 418, 30, 30)},
        {&kick.soloKey, R (83, 414, 46, 18)},
        {&kick.muteKey, R (83, 434, 46, 18)},
        {&kick.knobs[7], R (34, 464, 99, 18)},
        {&metal.nameKey, R (867, 230, 59, 22)},
        {&metal.knobs[5], R (926, 366, 36, 36)},
        {&e.boxNameKey, R (702, 205, 260, 18)},
        {&e.clearSoloKey, R (594, 205, 100, 18)},
        {&e.boxesView, R (24, 64, 952, 776)},
        // THE PATTERN.
        {&e.sequencerKey, R (38, 538, 90, 24)},
        {&e.playKey, R (134, 538, 66, 24)},
        {&e.patternKeys[3], R (164, 580, 36, 24)},
        {&e.rateBox, R (130, 612, 70, 24)},
        {&e.accentKnob, R (160, 650, 36, 36)},
        {&e.copyKey, R (163, 708, 41, 24)},
        {&e.grid, R (220, 536, 742, 216)},
        {&e.stepsKey, R (762, 512, 60, 20)},
        {&e.loopKey, R (896, 512, 66, 20)},
        {&e.songView, R (220, 558, 742, 194)},
        // THE BELLOWS.
        {&e.heatKnob, R (174, 780, 40, 40)},
        {&e.outKnob, R (444, 780, 40, 40)},
        {&e.tempoKnob, R (702, 780, 40, 40)},
    });

    // Resizing the window only scales: no child moves in the design space.
    e.setSize (1750, 1512);
    EXPECT_EQ (e.grid.getBounds(), R (220, 536, 742, 216));
    e.setSize (700, 605);
    EXPECT_EQ (e.tempoKnob.getBounds(), R (702, 780, 40, 40));
    EXPECT_FLOAT_EQ (e.content.getTransform().mat00, 0.7f);
}

TEST_F (EditorLayout, HeaderLeftGroupFollowsTheWordmarkOfTheSkin)
{
    auto& e = open();

    const auto headerAt = [&e] (int t)
    {
        expectPlaced ({
            {&e.nameSpot, R (20, 12, t + 8, 32)},
            {&e.previousPresetKey, R (t + 38, 16, 24, 26)},
            {&e.presetKey, R (t + 88, 14, 200, 30)},
            {&e.nextPresetKey, R (t + 290, 16, 24, 26)},
            {&e.saveKey, R (t + 322, 17, 46, 24)},
            {&e.kitKey, R (t + 374, 17, 38, 24)},
            {&e.seqKey, R (t + 416, 17, 38, 24)},
        });
        EXPECT_EQ (e.seqKey.getRight(), t + 454);
    };

    // BLANCO letters its wordmark in the default face at height 24.
    const auto font = titleFont (24.0f);
    EXPECT_FLOAT_EQ (font.getHeight(), 24.0f);
    const int blancoWidth = (int)(0.45f * 24.0f + glyphWidth (font, "ORVO") + glyphWidth (font, "TORVEN"));
    EXPECT_EQ (OrvoTorvenEditor::wordmarkWidth(), blancoWidth);
    headerAt (blancoWidth);

    // NOCHE letters it in the title face: the left group moves with it, everything else stays.
    e.applySkin (Skin::noche);
    const int nocheWidth = OrvoTorvenEditor::wordmarkWidth();
    EXPECT_NE (nocheWidth, blancoWidth);
    EXPECT_FLOAT_EQ (titleFont (24.0f).getHeight(), 17.28f);
    headerAt (nocheWidth);
    EXPECT_EQ (e.boxesKey.getBounds(), R (716, 16, 26, 26));
    EXPECT_EQ (e.strips[0].nameKey.getBounds(), R (34, 230, 59, 22));
    EXPECT_EQ (readSettings()->getValue ("skin"), "1");

    // A value that names no skin shows ORVO and is stored as ORVO.
    e.applySkin (static_cast<Skin> (7));
    EXPECT_EQ (readSettings()->getValue ("skin"), "0");
    EXPECT_EQ (&paletteInForce(), &skinPalette (Skin::orvo));
}

TEST_F (EditorLayout, TheWindowFollowsTheBoxAllDrumsShare)
{
    auto& e = open();
    for (int d = 0; d < numDrums; ++d)
        setValue (index::model (d), 3.0f);

    e.timerCallback();
    EXPECT_EQ (currentPalette, &boxPalettes()[3]);
    EXPECT_EQ (e.lookAndFeel.findColour (juce::ResizableWindow::backgroundColourId), boxPalettes()[3].c0);

    setValue (index::model (4), 4.0f);
    e.timerCallback();
    EXPECT_EQ (currentPalette, nullptr);

    // With following off the skin stays, whatever the boxes.
    setValue (index::model (4), 3.0f);
    e.skinFollowsBox = false;
    e.timerCallback();
    EXPECT_EQ (currentPalette, nullptr);
}
