// A slot's target menu (its groups, ids and ticks, MIDI LEARN, what a pick writes) and DRIVE's shape and rate
// choosers.
#include <gtest/gtest.h>

#include "pad/panel/PadMenus.h"
#include "pad/panel/PadNames.h"
#include "support/PadPanelRig.h"

using namespace orvo;
using namespace orvo::pad;
using orvo::test::PadPanelTest;

namespace
{
using PadTargetMenu = PadPanelTest;
namespace props = pad::props;

// A flat copy of one menu item, so that a test can compare and search a menu as a plain list.
struct Row
{
    int id;
    juce::String text;
    bool ticked, header, submenu;
};

// The top level of a menu, with the texts and ids of its submenus' items listed after each submenu row.
std::vector<Row> rows (const juce::PopupMenu& menu)
{
    std::vector<Row> out;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        out.push_back ({item.itemID, item.text, item.isTicked, item.isSectionHeader, item.subMenu != nullptr});
        // Submenus are followed one level down. Their items get two leading spaces, which the
        // tests use to tell a grouped target from a row of the top level.
        if (item.subMenu != nullptr)
            for (juce::PopupMenu::MenuItemIterator sub (*item.subMenu); sub.next();)
                out.push_back ({sub.getItem().itemID, "  " + sub.getItem().text, sub.getItem().isTicked, false, false});
    }
    return out;
}

// Headers and submenu rows are passed over, so an id finds only a row that can be picked. The
// pointer leads into the list passed in, which must outlive it unchanged; an id that is not there
// gives null.
const Row* find (const std::vector<Row>& list, int id)
{
    for (const auto& row : list)
        if (row.id == id && !row.header && !row.submenu)
            return &row;
    return nullptr;
}
} // namespace

TEST_F (PadTargetMenu, AxesMenusGroupTheSeventyTargetsBySection)
{
    open();
    click (panel->targetKeys[2]);
    ASSERT_EQ (menus.size(), 1u);
    EXPECT_EQ (menus[0].target, &panel->targetKeys[2]);
    const auto list = rows (menus[0].menu);

    EXPECT_EQ (list[0].text, "Z (scroll, Alt-drag)");
    EXPECT_TRUE (list[0].header);
    EXPECT_EQ (list[1].id, pad::targetItems::midiLearn);
    EXPECT_EQ (list[1].text, "MIDI LEARN Z  -  right-click the pad for all four");
    EXPECT_EQ (list[2].id, pad::targetItems::nothing);
    EXPECT_FALSE (list[2].ticked);

    std::vector<juce::String> groups;
    std::vector<int> sizes;
    // Each submenu row opens a new count and the indented rows after it add to it; rows before the
    // first group are left out. The sizes add up to 2 + 8 x 8 + 4 = 70.
    for (const auto& row : list)
    {
        if (row.submenu)
        {
            groups.push_back (row.text);
            sizes.push_back (0);
        }
        else if (!groups.empty() && row.text.startsWith ("  "))
        {
            ++sizes.back();
        }
    }
    EXPECT_EQ (groups, (std::vector<juce::String>{"THE PATTERN", "KICK", "SNARE", "CLAP", "RIM", "TOM", "CLOSED HAT",
                                                  "OPEN HAT", "METAL", "THE BELLOWS"}));
    EXPECT_EQ (sizes, (std::vector<int>{2, 8, 8, 8, 8, 8, 8, 8, 8, 4}));

    // THE HAMMER's Z is KICK DRIVE, target 7: ticked inside its group, and nowhere else.
    int ticked = 0;
    for (const auto& row : list)
        ticked += row.ticked ? 1 : 0;
    EXPECT_EQ (ticked, 1);
    // A target's item id is its index plus one, because a popup menu answers 0 when it is
    // dismissed. Index 7 is therefore id 8, and the last of the seventy, index 69, is id 70.
    ASSERT_NE (find (list, 8), nullptr);
    EXPECT_TRUE (find (list, 8)->ticked);
    EXPECT_EQ (find (list, 8)->text, "  KICK DRIVE");
    EXPECT_EQ (find (list, 70)->text, "  OUT");
}

