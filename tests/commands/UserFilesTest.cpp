// Damaged and foreign files in the user folders: each loads nothing, changes nothing, says why, and the rest of
// the list still loads.
#include "commands/CommandsRig.h"

#include "model/FactoryPresets.h"
#include "model/WholeFileWrite.h"
#include "ui/commands/UserFiles.h"
#include "support/DiskStates.h"
#include "support/LinkShapes.h"

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

using namespace orvo::torven;
using orvo::test::CommandsTest;

namespace
{
using UserFiles = CommandsTest;

// The text of a saved file with one value's text replaced whole.
juce::String withValue (const juce::String& text, const juce::String& id, const juce::String& value)
{
    const auto key = "id=\"" + id + "\" value=\"";
    const int start = text.indexOf (key) + key.length();
    const int end = text.indexOf (start, "\"");
    return text.substring (0, start) + value + text.substring (end);
}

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

    // What the file does not hold as a file: made on disk rather than written as text.
    enum Special
    {
        none,
        binary,     // bytes that are no text, a zero among them
        notUtf8,    // a whole state in Latin-1 rather than UTF-8
        unreadable, // a whole preset that the system does not let us read
        device,     // a link to a device that reads as endless zeros
        loop,       // a link to itself: there is something, and it cannot be read
    };

