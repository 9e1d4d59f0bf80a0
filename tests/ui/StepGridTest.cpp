// The step grid: clicks and paint drags as named undo steps, auditions into the pad hits, and painted cells.
#include <gtest/gtest.h>

#include "ui/KitLook.h"
#include "ui/ViewTestSupport.h"
#include "ui/kit/views/StepGrid.h"

namespace
{
using namespace orvo::torven;
using namespace orvo::test;

// 40 x 30 pixel cells.
struct GridRig
{
    // The grid is built on *processor and has to be destroyed before it, which the order of these
    // two members sees to.
    std::unique_ptr<OrvoTorvenProcessor> processor = makeEmptyProcessor();
    ui::StepGrid grid{*processor};

    // A name column of 66 pixels and a number strip of 14 surround 16 x 8 cells, which makes the
    // grid 706 x 254. cell() and nameKey() use the same numbers, so they must change together.
    GridRig() { grid.setSize (66 + 16 * 40, 14 + 8 * 30); }

    static juce::Point<float> cell (int step, int drum)
    {
        return {66.0f + (float)step * 40.0f + 20.0f, 14.0f + (float)drum * 30.0f + 15.0f};
    }
    static juce::Point<float> nameKey (int drum) { return {30.0f, 14.0f + (float)drum * 30.0f + 15.0f}; }

    void press (juce::Point<float> at, juce::ModifierKeys mods = leftButton)
    {
        grid.mouseDown (mouseAt (grid, at, mods));
    }
    void drag (juce::Point<float> at) { grid.mouseDrag (mouseAt (grid, at)); }
    void release (juce::Point<float> at) { grid.mouseUp (mouseAt (grid, at, {})); }
    void click (juce::Point<float> at, juce::ModifierKeys mods = leftButton)
    {
        press (at, mods);
        release (at);
    }

