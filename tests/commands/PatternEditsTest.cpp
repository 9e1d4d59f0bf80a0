// BEAT, CLEAR and COPY: the edited pattern rewritten for all eight drums, nothing else touched, one named step each.
#include "commands/CommandsRig.h"

#include "model/BeatGenerator.h"
#include "model/StepStorage.h"

using namespace orvo::torven;
using orvo::test::CommandsTest;

namespace
{
using PatternEdits = CommandsTest;

// Every drum gets its own hits and accents in every pattern, with accents on steps that do not play.
void writeAllPatterns (Values& v)
{
    for (int d = 0; d < numDrums; ++d)
        for (int p = 0; p < 4; ++p)
        {
            // Bit 0 is step 1 and bit 15 is step 16. Drum 0 in pattern C (p = 2) gets 0x8000 |
            // 0x0101 | 0x2000 = 0xa101, which plays steps 1, 9, 14 and 16. A 16-bit mask fits a
            // float exactly, so the tests can compare masks for equality.
            v[(size_t)hitMaskIndex (d, p)] = float (0x8000 | (0x0101 << d) | (p << 12));
            // Drum 0 gets 0xc0f0. Against its pattern A hits, 0x8101, only the accent on step 16
            // has a hit under it.
            v[(size_t)accentMaskIndex (d, p)] = float (0xc000 | (0x00f0 >> (d % 4))); // step 15 never plays
        }
}

// Compares i with the hit and accent mask index of each drum, so a test can single out one
// pattern's values among all the parameters.
bool isMaskOf (int i, int pattern)
{
    for (int d = 0; d < numDrums; ++d)
        if (i == hitMaskIndex (d, pattern) || i == accentMaskIndex (d, pattern))
            return true;
    return false;
}
} // namespace

TEST_F (PatternEdits, BeatWritesAFreshBeatFromTheProcessorsGenerator)
{
    auto& e = openCommands();
    change (writeAllPatterns);
    e.setEditPattern (3);
    const auto before = current();

    // Both generators start from the same seed and must stay in step. If a click drew a different
    // count of numbers than randomBeat does, the second round would no longer match.
    processor->random.setSeed (1234);
    juce::Random same (1234);
    for (int click = 0; click < 2; ++click)
    {
        // Taken afresh on each round, because randomBeat writes into the values it is given and
        // the second beat lands on top of the first.
        auto expected = current();
        randomBeat (expected.data(), 3, 0.5f, same);

        e.beatKey.triggerClick();
        // triggerClick posts its click as a message, so nothing has happened until the posted
        // calls run.
        runPostedCalls();
        orvo::test::expectSameValues (current(), expected);
        EXPECT_EQ (lastStepLabel(), "RANDOM  BEAT D");
        EXPECT_EQ (e.statusText, "BEAT  |  A NEW D  |  UNDO TAKES IT BACK");
    }

    // Two clicks made two steps, so it takes two undos to get back to the values before the first.
    e.undoStep();
    e.undoStep();
    orvo::test::expectSameValues (current(), before, "undone");
}

TEST_F (PatternEdits, ClearEmptiesOnlyTheEditedPattern)
{
    for (int pattern = 0; pattern < 4; ++pattern)
    {
        SCOPED_TRACE (pattern);
        auto& e = openCommands();
        change (writeAllPatterns);
        e.setEditPattern (pattern);
        const auto before = current();
        const int steps = undoSteps();

        e.clearKey.triggerClick();
        runPostedCalls();
        // Starts from the full set of values and zeroes just this pattern's masks, so a change to
        // another pattern or to any other parameter fails the comparison.
        auto expected = before;
        for (int i = 0; i < numParams; ++i)
            if (isMaskOf (i, pattern))
                expected[(size_t)i] = 0.0f;
        EXPECT_EQ (current(), expected);
        EXPECT_EQ (lastStepLabel(), "CLEAR  " + patternLetter (pattern));
        EXPECT_EQ (e.statusText, "CLEAR  |  " + patternLetter (pattern) + "  |  UNDO TAKES IT BACK");
        EXPECT_EQ (undoSteps(), steps + 1);

        // Again: nothing left to change, no new step, the same word.
        e.setStatus ({});
        // The status was emptied just before, so the text checked below must come from this second
        // call. It is a direct call, with no posted click to run first.
        e.clearPattern();
        EXPECT_EQ (undoSteps(), steps + 1);
        EXPECT_EQ (e.statusText, "CLEAR  |  " + patternLetter (pattern) + "  |  UNDO TAKES IT BACK");

        // One undo is enough even after two clears, since the second added no step.
        e.undoStep();
        orvo::test::expectSameValues (current(), before, "undone");
    }
}

