// Putting the kit on one box, or each drum on a box of its own: what changes, what stays, one named step each.
#include "editor/LiveEditorRig.h"

#include "model/BoxModels.h"
#include "model/UndoNames.h"

using namespace orvo::torven;
using orvo::test::LiveEditorTest;

namespace
{
using BoxPicks = LiveEditorTest;

Values currentValues (const OrvoTorvenProcessor& processor)
{
    Values values;
    processor.readCurrentValues (values.data());
    return values;
}

bool isModelEntry (int i)
{
    return i >= index::model (0) && i <= index::model (numDrums - 1);
}

// The entries of one drum that putting it on a box as it came may move: TUNE, DECAY, its own three, DRIVE.
bool isSoundEntry (int i)
{
    for (int d = 0; d < numDrums; ++d)
        if (i >= index::drum (d, 0) && i < index::drum (d, 0) + 6)
            return true;
    return false;
}
} // namespace

TEST_F (BoxPicks, PickingABoxChangesTheKitAsOneNamedStep)
{
    const struct
    {
        int box;
        bool circuitsOnly;
        int expectedBox;
        const char* label;
    } cases[] = {
        {3, false, 3, "2006 FILTER BOX  AS IT CAME"},
        {8, true, 8, "2015 ELEVEN VOICES  CIRCUITS ONLY"},
        {-4, true, 0, "1996 FIRST BOX  CIRCUITS ONLY"},
        {42, false, 9, "2025 ELEVEN VOICES II  AS IT CAME"}, // every drum starts on this box: its knobs move
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        auto& e = reopenLive();
        auto& p = *processor;
        e.showBoxes (true);

        // A knob moved away from its box setting, and a level, a pan and the bellows that no pick touches.
        auto before = currentValues (p);
        before[(size_t)index::drum (1, 0)] = 3.0f;
        before[(size_t)index::drum (1, 0) + 6] = 0.3f;
        before[112] = 0.8f;
        p.applyValues (before.data(), transactionName ("SET UP"));
        before = currentValues (p);

        e.pickBox (c.box, c.circuitsOnly);
        const auto after = currentValues (p);

        Values expected = before;
        for (int d = 0; d < numDrums; ++d)
            if (c.circuitsOnly)
                expected[(size_t)index::model (d)] = (float)c.expectedBox;
            else
                applyBoxModel (expected.data(), c.expectedBox, d);

        for (int i = 0; i < numParams; ++i)
        {
            const bool mayMove = isModelEntry (i) || (!c.circuitsOnly && isSoundEntry (i));
            EXPECT_NEAR (after[(size_t)i], mayMove ? expected[(size_t)i] : before[(size_t)i], 1e-3f) << "entry " << i;
        }

        EXPECT_EQ (transactionLabel (p.undoManager.getUndoDescription()), c.label);
        EXPECT_EQ (e.statusText, juce::String (c.label) + "  |  EACH DRUM'S MODEL MIXES BOXES  |  UNDO TAKES IT BACK");
        EXPECT_FALSE (e.boxesView.isVisible());

        e.undoStep();
        const auto undone = currentValues (p);
        for (int i = 0; i < numParams; ++i)
            EXPECT_NEAR (undone[(size_t)i], before[(size_t)i], 1e-3f) << "entry " << i << " after undo";
    }
}

TEST_F (BoxPicks, OneOfEachPutsEveryDrumOnItsOwnBox)
{
    auto& e = openLive();
    auto& p = *processor;
    e.showBoxes (true);

    e.oneOfEachBox();

    const int boxes[numDrums] = {6, 3, 0, 1, 7, 2, 8, 9};
    Values expected;
    defaultValues (expected.data());
    for (int d = 0; d < numDrums; ++d)
        applyBoxModel (expected.data(), boxes[d], d);

    const auto after = currentValues (p);
    for (int d = 0; d < numDrums; ++d)
        for (int k = 0; k < 6; ++k)
            EXPECT_NEAR (after[(size_t)(index::drum (d, 0) + k)], expected[(size_t)(index::drum (d, 0) + k)], 1e-3f);
    for (int d = 0; d < numDrums; ++d)
        EXPECT_EQ (juce::roundToInt (after[(size_t)index::model (d)]), boxes[d]);

    EXPECT_EQ (transactionLabel (p.undoManager.getUndoDescription()), "ONE OF EACH BOX");
    EXPECT_EQ (e.statusText, "ONE OF EACH  |  EIGHT DRUMS FROM EIGHT BOXES  |  UNDO TAKES IT BACK");
    EXPECT_FALSE (e.boxesView.isVisible());

    settle();
    EXPECT_EQ (e.boxNameKey.getButtonText(), "THE BOXES:  A MIX OF 8");
}