TEST_F (PadTargetMenu, CornerMenusHaveNoMidiLearnAndNothingIsTickedForAnEmptySlot)
{
    open();
    // The mode key switches from AXES to CORNERS, after which the same first key stands for corner
    // W instead of X.
    click (panel->modeKey);
    click (panel->targetKeys[0]);
    const auto list = rows (menus.back().menu);
    EXPECT_EQ (list[0].text, "CORNER W");
    EXPECT_EQ (find (list, pad::targetItems::midiLearn), nullptr);
    EXPECT_TRUE (find (list, pad::targetItems::nothing)->ticked);
}

TEST_F (PadTargetMenu, TargetsWithoutGroupsStandAtTheTopLevel)
{
    rig.make();
    // The second engine gets the same targets but no groups, which is the one difference that
    // matters to the menu.
    pad::PadSetup setup;
    setup.targets = engine().targets;
    pad::Engine plain (state(), std::move (setup), rig.clock);
    // The timer is stopped so that this engine does not run beside the rig's own on the same
    // state.
    plain.stopTimer();

    const auto list = rows (pad::buildTargetMenu (plain, 0));
    for (const auto& row : list)
        EXPECT_FALSE (row.submenu);
    // The text has no leading spaces, which shows that the row is not inside a submenu.
    EXPECT_EQ (find (list, 3)->text, "KICK TUNE");
}

TEST_F (PadTargetMenu, APickWritesTheSlotOfTheModeAsItIsAtTheAnswer)
{
    struct Case
    {
        const char* what;
        bool cornersAtAnswer;
        int slot, chosen;
        juce::Identifier property;
        const char* id;
        const char* keyText;
        const char* label;
    };
    // The chosen ids follow the index plus one rule: 3 is target 2, 4 is target 3 and 67 is target
    // 66.
    const Case cases[] = {
        {"a target", false, 1, 3, props::axisTarget (1), "kickTune", "Y   KICK TUNE", "PAD  Y  KICK TUNE"},
        {"NOTHING", false, 0, pad::targetItems::nothing, props::axisTarget (0), "", "X   -", "PAD  X  NOTHING"},
        {"the target it has", false, 0, 4, props::axisTarget (0), "kickDecay", "X   KICK DECAY", "PAD  X  KICK DECAY"},
        {"a corner", true, 0, 67, props::cornerTarget (0), "heat", "W   HEAT", "PAD  CORNER W  HEAT"},
    };

    open();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The first built-in template is applied again for each case, so that a slot written by
        // the case before does not carry over.
        engine().applyTemplate (engine().builtInTemplates[0], false);
        click (panel->targetKeys[(size_t)c.slot]);
        // The mode is written after the menu has opened. In the corner case the menu came from an
        // axis key, and the pick must still land in the corner slot.
        rig.pad().setProperty (props::corners, c.cornersAtAnswer, nullptr);
        // X jumps by at least 0.3 and a tick follows, which leaves the engine's gestures open for
        // the pick to end.
        rig.set ("padX", rig.value ("padX") > 0.5f ? 0.2f : 0.8f);
        rig.tick();
        ASSERT_TRUE (engine().gesturesOpen);

        menus.back().choose (c.chosen);
        EXPECT_EQ (prop (c.property), c.id);
        // The slots no longer count as the template once a pick was made, even when it chose the
        // target the slot already had.
        EXPECT_EQ (currentTemplateName (state()), "");
        EXPECT_FALSE (engine().gesturesOpen) << "the pick ends the gestures first";
        EXPECT_EQ (panel->targetKeys[(size_t)c.slot].getButtonText(), c.keyText);
        EXPECT_EQ (undoLabel(), c.label);
    }
    EXPECT_TRUE (rig.gestures.balanced());
}

