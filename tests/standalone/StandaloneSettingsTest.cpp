// The standalone program's own settings file: each shape it may have, what the program makes of it, that a file it
// refuses is kept aside whole (and one it cannot open is never written over), and that a save keeps a link.
#include <gtest/gtest.h>

#include "support/FullDisk.h"
#include "support/NotAFile.h"
#include "support/TempHome.h"
#include "ui/standalone/StandaloneSettings.h"

#include <cstring>

namespace
{
using namespace orvo::torven;
using StandaloneSettingsFile = orvo::test::TempHomeTest;

juce::MemoryBlock contentsOf (const juce::File& f)
{
    juce::MemoryBlock block;
    f.loadFileAsData (block);
    return block;
}

// A settings file as the program writes it: the devices (a value that is XML), the state and the window's place.
juce::String ownFile (const juce::String& deviceName = "Out")
{
    juce::XmlElement devices ("DEVICESETUP");
    devices.setAttribute ("deviceType", "ALSA");
    devices.setAttribute ("audioOutputDeviceName", deviceName);
    juce::StringPairArray entries;
    entries.set ("audioSetup", devices.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()));
    entries.set ("filterState", "VC2!abcd");
    entries.set ("windowX", "120");
    entries.set ("shouldMuteInput", "1");

    juce::XmlElement document ("PROPERTIES");
    for (int i = 0; i < entries.size(); ++i)
    {
        auto* entry = document.createNewChildElement ("VALUE");
        entry->setAttribute ("name", entries.getAllKeys()[i]);
        if (auto xml = juce::parseXML (entries.getAllValues()[i]))
            entry->addChildElement (xml.release());
        else
            entry->setAttribute ("val", entries.getAllValues()[i]);
    }
    return document.toString();
}

juce::String deep (int depth)
{
    return "<PROPERTIES>" + juce::String::repeatedString ("<a>", depth) + juce::String::repeatedString ("</a>", depth) +
           "</PROPERTIES>";
}

