// The SONG view: every zone's edit as a named undo step with its status, the song-length rule, the double click,
// the wheel and the status line.
#include <gtest/gtest.h>

#include "ui/KitLook.h"
#include "ui/ViewTestSupport.h"
#include "ui/kit/views/SongView.h"

#include <optional>

namespace
{
using namespace orvo::torven;
using namespace orvo::test;

// 50-pixel slot columns; letters from y 16 to 121, repeats to 178, the status line below.
struct SongRig
{
    // Members are destroyed in reverse order, so the view, which is built on *processor, goes
    // before the processor does. Keep the processor declared first.
    std::unique_ptr<OrvoTorvenProcessor> processor = makeEmptyProcessor();
    ui::SongView view{*processor};
    juce::StringArray statuses;
    std::vector<int> picks;

    SongRig()
    {
        view.setSize (800, 200);
        // Both callbacks capture this, so a rig has to stay where it was built. They append
        // instead of overwriting, which lets a test notice a status or a pick that comes twice.
        view.onStatus = [this] (const juce::String& s) { statuses.add (s); };
        view.onPickPattern = [this] (int p) { picks.push_back (p); };
    }

    // These four helpers aim at the middle of a column, x = slot * 50 + 25, which holds only at
    // the width of 800 set in the constructor. Slots count from 0 here and from 1 in labels and
    // statuses: letter (9) is the letter of SONG 10.
    static juce::Point<float> number (int slot) { return {(float)slot * 50.0f + 25.0f, 8.0f}; }
    static juce::Point<float> letter (int slot) { return {(float)slot * 50.0f + 25.0f, 60.0f}; }
    static juce::Point<float> repeats (int slot) { return {(float)slot * 50.0f + 25.0f, 150.0f}; }
    static juce::Point<float> status (int slot) { return {(float)slot * 50.0f + 25.0f, 190.0f}; }

    // The click count goes to the press and the release alike. A double click takes two calls, the
    // first with a count of 1 and the second with 2, as JUCE delivers it.
    void click (juce::Point<float> at, juce::ModifierKeys mods = leftButton, int clicks = 1)
    {
        view.mouseDown (mouseAt (view, at, mods, clicks));
        view.mouseUp (mouseAt (view, at, {}, clicks));
    }

    void wheel (juce::Point<float> at, float deltaY)
    {
        juce::MouseWheelDetails details{};
        details.deltaY = deltaY;
        view.mouseWheelMove (mouseAt (view, at, {}), details);
    }

