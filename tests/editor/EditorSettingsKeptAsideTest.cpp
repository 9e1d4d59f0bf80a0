// A damaged editor settings file is kept aside before the defaults are written, and the window says so; one that
// cannot be read is never written over.
#include "editor/EditorRig.h"
#include "support/FullDisk.h"
#include "support/LinkShapes.h"
#include "support/NotAFile.h"
#include "ui/kit/palette/SkinSwitching.h"

#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

using namespace orvo::torven;

namespace
{
class SettingsKeptAside : public orvo::test::EditorTest
{
protected:
    juce::File file() const { return editorSettingsLocation(); }
    juce::File kept() const { return file().getSiblingFile ("ORVO TORVEN.settings.unreadable"); }

    void writeRaw (const juce::MemoryBlock& bytes)
    {
        file().getParentDirectory().createDirectory();
        ASSERT_TRUE (file().replaceWithData (bytes.getData(), bytes.getSize()));
    }

    static juce::MemoryBlock contentsOf (const juce::File& f)
    {
        juce::MemoryBlock block;
        f.loadFileAsData (block);
        return block;
    }
};

juce::MemoryBlock bytesOf (const juce::String& text) { return { text.toRawUTF8(), text.getNumBytesAsUTF8() }; }
juce::MemoryBlock bytesOf (const char* text) { return { text, std::strlen (text) }; }

// Many entries, each small: the framework would read them in time that grows with the square of their count.
juce::String manyEntries (int count)
{
    juce::String text ("<PROPERTIES>");
    text.preallocateBytes ((size_t) count * 32);

    for (int i = 0; i < count; ++i)
        text << "<VALUE name=\"k" << i << "\" val=\"1\"/>";

    return text + "</PROPERTIES>";
}
} // namespace

TEST_F (SettingsKeptAside, ADamagedFileIsKeptAsideBeforeTheDefaultsAreWritten)
{
    juce::MemoryBlock binary;
    binary.append ("PROP\x01\x00\x00\x00", 8);
    const auto deep = juce::String::repeatedString ("<a>", 100000) + juce::String::repeatedString ("</a>", 100000);

    const struct
    {
        const char* what;
        juce::MemoryBlock bytes;
    } cases[] {
        { "one invalid byte", bytesOf ("<PROPERTIES><VALUE name=\"skin\" val=\"\xFF\"/></PROPERTIES>") },
        { "cut", bytesOf ("<PROPERTIES><VALUE name=\"skin\" val=\"1\"/>") },
        { "not our root", bytesOf ("<OTHER/>") },
        { "the framework's binary form", binary },
        { "nested 100000 deep", bytesOf (deep) },
        { "40000 entries", bytesOf (manyEntries (40000)) },
    };

    for (const auto& c : cases)
    {
        file().getParentDirectory().deleteRecursively();
        writeRaw (c.bytes);

        juce::String note;
        auto settings = openEditorSettings (&note);
        EXPECT_TRUE (contentsOf (kept()) == c.bytes) << c.what;
        EXPECT_EQ (note, "SETTINGS  |  UNREADABLE SETTINGS FILE KEPT AS \"ORVO TORVEN.settings.unreadable\"") << c.what;
        EXPECT_EQ (settings->getIntValue (settingsKeys::skin, 2), 2) << c.what;
        EXPECT_EQ (settings->getAllProperties().size(), 0) << c.what;

        writeEditorSetting (settings.get(), settingsKeys::edit, 3);
        EXPECT_EQ (openEditorSettings()->getIntValue (settingsKeys::edit), 3) << c.what;
        EXPECT_TRUE (contentsOf (kept()) == c.bytes) << c.what << ": the kept copy stays";
    }

    // The window says it in its status line when it opens.
    writeRaw (bytesOf ("not settings"));
    auto& e = open();
    EXPECT_EQ (e.statusText, "SETTINGS  |  UNREADABLE SETTINGS FILE KEPT AS \"ORVO TORVEN.settings (2).unreadable\"");
    EXPECT_EQ (file().getSiblingFile ("ORVO TORVEN.settings (2).unreadable").loadFileAsString(), "not settings");

    // THE BOXES open again, as on a first start, and the note stays.
    runPostedCalls();
    EXPECT_TRUE (e.boxesView.isVisible());
    EXPECT_EQ (e.statusText, "SETTINGS  |  UNREADABLE SETTINGS FILE KEPT AS \"ORVO TORVEN.settings (2).unreadable\"");
}

