// The OUTS menu: its rows for a route mask, each drum to its own output and back as one named step, undo and redo,
// and the live mask a host may change while the menu is open.
#include "editor/LiveEditorRig.h"

#include "model/UndoNames.h"
#include "ui/commands/OutsMenu.h"

using namespace orvo::torven;
using orvo::test::LiveEditorTest;
using orvo::test::MenuRow;
using orvo::test::rowsOf;

namespace
{
using OutsMenu = LiveEditorTest;
namespace items = orvo::multiout::items;

const MenuRow& rowWithId (const std::vector<MenuRow>& rows, int id)
{
    static const MenuRow none;
    for (const auto& row : rows)
        if (row.id == id)
            return row;
    return none;
}

juce::StringArray namesOfDrums()
{
    juce::StringArray names;
    for (int d = 0; d < numDrums; ++d)
        names.add (drumName (d));
    return names;
}

// The submenu titles, in drum order.
std::vector<juce::String> titlesOf (const juce::PopupMenu& menu)
{
    std::vector<juce::String> titles;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().subMenu != nullptr)
            titles.push_back (it.getItem().text);
    return titles;
}
} // namespace

TEST_F (OutsMenu, RowsFollowTheMask)
{
    auto& e = openLive();
    window->click (centreOf (e.outsKey));
    ASSERT_EQ (menus.size(), 1u);
    EXPECT_EQ (menus[0].target, &e.outsKey);

    const auto top = rowsOf (menus[0].menu);
    EXPECT_TRUE (top[0].header);
    EXPECT_EQ (top[0].text, "OUTS: each drum on MAIN or on its own out");
    EXPECT_EQ (top.back().text,
               "An out the host has not opened plays on MAIN. Saved with the project, never with a preset");
    EXPECT_FALSE (top.back().enabled);

    // Mask 0: everything on MAIN.
    auto rows = rowsOf (menus[0].menu, true);
    EXPECT_FALSE (rowWithId (rows, items::allOnMain).enabled);
    EXPECT_TRUE (rowWithId (rows, items::eachItsOwn).enabled);
    for (int d = 0; d < numDrums; ++d)
    {
        EXPECT_TRUE (rowWithId (rows, 100 + 2 * d).ticked);
        EXPECT_FALSE (rowWithId (rows, 101 + 2 * d).ticked);
        EXPECT_EQ (titlesOf (menus[0].menu)[(size_t)d], drumName (d) + "   >   MAIN");
    }
    EXPECT_EQ (rowWithId (rows, 101).text, "OUT 2  (3-4)  - leaves the main mix");
    EXPECT_EQ (rowWithId (rows, 115).text, "OUT 9  (17-18)  - leaves the main mix");
    EXPECT_EQ (rowWithId (rows, 114).text, "MAIN  (1-2)");

    // Every drum on its own out, with only the kick's bus opened by the host.
    processor->getBus (false, 1)->enable (true);
    const auto all = orvo::multiout::buildMenu (*processor, namesOfDrums(), 0xff);
    rows = rowsOf (all, true);
    EXPECT_TRUE (rowWithId (rows, items::allOnMain).enabled);
    EXPECT_FALSE (rowWithId (rows, items::eachItsOwn).enabled);
    const auto titles = titlesOf (all);
    EXPECT_EQ (titles[0], "KICK   >   OUT 2");
    EXPECT_EQ (titles[6], "OPEN HAT   >   OUT 8   (not open in the host: on MAIN)");
    EXPECT_TRUE (rowWithId (rows, 107).ticked);
    EXPECT_EQ (orvo::multiout::outName (metal), "OUT 9");
}

TEST_F (OutsMenu, EachDrumToItsOwnOutAndBack)
{
    auto& e = openLive();
    auto& p = *processor;
    const auto choose = [&] (int id)
    {
        menus.clear();
        e.showOutsMenu();
        ASSERT_EQ (menus.size(), 1u);
        menus[0].choose (id);
    };

    for (int d = 0; d < numDrums; ++d)
    {
        SCOPED_TRACE (drumName (d).toStdString());
        const auto out = "OUTS  " + drumName (d) + " > OUT " + juce::String (d + 2);
        const auto main = "OUTS  " + drumName (d) + " > MAIN";

        choose (101 + 2 * d);
        EXPECT_EQ (p.ownOutputs.load(), 1 << d);
        EXPECT_EQ (e.statusText, out);
        EXPECT_EQ (p.undoManager.getUndoDescription(), out) << "named by its text alone";

        choose (100 + 2 * d);
        EXPECT_EQ (p.ownOutputs.load(), 0);
        EXPECT_EQ (e.statusText, main);

        e.undoStep();
        EXPECT_EQ (p.ownOutputs.load(), 1 << d);
        e.redoStep();
        EXPECT_EQ (p.ownOutputs.load(), 0);
    }

    // The ticked item again: no step and no word.
    const auto steps = p.undoManager.getUndoDescriptions();
    e.setStatus ({});
    choose (100);
    for (const int id : {0, -1, 3, 99, 116, 117, 200})
        choose (id);
    EXPECT_EQ (p.ownOutputs.load(), 0);
    EXPECT_EQ (p.undoManager.getUndoDescriptions(), steps);
    EXPECT_EQ (e.statusText, "");
}

