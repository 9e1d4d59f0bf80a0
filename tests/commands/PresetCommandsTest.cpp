// The PRESET menu, "<" and ">", and user presets: what the menu lists, what a choice loads, one undo step each.
#include "commands/CommandsRig.h"

#include "model/FactoryPresets.h"

using namespace orvo::torven;
using orvo::test::CommandsTest;

namespace
{
using PresetCommands = CommandsTest;

// Collects the titles in menu order, so a comparison checks both which sections there are and how
// they are sorted.
juce::StringArray headersOf (const juce::PopupMenu& menu)
{
    juce::StringArray headers;
    for (const auto& row : orvo::test::rowsOf (menu))
        if (row.header)
            headers.add (row.text);
    return headers;
}
} // namespace

TEST_F (PresetCommands, MenuListsTheBanksThenMyPresetsSortedWithoutRegardToCase)
{
    auto& e = openCommands();
    e.showPresetMenu();
    ASSERT_EQ (menus.size(), 1u);
    EXPECT_EQ (menus[0].target, &e.presetKey);
    EXPECT_EQ (headersOf (menus[0].menu),
               juce::StringArray ({"INIT", "FORGE", "STONE", "IRON", "ASH", "STEAM", "EMBER", "SPARK", "BOX"}));

    auto rows = orvo::test::choices (menus[0].menu);
    ASSERT_EQ (rows.size(), (size_t)numFactoryPresets) << "no MY PRESETS without a file";
    // A factory row's id is its index plus one, which leaves 0 for a dismissed menu.
    for (int n = 0; n < numFactoryPresets; ++n)
        EXPECT_EQ (rows[(size_t)n], std::make_pair (n + 1, factoryPresets()[(size_t)n].name));
    // Nothing has been loaded yet, and the tick is on id 1, the preset at index 0.
    EXPECT_EQ (orvo::test::tickedIds (menus[0].menu), std::vector<int> ({1}));

    // Only files directly in the folder with the preset extension, in any case, count.
    const auto folder = presetsFolder();
    // Three of these are listed. "kit.torvenkit" merely begins with the extension, and
    // ".hidden.torven" has the right one but is left out as a hidden file.
    for (const auto* name : {"b.torven", "A.TORVEN", "C.Torven", "kit.torvenkit", "notes.txt", ".hidden.torven"})
        writeText (folder.getChildFile (name), "<ORVO_TORVEN/>");
    // A preset one folder down must not show up, so the search may not go into subfolders.
    writeText (folder.getChildFile ("Deeper").getChildFile ("d.torven"), "<ORVO_TORVEN/>");
    // A directory whose name ends in the extension is not a preset either.
    folder.getChildFile ("folder.torven").createDirectory();

    e.showPresetMenu();
    rows = orvo::test::choices (menus.back().menu);
    // Drops the factory rows, which come first, so that just the user presets remain to compare.
    rows.erase (rows.begin(), rows.begin() + numFactoryPresets);
    // User ids count up from 1000 in the sorted order, not the order the files were written.
    // Sorting by character code would put "b" after "C".
    EXPECT_EQ (rows, (std::vector<std::pair<int, juce::String>>{{1000, "A"}, {1001, "b"}, {1002, "C"}}));
}

TEST_F (PresetCommands, AChoiceLoadsAFactoryPresetAndTicksIt)
{
    auto& e = openCommands();
    e.showPresetMenu();
    choose (3); // RED IRON

    // Id 3 is index 2. The held record keeps the name and the factory index, and its last two
    // entries are empty after a whole preset is loaded.
    EXPECT_EQ (processor->held, (OrvoTorvenProcessor::Held{"RED IRON", 2, {}, {}}));
    EXPECT_EQ (lastStepLabel(), "PRESET  RED IRON");
    EXPECT_EQ (e.statusText, "PRESET  |  RED IRON  |  UNDO BRINGS BACK WHAT YOU HAD");
    EXPECT_NEAR (current()[index::heat], factoryPresets()[2].values[index::heat], 1e-4f);

    e.showPresetMenu();
    EXPECT_EQ (orvo::test::tickedIds (menus.back().menu), std::vector<int> ({3}));

    // A new name for the same sound (a save) ticks nothing.
    processor->held.presetName = "MINE";
    e.showPresetMenu();
    // The held index is still 2, so the tick must depend on the name as well as the index.
    EXPECT_TRUE (orvo::test::tickedIds (menus.back().menu).empty());
}

TEST_F (PresetCommands, IdsOutsideTheMenuDoNothing)
{
    auto& e = openCommands();
    writeText (presetsFolder().getChildFile ("ONE.torven"), "<ORVO_TORVEN/>");
    const auto values = current();
    const int steps = undoSteps();

    // With a single file in the folder, 1000 is the one valid user id and 1001 is just past it. 51
    // and 999 fall in the gap between the factory and user ranges.
    for (const int id : {0, -1, 51, 999, 1001, 5000})
    {
        e.showPresetMenu();
        choose (id);
        EXPECT_EQ (current(), values) << id;
        EXPECT_EQ (processor->held, OrvoTorvenProcessor::Held{}) << id;
        EXPECT_EQ (undoSteps(), steps) << id;
        EXPECT_TRUE (e.statusText.isEmpty()) << id;
    }
}