TEST_F (PadTargetMenu, MidiLearnDismissalsAndStrayIdsChangeNothing)
{
    open();
    click (panel->targetKeys[2]);
    // A deep copy of the pad's state, so that comparing with it later shows a change to any
    // property and not just to the slot.
    const auto before = rig.pad().createCopy();

    // 0 is a dismissed menu and 71 is one past the last target's id; the others belong to no item
    // either.
    for (const int chosen : {0, -1, 71, 89999, 90002})
    {
        menus.back().choose (chosen);
        EXPECT_TRUE (rig.pad().isEquivalentTo (before)) << chosen;
    }
    EXPECT_TRUE (midiCalls.empty());

    menus.back().choose (pad::targetItems::midiLearn);
    ASSERT_EQ (midiCalls.size(), 1u);
    EXPECT_EQ (midiCalls[0].axes, std::vector<int>{2});
    EXPECT_EQ (midiCalls[0].title, "PAD Z");
    EXPECT_EQ (midiCalls[0].near, &panel->targetKeys[2]);
    EXPECT_TRUE (rig.pad().isEquivalentTo (before));

    // An answer after the panel closed finds nothing to change.
    auto late = menus.back().choose;
    panel.reset();
    late (3);
    EXPECT_TRUE (rig.pad().isEquivalentTo (before));
}

TEST_F (PadTargetMenu, TheChoosersTickTheCurrentChoiceAndWriteThePick)
{
    open();
    // 7 is outside the stored range of 0 to 5, so the chooser has no row to tick.
    rig.pad().setProperty (props::shape, 7, nullptr);
    panel->refresh();

    click (panel->shapeKey);
    auto list = rows (menus.back().menu);
    EXPECT_EQ (list[0].text, "DRIVE SHAPE");
    // One header and six shapes.
    ASSERT_EQ (list.size(), 7u);
    EXPECT_EQ (list[2].text, "FIGURE 8");
    for (const auto& row : list)
        EXPECT_FALSE (row.ticked) << "a stored shape outside the list ticks nothing";

    // Set by hand so that the false checked after the pick can only come from the pick.
    engine().drift.started = true;
    // Here too the id is one more than what is stored: id 6 writes shape 5, and in the rate menu
    // id 3 stands for the stored 2.
    menus.back().choose (6);
    EXPECT_EQ ((int)rig.pad().getProperty (props::shape), 5);
    EXPECT_FALSE (engine().drift.started) << "DRIFT starts afresh from the centre";
    EXPECT_EQ (panel->shapeKey.getButtonText(), "DRIFT");
    EXPECT_EQ (undoLabel(), "PAD  DRIVE SHAPE  DRIFT");

    click (panel->rateKey);
    list = rows (menus.back().menu);
    EXPECT_EQ (list[0].text, "ONE TURN TAKES");
    EXPECT_TRUE (find (list, 3)->ticked) << "1 BAR by default";
    menus.back().choose (6);
    EXPECT_EQ ((int)rig.pad().getProperty (props::rate), 5);
    EXPECT_EQ (panel->rateKey.getButtonText(), "8 BARS");
    EXPECT_EQ (undoLabel(), "PAD  DRIVE RATE  8 BARS");

    const auto before = rig.pad().createCopy();
    // 0 and 7 lie just outside the six rates on either side.
    menus.back().choose (0);
    menus.back().choose (7);
    EXPECT_TRUE (rig.pad().isEquivalentTo (before));
}

TEST_F (PadTargetMenu, TargetNamesAndValueTextsStandForTheirParameters)
{
    rig.make();
    const auto& targets = engine().targets;
    const auto decay = 3; // KICK DECAY, in ms
    // The top of the parameter's own range, turned into the 0 to 1 scale that targetValueText
    // takes.
    const float longest = targets[(size_t)decay]->convertTo0to1 (targets[(size_t)decay]->getNormalisableRange().end);

    struct Case
    {
        int index;
        const char* name;
    };
    // -1 is an empty slot and 70 is one past the last target; both read as a dash and have no
    // value text.
    for (const auto& c : {Case{-1, "-"}, Case{70, "-"}, Case{decay, "KICK DECAY"}, Case{0, "SWING"}})
    {
        EXPECT_EQ (targetName (targets, c.index), c.name);
        if (juce::String (c.name) == "-")
        {
            EXPECT_EQ (targetValueText (targets, c.index, 0.5f), "");
        }
    }

    // A decay long enough to read in seconds keeps its own unit and takes no second one.
    const auto text = targetValueText (targets, decay, longest);
    EXPECT_TRUE (text.endsWith (" s")) << text;
    EXPECT_EQ (targetValueText (targets, decay, 0.0f), targets[(size_t)decay]->getText (0.0f, 12).trim());
}
