// The MIDI menus: the MIDI key's list of links and its settings, the learn menus of one target and of a list,
// and what happens when the map file cannot be written.
#include "editor/LiveEditorRig.h"

#include "ui/commands/MidiMenus.h"

using namespace orvo::torven;
using orvo::test::enabledIds;
using orvo::test::LiveEditorTest;
using orvo::test::MenuRow;
using orvo::test::rowsOf;

namespace
{
using MidiMenus = LiveEditorTest;
namespace links = ui::midiLinksItems;

// Puts a link straight into the map, without a learn or a save. Channels count from 1, so channel
// 2 with CC 1 is slot 128 + 1 = 129, and channel 16 with CC 127 is slot 2047. The slot holds the
// target plus one, which lets target 0 count as a link.
void link (OrvoTorvenProcessor& processor, int channel, int cc, int target)
{
    processor.midiMap->links[(size_t)((channel - 1) * 128 + cc)] = target + 1;
}

int linkCount (const OrvoTorvenProcessor& processor)
{
    return (int)processor.midiMap->boundLinks().size();
}

// Returns a pointer into the caller's vector, or null when no row has the id. With a temporary
// vector the pointer is good only until the end of that full expression, so the tests read it
// there at once.
const MenuRow* rowWithId (const std::vector<MenuRow>& rows, int id)
{
    for (const auto& row : rows)
        if (row.id == id)
            return &row;
    return nullptr;
}

// Top-level rows only, with headers kept and separators dropped. The row numbers used in the tests
// count on this.
std::vector<juce::String> textsOf (const juce::PopupMenu& menu)
{
    std::vector<juce::String> texts;
    for (const auto& row : rowsOf (menu))
        if (!row.separator)
            texts.push_back (row.text);
    return texts;
}

// A status callback that keeps the last text.
struct StatusCatcher
{
    juce::String last;
    ui::StatusCallback callback()
    {
        // The callback keeps a pointer to this catcher, so the catcher has to outlive every copy
        // of it.
        return [this] (const juce::String& text) { last = text; };
    }
};
} // namespace

TEST_F (MidiMenus, TheMidiKeyListsLinksAndSettings)
{
    auto& e = openLive();
    window->click (centreOf (e.midiKey));
    ASSERT_EQ (menus.size(), 1u);
    EXPECT_EQ (menus[0].target, &e.midiKey);

    // Nothing learned, no learn pending, inside a host.
    EXPECT_EQ (textsOf (menus[0].menu),
               (std::vector<juce::String>{"Right-click any knob or switch > MIDI LEARN", "Nothing learned yet",
                                          "PROGRAM CHANGE picks a factory preset",
                                          "NOTES: 36 KICK  37 RIM  38 SNARE  39 CLAP  41-50 TOM  42 CH  46 OH  "
                                          "49 / 56 METAL",
                                          "Forget all MIDI learn", "MIDI SETTINGS  (kept with the project)",
                                          "LISTENS ON:  OMNI", "PROGRAM CHANGE PICKS PRESETS",
                                          "PORTS: the host's (in a DAW or SOLBRAN, the host routes MIDI)"}));
    // Recursive, because the channel items sit in a submenu and are absent from the top-level
    // texts above.
    const auto rows = rowsOf (menus[0].menu, true);
    EXPECT_FALSE (rowWithId (rows, links::forgetAll)->enabled);
    EXPECT_FALSE (rowWithId (rows, links::hostPorts)->enabled);
    EXPECT_TRUE (rowWithId (rows, links::omni)->ticked);
    // A channel's item id is omni plus its number, and omni itself stands for channel 0.
    EXPECT_EQ (rowWithId (rows, links::omni + 16)->text, "CHANNEL 16");
    EXPECT_TRUE (rowWithId (rows, links::programChange)->ticked);
    EXPECT_EQ (rowWithId (rows, links::cancelLearn), nullptr);

    // Links in channel then controller order, a learn pending, channel 9 and program change off.
    link (*processor, 2, 1, index::heat);
    // Stored out of order on purpose: the three links land in slots 129, 74 and 7, and the menu
    // has to list them as 7, 74, 129.
    link (*processor, 1, 74, index::drum (kick, index::tune));
    link (*processor, 1, 7, firstMidiAction);
    processor->midiMap->learnTarget = index::swing;
    processor->midiChannel = 9;
    processor->programChangeEnabled = false;
    const auto menu = ui::buildMidiLinksMenu (*processor, false);
    const auto texts = textsOf (menu);
    // Row 0 is the hint about right-clicking, so the three links are rows 1 to 3.
    EXPECT_EQ (
        std::vector<juce::String> (texts.begin() + 1, texts.begin() + 4),
        (std::vector<juce::String>{"CC 7  ch 1   >   RANDOM", "CC 74  ch 1   >   KICK TUNE", "CC 1  ch 2   >   HEAT"}));
    const auto more = rowsOf (menu, true);
    EXPECT_TRUE (rowWithId (more, links::forgetAll)->enabled);
    EXPECT_TRUE (rowWithId (more, links::cancelLearn)->enabled);
    EXPECT_TRUE (rowWithId (more, links::omni + 9)->ticked);
    EXPECT_FALSE (rowWithId (more, links::omni)->ticked);
    EXPECT_FALSE (rowWithId (more, links::programChange)->ticked);
    // Searched for by text, since the rows above it shift with the number of links.
    EXPECT_NE (std::find (texts.begin(), texts.end(), "LISTENS ON:  9"), texts.end());

    // The standalone program with its devices offers PORTS.
    const auto standalone = rowsOf (ui::buildMidiLinksMenu (*processor, true));
    // ASSERT rather than EXPECT, as the next line dereferences the pointer.
    ASSERT_NE (rowWithId (standalone, links::ports), nullptr);
    EXPECT_TRUE (rowWithId (standalone, links::ports)->enabled);
    EXPECT_EQ (rowWithId (standalone, links::hostPorts), nullptr);
}