TEST_F (OutsMenu, TheStandaloneSaysItsDeviceHasOnlyTheMainOut)
{
    auto& e = openLive (true);
    auto& p = *processor;

    e.showOutsMenu();
    const auto top = rowsOf (menus.at (0).menu);
    EXPECT_EQ (top.back().text,
               "Own outs work in a host, with the plug-in. Saved with the state, never with a preset");
    menus[0].choose (items::eachItsOwn);
    EXPECT_EQ (p.ownOutputs.load(), 255);
    EXPECT_EQ (e.statusText, "OUTS  EACH ITS OWN  |  THE STANDALONE HAS ONLY THE DEVICE'S MAIN OUT: ALL PLAY ON MAIN");
    EXPECT_EQ (p.undoManager.getUndoDescription(), "OUTS  EACH ITS OWN") << "the step keeps its name";

    menus.clear();
    e.showOutsMenu();
    const auto titles = titlesOf (menus.at (0).menu);
    EXPECT_EQ (titles[0], "KICK   >   OUT 2   (the standalone has no such out: on MAIN)");

    // The scopes mark no out that nothing is heard on.
    settle();
    for (int d = 0; d < numDrums; ++d)
        EXPECT_FALSE (e.scopes.cells[d].sub.contains ("OUT")) << e.scopes.cells[d].sub;

    menus[0].choose (items::allOnMain);
    EXPECT_EQ (e.statusText, "OUTS  ALL ON MAIN");
}

TEST_F (OutsMenu, WholeMaskStepsUndoToWhatWasThere)
{
    auto& e = openLive();
    auto& p = *processor;
    p.ownOutputs = 5;

    e.showOutsMenu();
    menus.at (0).choose (items::eachItsOwn);
    EXPECT_EQ (p.ownOutputs.load(), 255);
    EXPECT_EQ (e.statusText, "OUTS  EACH ITS OWN");
    e.undoStep();
    EXPECT_EQ (p.ownOutputs.load(), 5);
    e.redoStep();
    EXPECT_EQ (p.ownOutputs.load(), 255);

    menus.clear();
    e.showOutsMenu();
    menus.at (0).choose (items::allOnMain);
    EXPECT_EQ (p.ownOutputs.load(), 0);
    EXPECT_EQ (transactionLabel (p.undoManager.getUndoDescription()), "OUTS  ALL ON MAIN");
    settle();
    EXPECT_FALSE (e.outsKey.getToggleState());
}

TEST_F (OutsMenu, AnswersChangeTheLiveMask)
{
    auto& e = openLive();
    auto& p = *processor;

    // A host restore routes the clap while the menu is open; the kick joins it, the clap stays.
    e.showOutsMenu();
    p.ownOutputs = 1 << clap;
    menus.at (0).choose (101);
    EXPECT_EQ (p.ownOutputs.load(), (1 << clap) | (1 << kick));
    e.undoStep();
    EXPECT_EQ (p.ownOutputs.load(), 1 << clap);

    // The clap's MAIN item, ticked when the menu opened, is a change by now.
    menus.clear();
    e.showOutsMenu();
    p.ownOutputs = 0;
    menus.at (0).choose (100 + 2 * clap);
    EXPECT_EQ (p.ownOutputs.load(), 0);
    menus[0].choose (101 + 2 * clap);
    EXPECT_EQ (p.ownOutputs.load(), 1 << clap);

    // A knob turned just before routing stays turned when the routing is undone.
    p.beginNamedTransaction (transactionName ("HEAT"));
    setValue (index::heat, 0.9f);
    menus.clear();
    e.showOutsMenu();
    menus.at (0).choose (101 + 2 * tom);
    e.undoStep();
    EXPECT_EQ (p.ownOutputs.load(), 1 << clap);
    EXPECT_NEAR (value (index::heat), 0.9f, 1e-4f);

    // An answer after the window closed changes nothing.
    menus.clear();
    e.showOutsMenu();
    const auto late = menus.at (0).choose;
    close();
    late (items::eachItsOwn);
    EXPECT_EQ (p.ownOutputs.load(), 1 << clap);
}
