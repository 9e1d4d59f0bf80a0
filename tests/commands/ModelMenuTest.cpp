// The MODEL menu of a drum's chip: its rows, a drum's circuit or whole sound from each box as one named step, and
// the answers it does not know.
#include "editor/LiveEditorRig.h"

#include "model/BoxModels.h"
#include "model/UndoNames.h"
#include "ui/commands/ModelMenu.h"

using namespace orvo::torven;
using orvo::test::LiveEditorTest;
using orvo::test::rowsOf;

namespace
{
using ModelMenu = LiveEditorTest;
} // namespace

// The tick follows the drum's model value: with 3 set, the circuit row of box 3 is the one ticked.
TEST_F (ModelMenu, TheChipOpensItsDrumsMenu)
{
    auto& e = openLive();
    setValue (index::model (snare), 3.0f);
    window->click (centreOf (e.strips[snare].modelChip));
    ASSERT_EQ (menus.size(), 1u);
    EXPECT_EQ (menus[0].target, &e.strips[snare].modelChip);

    const auto rows = rowsOf (menus[0].menu, true);
    // Title, ten circuit rows, separator, second title, ten whole-sound rows and the last entry
    // make 24 rows, at indexes 0 to 23.
    ASSERT_EQ (rows.size(), 1u + 10 + 1 + 1 + 10 + 1);
    EXPECT_TRUE (rows[0].header);
    EXPECT_EQ (rows[0].text, "THE SNARE FROM ... (ONLY THE CIRCUIT, ITS KNOBS STAY)");
    // Box 3, for example, is row 4 with id 4 and row 16 with id 104. The second group carries no
    // tick even for the box in use.
    for (int b = 0; b < numBoxes; ++b)
    {
        EXPECT_EQ (rows[(size_t)(1 + b)].id, 1 + b);
        EXPECT_EQ (rows[(size_t)(1 + b)].text, boxName (b));
        EXPECT_EQ (rows[(size_t)(1 + b)].ticked, b == 3);
        EXPECT_EQ (rows[(size_t)(13 + b)].id, 101 + b);
        EXPECT_EQ (rows[(size_t)(13 + b)].text, boxName (b));
        EXPECT_FALSE (rows[(size_t)(13 + b)].ticked);
    }
    EXPECT_TRUE (rows[11].separator);
    EXPECT_EQ (rows[12].text, "THE SNARE AS IT CAME (ITS KNOBS TOO)");
    EXPECT_EQ (rows[23].id, 200);
    EXPECT_EQ (rows[23].text, "OPEN THE BOXES ...");
}

// Each case builds the expected values apart from the menu, picks a row, then checks values,
// status text and undo name before undoing the pick.
TEST_F (ModelMenu, APickMovesOneDrumAsOneNamedStep)
{
    const struct
    {
        int drum;
        // The id carries both the box and the kind of pick: 4 is 1 + 3, the circuit of box 3, and
        // 110 is 101 + 9, the whole sound of box 9.
        int id;
        int box;
        bool asItCame;
        const char* label;
    } cases[] = {
        {snare, 4, 3, false, "SNARE MODEL  2006 FILTER BOX"},
        {kick, 10, 9, false, "KICK MODEL  2025 ELEVEN VOICES II"}, // the box it stands on: nothing moves
        {closedHat, 101, 0, true, "CLOSED HAT MODEL  1996 FIRST BOX  AS IT CAME"},
        {metal, 110, 9, true, "METAL MODEL  2025 ELEVEN VOICES II  AS IT CAME"},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        auto& e = reopenLive();
        auto& p = *processor;

        // Knobs away from any box's setting, and a level, pan and mute that no pick touches.
        auto before = liveValues();
        for (int k = 0; k < index::stepsA; ++k)
            before[(size_t)index::drum (c.drum, k)] = paramSpecs()[(size_t)index::drum (c.drum, k)].min;
        p.applyValues (before.data(), transactionName ("SET UP"));
        // Read back so that the exact comparison with the values after the pick starts from what
        // the processor holds.
        before = liveValues();

        e.showModelMenu (c.drum);
        ASSERT_EQ (menus.size(), 1u);
        menus[0].choose (c.id);

        Values expected = before;
        if (c.asItCame)
            applyBoxModel (expected.data(), c.box, c.drum);
        else
            expected[(size_t)index::model (c.drum)] = (float)c.box;

        const auto after = liveValues();
        for (int i = 0; i < numParams; ++i)
            EXPECT_NEAR (after[(size_t)i], expected[(size_t)i], 1e-3f) << "entry " << i;
        // Compared with the values before the pick, since the expected ones come from
        // applyBoxModel and would hide a level, pan or mute it moved.
        for (const int field : {index::level, index::pan, index::mute})
            EXPECT_EQ (after[(size_t)index::drum (c.drum, field)], before[(size_t)index::drum (c.drum, field)]);

        EXPECT_EQ (e.statusText, juce::String (c.label) + "  |  UNDO TAKES IT BACK") << "said even when nothing moved";
        // The kick's case ends here: with no step added, an undo would take back SET UP instead of
        // the pick.
        if (after == before)
        {
            EXPECT_EQ (transactionLabel (p.undoManager.getUndoDescription()), "SET UP") << "no empty step";
            continue;
        }
        EXPECT_EQ (transactionLabel (p.undoManager.getUndoDescription()), c.label);

        // A single undo has to restore every value, which a pick split over several steps would
        // fail.
        e.undoStep();
        EXPECT_EQ (transactionLabel (p.undoManager.getUndoDescription()), "SET UP");
        const auto undone = liveValues();
        for (int i = 0; i < numParams; ++i)
            EXPECT_NEAR (undone[(size_t)i], before[(size_t)i], 1e-3f) << "entry " << i << " after undo";
    }
}