TEST_F (MidiMenus, FiftyLinksListFortyEightAndACount)
{
    openLive();
    for (int cc = 0; cc < 50; ++cc)
        link (*processor, 3, cc, cc);

    const auto texts = textsOf (ui::buildMidiLinksMenu (*processor, false));
    // After the hint in row 0, rows 1 to 48 hold CC 0 to 47. Row 49 then counts the remaining 50 -
    // 48 = 2, and the usual rows go on from row 50.
    EXPECT_EQ (texts[48], "CC 47  ch 3   >   " + midiTargetName (47));
    EXPECT_EQ (texts[49], "... and 2 more");
    EXPECT_EQ (texts[50], "PROGRAM CHANGE picks a factory preset");
}

TEST_F (MidiMenus, TheMidiKeysChoices)
{
    auto& e = openLive();
    // Opens the menu anew for each choice, so every pick is made from a menu built on the current
    // state. The rig catches the menu, and calling its result function stands for the user's pick.
    const auto choose = [&] (int id)
    {
        menus.clear();
        e.showMidiLinks();
        ASSERT_EQ (menus.size(), 1u);
        menus[0].choose (id);
    };

    choose (links::omni + 5);
    EXPECT_EQ (processor->midiChannel.load(), 5);
    EXPECT_EQ (e.statusText, "MIDI  |  CHANNEL 5  |  PROGRAM CHANGE ON");

    // Cleared so that the text of the first choice cannot pass for a report of the second.
    e.setStatus ({});
    choose (links::omni + 5);
    EXPECT_EQ (e.statusText, "MIDI  |  CHANNEL 5  |  PROGRAM CHANGE ON") << "the ticked channel again still reports";

    choose (links::programChange);
    EXPECT_FALSE (processor->programChangeEnabled.load());
    choose (links::omni);
    EXPECT_EQ (e.statusText, "MIDI  |  CHANNEL OMNI  |  PROGRAM CHANGE OFF");

    processor->midiMap->learnTarget = index::accent;
    choose (links::cancelLearn);
    EXPECT_EQ (processor->midiMap->learnTarget.load(), -1);
    EXPECT_EQ (e.statusText, "MIDI LEARN  |  CANCELLED");

    link (*processor, 1, 1, index::heat);
    link (*processor, 16, 127, 200);
    choose (links::forgetAll);
    EXPECT_EQ (linkCount (*processor), 0);
    EXPECT_EQ (e.statusText, "MIDI LEARN  |  ALL LINKS FORGOTTEN");
    // Forgetting also saves: the file must still parse, with a root element that has no links
    // under it.
    auto saved = juce::parseXML (processor->midiMap->mapFile());
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->getNumChildElements(), 0);

    // Dismissed, or ids the menu does not know: nothing changes and nothing is said.
    e.setStatus ({});
    // JUCE reports a dismissed menu as 0. The other ids belong to no item and have to fall through
    // the handler.
    for (const int id : {0, -1, 3, 1017, 1041 + 1, 1063, 99999})
        choose (id);
    EXPECT_EQ (e.statusText, "");
    EXPECT_EQ (processor->midiChannel.load(), 0);

    // PORTS opens the device dialog of the standalone program.
    int opened = 0;
    ui::StatusCallback status = [&] (const juce::String& text) { e.setStatus (text); };
    // Called directly, because the menu of this host-style editor does not offer PORTS. The dialog
    // is opened through the last argument, here just a counter.
    ui::handleMidiLinksChoice (*processor, links::ports, status, [&] { ++opened; });
    EXPECT_EQ (opened, 1);
    EXPECT_EQ (e.statusText, "MIDI  |  PORTS");
}