// A file that reads, but holds more than its entries: writing the entries back would lose the rest. It is kept
// aside, and what was read of it goes into a new file at once, so the window keeps its settings.
TEST_F (SettingsKeptAside, AFileNotWhollyReadIsKeptAsideAndWhatWasReadIsKept)
{
    const juce::String entries ("<VALUE name=\"edit\" val=\"2\"/><VALUE name=\"skin\" val=\"1\"/>");
    const struct
    {
        const char* what;
        juce::String text;
    } cases[] {
        // The framework's own loader looks for the root within the first 8 kB and reads no entry of such a file.
        { "a root tag longer than 8 kB",
          "<PROPERTIES note=\"" + juce::String::repeatedString ("x", 9000) + "\">" + entries + "</PROPERTIES>" },
        { "entries one level deeper",
          "<PROPERTIES><GROUP><VALUE name=\"scale\" val=\"1.5\"/></GROUP>" + entries + "</PROPERTIES>" },
        { "an element of another name", "<PROPERTIES><NOTE/>" + entries + "</PROPERTIES>" },
        { "an entry with an attribute of another name",
          "<PROPERTIES><VALUE name=\"random\" val=\"x\" kind=\"text\"/>" + entries + "</PROPERTIES>" },
        { "an entry holding two elements",
          "<PROPERTIES><VALUE name=\"random\"><X/><Y/></VALUE>" + entries + "</PROPERTIES>" },
        { "two entries of one name", "<PROPERTIES><VALUE name=\"edit\" val=\"0\"/>" + entries + "</PROPERTIES>" },
        { "text", "<PROPERTIES>loose words" + entries + "</PROPERTIES>" },
    };

    for (const auto& c : cases)
    {
        file().getParentDirectory().deleteRecursively();
        writeRaw (bytesOf (c.text));

        juce::String note;
        auto settings = openEditorSettings (&note);
        EXPECT_EQ (note, "SETTINGS  |  SETTINGS FILE NOT WHOLLY READ, KEPT AS \"ORVO TORVEN.settings.unreadable\"")
            << c.what;
        EXPECT_EQ (kept().loadFileAsString(), c.text) << c.what;
        EXPECT_EQ (settings->getIntValue (settingsKeys::edit), 2) << c.what;
        EXPECT_EQ (settings->getIntValue (settingsKeys::skin), 1) << c.what;
        settings.reset();

        // Already in the new file, which reads whole.
        juce::String again;
        settings = openEditorSettings (&again);
        EXPECT_EQ (again, "") << c.what;
        EXPECT_EQ (settings->getIntValue (settingsKeys::edit), 2) << c.what;
        EXPECT_EQ (settings->getIntValue (settingsKeys::skin), 1) << c.what;
    }

    // A file this program wrote reads whole, a value that is XML itself too: nothing is kept aside.
    file().getParentDirectory().deleteRecursively();
    storeSettings ({ { settingsKeys::edit, 3 }, { settingsKeys::random, "KICK|SNARE" }, { "xml", "<X a=\"1\"/>" } });
    juce::String note;
    EXPECT_EQ (openEditorSettings (&note)->getIntValue (settingsKeys::edit), 3);
    EXPECT_EQ (note, "");
    EXPECT_FALSE (kept().exists());
}

// A settings folder that cannot be written: the window says so the first time a setting is not saved.
TEST_F (SettingsKeptAside, ASettingThatCannotBeSavedIsSaidOnce)
{
    // A plain file where the settings folder should be: as the superuser too (as the tests run), nothing can be
    // made inside it; a folder without write permission would stop only other users.
    file().getParentDirectory().getParentDirectory().createDirectory();
    ASSERT_TRUE (file().getParentDirectory().replaceWithText ("in the way"));

    auto& e = open();
    EXPECT_EQ (e.statusText, settingsNotSavedStatus) << "the window's own first writes fail";
    runPostedCalls();
    EXPECT_EQ (e.statusText, settingsNotSavedStatus);

    e.setStatus ("SKIN  |  NOCHE");
    e.applySkin (Skin::noche);
    EXPECT_EQ (e.statusText, "SKIN  |  NOCHE") << "said once";
    EXPECT_EQ (file().getParentDirectory().loadFileAsString(), "in the way");

    // A folder that can be written says nothing.
    close();
    ASSERT_TRUE (file().getParentDirectory().deleteFile());
    auto& written = open();
    runPostedCalls();
    EXPECT_NE (written.statusText, settingsNotSavedStatus);
    written.setStatus ("SKIN  |  ORVO");
    written.applySkin (Skin::orvo);
    EXPECT_EQ (written.statusText, "SKIN  |  ORVO");
    EXPECT_EQ (readSettings()->getIntValue (settingsKeys::skin, -1), skinSettingValue (Skin::orvo));
}