    // Reads the pattern the grid is showing, so the answer changes with editPattern. To look at
    // another pattern a test has to call getStep() itself.
    int state (int drum, int step) const { return processor->getStep (drum, grid.editPattern, step); }
    float padHit (int drum) const { return processor->padHits[(size_t)drum].load(); }
    // A hit stays in padHits until something resets it. Clear them after preparatory clicks, or an
    // earlier audition passes for the one being measured.
    void clearPadHits()
    {
        for (auto& hit : processor->padHits)
            hit.store (0.0f);
    }
};

// Left of the cells or above them there is no step, but past the right and bottom edges a point is
// held to the last cell: (900, 900) gives 15, 7. The name column still has a row, (100 - 14) / 30
// = 2 at y 100, while the number strip has neither. The cells' own border lies between x 105 and
// 106, as 66 + 40 = 106.
TEST (StepGrid, HitTestFollowsTheLayout)
{
    GridRig rig;
    struct Case
    {
        juce::Point<int> at;
        int step, row;
    } cases[] = {
        {{66, 14}, 0, 0},    {{65, 100}, -1, 2}, {{100, 13}, -1, -1}, {{705, 253}, 15, 7},
        {{900, 900}, 15, 7}, {{105, 44}, 0, 1},  {{106, 44}, 1, 1},
    };
    for (const auto& c : cases)
    {
        const auto cell = rig.grid.cellAt (c.at);
        EXPECT_EQ (cell.step, c.step) << c.at.toString();
        EXPECT_EQ (cell.row, c.row) << c.at.toString();
    }
}

// A cell goes from off to on, to accent and back to off, one undo step per click, so the fourth
// click gives ON again. The label holds the pattern's letter and the step counted from 1: pattern
// 2, step 15 is C16.
TEST (StepGrid, EachClickCyclesTheStepAsItsOwnNamedUndoStep)
{
    struct Case
    {
        int drum, pattern, step, clicks;
        const char* lastLabel;
        int state;
    } cases[] = {
        {kick, 0, 0, 1, "KICK  A1  ON", stepOn},
        {kick, 0, 0, 2, "KICK  A1  ACCENT", stepAccent},
        {kick, 0, 0, 3, "KICK  A1  OFF", stepOff},
        {kick, 0, 0, 4, "KICK  A1  ON", stepOn},
        {closedHat, 2, 15, 2, "CLOSED HAT  C16  ACCENT", stepAccent},
        {snare, 1, 4, 1, "SNARE  B5  ON", stepOn},
        {metal, 3, 7, 1, "METAL  D8  ON", stepOn},
    };

    for (const auto& c : cases)
    {
        GridRig rig;
        rig.grid.editPattern = c.pattern;
        for (int i = 0; i < c.clicks; ++i)
            rig.click (GridRig::cell (c.step, c.drum));

        // The newest label comes first, so labels[0] is that of the last click. The count matches
        // the clicks because the new processor starts with an empty history.
        const auto labels = undoLabels (rig.processor->undoManager);
        EXPECT_EQ (labels.size(), c.clicks) << c.lastLabel;
        EXPECT_EQ (labels[0], c.lastLabel);
        EXPECT_EQ (rig.state (c.drum, c.step), c.state) << c.lastLabel;
        // Only this pattern changed.
        EXPECT_EQ (rig.processor->getStep (c.drum, (c.pattern + 1) % 4, c.step), stepOff);
    }
}

// The parameter and the tree behind it are briefly out of step here. If the click's undo step
// picked up the waiting knob value, one undo would turn the knob back as well.
TEST (StepGrid, UndoRightAfterAClickTakesBackExactlyThatClick)
{
    GridRig rig;
    auto& p = *rig.processor;
    // A knob moved just before the click: the parameter state has not written it into its tree yet.
    auto* tune = p.tableParameters[(size_t)index::drum (kick, index::tune)];
    const float before = tune->getValue();
    tune->setValueNotifyingHost (0.9f);

    rig.click (GridRig::cell (3, kick));
    ASSERT_EQ (undoLabels (p.undoManager)[0], "KICK  A4  ON");

    p.undo();
    EXPECT_EQ (rig.state (kick, 3), stepOff);
    EXPECT_NE (tune->getValue(), before); // the knob's change was not folded into the click's step
    // A new step recorded during the undo would make the UndoManager drop what can be redone, so
    // this also shows that the late knob value did not get into the history at that moment.
    EXPECT_TRUE (p.undoManager.canRedo());
}

// A cell sounds when the click turns it on (0.75) or to accent (1.0), and stays silent when it is
// turned off or while the transport runs. The name key is different: it plays at 0.8, or 1.0 with
// shift, and the last case shows it doing so with the transport running.
TEST (StepGrid, AuditionsOnlyWhatTheClickSwitchesOnWhileStopped)
{
    struct Case
    {
        const char* name;
        int clicksBefore; // clicks on the cell before the one measured
        bool running;
        bool onNameKey;
        juce::ModifierKeys mods;
        float padHit;
    } cases[] = {
        {"off to on", 0, false, false, leftButton, 0.75f},    {"on to accent", 1, false, false, leftButton, 1.0f},
        {"accent to off", 2, false, false, leftButton, 0.0f}, {"running", 0, true, false, leftButton, 0.0f},
        {"name key", 0, false, true, leftButton, 0.8f},       {"name key with shift", 0, true, true, shiftLeft, 1.0f},
    };

    for (const auto& c : cases)
    {
        GridRig rig;
        const auto at = c.onNameKey ? GridRig::nameKey (tom) : GridRig::cell (6, tom);
        for (int i = 0; i < c.clicksBefore; ++i)
            rig.click (at);
        // The clicks that brought the cell into its starting state have auditioned too, with the
        // transport stopped. Their hits must go before the measured click.
        rig.clearPadHits();
        setRunning (*rig.processor, c.running);

        rig.click (at, c.mods);
        // Goes through all the drums, since a hit on the wrong pad would be missed by looking at
        // tom alone.
        for (int d = 0; d < numDrums; ++d)
            EXPECT_EQ (rig.padHit (d), d == tom ? c.padHit : 0.0f) << c.name << " " << d;
    }
}

TEST (StepGrid, NameKeyPlaysButMakesNoStep)
{
    GridRig rig;
    rig.click (GridRig::nameKey (clap));
    EXPECT_FALSE (rig.processor->undoManager.canUndo());
    for (int s = 0; s < 16; ++s)
        EXPECT_EQ (rig.state (clap, s), stepOff);
}

// The press turns the first cell on and the drag carries that state into the cells it enters.
// Snare step 6 is already on and must stay on, not move on to accent as a click would make it. The
// whole stroke, first cell included, is a single undo step.
TEST (StepGrid, PaintDragIsOneStepOverEveryCellEntered)
{
    GridRig rig;
    auto& p = *rig.processor;
    rig.grid.editPattern = 0;
    rig.click (GridRig::cell (5, snare)); // already on before the drag
    // Drops the step of the click above, so the label list below can hold the stroke alone.
    p.undoManager.clearUndoHistory();

    rig.press (GridRig::cell (2, kick));
    for (const auto& [step, drum] : {std::pair{3, kick}, {4, kick}, {4, snare}, {5, snare}, {6, snare}})
        rig.drag (GridRig::cell (step, drum));
    rig.release (GridRig::cell (6, snare));

    EXPECT_EQ (undoLabels (p.undoManager), juce::StringArray ("PAINT  A"));
    for (const auto& [step, drum] : {std::pair{2, kick}, {3, kick}, {4, kick}, {4, snare}, {5, snare}, {6, snare}})
        EXPECT_EQ (rig.state (drum, step), stepOn) << step << " " << drum;

    p.undo();
    for (const auto& [step, drum] : {std::pair{2, kick}, {3, kick}, {4, kick}, {4, snare}, {6, snare}})
        EXPECT_EQ (rig.state (drum, step), stepOff) << step << " " << drum;
    // The undo returns each cell to what it was before the stroke, which is not off for all of
    // them: this one was on.
    EXPECT_EQ (rig.state (snare, 5), stepOn);
}

TEST (StepGrid, PaintDragNamesThePatternItPaints)
{
    GridRig rig;
    rig.grid.editPattern = 1;
    rig.press (GridRig::cell (0, rim));
    rig.drag (GridRig::cell (1, rim));
    rig.release (GridRig::cell (1, rim));
    EXPECT_EQ (undoLabels (rig.processor->undoManager), juce::StringArray ("PAINT  B"));
}

// The press decides whether a stroke paints. One that begins on a name key or in the number strip,
// here at y 5, stays without effect even when it then crosses five cells.
TEST (StepGrid, DragsThatDoNotStartOnACellChangeNothing)
{
    const juce::Point<float> starts[] = {GridRig::nameKey (kick), {200.0f, 5.0f}};
    for (const auto start : starts)
    {
        GridRig rig;
        rig.press (start);
        for (int s = 0; s < 5; ++s)
            rig.drag (GridRig::cell (s, kick));
        rig.release (GridRig::cell (4, kick));

        EXPECT_FALSE (rig.processor->undoManager.canUndo()) << start.toString();
        for (int s = 0; s < 5; ++s)
            EXPECT_EQ (rig.state (kick, s), stepOff);
    }
}

TEST (StepGrid, RightClicksAndTheNumberStripDoNothing)
{
    GridRig rig;
    rig.click (GridRig::cell (1, kick), rightButton);
    rig.click (GridRig::nameKey (kick), rightButton);
    // x 150 lies over the third column, (150 - 66) / 40 = 2.1, so it is the height alone that
    // keeps this click from setting a step.
    rig.click ({150.0f, 6.0f});

    EXPECT_FALSE (rig.processor->undoManager.canUndo());
    EXPECT_EQ (rig.state (kick, 1), stepOff);
    EXPECT_EQ (rig.padHit (kick), 0.0f);
}

// These sizes leave no room for cells beside the names or below the numbers. As a point past the
// edge is normally held to the last cell, (300, 300) would set a step if the missing room were not
// checked first.
TEST (StepGrid, ViewsTooSmallForCellsHitNothingAndPaintWithoutFault)
{
    for (const auto size : {juce::Point<int> (0, 0), {1, 1}, {5, 3}, {66, 14}, {60, 100}, {100, 14}})
    {
        GridRig rig;
        rig.grid.setSize (size.x, size.y);
        for (const auto at : {juce::Point<float> (0, 0), {68, 16}, {300, 300}})
            rig.click (at);
        EXPECT_FALSE (rig.processor->undoManager.canUndo()) << size.toString();
        paintOverBackground (rig.grid);
    }

    // A few pixels per cell: tiny, but a grid all the same.
    GridRig rig;
    // Leaves 4 x 6 pixels for the cells, a quarter of a pixel per step and three quarters per row.
    // The point (69, 19) is then step 3 / 0.25 = 12 and row 5 / 0.75 = 6, the open hat.
    rig.grid.setSize (70, 20);
    rig.click ({69, 19});
    EXPECT_EQ (rig.state (openHat, 12), stepOn);
    paintOverBackground (rig.grid);
}

// The colour in the middle of a cell: the mark when the step is set, else the cell's face.
TEST (StepGrid, CellsShowStateLengthPlayingColumnAndMute)
{
    // A step past LENGTH and a muted one share the same faint mark, alpha 0x40 over the face. In
    // the playing column the face is lighter, an unmuted mark takes a stronger colour, and a muted
    // one stays faint.
    struct Case
    {
        const char* name;
        int step, state;
        bool playing;      // the transport plays the shown pattern at this step
        bool otherPattern; // the transport plays another pattern at this step
        bool muted;
        juce::Colour (*expected) (const SkinPalette&);
    } cases[] = {
        {"off", 2, stepOff, false, false, false, [] (const SkinPalette& p) { return p.c3; }},
        {"on", 2, stepOn, false, false, false,
         [] (const SkinPalette& p) { return p.c3.overlaidWith (p.c12.withAlpha ((juce::uint8)0xb8)); }},
        {"accent", 2, stepAccent, false, false, false, [] (const SkinPalette& p) { return p.c10; }},
        {"on past LENGTH", 13, stepOn, false, false, false,
         [] (const SkinPalette& p) { return p.c3.overlaidWith (p.c12.withAlpha ((juce::uint8)0x40)); }},
        {"accent past LENGTH", 13, stepAccent, false, false, false,
         [] (const SkinPalette& p) { return p.c3.overlaidWith (p.c10.withAlpha ((juce::uint8)0x40)); }},
        {"playing off", 2, stepOff, true, false, false, [] (const SkinPalette& p) { return p.c4.brighter (0.12f); }},
        {"playing on", 2, stepOn, true, false, false, [] (const SkinPalette& p) { return p.c10; }},
        {"playing accent", 2, stepAccent, true, false, false, [] (const SkinPalette& p) { return p.c12; }},
        {"other pattern playing", 2, stepOn, false, true, false,
         [] (const SkinPalette& p) { return p.c3.overlaidWith (p.c12.withAlpha ((juce::uint8)0xb8)); }},
        {"muted on", 2, stepOn, false, false, true,
         [] (const SkinPalette& p) { return p.c3.overlaidWith (p.c12.withAlpha ((juce::uint8)0x40)); }},
        {"muted on playing", 2, stepOn, true, false, true,
         [] (const SkinPalette& p)
         { return p.c4.brighter (0.12f).overlaidWith (p.c12.withAlpha ((juce::uint8)0x40)); }},
    };

    KitLook kit;
    for (const auto& look : allLooks())
    {
        putInForce (kit, look);
        const auto& palette = paletteInForce();

        for (const auto& c : cases)
        {
            GridRig rig;
            // With a length of 12, step 2 is inside the pattern and step 13, counted from 0, is
            // past its end.
            setQuietly (*rig.processor, index::length, 12.0f);
            if (c.muted)
                setQuietly (*rig.processor, index::drum (openHat, index::mute), 1.0f);
            rig.grid.editPattern = 1;
            // Edits a copy of all the values and hands it back whole. Clicking the cell instead
            // would tie this test to the click cycle.
            auto values = valuesOf (*rig.processor);
            setStepBits (values.data(), openHat, 1, c.step, c.state);
            rig.processor->applyValues (values.data(), "SETUP");

            rig.grid.snapshot.running = c.playing || c.otherPattern;
            // The grid shows pattern 1, so a transport on pattern 0 at the same step must leave
            // the column unlit.
            rig.grid.snapshot.pattern = c.otherPattern ? 0 : 1;
            rig.grid.snapshot.step = c.step;

            const auto image = paintOverBackground (rig.grid);
            const auto centre = GridRig::cell (c.step, openHat).toInt();
            EXPECT_TRUE (sameColour (image.getPixelAt (centre.x + 1, centre.y + 2), c.expected (palette)))
                << c.name << " in " << look.name;
        }
    }
}

TEST (StepGrid, OneGridPaintedThroughEveryLookDrawsAsANewGridInEach)
{
    // The grid keeps its text colours from one paint to the next: a look that comes into force must replace them.
    const auto prepare = [] (GridRig& rig)
    {
        // Brings up as many kinds of drawing as one picture can hold: steps past LENGTH, a muted
        // drum, a playing column and a name key half lit by a hit.
        setQuietly (*rig.processor, index::length, 12.0f);
        setQuietly (*rig.processor, index::drum (openHat, index::mute), 1.0f);
        rig.grid.snapshot.running = true;
        rig.grid.snapshot.pattern = rig.grid.editPattern;
        rig.grid.snapshot.step = 5;
        rig.grid.snapshot.flash[rim] = 0.6f;
    };

    KitLook kit;
    GridRig kept;
    prepare (kept);
    for (const auto& look : allLooks())
    {
        putInForce (kit, look);
        GridRig fresh;
        prepare (fresh);
        EXPECT_TRUE (samePixels (paintOverBackground (kept.grid), paintOverBackground (fresh.grid))) << look.name;
    }
}

// The sampled pixel, (55, 114), is inside the 66 pixel name column and in row 3, (114 - 14) / 30 =
// 3.3, which is the rim's.
TEST (StepGrid, HitFlashLightsTheNameKey)
{
    const KitLook inForce (Skin::orvo);
    GridRig rig;
    const auto quiet = paintOverBackground (rig.grid).getPixelAt (55, 14 + 3 * 30 + 10);
    rig.grid.snapshot.flash[rim] = 1.0f;
    const auto lit = paintOverBackground (rig.grid).getPixelAt (55, 14 + 3 * 30 + 10);
    EXPECT_FALSE (sameColour (lit, quiet, 10));
}
} // namespace
