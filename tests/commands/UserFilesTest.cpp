// Damaged and foreign files in the user folders: each loads nothing, changes nothing, says why, and the rest of
// the list still loads.
#include "commands/CommandsRig.h"

#include "model/FactoryPresets.h"

using namespace orvo::torven;
using orvo::test::CommandsTest;

namespace
{
using UserFiles = CommandsTest;

// A whole preset file as the save dialog writes it, of factory preset n.
juce::String savedText (int n)
{
    OrvoTorvenProcessor processor;
    processor.loadFactoryPreset (n);
    return processor.stateTree().createXml()->toString();
}
} // namespace

TEST_F (UserFiles, ABadFileLoadsNothingAndSaysWhy)
{
    const auto good = savedText (12);
    const auto cutAfterAValue = good.substring (0, good.indexOf (good.indexOf ("<PARAM") + 500, "/>") + 2);

    const struct
    {
        const char* what;
        juce::String text;
        const char* why;
    } cases[] = {
        {"over 1 MB", good + juce::String::repeatedString (" ", 1024 * 1024), "OVER 1 MB"},
        {"empty", "", "THE FILE IS EMPTY"},
        {"blank", " \r\n\t ", "THE FILE IS EMPTY"},
        {"cut inside the root tag", good.upToFirstOccurrenceOf ("version=", false, false),
         "NOT A WHOLE ORVO TORVEN FILE"},
        {"cut among the values", cutAfterAValue, "NOT A WHOLE ORVO TORVEN FILE"},
        {"cut in the end tag", good.trimEnd().dropLastCharacters (1), "NOT A WHOLE ORVO TORVEN FILE"},
        {"not XML", "a drum machine, but not this one", "NOT A WHOLE ORVO TORVEN FILE"},
        {"another root", good.replace ("ORVO_TORVEN", "SOME_OTHER_BOX"), "NOT A WHOLE ORVO TORVEN FILE"},
        {"not a number", good.replace ("id=\"kickTune\" value=\"", "id=\"kickTune\" value=\"nan"),
         "NOT A WHOLE ORVO TORVEN FILE"},
        {"infinite", good.replace ("id=\"heat\" value=\"", "id=\"heat\" value=\"1e999"),
         "NOT A WHOLE ORVO TORVEN FILE"},
        {"out of range", good.replace ("id=\"heat\" value=\"", "id=\"heat\" value=\"5"), "A VALUE OUT OF RANGE: HEAT"},
        {"gone before it was picked", good, "THE FILE IS GONE"},
    };
    ASSERT_NE (cutAfterAValue.length(), good.length());

    for (const bool kits : {false, true})
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (kits ? "kit: " : "preset: ") + c.what);
            auto& e = openCommands();
            const auto folder = kits ? kitsFolder() : presetsFolder();
            const juce::String extension = kits ? ".torvenkit" : ".torven";
            folder.deleteRecursively();
            const auto bad = folder.getChildFile (juce::String ("a ") + c.what + extension);
            writeText (bad, c.text);
            writeText (folder.getChildFile ("z good" + extension), good);

            change ([] (Values& v) { v[index::heat] = 0.42f; });
            const auto values = current();
            const auto names = processor->held;
            const int steps = undoSteps();

            if (kits)
                e.showKitMenu (false);
            else
                e.showPresetMenu();
            auto chooseFromThatMenu = menus.back().choose;
            if (juce::String (c.what).startsWith ("gone"))
                bad.deleteFile();

            chooseFromThatMenu (1000);
            EXPECT_EQ (e.statusText,
                       "NOT LOADED  |  " + bad.getFileNameWithoutExtension().toUpperCase() + "  |  " + c.why);
            EXPECT_EQ (current(), values);
            EXPECT_EQ (processor->held, names);
            EXPECT_EQ (undoSteps(), steps);

            chooseFromThatMenu (1001);
            EXPECT_EQ (processor->held.presetName, kits ? names.presetName : "z good");
            EXPECT_EQ (processor->held.kitName, kits ? "z good" : "");
            EXPECT_EQ (undoSteps(), steps + 1);
        }
    }
}