TEST_F (PatternEdits, CopyMenuListsTheOtherThree)
{
    auto& e = openCommands();
    // An item's id is the pattern's index plus one, and the edited pattern's id is left out rather
    // than closed up: editing B offers 1, 3 and 4. This keeps 0 free for a menu dismissed without
    // a choice.
    const struct
    {
        int edited;
        const char* header;
        std::vector<std::pair<int, juce::String>> items;
    } cases[] = {
        {0, "COPY A ONTO", {{2, "B"}, {3, "C"}, {4, "D"}}},
        {1, "COPY B ONTO", {{1, "A"}, {3, "C"}, {4, "D"}}},
        {2, "COPY C ONTO", {{1, "A"}, {2, "B"}, {4, "D"}}},
        {3, "COPY D ONTO", {{1, "A"}, {2, "B"}, {3, "C"}}},
    };

    for (const auto& c : cases)
    {
        e.setEditPattern (c.edited);
        e.copyKey.triggerClick();
        runPostedCalls();
        ASSERT_FALSE (menus.empty());
        // The menus pile up over the cases, so the newest is at the back.
        EXPECT_EQ (menus.back().target, &e.copyKey);
        const auto rows = orvo::test::rowsOf (menus.back().menu);
        ASSERT_FALSE (rows.empty());
        EXPECT_TRUE (rows[0].header);
        EXPECT_EQ (rows[0].text, c.header);
        EXPECT_EQ (orvo::test::choices (menus.back().menu), c.items);
    }
}

TEST_F (PatternEdits, CopyTakesThePatternEditedWhenTheMenuOpened)
{
    const struct
    {
        int source, destination;
    } cases[] = {{0, 3}, {3, 0}, {1, 2}, {2, 1}};

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.source) + " > " + juce::String (c.destination));
        auto& e = openCommands();
        change (writeAllPatterns);
        const auto before = current();

        e.setEditPattern (c.source);
        e.showCopyMenu();
        // Source D wraps round to A. For D > A and B > C this lands on the destination itself, so
        // a copy that looked up the edited pattern only when answered would copy the destination
        // onto itself and fail.
        e.setEditPattern ((c.source + 1) % 4); // the grid moved on while the menu was open
        choose (c.destination + 1);

        // The hits arrive exactly; an accent only where its step plays. Step 16 comes along like every other.
        auto expected = before;
        for (int d = 0; d < numDrums; ++d)
        {
            const int hits = readMask (before[(size_t)hitMaskIndex (d, c.source)]);
            const int accents = readMask (before[(size_t)accentMaskIndex (d, c.source)]);
            expected[(size_t)hitMaskIndex (d, c.destination)] = (float)hits;
            // For drum 0 with source A, accents 0xc0f0 and hits 0x8101 leave 0x8000: the accent on
            // step 16 arrives, those on steps 5 to 8 and 15 do not.
            expected[(size_t)accentMaskIndex (d, c.destination)] = float (accents & hits);
            // Guards the test itself: without an accent that lacks a hit, the masking above would
            // go unchecked.
            ASSERT_NE (accents & ~hits, 0) << "the fixture holds an accent without a hit";
            ASSERT_NE (hits & 0x8000, 0) << "the fixture plays step 16";
        }
        EXPECT_EQ (current(), expected);

        const auto label = patternLetter (c.source) + " > " + patternLetter (c.destination);
        EXPECT_EQ (lastStepLabel(), "COPY  " + label);
        EXPECT_EQ (e.statusText, "COPY  |  " + label + "  |  UNDO TAKES IT BACK");

        e.undoStep();
        EXPECT_EQ (current(), before);
    }
}

TEST_F (PatternEdits, CopyDismissedOrOutsideTheMenuDoesNothing)
{
    auto& e = openCommands();
    change (writeAllPatterns);
    e.setEditPattern (1);
    const auto before = current();
    const int steps = undoSteps();

    // B is being edited, so 2 is its own id, which the menu does not offer. 0 stands for a
    // dismissed menu, and 5 is one past D.
    for (const int id : {0, -1, 2, 5, 100})
    {
        e.showCopyMenu();
        choose (id);
        EXPECT_EQ (current(), before) << id;
        EXPECT_EQ (undoSteps(), steps) << id;
        EXPECT_TRUE (e.statusText.isEmpty()) << id;
    }

    // Answered after the window closed.
    e.showCopyMenu();
    // The answer is copied out while the editor still exists. Its id 1 would be a valid copy from
    // B onto A, so it is the closed editor that must make it do nothing.
    auto late = menus.back().choose;
    window.reset();
    editor.reset();
    late (1);
    EXPECT_EQ (current(), before);
}