TEST_F (StandaloneSettingsFile, EachShapeIsReadOrKeptAsideAndNeverLost)
{
    const auto file = StandaloneSettings::location();
    const auto kept = file.getSiblingFile ("ORVO TORVEN.settings.unreadable");
    ASSERT_EQ (file, home().getChildFile (".config/ORVO TORVEN.settings"));

    juce::MemoryBlock binary;
    binary.append ("PROP\x01\x00\x00\x00", 8);
    const auto references = "<PROPERTIES><VALUE name=\"filterState\" val=\"" +
                            juce::String::repeatedString ("&lt;", 200000) + "\"/></PROPERTIES>";
    const auto floodedDevices =
        ownFile (juce::String::repeatedString ("<", 9000)).replace ("\"VC2!abcd\"", "\"VC2!efgh\"");

    enum class Then
    {
        read,         // the entries are read and the file stays as it is
        keptAside,    // kept aside whole; nothing read, and an empty document in its place
        keptAndSaved, // kept aside whole; what was read of it is in a new file
        leftAlone     // cannot be opened: never opened, never written over
    };

    const struct
    {
        const char* what;
        std::function<void()> make;
        Then then;
        const char* filterState; // as read
    } cases[] = {
        {"missing", [] {}, Then::read, ""},
        {"our own", [&] { ASSERT_TRUE (file.replaceWithText (ownFile())); }, Then::read, "VC2!abcd"},
        {"200000 references in one value", [&] { ASSERT_TRUE (file.replaceWithText (references)); }, Then::read,
         nullptr},
        {"nested 100000 deep", [&] { ASSERT_TRUE (file.replaceWithText (deep (100000))); }, Then::keptAside, ""},
        {"the framework's binary form",
         [&] { ASSERT_TRUE (file.replaceWithData (binary.getData(), binary.getSize())); }, Then::keptAside, ""},
        {"cut", [&] { ASSERT_TRUE (file.replaceWithText (ownFile().dropLastCharacters (20))); }, Then::keptAside, ""},
        {"over 1 MB",
         [&] {
             ASSERT_TRUE (
                 file.replaceWithText (ownFile().replace ("abcd", juce::String::repeatedString ("A", 1 << 20))));
         },
         Then::keptAside, ""},
        {"another root", [&] { ASSERT_TRUE (file.replaceWithText ("<OTHER/>")); }, Then::keptAside, ""},
        {"more than its entries",
         [&] { ASSERT_TRUE (file.replaceWithText (ownFile().replace ("<PROPERTIES>", "<PROPERTIES x=\"1\">"))); },
         Then::keptAndSaved, "VC2!abcd"},
        {"a device setup of a flood of references", [&] { ASSERT_TRUE (file.replaceWithText (floodedDevices)); },
         Then::keptAndSaved, "VC2!efgh"},
        {"a pipe", [&] { orvo::test::makePipe (file); }, Then::leftAlone, ""},
        {"a device", [&] { orvo::test::makeDevice (file); }, Then::leftAlone, ""},
        {"a folder", [&] { ASSERT_TRUE (file.createDirectory()); }, Then::leftAlone, ""},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        file.getParentDirectory().deleteRecursively();
        file.getParentDirectory().createDirectory();
        c.make();
        const auto kind = orvo::test::kindOf (file);
        const auto before = kind == "file" ? contentsOf (file) : juce::MemoryBlock();

        {
            std::unique_ptr<orvo::test::PipeWatch> watch (kind == "pipe" ? new orvo::test::PipeWatch (file) : nullptr);
            StandaloneSettings settings (file);
            if (watch != nullptr)
            {
                EXPECT_FALSE (watch->opened()) << "the pipe was opened";
            }

            if (c.filterState != nullptr)
            {
                EXPECT_EQ (settings.getValue ("filterState"), c.filterState);
            }
            else
            {
                EXPECT_EQ (settings.getValue ("filterState"), juce::String::repeatedString ("<", 200000));
            }

            const bool keptAside = c.then == Then::keptAside || c.then == Then::keptAndSaved;
            EXPECT_EQ (kept.existsAsFile(), keptAside);
            if (keptAside)
            {
                EXPECT_TRUE (contentsOf (kept) == before) << "kept whole";
                EXPECT_TRUE (settings.takeKeptAsideNote().contains ("\"ORVO TORVEN.settings.unreadable\""));
            }
            else
            {
                EXPECT_EQ (settings.takeKeptAsideNote(), "");
            }

            switch (c.then)
            {
            case Then::read:
                EXPECT_EQ (orvo::test::kindOf (file), kind);
                if (kind == "file")
                {
                    EXPECT_TRUE (contentsOf (file) == before) << "reading writes nothing";
                }
                break;
            case Then::keptAside:
                // An empty settings document takes its place at once, so no later write can lose the kept copy.
                EXPECT_EQ (orvo::test::kindOf (file), "file");
                EXPECT_EQ (StandaloneSettings (file).getAllProperties().size(), 0);
                break;
            case Then::keptAndSaved:
                EXPECT_EQ (StandaloneSettings (file).getValue ("filterState"), c.filterState);
                EXPECT_EQ (StandaloneSettings (file).getValue ("audioSetup").isEmpty(),
                           juce::String (c.what).contains ("references"));
                break;
            case Then::leftAlone:
                break;
            }

            // The window stores its place as it closes.
            settings.setValue ("windowX", 300);
            EXPECT_EQ (settings.save(), c.then != Then::leftAlone);
        }

        EXPECT_EQ (orvo::test::kindOf (file), c.then == Then::leftAlone ? kind : juce::String ("file"));
        if (c.then != Then::leftAlone)
        {
            EXPECT_EQ (StandaloneSettings (file).getIntValue ("windowX"), 300);
        }
    }
}

// What the program writes, the framework's own settings file reads alike, and ours reads it back whole: the device
// setup (XML), the state, the window's place and a value that only looks like XML.
TEST_F (StandaloneSettingsFile, WhatIsSavedReadsBackAsTheFrameworkWouldReadIt)
{
    const auto file = StandaloneSettings::location();
    juce::StringPairArray written;
    {
        StandaloneSettings settings (file);
        juce::XmlElement devices ("DEVICESETUP");
        devices.setAttribute ("audioOutputDeviceName", "Card & \"Co\" <1>");
        devices.createNewChildElement ("MIDIINPUT")->setAttribute ("name", "Keys");
        settings.setValue ("audioSetup", &devices);
        settings.setValue ("filterState", "VC2!" + juce::String::repeatedString ("QUJD", 1000));
        settings.setValue ("windowY", -20);
        settings.setValue ("lastStateFile", "/home/me/<not xml");
        written = settings.getAllProperties();
    }

    EXPECT_EQ (StandaloneSettings (file).getAllProperties(), written);

    juce::PropertiesFile::Options options;
    juce::PropertiesFile framework (file, options);
    EXPECT_EQ (framework.getAllProperties(), written);
    EXPECT_EQ (framework.getXmlValue ("audioSetup")->getStringAttribute ("audioOutputDeviceName"), "Card & \"Co\" <1>");
}