    // The index is a place in the processor's whole table of values, not a slot. pattern() and
    // repeatsOf() turn a slot into such an index first.
    int value (int index) const { return juce::roundToInt (valuesOf (*processor)[(size_t)index]); }
    int pattern (int slot) const { return value (index::songPattern (slot)); }
    int repeatsOf (int slot) const { return value (index::songRepeats (slot)); }
};

// Each border is tested from both sides. Across, x 49.9 is still slot 0 and 50 is slot 1; down, y
// 15.9 is the length zone and 16 the pattern zone, while 121.0 still belongs to the pattern and
// 121.1 to the repeats. An x outside the view is held to the nearest slot, so -20 gives 0 and 2000
// gives 15. The slot is worked out even where there is no zone: (300, 178) is slot 6 with noZone.
TEST (SongView, ZonesFollowTheHeight)
{
    SongRig rig;
    struct Case
    {
        juce::Point<float> at;
        int slot, zone;
    } cases[] = {
        {{0, 0}, 0, ui::SongView::lengthZone},          {{49.9f, 15.9f}, 0, ui::SongView::lengthZone},
        {{50, 16}, 1, ui::SongView::patternZone},       {{799, 121.0f}, 15, ui::SongView::patternZone},
        {{799, 121.1f}, 15, ui::SongView::repeatsZone}, {{300, 177.9f}, 6, ui::SongView::repeatsZone},
        {{300, 178}, 6, ui::SongView::noZone},          {{-20, 60}, 0, ui::SongView::patternZone},
        {{2000, 60}, 15, ui::SongView::patternZone},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ (rig.view.slotAt (c.at), c.slot) << c.at.toString();
        EXPECT_EQ (rig.view.zoneAt (c.at), c.zone) << c.at.toString();
    }
}

// The expected texts rest on the song the processor starts with: four slots, A x 3, B x 1, C x 3
// and D x 1. Pattern letters wrap both ways, D + 1 = A and A - 1 = D, but passes stop at 1 and at
// 16. A click that changes nothing makes no undo step and still posts its status. Labels part
// their fields with spaces, statuses with bars.
TEST (SongView, EachZoneEditsAsOneNamedStepAndPostsItsStatus)
{
    struct Case
    {
        const char* name;
        // A plain function pointer, so a setup lambda must not capture anything; it gets the
        // processor as its argument.
        void (*setup) (OrvoTorvenProcessor&);
        juce::Point<float> at;
        juce::ModifierKeys mods;
        juce::StringArray labels; // the steps made, most recent first
        const char* status;
        int checkIndex, checkValue;
    };
    // Stands for "no setup", so the loop can call setup without testing it for null.
    const auto none = [] (OrvoTorvenProcessor&) {};
    const Case cases[] = {
        {"length 1",
         none,
         SongRig::number (0),
         leftButton,
         {"SONG  1 SLOT"},
         "SONG  |  1 SLOT  |  UNDO TAKES IT BACK",
         index::songLength,
         1},
        {"length 16",
         none,
         SongRig::number (15),
         leftButton,
         {"SONG  16 SLOTS"},
         "SONG  |  16 SLOTS  |  UNDO TAKES IT BACK",
         index::songLength,
         16},
        {"length unchanged",
         none,
         SongRig::number (3),
         shiftLeft,
         {},
         "SONG  |  4 SLOTS  |  UNDO TAKES IT BACK",
         index::songLength,
         4},
        {"D steps to A",
         none,
         SongRig::letter (3),
         leftButton,
         {"SONG 4  A x 1"},
         "SONG 4  |  A x 1",
         index::songPattern (3),
         0},
        {"shift steps A back to D",
         none,
         SongRig::letter (0),
         shiftLeft,
         {"SONG 1  D x 3"},
         "SONG 1  |  D x 3",
         index::songPattern (0),
         3},
        {"one more pass",
         none,
         SongRig::repeats (1),
         leftButton,
         {"SONG 2  B x 2"},
         "SONG 2  |  B x 2",
         index::songRepeats (1),
         2},
        {"one pass fewer",
         none,
         SongRig::repeats (2),
         shiftLeft,
         {"SONG 3  C x 2"},
         "SONG 3  |  C x 2",
         index::songRepeats (2),
         2},
        {"16 passes stay 16",
         [] (OrvoTorvenProcessor& p) { setQuietly (p, index::songRepeats (2), 16.0f); },
         SongRig::repeats (2),
         leftButton,
         {},
         "SONG 3  |  C x 16",
         index::songRepeats (2),
         16},
        {"1 pass stays 1", none, SongRig::repeats (1), shiftLeft, {}, "SONG 2  |  B x 1", index::songRepeats (1), 1},
        {"a slot past the end first lengthens the song",
         none,
         SongRig::letter (9),
         leftButton,
         {"SONG 10  C x 1", "SONG  10 SLOTS"},
         "SONG 10  |  C x 1",
         index::songLength,
         10},
    };

    for (const auto& c : cases)
    {
        // Every case needs its own rig, since the undo labels and the statuses are compared as
        // whole lists and would otherwise still hold those of the case before.
        SongRig rig;
        c.setup (*rig.processor);
        rig.click (c.at, c.mods);

        EXPECT_EQ (undoLabels (rig.processor->undoManager), c.labels) << c.name;
        // Comparing with a list of one also proves that the click past the end, which makes two
        // undo steps, posts a single status, that of the slot and not that of the new length.
        EXPECT_EQ (rig.statuses, juce::StringArray (c.status)) << c.name;
        EXPECT_EQ (rig.value (c.checkIndex), c.checkValue) << c.name;
        EXPECT_TRUE (rig.picks.empty()) << c.name;
    }
}

// Slot 10 starts as B (1) beyond a song of four slots, so the click makes the song 10 long and
// then turns B into C (2). The steps come back in reverse order: the first undo restores the
// letter and leaves the length at 10, the second brings the length back to 4.
TEST (SongView, UndoingAnEditPastTheEndRestoresBothSteps)
{
    SongRig rig;
    rig.click (SongRig::letter (9));
    // Without the edit the undos below would have nothing to take back, so the test stops here if
    // the click failed.
    ASSERT_EQ (rig.pattern (9), 2);

    rig.processor->undo();
    EXPECT_EQ (rig.pattern (9), 1);
    EXPECT_EQ (rig.value (index::songLength), 10);
    rig.processor->undo();
    EXPECT_EQ (rig.value (index::songLength), 4);
}

// The first click of a double click has already edited the slot, B to C, before the second
// arrives. The second must undo that edit and then report the pattern that is back in place, 1 for
// B, not the 2 that stood there for a moment.
TEST (SongView, DoubleClickTakesTheFirstClickBackAndOpensThePattern)
{
    SongRig rig;
    rig.click (SongRig::repeats (2)); // an older step, which the double click must leave alone
    rig.click (SongRig::letter (1));
    rig.click (SongRig::letter (1), leftButton, 2);

    EXPECT_EQ (rig.pattern (1), 1);
    EXPECT_EQ (rig.picks, std::vector<int>{1});
    EXPECT_EQ (undoLabels (rig.processor->undoManager), juce::StringArray ("SONG 3  C x 4"));
}

// The second click may undo only the step its own first click made, and only while that step is
// the newest. In these cases it is buried, already gone or was never made, and a blind undo would
// take back some other edit. The pattern is still reported, as it stands.
TEST (SongView, DoubleClickUndoesNothingWhenTheFirstClicksStepIsNotTheLast)
{
    struct Case
    {
        const char* name;
        void (*between) (SongRig&); // what happens after the first click
        int firstClicks;            // 0: the double click comes without a first click of its own
    } cases[] = {
        {"another step in between", [] (SongRig& r) { r.view.editSlot (6, ui::SongView::repeatsZone, 1); }, 1},
        {"the step already undone", [] (SongRig& r) { r.processor->undo(); }, 1},
        {"no first click", [] (SongRig&) {}, 0},
    };

    for (const auto& c : cases)
    {
        SongRig rig;
        rig.click (SongRig::repeats (4)); // an older step
        for (int i = 0; i < c.firstClicks; ++i)
            rig.click (SongRig::letter (1));
        c.between (rig);

        // Read after between(), so the comparison covers the double click alone. In the first case
        // the pattern is now 2, because the first click's B to C stays; in the other two it is 1.
        const auto labelsBefore = undoLabels (rig.processor->undoManager);
        const int patternBefore = rig.pattern (1);
        rig.click (SongRig::letter (1), leftButton, 2);

        EXPECT_EQ (undoLabels (rig.processor->undoManager), labelsBefore) << c.name;
        EXPECT_EQ (rig.pattern (1), patternBefore) << c.name;
        EXPECT_EQ (rig.picks, std::vector<int>{patternBefore}) << c.name;
    }
}

// Taking the first click back must not depend on there being a listener. That click was the only
// step here, so nothing is left to undo and the letter is C again.
TEST (SongView, DoubleClickWithoutAPickCallbackStillTakesTheClickBack)
{
    SongRig rig;
    rig.view.onPickPattern = nullptr;
    rig.click (SongRig::letter (2));
    rig.click (SongRig::letter (2), leftButton, 2);
    EXPECT_EQ (rig.pattern (2), 2);
    EXPECT_FALSE (rig.processor->undoManager.canUndo());
}

// A move of 0.1 is too small to step, and two of them add up to one step. A large event still
// gives one step, not several: 1.0 takes A to B, and -0.5 takes A back to D. A move over the
// numbers or the status line must not count towards a later one over a letter, so 0.1 there and
// 0.1 on the letter leave slot 1 at A.
TEST (SongView, WheelGathersSmallMovesAndStepsOncePerEvent)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<juce::Point<float>, float>> events;
        int pattern, repeats; // of slot 1 afterwards (it starts A x 3)
    } cases[] = {
        {"one small move", {{SongRig::letter (0), 0.1f}}, 0, 3},
        {"two small moves", {{SongRig::letter (0), 0.1f}, {SongRig::letter (0), 0.1f}}, 1, 3},
        {"one large move", {{SongRig::letter (0), 1.0f}}, 1, 3},
        {"backwards", {{SongRig::letter (0), -0.5f}}, 3, 3},
        {"repeats", {{SongRig::repeats (0), 0.2f}}, 0, 4},
        {"over the numbers", {{SongRig::number (0), 0.1f}, {SongRig::letter (0), 0.1f}}, 0, 3},
        {"over the status line", {{SongRig::status (0), 0.1f}, {SongRig::letter (0), 0.1f}}, 0, 3},
    };

    for (const auto& c : cases)
    {
        SongRig rig;
        for (const auto& [at, delta] : c.events)
            rig.wheel (at, delta);
        EXPECT_EQ (rig.pattern (0), c.pattern) << c.name;
        EXPECT_EQ (rig.repeatsOf (0), c.repeats) << c.name;
    }
}