TEST_F (PresetCommands, ArrowsStepThroughTheFactoryPresetsAndWrapRound)
{
    const auto last = numFactoryPresets - 1;
    const struct
    {
        int from; // -1: a user preset is loaded
        int delta;
        int expected;
    } cases[] = {
        {0, -1, last},                 // from INIT back to the last BOX preset
        {last, 1, 0},                  // and on to INIT
        {7, 1, 8},                     // SPLIT LOG to FLINT: from FORGE into STONE
        {8, -1, 7},    {-1, -1, last}, // a user preset steps from INIT
        {-1, 1, 1},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.from) + " " + juce::String (c.delta));
        auto& e = openCommands();
        if (c.from >= 0)
        {
            processor->loadFactoryPreset (c.from);
        }
        else
        {
            // The file sets a single parameter, which is enough to make it a user preset for the
            // arrows to leave.
            writeText (presetsFolder().getChildFile ("MINE.torven"),
                       "<ORVO_TORVEN><PARAM id=\"heat\" value=\"0.5\"/></ORVO_TORVEN>");
            e.loadUserPreset (presetsFolder().getChildFile ("MINE.torven"));
            // Without this check a failed load would leave index 0 held, and the arrow would give
            // the expected answer for the wrong reason.
            ASSERT_EQ (processor->held.presetName, "MINE");
        }

        (c.delta < 0 ? e.previousPresetKey : e.nextPresetKey).triggerClick();
        // The triggered click arrives as a message, so the loop has to run briefly before the
        // result can be read.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);

        const auto& expected = factoryPresets()[(size_t)c.expected];
        EXPECT_EQ (processor->held, (OrvoTorvenProcessor::Held{expected.name, c.expected, {}, {}}));
        EXPECT_EQ (e.statusText, "PRESET  |  " + expected.name + "  |  UNDO BRINGS BACK WHAT YOU HAD");
    }
}

TEST_F (PresetCommands, AUserPresetIsOneStepThatUndoesTheValuesAndEveryName)
{
    auto& e = openCommands();

    // A file with a few values: the rest load as defaults, TEMPO (a locked value) stays.
    writeText (presetsFolder().getChildFile ("Dusty Room.torven"),
               "<ORVO_TORVEN presetName=\"IGNORED\" holds=\"KIT\"><PARAM id=\"heat\" value=\"0.9\"/>"
               "<PARAM id=\"kickStepsA\" value=\"4369\"/><PARAM id=\"tempo\" value=\"180\"/></ORVO_TORVEN>");

    // Three loads in a row fill the preset, kit and sequence entries with different names, so the
    // undo below has something to restore in each.
    processor->loadFactoryPreset (3);
    processor->applyKit (factoryPresets()[5].values.data(), "SOME KIT");
    processor->applySequence (factoryPresets()[6].values.data(), "SOME BEAT");
    // Neither the default run of the load nor the file's 180 may replace this value. The expected
    // set below puts 97 back over the defaults for that reason.
    change ([] (Values& v) { v[index::tempo] = 97.0f; });
    processor->hasOriginal = processor->showingOriginal = true;
    const auto before = current();
    const auto namesBefore = processor->held;

    e.showPresetMenu();
    choose (1000);

    // Built as the load should work: defaults first, then the file's values, then the locked tempo
    // kept from before.
    Values expected;
    defaultValues (expected.data());
    expected[index::heat] = 0.9f;
    // 4369 is 0x1111, a hit on steps 1, 5, 9 and 13 of the kick's pattern A.
    expected[hitMaskIndex (kick, 0)] = 4369.0f;
    expected[index::tempo] = 97.0f;
    const auto after = current();
    for (int i = 0; i < numParams; ++i)
        EXPECT_NEAR (after[(size_t)i], expected[(size_t)i], 1e-3f) << paramSpecs()[(size_t)i].id;

    // The name comes from the file name, not from the presetName attribute inside it, and the kit
    // and sequence names set earlier are gone.
    EXPECT_EQ (processor->held, (OrvoTorvenProcessor::Held{"Dusty Room", 0, {}, {}}));
    // The step keeps the file name's own case, while the status line and the key show it in
    // capitals.
    EXPECT_EQ (lastStepLabel(), "PRESET  Dusty Room");
    EXPECT_EQ (e.statusText, "PRESET  |  DUSTY ROOM");
    EXPECT_FALSE (processor->hasOriginal || processor->showingOriginal);

    settle();
    EXPECT_EQ (e.presetKey.getButtonText(), "DUSTY ROOM") << "in the case of the status line";

    // A single undo must bring back the values and all the held names together. A load split over
    // several steps would stop halfway here.
    e.undoStep();
    EXPECT_EQ (processor->held, namesBefore);
    const auto undone = current();
    for (int i = 0; i < numParams; ++i)
        EXPECT_NEAR (undone[(size_t)i], before[(size_t)i], 1e-3f) << paramSpecs()[(size_t)i].id;

    e.redoStep();
    EXPECT_EQ (processor->held, (OrvoTorvenProcessor::Held{"Dusty Room", 0, {}, {}}));
}