// A link in the settings file's place stays a link: the save replaces the file it leads to, beside that file. A
// relative link counts from the folder the system finds it in, also when the settings' folder is itself a link.
TEST_F (StandaloneSettingsFile, ASaveKeepsTheLinkThatStandsInItsPlace)
{
    const auto file = StandaloneSettings::location();
    const auto real = home().getChildFile ("dotfiles/standalone.settings");
    real.getParentDirectory().createDirectory();
    file.getParentDirectory().createDirectory();

    const struct
    {
        const char* what;
        juce::String target;
        bool realThere; // the file the link leads to holds our own settings; else it is not there yet
        bool saves;
        bool folderLinked = false; // the settings' folder leads to dotfiles/config (the last row: it stays so)
    } cases[] = {
        {"an absolute link", real.getFullPathName(), true, true},
        {"a relative link", "../dotfiles/standalone.settings", true, true},
        {"a link to nothing yet", real.getFullPathName(), false, true},
        {"links in a loop", file.getFullPathName(), false, false},
        {"a relative link in a linked folder", "../standalone.settings", true, true, true},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        file.deleteFile();
        real.deleteFile();
        if (c.folderLinked)
        {
            ASSERT_TRUE (file.getParentDirectory().deleteRecursively());
            ASSERT_TRUE (real.getSiblingFile ("config").createDirectory());
            ASSERT_TRUE (real.getSiblingFile ("config").createSymbolicLink (file.getParentDirectory(), false));
        }
        if (c.realThere)
        {
            ASSERT_TRUE (real.replaceWithText (ownFile()));
        }
        ASSERT_EQ (::symlink (c.target.toRawUTF8(), file.getFullPathName().toRawUTF8()), 0);

        StandaloneSettings settings (file);
        EXPECT_EQ (settings.getValue ("filterState"), c.realThere ? "VC2!abcd" : "");
        settings.setValue ("windowX", 7);
        EXPECT_EQ (settings.save(), c.saves);

        EXPECT_EQ (orvo::test::kindOf (file), "link");
        EXPECT_EQ (real.existsAsFile(), c.saves);
        if (c.saves)
        {
            EXPECT_EQ (StandaloneSettings (real).getIntValue ("windowX"), 7);
            EXPECT_EQ (real.getParentDirectory().findChildFiles (juce::File::findFiles, false).size(), 1)
                << "nothing left beside it";
        }
        EXPECT_FALSE (home().getChildFile ("standalone.settings").exists()) << "nothing where the text alone leads";
    }
}
// A full disk: a file refused stays as it was, with no copy beside it, and a save of a file read whole changes nothing.
TEST_F (StandaloneSettingsFile, OnAFullDiskTheFileStaysAsItWas)
{
    const auto file = StandaloneSettings::location();
    const auto kept = file.getSiblingFile ("ORVO TORVEN.settings.unreadable");

    for (const auto& text : {deep (10), ownFile().replace ("<PROPERTIES>", "<PROPERTIES x=\"1\">"), ownFile()})
    {
        file.getParentDirectory().deleteRecursively();
        file.getParentDirectory().createDirectory();
        ASSERT_TRUE (file.replaceWithText (text));

        {
            const orvo::test::ScopedFullDisk full;
            StandaloneSettings settings (file);
            EXPECT_EQ (settings.takeKeptAsideNote(), "") << text;
            settings.setValue ("windowX", 7);
            EXPECT_FALSE (settings.save()) << text;
        }

        EXPECT_EQ (file.loadFileAsString(), text);
        EXPECT_FALSE (kept.exists()) << text;
        EXPECT_EQ (file.getParentDirectory().findChildFiles (juce::File::findFiles, false).size(), 1)
            << "nothing left beside it";
    }
}
} // namespace