TEST_F (MidiMenus, LearnForgetAndCancelForOneTarget)
{
    auto& e = openLive();
    const int tune = index::drum (snare, index::tune);
    auto& knob = e.strips[snare].knobs[0];

    // Linked from two controllers: the lower slot is named, FORGET takes both.
    link (*processor, 4, 20, tune);
    // Slot (2 - 1) * 128 + 90 = 218 lies below slot (4 - 1) * 128 + 20 = 404, so the menu names CC
    // 90 on channel 2 although it was linked second.
    link (*processor, 2, 90, tune);
    link (*processor, 1, 5, index::heat);
    // The pending learn is for another target, yet this knob's menu must still offer to cancel it.
    processor->midiMap->learnTarget = index::swing;

    window->click (centreOf (knob), juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier));
    ASSERT_EQ (menus.size(), 1u);
    EXPECT_EQ (
        textsOf (menus[0].menu),
        (std::vector<juce::String>{"SNARE TUNE  |  MIDI", "MIDI LEARN  -  then move a knob or fader on your controller",
                                   "FORGET MIDI  (CC 90, channel 2)", "CANCEL MIDI LEARN"}));
    EXPECT_EQ (enabledIds (menus[0].menu), (std::vector<int>{1, 2, 3}));

    // The same caught menu serves all three choices: each acts on the processor's state at that
    // moment, not on the state when the menu was built.
    menus[0].choose (2);
    EXPECT_EQ (linkCount (*processor), 1) << "only HEAT stays linked";
    EXPECT_EQ (e.statusText, "MIDI  |  SNARE TUNE  |  FORGOTTEN");
    auto saved = juce::parseXML (processor->midiMap->mapFile());
    ASSERT_NE (saved, nullptr);
    EXPECT_EQ (saved->getNumChildElements(), 1);

    menus[0].choose (3);
    EXPECT_EQ (processor->midiMap->learnTarget.load(), -1);
    EXPECT_EQ (e.statusText, "MIDI LEARN  |  CANCELLED");

    menus[0].choose (1);
    EXPECT_EQ (processor->midiMap->learnTarget.load(), tune);
    EXPECT_EQ (e.statusText, "MIDI LEARN  |  SNARE TUNE  |  MOVE A KNOB OR FADER ON YOUR CONTROLLER");

    // Not linked, no learn pending: only LEARN.
    processor->midiMap->learnTarget = -1;
    EXPECT_EQ (enabledIds (ui::buildMidiMenu (*processor, tune)), (std::vector<int>{1}));

    // An empty status callback: still takes effect, silently.
    ui::handleMidiMenuChoice (*processor, index::heat, 2, {});
    EXPECT_EQ (linkCount (*processor), 0);
    // An id the menu does not have must not start a learn, so the target stays at -1.
    ui::handleMidiMenuChoice (*processor, index::heat, 7, {});
    EXPECT_EQ (processor->midiMap->learnTarget.load(), -1);
}