TEST (SongView, RightClickDoesNothing)
{
    SongRig rig;
    for (const auto at : {SongRig::number (0), SongRig::letter (0), SongRig::repeats (0)})
        rig.click (at, rightButton);
    EXPECT_FALSE (rig.processor->undoManager.canUndo());
    EXPECT_TRUE (rig.statuses.isEmpty());
}

// The summary adds up the passes of the slots in the song and multiplies them by the pattern
// length: 3 + 1 + 3 + 1 = 8 passes of 16 steps are 128. With one slot and a length of 12 it is 3 x
// 12 = 36, and with songLoop at 0 the song ends in silence.
TEST (SongView, StatusLineSumsUpTheSongAndSaysWhereItPlays)
{
    SongRig rig;
    EXPECT_EQ (rig.view.summaryText(), "4 SLOTS, 8 TIMES ROUND (128 STEPS), THEN FROM THE TOP");

    setQuietly (*rig.processor, index::songLength, 1.0f);
    setQuietly (*rig.processor, index::songLoop, 0.0f);
    setQuietly (*rig.processor, index::length, 12.0f);
    EXPECT_EQ (rig.view.summaryText(), "1 SLOT, 3 TIMES ROUND (36 STEPS), THEN SILENCE");

    struct Case
    {
        int play;
        bool running, songMode, ended;
        int slot, pattern, repeat;
        const char* expected;
    } cases[] = {
        {0, false, false, false, 0, 0, 0, "PLAY IS NOT ON SONG: SET PLAY TO SONG TO HEAR IT"},
        {0, true, false, false, 0, 0, 0, "PLAY IS NOT ON SONG: SET PLAY TO SONG TO HEAR IT"},
        {6, false, true, false, 0, 0, 0, ""},
        {6, true, true, true, 0, 0, 0, "THE SONG HAS ENDED"},
        {6, true, true, false, 0, 0, 1, "SLOT 1  A  2 OF 3"},
        {6, true, true, false, 3, 3, 0, "SLOT 4  D  1 OF 1"},
    };
    // One rig serves all cases, so each sets every field that positionText() is tested on. The
    // song length is still 1 from above, and slot 4 is named all the same because it comes from
    // the snapshot. Snapshot slots and repeats count from 0: repeat 1 of slot 1 reads "2 OF 3".
    for (const auto& c : cases)
    {
        setQuietly (*rig.processor, index::play, (float)c.play);
        rig.view.snapshot.running = c.running;
        rig.view.snapshot.songMode = c.songMode;
        rig.view.snapshot.songEnded = c.ended;
        rig.view.snapshot.songSlot = c.slot;
        rig.view.snapshot.pattern = c.pattern;
        rig.view.snapshot.songRepeat = c.repeat;
        EXPECT_EQ (rig.view.positionText(), c.expected);
    }
}