    const struct
    {
        const char* what;
        juce::String text;
        const char* why;
        Special special = none;
    } cases[] = {
        {"over 1 MB", good + juce::String::repeatedString (" ", 1024 * 1024), "OVER 1 MB"},
        {"empty", "", "THE FILE IS EMPTY"},
        {"blank", " \r\n\t ", "THE FILE IS EMPTY"},
        {"binary", {}, "NOT A TEXT FILE", binary},
        {"not UTF-8", {}, "NOT A TEXT FILE", notUtf8},
        {"unreadable", good, "THE FILE CANNOT BE READ", unreadable},
        {"a link to a device", {}, "NOT A FILE", device},
        {"a link in a loop", {}, "THE FILE CANNOT BE READ", loop},
        {"cut inside the root tag", good.upToFirstOccurrenceOf ("version=", false, false),
         "NOT A WHOLE ORVO TORVEN FILE"},
        {"cut among the values", cutAfterAValue, "NOT A WHOLE ORVO TORVEN FILE"},
        {"cut in the end tag", good.trimEnd().dropLastCharacters (1), "NOT A WHOLE ORVO TORVEN FILE"},
        {"not XML", "a drum machine, but not this one", "NOT A WHOLE ORVO TORVEN FILE"},
        {"another root", good.replace ("ORVO_TORVEN", "SOME_OTHER_BOX"), "NOT A WHOLE ORVO TORVEN FILE"},
        {"no values", "<ORVO_TORVEN presetName=\"EMPTY\" version=\"0.3.7\"><PAD/></ORVO_TORVEN>", "NO VALUES IN IT"},
        {"not a number", withValue (good, "kickTune", "nan"), "A VALUE THAT IS NO NUMBER: KICK TUNE"},
        {"infinite", withValue (good, "heat", "inf"), "A VALUE THAT IS NO NUMBER: HEAT"},
        {"letters", withValue (good, "kickTune", "abc"), "A VALUE THAT IS NO NUMBER: KICK TUNE"},
        {"no number at all", withValue (good, "press", ""), "A VALUE THAT IS NO NUMBER: PRESS"},
        {"junk after a number", withValue (good, "heat", "0.5junk"), "A VALUE THAT IS NO NUMBER: HEAT"},
        {"a number too large for any value", withValue (good, "heat", "1e999"), "A VALUE OUT OF RANGE: HEAT"},
        {"out of range", withValue (good, "heat", "5"), "A VALUE OUT OF RANGE: HEAT"},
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

            if (c.special == binary)
            {
                const char bytes[] = {'<', 0, '\x01', '\xff', '\xfe', 'O', 'R', 'V', 'O', 0, '>'};
                ASSERT_TRUE (bad.replaceWithData (bytes, sizeof (bytes)));
            }
            else if (c.special == notUtf8)
            {
                const std::string bytes = withValue (good, "kickTune", "1").toStdString() + "<!-- caf\xe9 -->";
                ASSERT_TRUE (bad.replaceWithData (bytes.data(), bytes.size()));
            }
            else if (c.special == unreadable)
            {
                ASSERT_EQ (::chmod (bad.getFullPathName().toRawUTF8(), 0), 0);
                if (bad.hasReadAccess())
                    continue; // the system lets this user read any file (root): nothing here can refuse it
            }
            else if (c.special == device || c.special == loop)
            {
                bad.deleteFile();
                const auto target = c.special == device ? juce::String ("/dev/zero") : bad.getFileName();
                ASSERT_EQ (::symlink (target.toRawUTF8(), bad.getFullPathName().toRawUTF8()), 0);
            }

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
            EXPECT_EQ (e.statusText, "NOT LOADED  |  " + juce::String (c.why) + "  |  "
                                         + bad.getFileNameWithoutExtension().toUpperCase());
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

// A file of another build's parameters (none of them this table's) is a saved sound all the same: it loads as the
// defaults, with its undo step and its status, as a preset, a kit and a sequence.
TEST_F (UserFiles, AFileOfParametersThisBuildDoesNotKnowLoadsAsTheDefaults)
{
    const juce::String text ("<ORVO_TORVEN presetName=\"FUTURE\"><PARAM id=\"padX\" value=\"0.5\"/>"
                             "<PARAM id=\"kickFold\" value=\"1\"/><PAD/></ORVO_TORVEN>");
    Values defaults;
    defaultValues (defaults.data());

    const struct
    {
        const ui::UserFileKind& kind;
        const char* status;
        std::function<bool (int)> taken; // the entries this kind of file sets
    } kinds[] = {
        {ui::presetFiles, "PRESET  |  FUTURE",
         [] (int i) { return i != index::seqOn && i != index::patternLock && i != index::tempo; }},
        {ui::kitFiles, "KIT  |  FUTURE  |  THE BEAT STAYS  |  UNDO BRINGS BACK WHAT YOU HAD", orvo::test::isKitEntry},
        {ui::sequenceFiles, "SEQUENCE  |  FUTURE  |  THE KIT STAYS  |  UNDO BRINGS BACK WHAT YOU HAD",
         orvo::test::isSequenceEntry},
    };

    for (const auto& k : kinds)
    {
        SCOPED_TRACE (k.kind.extension);
        auto& e = openCommands();
        k.kind.folder().deleteRecursively();
        writeText (k.kind.folder().getChildFile (juce::String ("FUTURE.") + k.kind.extension), text);

        change ([] (Values& v) { v[index::heat] = 0.42f; v[index::rate] = 3.0f; });
        const auto before = current();
        const int steps = undoSteps();

        if (&k.kind == &ui::presetFiles)
            e.showPresetMenu();
        else
            e.showKitMenu (&k.kind == &ui::sequenceFiles);
        choose (1000);

        EXPECT_EQ (e.statusText, k.status);
        EXPECT_EQ (undoSteps(), steps + 1);
        const auto after = current();
        for (int i = 0; i < numParams; ++i)
            if (i < index::solos && k.taken (i))
                EXPECT_NEAR (after[(size_t)i], defaults[(size_t)i], 1e-4f) << paramSpecs()[(size_t)i].id;
            else
                EXPECT_NEAR (after[(size_t)i], before[(size_t)i], 1e-4f) << paramSpecs()[(size_t)i].id;
    }
}

TEST_F (UserFiles, AFileNamedInLatin1BytesIsListedApartAndLoadsItself)
{
    // Names as an older system wrote them, bytes that are not UTF-8, beside the same names in UTF-8: each is listed
    // apart (the Latin-1 one with its stray bytes shown) and loads its own file.
    const auto write = [] (const juce::File& folder, const std::string& nameBytes, const juce::String& text)
    {
        folder.createDirectory();
        const auto path = juce::File::addTrailingSeparator (folder.getFullPathName()).toStdString() + nameBytes;
        auto* out = std::fopen (path.c_str(), "wb");
        ASSERT_NE (out, nullptr);
        std::fwrite (text.toRawUTF8(), 1, text.getNumBytesAsUTF8(), out);
        std::fclose (out);
    };

    const struct
    {
        std::string bytes;  // the name on disk, without the extension
        const char* shown;  // as the menu lists it (UTF-8)
        int factory;        // whose sound the file holds
    } names[] = {
        {"Caf\xc3\xa9 cr\xc3\xa8me", "Caf\xc3\xa9 cr\xc3\xa8me", 12},
        {"Caf\xe9 cr\xe8me", "Caf\\xE9 cr\\xE8me", 13},
        {"back\\slash \xff", "back\\x5Cslash \\xFF", 14},
        {"back\\x5Cslash \xff", "back\\x5Cx5Cslash \\xFF", 15},
        {"\xc3\x89t\xc3\xa9 \xe9\xc3\xa9", "\xc3\x89t\xc3\xa9 \\xE9\xc3\xa9", 16},
    };

    for (const bool kits : {false, true})
    {
        SCOPED_TRACE (kits ? "kits" : "presets");
        auto& e = openCommands();
        const auto folder = kits ? kitsFolder() : presetsFolder();
        const juce::String extension = kits ? ".torvenkit" : ".torven";
        folder.deleteRecursively();
        for (const auto& n : names)
            write (folder, n.bytes + extension.toStdString(), savedText (n.factory));

        for (const auto& n : names)
        {
            const auto shown = juce::String::fromUTF8 (n.shown);
            SCOPED_TRACE (shown);
            if (kits)
                e.showKitMenu (false);
            else
                e.showPresetMenu();
            const auto rows = orvo::test::choices (menus.back().menu);
            const auto listed =
                std::find_if (rows.begin(), rows.end(), [&] (const auto& row) { return row.second == shown; });
            ASSERT_NE (listed, rows.end());

            choose (listed->first);
            EXPECT_EQ (kits ? processor->held.kitName : processor->held.presetName, shown) << e.statusText;
            const auto heat = factoryPresets()[(size_t) n.factory].values[(size_t) index::heat];
            EXPECT_NEAR (current()[(size_t) index::heat], heat, 1e-4f);
        }
    }
}

// Each way the write of a preset, kit or sequence ends, as the status line says it: a file is said to be as it was
// only where it is, and a new file that took the old one's place before the disk reported an error is said written,
// and named, as the file now holds that name.
TEST_F (UserFiles, EachWayASaveEndsIsSaidAsItIs)
{
    enum class Place
    {
        aFile,
        aStateTooLarge,
        aFolder,
        aLinkToNowhere
    };

    using orvo::test::Disk;
    const struct
    {
        const char* what;
        Place place;
        Disk disk;
        const char* status;
        bool replaced; // the file holds the new state, and its name is returned
    } cases[] = {
        {"written", Place::aFile, Disk::fine, "SAVED  |  KICK V1  |  MY KITS", true},
        {"its folder fails to reach the disk", Place::aFile, Disk::failsAsItsFolderIsSynced,
         "WRITTEN, BUT THE DISK REPORTED AN ERROR  |  KICK V1  |  MY KITS", true},
        {"a full disk", Place::aFile, Disk::full, "NOT SAVED  |  THE FILE CANNOT BE WRITTEN  |  KICK V1", false},
        {"more than the reader takes back", Place::aStateTooLarge, Disk::fine,
         "NOT SAVED  |  TOO LARGE TO BE READ BACK  |  KICK V1", false},
        {"a folder in its place", Place::aFolder, Disk::fine, "NOT SAVED  |  NOT A FILE  |  KICK V1", false},
        {"a link to a folder that is gone", Place::aLinkToNowhere, Disk::fine,
         "NOT SAVED  |  THE LINK LEADS NOWHERE  |  KICK V1", false},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto folder = kitsFolder();
        folder.deleteRecursively();
        const auto file = folder.getChildFile ("KICK V1.torvenkit");
        if (c.place == Place::aFolder)
            ASSERT_TRUE (file.createDirectory());
        else if (c.place == Place::aLinkToNowhere)
            orvo::test::makeLink (file, folder.getSiblingFile ("Gone").getChildFile (file.getFileName()).getFullPathName());
        else
            writeText (file, "old");

        auto state = OrvoTorvenProcessor().stateTree();
        if (c.place == Place::aStateTooLarge)
            state.setProperty ("notes", juce::String::repeatedString ("x", (int)ui::maxUserFileBytes), nullptr);

        juce::String said, saved;
        orvo::test::onDisk (c.disk,
                            [&] { saved = ui::saveStateFile (state, file, ui::kitFiles, [&] (auto& s) { said = s; }); });

        EXPECT_EQ (said, c.status);
        EXPECT_EQ (saved, c.replaced ? "KICK V1" : "");
        if (c.place == Place::aFile || c.place == Place::aStateTooLarge)
        {
            EXPECT_EQ (file.loadFileAsString().contains ("holds=\"KIT\""), c.replaced);
        }
        EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1) << "no file beside it";
    }
}