TEST_F (MidiMenus, LearnForgetAndCancelForAList)
{
    openLive();
    const std::vector<int> axes{198, 199, 200, 201};
    link (*processor, 1, 12, 199);
    StatusCatcher status;

    juce::Component anchor;
    std::vector<orvo::test::CaughtMenu> shown;
    ui::showMidiMenuFor (*processor, axes, "THE PAD", &anchor, status.callback(),
                         [&] (const juce::PopupMenu& menu, juce::Component* target, ui::MenuResult result) {
                             shown.push_back ({menu, target, std::move (result)});
                         });
    ASSERT_EQ (shown.size(), 1u);
    EXPECT_EQ (shown[0].target, &anchor);
    EXPECT_EQ (rowsOf (shown[0].menu)[0].text, "THE PAD  |  MIDI");
    // Entry i of the list has id 100 + 2i for LEARN and 101 + 2i for FORGET. Target 199 is entry
    // 1, so 103 is there while 101, 105 and 107 are not. The cancel item, 3, is missing because no
    // learn is pending yet.
    EXPECT_EQ (enabledIds (shown[0].menu), (std::vector<int>{100, 102, 103, 104, 106}))
        << "FORGET only for the linked axis Y";
    EXPECT_EQ (rowWithId (rowsOf (shown[0].menu), 103)->text, "FORGET MIDI WXYZ Y  (CC 12, channel 1)");
    EXPECT_EQ (rowWithId (rowsOf (shown[0].menu), 104)->text,
               "MIDI LEARN WXYZ Z  -  then move a knob or fader on your controller");

    shown[0].choose (104);
    // Id 104 is the LEARN of entry (104 - 100) / 2 = 2, which is target 200.
    EXPECT_EQ (processor->midiMap->learnTarget.load(), 200);
    EXPECT_EQ (status.last, "MIDI LEARN  |  WXYZ Z  |  MOVE A KNOB OR FADER ON YOUR CONTROLLER");
    // Built again, because the caught menu dates from before the learn; now that one is pending,
    // the cancel item comes last.
    EXPECT_EQ (enabledIds (ui::buildMidiMenuFor (*processor, axes, "THE PAD")).back(), 3);

    shown[0].choose (3);
    EXPECT_EQ (processor->midiMap->learnTarget.load(), -1);
    EXPECT_EQ (status.last, "MIDI LEARN  |  CANCELLED");

    shown[0].choose (103);
    EXPECT_EQ (linkCount (*processor), 0);
    EXPECT_EQ (status.last, "MIDI  |  WXYZ Y  |  FORGOTTEN");

    // Past the end of the list, or between the fixed items and the list: nothing.
    status.last = {};
    // Four entries use ids 100 to 107, so 108 is the first past the end and would index outside
    // the list if it were not refused.
    for (const int id : {108, 109, 4, 99, 0, -1})
        shown[0].choose (id);
    EXPECT_EQ (status.last, "");
    EXPECT_EQ (processor->midiMap->learnTarget.load(), -1);
}

TEST_F (MidiMenus, AMapThatCannotBeWrittenIsReported)
{
    auto& e = openLive();
    // A file where the map's folder should be: the folder cannot be made.
    const auto folder = processor->midiMap->mapFile().getParentDirectory();
    // The level above has to exist, or the blocking file itself could not be written.
    folder.getParentDirectory().createDirectory();
    ASSERT_TRUE (folder.replaceWithText ("not a folder"));

    const int tune = index::drum (kick, index::tune);
    link (*processor, 1, 30, tune);
    link (*processor, 1, 31, index::heat);

    ui::handleMidiMenuChoice (*processor, tune, 2, [&] (const juce::String& text) { e.setStatus (text); });
    EXPECT_EQ (linkCount (*processor), 1) << "the links in memory are cleared either way";
    // The failed save is added to the usual text instead of replacing it, so the user learns both
    // that the link is gone and that the file is unchanged.
    EXPECT_EQ (e.statusText, "MIDI  |  KICK TUNE  |  FORGOTTEN  |  NOT SAVED: THE MIDI MAP FILE CANNOT BE WRITTEN");

    e.showMidiLinks();
    ASSERT_EQ (menus.size(), 1u);
    menus[0].choose (links::forgetAll);
    // The link to HEAT outlived the first choice, so this shows that forgetting all also clears
    // memory when the save fails.
    EXPECT_EQ (linkCount (*processor), 0);
    EXPECT_EQ (e.statusText, "MIDI LEARN  |  ALL LINKS FORGOTTEN  |  NOT SAVED: THE MIDI MAP FILE CANNOT BE WRITTEN");
    EXPECT_TRUE (folder.existsAsFile()) << "nothing was written over it";
    EXPECT_EQ (folder.loadFileAsString(), "not a folder");
}
