// A damaged editor settings file is kept aside before the defaults are written, and the window says so; one that
// cannot be read is never written over.
#include "editor/EditorRig.h"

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