TEST_F (ModelMenu, OpenTheBoxesAndUnknownAnswers)
{
    auto& e = openLive();
    auto& p = *processor;
    e.showModelMenu (rim);
    ASSERT_EQ (menus.size(), 1u);
    const auto before = liveValues();
    const auto steps = p.undoManager.getUndoDescriptions();

    // 0 is a dismissed menu; 11, 100, 111, 199 and 201 lie right beside the valid ids 1 to 10, 101
    // to 110 and 200.
    for (const int id : {0, -1, 11, 100, 111, 199, 201, 5000})
        menus[0].choose (id);
    EXPECT_EQ (liveValues(), before);
    EXPECT_EQ (p.undoManager.getUndoDescriptions(), steps);
    EXPECT_EQ (e.statusText, "");
    EXPECT_FALSE (e.boxesView.isVisible());

    menus[0].choose (200);
    EXPECT_TRUE (e.boxesView.isVisible());
    EXPECT_EQ (liveValues(), before);

    // Drums outside the strips open nothing, and an answer after the window closed changes nothing.
    menus.clear();
    e.showModelMenu (numDrums);
    e.showModelMenu (-1);
    EXPECT_TRUE (menus.empty());
    e.showModelMenu (rim);
    // Copied out so the answer can still be called once the window is closed. Id 1 is a valid row,
    // so it is not turned away as unknown.
    const auto late = menus.at (0).choose;
    close();
    late (1);
    EXPECT_EQ (liveValues(), before);
}

// Works on plain value arrays without a window; the exact comparison of whole arrays shows that a
// circuit pick changes no entry but the tom's model.
TEST_F (ModelMenu, EveryBoxIsReachableBothWays)
{
    for (int b = 0; b < numBoxes; ++b)
    {
        Values defaults, circuit, asItCame;
        defaultValues (defaults.data());
        circuit = asItCame = defaults;

        EXPECT_EQ (ui::applyModelChoice (circuit.data(), tom, ui::modelItems::circuitOnly + b),
                   "TOM MODEL  " + boxName (b));
        Values expected = defaults;
        expected[(size_t)index::model (tom)] = (float)b;
        EXPECT_EQ (circuit, expected) << "box " << b;

        EXPECT_EQ (ui::applyModelChoice (asItCame.data(), tom, ui::modelItems::asItCame + b),
                   "TOM MODEL  " + boxName (b) + "  AS IT CAME");
        // The model entry is already b from the circuit check, and the array compared with it
        // started from the defaults, so both ways must end on the same model.
        applyBoxModel (expected.data(), b, tom);
        EXPECT_EQ (asItCame, expected) << "box " << b;
    }
}
