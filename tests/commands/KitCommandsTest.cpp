// The KITS and SEQUENCES menus: what they list under which ids, and what each choice takes as one undo step.
#include "commands/CommandsRig.h"

#include "model/BasicsTemplates.h"
#include "model/FactoryPresets.h"
#include "model/StepStorage.h"

using namespace orvo::torven;
using orvo::test::CommandsTest;

using KitCommands = CommandsTest;

// Both menus are built from the same setup and compared against one expected list of id and text
// pairs, so an id that shifts, a row out of order or an entry from the other half fails here.
TEST_F (KitCommands, MenusListTheirHalfUnderFixedIds)
{
    auto& e = openCommands();
    // Written in the order b, A and with one extension in capitals: the menu is expected to list A
    // KIT first and to accept either case of the extension.
    writeText (kitsFolder().getChildFile ("b kit.torvenkit"), "<ORVO_TORVEN/>");
    writeText (kitsFolder().getChildFile ("A KIT.TORVENKIT"), "<ORVO_TORVEN/>");
    writeText (sequencesFolder().getChildFile ("roll.torvenseq"), "<ORVO_TORVEN/>");
    writeText (presetsFolder().getChildFile ("MINE.torven"), "<ORVO_TORVEN/>");
    processor->applyKit (factoryPresets()[2].values.data(), "RED IRON");
    // The values come from the first factory preset but the name is that of a BASICS entry. The
    // tick is expected on 503 alone, so it follows the held name and not the values.
    processor->applySequence (factoryPresets()[0].values.data(), "BROKEN");

    for (const bool sequences : {false, true})
    {
        SCOPED_TRACE (sequences ? "SEQUENCES" : "KITS");
        e.showKitMenu (sequences);
        const auto& menu = menus.back().menu;
        EXPECT_EQ (menus.back().target, sequences ? &e.seqKey : &e.kitKey);

        const auto rows = orvo::test::rowsOf (menu);
        ASSERT_FALSE (rows.empty());
        EXPECT_TRUE (rows.front().header);
        EXPECT_EQ (rows.front().text, sequences ? "SEQUENCES  (THE BEAT: STEPS, GROOVE, PLAY, SONG; THE KIT STAYS)"
                                                : "KITS  (THE SOUND: EVERY DRUM, ITS BOX, THE MASTER; THE BEAT STAYS)");
        EXPECT_TRUE (rows[rows.size() - 2].separator);
        EXPECT_EQ (rows.back().id, ui::presetItems::save);
        EXPECT_EQ (rows.back().text, sequences ? "SAVE THIS SEQUENCE ..." : "SAVE THIS KIT ...");

        juce::StringArray submenus;
        // An item with id 0 that is neither header nor separator can't be chosen, so it is counted
        // as the title of a submenu.
        for (const auto& row : rows)
            if (row.id == 0 && !row.header && !row.separator)
                submenus.add (row.text);
        EXPECT_EQ (submenus, sequences ? juce::StringArray ({"BASICS  (A: THE BEAT, B: ITS FILL; PLAYS A A A B)",
                                                             "MY SEQUENCES", "FROM MY PRESETS (THEIR BEAT)"})
                                       : juce::StringArray ({"MY KITS", "FROM MY PRESETS (THEIR KIT)"}));

        // The expected order is that of the menu read top to bottom with its submenus opened:
        // BASICS (sequences only), factory presets, the user's files, SAVE.
        std::vector<std::pair<int, juce::String>> expected;
        if (sequences)
            for (int t = 0; t < numBasicsTemplates; ++t)
                expected.emplace_back (500 + t, basicsTemplates()[(size_t)t].name);
        // Factory ids start at 1 because a JUCE popup menu reports 0 when it is dismissed without
        // a choice. The preset at index 2 therefore has id 3.
        for (int n = 0; n < numFactoryPresets; ++n)
            expected.emplace_back (1 + n, factoryPresets()[(size_t)n].name);
        // The user's files share one run of ids from 1000, the menu's own files first and whole
        // presets after them. MINE is 1002 behind two kits but 1001 behind one sequence, so such
        // an id means something only for the folders as they were listed.
        if (sequences)
            expected.insert (expected.end(), {{1000, "roll"}, {1001, "MINE"}});
        else
            expected.insert (expected.end(), {{1000, "A KIT"}, {1001, "b kit"}, {1002, "MINE"}});
        expected.emplace_back (ui::presetItems::save, rows.back().text);
        EXPECT_EQ (orvo::test::choices (menu), expected);

        // Ticked: the entries named as the held kit or sequence.
        EXPECT_EQ (orvo::test::tickedIds (menu), sequences ? std::vector<int>{503} : std::vector<int>{3});
    }
}