TEST (SongView, PaintsThePlayingSlotAndItsPasses)
{
    KitLook kit;
    for (const auto& look : allLooks())
    {
        putInForce (kit, look);
        // Fetched after putInForce(), so that the expected colours belong to the look the view is
        // about to be painted in.
        const auto& p = paletteInForce();
        SongRig rig;
        setQuietly (*rig.processor, index::songRepeats (1), 12.0f);
        rig.view.snapshot.running = rig.view.snapshot.songMode = true;
        rig.view.snapshot.songSlot = 1;

        // Inside the box, clear of the letter.
        const auto faceOf = [] (const juce::Image& image, int slot) { return image.getPixelAt (slot * 50 + 8, 40); };
        // The last of eight pips: spacing 4.75 around the column's middle, 6 pixels over the box's bottom.
        const auto lastPip = [] (const juce::Image& image)
        { return image.getPixelAt (91, 171); }; // centre (91.6, 172), diameter 2.6

        // Twelve passes share eight pips. The last pip's centre is 75 + 3.5 * 4.75 = 91.6 across
        // and 178 - 6 = 172 down. Repeat 9 is the tenth pass.
        rig.view.snapshot.songRepeat = 9;
        const auto tenthPass = paintOverBackground (rig.view);
        EXPECT_TRUE (sameColour (faceOf (tenthPass, 1), p.c4.brighter (0.12f))) << look.name;
        EXPECT_TRUE (sameColour (faceOf (tenthPass, 0), p.c3)) << look.name;

        rig.view.snapshot.songRepeat = 2;
        const auto thirdPass = paintOverBackground (rig.view);
        const auto distanceToLamp = [&p] (juce::Colour c)
        {
            return std::abs (c.getRed() - p.c10.getRed()) + std::abs (c.getGreen() - p.c10.getGreen()) +
                   std::abs (c.getBlue() - p.c10.getBlue());
        };
        // Compares two distances instead of asking for an exact colour: the last pip must come
        // nearer to the lamp colour c10 on the tenth pass than on the third.
        EXPECT_LT (distanceToLamp (lastPip (tenthPass)), distanceToLamp (lastPip (thirdPass))) << look.name;

        // The snapshot still says running, in song mode and at slot 2; the end of the song alone
        // must take the highlight away.
        rig.view.snapshot.songEnded = true;
        EXPECT_TRUE (sameColour (faceOf (paintOverBackground (rig.view), 1), p.c3)) << look.name;
    }
}