TEST_F (SettingsKeptAside, AFileThatCannotBeReadIsNeverWrittenOver)
{
    // A folder where the file should be cannot be read at all, not even by the superuser.
    file().createDirectory();
    auto settings = openEditorSettings();
    writeEditorSetting (settings.get(), settingsKeys::edit, 2);
    EXPECT_EQ (settings->getIntValue (settingsKeys::edit), 2) << "the value stays in memory";
    EXPECT_TRUE (file().isDirectory());
    EXPECT_FALSE (kept().exists());
    file().deleteRecursively();

    // A pipe (which the framework's loader would wait on forever) or a device: never opened, never written over.
    for (const auto& c : orvo::test::pipeAndDevice())
    {
        c.make (file());
        const auto kind = orvo::test::kindOf (file());
        auto unopened = openEditorSettings();
        EXPECT_EQ (unopened->getAllProperties().size(), 0) << c.what;
        EXPECT_FALSE (writeEditorSetting (unopened.get(), settingsKeys::edit, 2)) << c.what;
        EXPECT_EQ (unopened->getIntValue (settingsKeys::edit), 2) << c.what << ": the value stays in memory";
        unopened.reset();
        EXPECT_EQ (orvo::test::kindOf (file()), kind) << c.what;
        EXPECT_FALSE (kept().exists()) << c.what;
        ASSERT_TRUE (file().deleteFile()) << c.what;
    }

    // A file without read permission, where permissions hold (they do not for the superuser).
    if (geteuid() == 0)
        return;

    writeRaw (bytesOf ("<PROPERTIES><VALUE name=\"edit\" val=\"1\"/></PROPERTIES>"));
    ASSERT_EQ (chmod (file().getFullPathName().toRawUTF8(), 0), 0);
    writeEditorSetting (openEditorSettings().get(), settingsKeys::edit, 3);
    chmod (file().getFullPathName().toRawUTF8(), 0644);
    EXPECT_EQ (file().loadFileAsString(), "<PROPERTIES><VALUE name=\"edit\" val=\"1\"/></PROPERTIES>");
    EXPECT_FALSE (kept().exists());
}

// A link in the settings file's place (to share or sync it) is read and written through and stays a link; where it
// leads nowhere a file could be written, the values stay in memory and nothing is written.
TEST_F (SettingsKeptAside, ALinkInTheFilesPlaceIsReadAndWrittenThroughAndStays)
{
    const juce::String text ("<PROPERTIES><VALUE name=\"skin\" val=\"1\"/></PROPERTIES>");

    for (const auto& shape : orvo::test::linkShapes())
    {
        file().getParentDirectory().getParentDirectory().getChildFile ("Synced").deleteRecursively();
        file().getParentDirectory().deleteRecursively();
        file().getParentDirectory().createDirectory();
        const auto end = shape.make (file(), text);

        juce::String note;
        auto settings = openEditorSettings (&note);
        EXPECT_EQ (note, "") << shape.what;
        EXPECT_EQ (settings->getIntValue (settingsKeys::skin, 2), shape.reads ? 1 : 2) << shape.what;

        EXPECT_EQ (writeEditorSetting (settings.get(), settingsKeys::edit, 3), shape.writes) << shape.what;
        settings.reset();
        orvo::test::expectLinkKept (shape, file(), end, "name=\"edit\" val=\"3\"");
        if (shape.reads)
        {
            EXPECT_EQ (openEditorSettings()->getIntValue (settingsKeys::skin), 1) << shape.what;
        }
        EXPECT_FALSE (kept().exists()) << shape.what;
    }
}

// On a full disk no copy can be kept: the file, damaged or read in part, stays as it was and nothing writes over it.
TEST_F (SettingsKeptAside, AFileThatCannotBeKeptAsideOnAFullDiskStaysAsItWas)
{
    for (const auto* text : { "<PROPERTIES><VALUE name=\"edit\" val=\"2\"", "<PROPERTIES><NOTE/><VALUE name=\"edit\" val=\"2\"/></PROPERTIES>" })
    {
        file().getParentDirectory().deleteRecursively();
        writeRaw (bytesOf (text));

        {
            const orvo::test::ScopedFullDisk full;
            juce::String note;
            auto settings = openEditorSettings (&note);
            EXPECT_EQ (note, "") << text;
            EXPECT_FALSE (writeEditorSetting (settings.get(), settingsKeys::skin, 1)) << text;
        }

        EXPECT_EQ (file().loadFileAsString(), text);
        EXPECT_FALSE (kept().exists()) << text;
    }
}