TEST_F (KitCommands, AChoiceTakesOnlyItsHalfAsOneStep)
{
    // A preset file whose sound and beat differ from everything loaded here.
    const auto source = factoryPresets()[14];
    {
        // This second processor only produces the preset file and is gone before the cases run.
        OrvoTorvenProcessor other;
        other.loadFactoryPreset (14);
        writeText (presetsFolder().getChildFile ("Theirs.torven"), other.stateTree().createXml()->toString());
    }

    const struct
    {
        // Id 1000 is the preset file in both menus, as this test writes no kit or sequence files
        // to come before it.
        bool sequences;
        int id;
        const char* name;
        const char* status;
    } cases[] = {
        {false, 2, "THE HAMMER", "KIT  |  THE HAMMER  |  THE BEAT STAYS  |  UNDO BRINGS BACK WHAT YOU HAD"},
        {true, 2, "THE HAMMER", "SEQUENCE  |  THE HAMMER  |  THE KIT STAYS  |  UNDO BRINGS BACK WHAT YOU HAD"},
        {false, 1000, "Theirs", "KIT  |  THEIRS  |  THE BEAT STAYS  |  UNDO BRINGS BACK WHAT YOU HAD"},
        {true, 1000, "Theirs", "SEQUENCE  |  THEIRS  |  THE KIT STAYS  |  UNDO BRINGS BACK WHAT YOU HAD"},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.sequences ? "sequence " : "kit ") + c.name);
        auto& e = openCommands();
        processor->loadFactoryPreset (30);
        // Taken after the preset is loaded, so undo has to lead back to that preset and not to the
        // state before it.
        const auto before = current();
        const auto names = processor->held;

        e.showKitMenu (c.sequences);
        choose (c.id);

        // Menu ids count from 1 and the array from 0: id 2 reads index 1. Id 1000 reads the preset
        // that was written to the file.
        const auto& from = c.id == 1000 ? source.values : factoryPresets()[(size_t)c.id - 1].values;
        Values expected;
        for (int i = 0; i < numParams; ++i)
        {
            // Each parameter is expected from exactly one side, the chosen entry or the state
            // before, so one that leaks across the halves shows up by itself.
            const bool taken = c.sequences ? orvo::test::isSequenceEntry (i) : orvo::test::isKitEntry (i);
            expected[(size_t)i] = taken ? from[(size_t)i] : before[(size_t)i];
        }
        orvo::test::expectSameValues (current(), expected);
        EXPECT_EQ (lastStepLabel(), juce::String (c.sequences ? "SEQUENCE  " : "KIT  ") + c.name);
        EXPECT_EQ (e.statusText, c.status);

        settle();
        EXPECT_EQ ((c.sequences ? e.seqKey : e.kitKey).getProperties()["shown"].toString(), c.name);

        // A single undo must bring back the values and the held names together. A choice recorded
        // as two steps would leave one of them behind.
        e.undoStep();
        orvo::test::expectSameValues (current(), before, "undone");
        EXPECT_EQ (processor->held, names);
    }
}

TEST_F (KitCommands, BasicsWriteTheBeatAndItsFillAndKeepTheSong)
{
    auto& e = openCommands();
    change (
        [] (Values& v)
        {
            // These values are set so that an overwrite shows: the song and the heat must survive,
            // while the full mask of METAL in pattern B, 65535 or all sixteen bits, must be
            // cleared.
            v[index::songLength] = 5.0f;
            v[index::songPattern (2)] = 3.0f;
            v[hitMaskIndex (metal, 1)] = 65535.0f;
            v[index::heat] = 0.8f;
        });
    const auto before = current();

    e.showKitMenu (true);
    // BASICS ids start at 500, so 502 is the template at index 2.
    choose (502); // HALF TIME

    const auto after = current();
    const auto& half = basicsTemplates()[2];
    EXPECT_EQ (juce::String (half.name), "HALF TIME");
    Values expected = before;
    // The expectation uses the program's own template writer, so it proves only that the menu
    // applies that template and nothing else. The literal values checked below pin down what the
    // writer itself puts there.
    writeBasicsTemplate (expected.data(), half);
    orvo::test::expectSameValues (after, expected);

    // OPEN HAT plays only its fifteenth step in A, C and D, and rests in B.
    for (int pattern = 0; pattern < 4; ++pattern)
        EXPECT_EQ (after[(size_t)hitMaskIndex (openHat, pattern)], pattern == 1 ? 0.0f : float (1 << 14)) << pattern;
    EXPECT_EQ (after[(size_t)hitMaskIndex (metal, 1)], 0.0f) << "every bit of every mask is written";
    EXPECT_EQ (after[index::songLength], 5.0f);
    EXPECT_EQ (after[index::play], 3.0f);

    EXPECT_EQ (processor->held.sequenceName, "HALF TIME");
    EXPECT_EQ (lastStepLabel(), "SEQUENCE  HALF TIME");
    EXPECT_EQ (e.statusText, "SEQUENCE  |  HALF TIME  |  THE KIT STAYS  |  UNDO BRINGS BACK WHAT YOU HAD");
}

TEST_F (KitCommands, SaveAndIdsOutsideTheMenu)
{
    auto& e = openCommands();
    writeText (kitsFolder().getChildFile ("ONE.torvenkit"), "<ORVO_TORVEN/>");
    writeText (sequencesFolder().getChildFile ("ONE.torvenseq"), "<ORVO_TORVEN/>");
    // Taken once, ahead of both passes, so anything the KITS pass changes also fails the SEQUENCES
    // pass.
    const auto values = current();
    const int steps = undoSteps();

    for (const bool sequences : {false, true})
    {
        // BASICS ids belong to SEQUENCES only; nothing lives between the factory presets and BASICS but SAVE.
        for (const int id : {0, -3, 51, 99, 101, 499, sequences ? 512 : 500, 999, 1001})
        {
            // With one file of its own in each menu only 1000 is taken, so 999 and 1001 test both
            // sides of it. KITS can also try 500, which in SEQUENCES is a real entry.
            e.showKitMenu (sequences);
            choose (id);
            EXPECT_EQ (current(), values) << id;
            EXPECT_EQ (processor->held, OrvoTorvenProcessor::Held{}) << id;
            EXPECT_EQ (undoSteps(), steps) << id;
            EXPECT_TRUE (e.statusText.isEmpty()) << id;
        }
        EXPECT_TRUE (dialogs.empty());

        e.showKitMenu (sequences);
        choose (ui::presetItems::save);
        EXPECT_EQ (dialogs.size(), 1u);
        // Emptied so that the next pass can again check that no stray id opened a dialog.
        dialogs.clear();
    }
}