TEST (SongView, OneViewPaintedThroughEveryLookDrawsAsANewViewInEach)
{
    // The view keeps its text colours from one paint to the next: a look that comes into force must replace them.
    const auto prepare = [] (SongRig& rig)
    {
        setQuietly (*rig.processor, index::songLength, 6.0f);
        rig.view.snapshot.running = rig.view.snapshot.songMode = true;
        rig.view.snapshot.songSlot = 2;
    };

    KitLook kit;
    SongRig kept;
    prepare (kept);
    // The kept view can carry colours over only from the second look on, so the loop has to use
    // one view throughout and a new one in each round to compare it with.
    for (const auto& look : allLooks())
    {
        putInForce (kit, look);
        SongRig fresh;
        prepare (fresh);
        EXPECT_TRUE (samePixels (paintOverBackground (kept.view), paintOverBackground (fresh.view))) << look.name;
    }
}

// At these sizes a slot column is narrower than a few pixels, or has no width at all, so finding
// the slot from x must cope with a division by nothing. The length is checked because a slot out
// of range would show up there as more than 16.
TEST (SongView, ViewsTooSmallPaintAndClickWithoutFault)
{
    for (const auto size : {juce::Point<int> (0, 0), {1, 1}, {10, 5}, {40, 30}})
    {
        SongRig rig;
        rig.view.setSize (size.x, size.y);
        rig.click ({0.0f, 0.0f});
        rig.wheel ({0.0f, 20.0f}, 1.0f);
        paintOverBackground (rig.view);
        EXPECT_LE (rig.value (index::songLength), 16);
    }
}
} // namespace
