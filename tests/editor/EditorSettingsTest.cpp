// The editor's settings file: where it lives, how damaged or odd values read, and that writers save at once.
#include "support/TempHome.h"
#include "ui/editor/EditorSettings.h"

using namespace orvo::torven;

namespace
{
class EditorSettings : public orvo::test::TempHomeTest
{
protected:
    // The path comes from the code under test, so the other tests follow it wherever it points;
    // only the first test pins the actual folder and name.
    juce::File file() const { return editorSettingsLocation(); }

    void writeRaw (const juce::String& text)
    {
        // JUCE does not create missing parent folders when it writes a file, so without this step
        // the write fails in a fresh home. The ASSERT below ends this helper, not the test that
        // called it.
        file().getParentDirectory().createDirectory();
        ASSERT_TRUE (file().replaceWithText (text));
    }

    void storeScale (const juce::String& scale)
    {
        // Written by hand as the XML a PropertiesFile reads, so that texts such as "abc" or "nan"
        // reach the reader unaltered.
        writeRaw ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n  <VALUE name=\"scale\" val=\"" + scale +
                  "\"/>\n</PROPERTIES>\n");
    }
};
} // namespace

TEST_F (EditorSettings, LivesInTheUsersConfigurationFolderApartFromTheStandalonesFile)
{
    EXPECT_EQ (file(), home().getChildFile (".config/Brenvik/ORVO TORVEN.settings"));

    const auto options = editorSettingsOptions();
    EXPECT_EQ (options.applicationName, "ORVO TORVEN");
    EXPECT_EQ (options.folderName, "Brenvik");
    EXPECT_EQ (options.filenameSuffix, "settings");
    EXPECT_EQ (options.millisecondsBeforeSaving, 3000);
    EXPECT_EQ (options.storageFormat, juce::PropertiesFile::storeAsXML);
    EXPECT_FALSE (options.ignoreCaseOfKeyNames);
    EXPECT_FALSE (options.commonToAllUsers);
    EXPECT_EQ (options.processLock, nullptr);
}

TEST_F (EditorSettings, StoredScaleIsClampedAndOddValuesFallBack)
{
    EXPECT_FLOAT_EQ (storedEditorScale (nullptr), 1.0f);
    EXPECT_FLOAT_EQ (storedEditorScale (openEditorSettings().get()), 1.0f) << "no file";

    // Finite numbers are clamped to 0.7 to 1.75, so 0.5 gives 0.7 and 1e300 gives 1.75. JUCE
    // parses "abc" as 0, which then clamps to 0.7, while values that are not finite give the
    // default 1.0.
    const struct
    {
        const char* stored;
        float scale;
    } cases[] = {
        {"1.15", 1.15f}, {"0.5", 0.7f}, {"2", 1.75f},  {"0.7", 0.7f},  {"1.75", 1.75f},
        {"abc", 0.7f},   {"nan", 1.0f}, {"inf", 1.0f}, {"-inf", 1.0f}, {"1e300", 1.75f},
    };

    for (const auto& c : cases)
    {
        // A PropertiesFile loads its file when it is constructed, so each case writes first and
        // then opens a new one.
        storeScale (c.stored);
        EXPECT_FLOAT_EQ (storedEditorScale (openEditorSettings().get()), c.scale) << c.stored;
    }
}

TEST_F (EditorSettings, DamagedOrUnreadableFileReadsAsDefaults)
{
    for (const auto* text : {"not xml at all", "<PROPERTIES><VALUE name=\"scale\"", "<OTHER/>", ""})
    {
        writeRaw (text);
        auto settings = openEditorSettings();
        EXPECT_FLOAT_EQ (storedEditorScale (settings.get()), 1.0f) << text;
        // The fallbacks 2 and true differ from the 0 and false of an empty value, so a key read
        // from the damage would show.
        EXPECT_EQ (settings->getIntValue ("skin", 2), 2) << text;
        EXPECT_TRUE (settings->getBoolValue ("skinFollowsBox", true)) << text;
    }

    // A folder where the file should be: nothing reads, nothing writes, nothing breaks.
    file().deleteFile();
    // The file left by the loop has to be deleted first, as a folder cannot be created where a
    // file exists.
    file().createDirectory();
    auto settings = openEditorSettings();
    EXPECT_FLOAT_EQ (storedEditorScale (settings.get()), 1.0f);
    writeEditorSetting (settings.get(), "edit", 2);
    EXPECT_EQ (settings->getIntValue ("edit"), 2) << "the value stays in memory";
    EXPECT_TRUE (file().isDirectory());
}

TEST_F (EditorSettings, WritersSaveAtOnceAndOnlyWhenSomethingChanged)
{
    auto settings = openEditorSettings();
    // No message loop runs between this call and the checks, so the delayed save of 3000 ms cannot
    // be what creates the file.
    writeEditorSetting (settings.get(), "edit", 3);
    ASSERT_TRUE (file().existsAsFile());
    EXPECT_EQ (openEditorSettings()->getIntValue ("edit"), 3);
    EXPECT_FALSE (settings->needsToBeSaved());

    // The same value again writes nothing: the file on disk stays as an outside edit left it.
    writeRaw ("<PROPERTIES><VALUE name=\"edit\" val=\"1\"/></PROPERTIES>");
    // This object still holds 3 from its own write and has not reloaded the 1, so setting 3 is no
    // change. A save here would put 3 back on disk.
    writeEditorSetting (settings.get(), "edit", 3);
    EXPECT_EQ (openEditorSettings()->getIntValue ("edit"), 1);

    // A value 0 is stored as 0, not as an empty text.
    const int zero = 0;
    writeEditorSetting (settings.get(), "song", zero);
    // Read as text because getIntValue would return 0 for an empty text as well.
    EXPECT_EQ (openEditorSettings()->getValue ("song"), "0");

    writeEditorSetting (nullptr, "edit", 2); // no file: no write, no crash
}
