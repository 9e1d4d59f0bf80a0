// SAVE and the SAVE items of KITS and SEQUENCES: what the dialog proposes, what is written and in which form, and
// every way a save can end without writing.
#include "commands/CommandsRig.h"

#include "model/FactoryPresets.h"
#include "ui/commands/UserFiles.h"
#include "support/FullDisk.h"
#include "support/LinkShapes.h"
#include "support/NotAFile.h"

using namespace orvo::torven;
using orvo::test::CommandsTest;

namespace
{
using SaveDialogs = CommandsTest;

// A name of n CJK characters, three bytes each in UTF-8.
juce::String wideName (int n)
{
    return juce::String::repeatedString (juce::String (juce::CharPointer_UTF8 ("\xe9\x9f\xb3")), n);
}

juce::StringArray linesOf (const juce::String& text)
{
    juce::StringArray lines;
    lines.addTokens (text, "\n", "");
    return lines;
}
} // namespace

TEST_F (SaveDialogs, APresetSavedLoadsBackAsItWas)
{
    auto& e = openCommands();
    processor->loadFactoryPreset (4);
    processor->applyKit (factoryPresets()[9].values.data(), "GRAVEL");
    change (
        [] (Values& v)
        {
            v[index::heat] = 0.61f;
            v[hitMaskIndex (snare, 2)] = 257.0f;
        });
    const auto saved = current();

    e.saveKey.triggerClick();
    runPostedCalls();
    ASSERT_EQ (dialogs.size(), 1u);
    EXPECT_EQ (dialogs[0].dialog.title, "Save this kit and its beat");
    EXPECT_EQ (dialogs[0].dialog.proposed, presetsFolder().getChildFile ("SLOW BELLOWS.torven"));
    EXPECT_EQ (dialogs[0].dialog.pattern, "*.torven");
    EXPECT_TRUE (presetsFolder().isDirectory()) << "the dialog opens in the folder";

    // The extension is forced: a name typed with another one loses it.
    answer (presetsFolder().getChildFile ("MY BEAT.txt"));
    const auto file = presetsFolder().getChildFile ("MY BEAT.torven");
    ASSERT_TRUE (file.existsAsFile());
    EXPECT_EQ (e.statusText, "SAVED  |  MY BEAT  |  MY PRESETS");
    EXPECT_EQ (processor->held, (OrvoTorvenProcessor::Held{"MY BEAT", 4, "GRAVEL", {}}));

    // The form: the declaration and an empty line, the root's attributes in order and wrapped after 60 columns to
    // the column after its name, CR LF line ends, 202 PARAMs and the PAD, nothing of the plug-in state.
    const auto text = file.loadFileAsString();
    const auto lines = linesOf (text);
    EXPECT_TRUE (
        text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<ORVO_TORVEN presetName=\"MY BEAT\" "
                         "factory=\"4\" version=\"0.3.7\" kitName=\"GRAVEL\"\r\n             sequenceName=\"\">\r\n"))
        << text.substring (0, 200);
    EXPECT_TRUE (text.endsWith ("</ORVO_TORVEN>\r\n"));
    for (int i = 0; i < lines.size() - 1; ++i)
        EXPECT_TRUE (lines[i].endsWithChar ('\r')) << "line " << i;

    const auto xml = juce::parseXML (text);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getNumAttributes(), 5);
    int params = 0;
    for (auto* child : xml->getChildIterator())
        params += child->hasTagName ("PARAM") ? 1 : 0;
    EXPECT_EQ (params, numHostParams);
    EXPECT_NE (xml->getChildByName ("PAD"), nullptr);
    EXPECT_EQ (xml->getNumChildElements(), numHostParams + 1);

    // Listed under MY PRESETS, and back as it was.
    processor->loadFactoryPreset (20);
    e.showPresetMenu();
    EXPECT_EQ (orvo::test::choices (menus.back().menu).back(), std::make_pair (1000, juce::String ("MY BEAT")));
    choose (1000);
    orvo::test::expectSameValues (current(), saved);
    EXPECT_EQ (processor->held, (OrvoTorvenProcessor::Held{"MY BEAT", 0, {}, {}}));
}

TEST_F (SaveDialogs, AKitOrASequenceSavedLoadsBackAsItsHalf)
{
    for (const bool sequences : {false, true})
    {
        SCOPED_TRACE (sequences ? "sequence" : "kit");
        auto& e = openCommands();
        processor->loadFactoryPreset (9);
        const auto saved = current();
        const auto names = processor->held;

        e.showKitMenu (sequences);
        choose (ui::presetItems::save);
        ASSERT_EQ (dialogs.size(), 1u);
        const auto folder = sequences ? sequencesFolder() : kitsFolder();
        const juce::String extension = sequences ? "torvenseq" : "torvenkit";
        EXPECT_EQ (dialogs[0].dialog.title, sequences ? "Save this sequence" : "Save this kit");
        EXPECT_EQ (dialogs[0].dialog.proposed, folder.getChildFile ("DRY WELL." + extension)) << "the preset's name";
        EXPECT_EQ (dialogs[0].dialog.pattern, "*." + extension);

        answer (folder.getChildFile ("HALF"));
        EXPECT_EQ (e.statusText, sequences ? "SAVED  |  HALF  |  MY SEQUENCES" : "SAVED  |  HALF  |  MY KITS");
        EXPECT_EQ (processor->held, names) << "saving a half names nothing";

        const auto xml = juce::parseXML (folder.getChildFile ("HALF." + extension).loadFileAsString());
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->getAttributeName (5), "holds");
        EXPECT_EQ (xml->getStringAttribute ("holds"), sequences ? "SEQUENCE" : "KIT");
        EXPECT_EQ (xml->getStringAttribute ("presetName"), "HALF");

        // Another sound and beat; the file gives back only its half.
        processor->loadFactoryPreset (30);
        const auto other = current();
        e.showKitMenu (sequences);
        choose (1000);
        const auto after = current();
        Values expected;
        for (int i = 0; i < numParams; ++i)
        {
            const bool fromFile = sequences ? orvo::test::isSequenceEntry (i) : orvo::test::isKitEntry (i);
            expected[(size_t)i] = fromFile ? saved[(size_t)i] : other[(size_t)i];
        }
        orvo::test::expectSameValues (after, expected);
        EXPECT_EQ (sequences ? processor->held.sequenceName : processor->held.kitName, "HALF");
    }
}

TEST_F (SaveDialogs, AProposedNameIsNeverAPath)
{
    const struct
    {
        const char* held;
        const char* proposed;
    } cases[] = {
        {"INIT", "INIT.torven"},
        {"THE HAMMER", "THE HAMMER.torven"},
        {"../../escape", "escape.torven"},
        {"/etc/passwd", "etcpasswd.torven"},
        {"..\\..\\windows", "windows.torven"},
        {"A:B*C?", "ABC.torven"},
        {"", "INIT.torven"},
        {" / .. / ", "INIT.torven"},
    };

    auto& e = openCommands();
    for (const auto& c : cases)
    {
        processor->held.presetName = juce::String::fromUTF8 (c.held);
        e.savePreset();
        ASSERT_FALSE (dialogs.empty());
        EXPECT_EQ (dialogs.back().dialog.proposed, presetsFolder().getChildFile (c.proposed)) << c.held;
        EXPECT_EQ (dialogs.back().dialog.proposed.getParentDirectory(), presetsFolder()) << c.held;
    }

    // A name of wide characters is cut, whole characters at a time, to a file name every file system takes with
    // room for the framework's safe write, and that name saves.
    const struct
    {
        const char* what;
        juce::String held;
        juce::String proposed;
    } wide[] = {
        {"100 CJK characters", wideName (100), wideName (78) + ".torven"},
        {"100 four-byte characters", juce::String::repeatedString (juce::String (juce::CharPointer_UTF8 ("\xf0\x9f\xa5\x81")), 100),
         juce::String::repeatedString (juce::String (juce::CharPointer_UTF8 ("\xf0\x9f\xa5\x81")), 58) + ".torven"},
        {"a cut that leaves a blank at the end", wideName (78) + " " + wideName (10), wideName (78) + ".torven"},
        // The longest name leaves room for the name of the file written first beside it.
        {"a cut down to the last byte there is room for", wideName (77) + "abcdef", wideName (77) + "abc.torven"},
    };

    for (const auto& c : wide)
    {
        SCOPED_TRACE (c.what);
        processor->held.presetName = c.held;
        e.savePreset();
        const auto proposed = dialogs.back().dialog.proposed;
        EXPECT_EQ (proposed, presetsFolder().getChildFile (c.proposed));
        EXPECT_LE (proposed.getFileName().getNumBytesAsUTF8(), 255u - 13u);

        answer (proposed);
        EXPECT_TRUE (proposed.existsAsFile()) << e.statusText;
        EXPECT_EQ (e.statusText,
                   "SAVED  |  " + ui::statusName (proposed.getFileNameWithoutExtension()) + "  |  MY PRESETS");
    }
}

TEST_F (SaveDialogs, ASaveThatCannotWriteSaysSoAndChangesNothing)
{
    const auto presets = [] { return presetsFolder(); };
    const auto elsewhere = [] { return presetsFolder().getSiblingFile ("Elsewhere"); };
    const struct
    {
        const char* what;
        std::function<juce::File()> answer; // built after the dialog opened
        juce::String status;                // empty: nothing said
        const char* heldAfter;
        const char* writtenFile; // the file that holds the new save, or nullptr
    } cases[] = {
        {"a new name", [=] { return presets().getChildFile ("V1.2"); }, "SAVED  |  V1  |  MY PRESETS", "V1",
         "V1.torven"},
        {"a new name typed with blanks around it", [=] { return presets().getChildFile (" V2\t "); },
         "SAVED  |  V2  |  MY PRESETS", "V2", "V2.torven"},
        {"a name beyond ASCII, in capitals in any locale",
         [=] { return presets().getChildFile (juce::String::fromUTF8 ("üNïCöDé straße")); },
         juce::String::fromUTF8 ("SAVED  |  ÜNÏCÖDÉ STRASSE  |  MY PRESETS"), "üNïCöDé straße", "üNïCöDé straße.torven"},
        {"replacing a file the dialog warned of", [=] { return presets().getChildFile ("OLD.torven"); },
         "SAVED  |  OLD  |  MY PRESETS", "OLD", "OLD.torven"},
        {"cancelled", [] { return juce::File(); }, "", "BEFORE", nullptr},
        {"no name", [=] { return presets().getChildFile (".torven"); }, "NOT SAVED  |  NO NAME GIVEN", "BEFORE",
         nullptr},
        {"a folder elsewhere", [=] { return elsewhere().getChildFile ("AWAY.torven"); }, "SAVED  |  AWAY", "AWAY",
         "../Elsewhere/AWAY.torven"},
        {"a folder that is not there", [=] { return presets().getSiblingFile ("Gone").getChildFile ("X.torven"); },
         "NOT SAVED  |  THE FOLDER IS NOT THERE  |  X", "BEFORE", nullptr},
        {"a file where the folder should be", [=] { return presets().getChildFile ("OLD.torven").getChildFile ("X"); },
         "NOT SAVED  |  THE FOLDER IS NOT THERE  |  X", "BEFORE", nullptr},
        // The user picked the file as it is spelt on disk: it is replaced, not joined by another beside it.
        {"a file picked whose extension is in capitals",
         [=]
         {
             writeText (presets().getChildFile ("PICKED.TORVEN"), "old");
             return presets().getChildFile ("PICKED.TORVEN");
         },
         "SAVED  |  PICKED  |  MY PRESETS", "PICKED", "PICKED.TORVEN"},
        // 80 characters of three bytes each: within the framework's 128 characters, past the file system's bytes.
        // The reason comes first and the name is cut, so that the reason stays in view.
        {"a name too long in bytes", [=] { return presets().getChildFile (wideName (80) + ".torven"); },
         "NOT SAVED  |  THE NAME IS TOO LONG  |  " + wideName (37) + "...", "BEFORE", nullptr},
        {"a name of 2000 bytes",
         [=] { return presets().getChildFile (juce::String::repeatedString ("a", 2000) + ".torven"); },
         "NOT SAVED  |  THE NAME IS TOO LONG  |  " + juce::String::repeatedString ("A", 37) + "...", "BEFORE",
         nullptr},
        // What would break the status line shows as a blank there; the file keeps its name.
        {"a name with a newline and a tab", [=] { return presets().getChildFile ("TWO\nLINES\tTAB"); },
         "SAVED  |  TWO LINES TAB  |  MY PRESETS", "TWO\nLINES\tTAB", "TWO\nLINES\tTAB.torven"},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& e = openCommands();
        presetsFolder().deleteRecursively();
        elsewhere().deleteRecursively();
        elsewhere().createDirectory();
        writeText (presetsFolder().getChildFile ("OLD.torven"), "old");
        processor->held.presetName = "BEFORE";

        e.savePreset();
        answer (c.answer());

        EXPECT_EQ (e.statusText, c.status);
        EXPECT_EQ (processor->held.presetName, c.heldAfter);
        const auto writtenFile = juce::String::fromUTF8 (c.writtenFile);
        if (writtenFile.isNotEmpty())
        {
            EXPECT_TRUE (presetsFolder().getChildFile (writtenFile).loadFileAsString().contains ("<ORVO_TORVEN"));
        }
        if (writtenFile != "OLD.torven")
        {
            EXPECT_EQ (presetsFolder().getChildFile ("OLD.torven").loadFileAsString(), "old");
        }

        const auto files = presetsFolder().findChildFiles (juce::File::findFiles, false).size() +
                           elsewhere().findChildFiles (juce::File::findFiles, false).size();
        EXPECT_EQ (files, writtenFile.isNotEmpty() && writtenFile != "OLD.torven" ? 2 : 1) << "no stray files";
    }
}

// A name that names an existing file the dialog never showed (the forced extension names it, or the extension on
// disk differs in case) is saved after the question the dialog asks for a file it shows; the file the dialog
// answered is replaced without a second question. The same for presets, kits and sequences.
TEST_F (SaveDialogs, ANameOfAFileTheDialogDidNotShowAsksBeforeReplacingIt)
{
    const struct
    {
        const char* what;
        const char* existing; // in the kind's folder; "*" stands for the kind's extension, "#" for another kind's
        const char* typed;
        const char* asked;   // the file the question names, or nullptr when none is asked
        bool replace;        // the answer to the question
        const char* written; // the file that holds the save, or nullptr
    } cases[] = {
        {"no extension typed, the file exists: yes", "FOCUS PROBE.*", "FOCUS PROBE", "FOCUS PROBE.*", true,
         "FOCUS PROBE.*"},
        {"no extension typed, the file exists: no", "FOCUS PROBE.*", "FOCUS PROBE", "FOCUS PROBE.*", false, nullptr},
        {"the extension typed: the dialog asked", "FOCUS PROBE.*", "FOCUS PROBE.*", nullptr, true, "FOCUS PROBE.*"},
        {"no extension typed, the file's extension in capitals: yes", "FOCUS PROBE.*U", "FOCUS PROBE", "FOCUS PROBE.*U",
         true, "FOCUS PROBE.*U"},
        {"no extension typed, the file's extension in capitals: no", "FOCUS PROBE.*U", "FOCUS PROBE", "FOCUS PROBE.*U",
         false, nullptr},
        {"the extension typed in capitals, the file's in small letters", "FOCUS PROBE.*", "FOCUS PROBE.*U",
         "FOCUS PROBE.*", true, "FOCUS PROBE.*"},
        {"the name only as another kind of file", "FOCUS PROBE.#", "FOCUS PROBE", nullptr, true, "FOCUS PROBE.*"},
        // A typed name is trimmed as a proposed one is: the menus would show the two files alike.
        {"a blank typed after the name, the file exists: yes", "FOCUS PROBE.*", "FOCUS PROBE ", "FOCUS PROBE.*", true,
         "FOCUS PROBE.*"},
        {"blanks typed around the name before the extension: no", "FOCUS PROBE.*", "  FOCUS PROBE .*",
         "FOCUS PROBE.*", false, nullptr},
    };

    struct Kind
    {
        const ui::UserFileKind& files;
        const char* other; // another kind's extension
        std::function<void (OrvoTorvenEditor&)> save;
    };
    const Kind kinds[] = {
        {ui::presetFiles, "torvenkit", [] (OrvoTorvenEditor& e) { e.savePreset(); }},
        {ui::kitFiles, "torven", [] (OrvoTorvenEditor& e) { e.saveHalf (false); }},
        {ui::sequenceFiles, "torven", [] (OrvoTorvenEditor& e) { e.saveHalf (true); }},
    };

    for (const auto& kind : kinds)
    {
        const auto folder = kind.files.folder();
        const auto fileOf = [&] (const char* pattern)
        {
            const juce::String extension (kind.files.extension);
            return folder.getChildFile (juce::String (pattern)
                                            .replace ("*U", extension.toUpperCase())
                                            .replace ("*", extension)
                                            .replace ("#", kind.other));
        };

        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (kind.files.folderLabel) + ": " + c.what);
            auto& e = openCommands();
            folder.deleteRecursively();
            const auto existing = fileOf (c.existing);
            writeText (existing, "old");
            processor->held.presetName = "BEFORE";

            kind.save (e);
            answer (fileOf (c.typed));

            if (c.asked == nullptr)
            {
                EXPECT_TRUE (questions.empty());
            }
            else
            {
                ASSERT_EQ (questions.size(), 1u) << e.statusText;
                const auto& request = questions[0].request;
                EXPECT_EQ (request.title, "FILE ALREADY EXISTS");
                EXPECT_EQ (request.message, "There's already a file called: " + fileOf (c.asked).getFullPathName() +
                                                "\n\nAre you sure you want to overwrite it?");
                EXPECT_EQ (request.confirmText, "OVERWRITE");
                EXPECT_FALSE (request.asksForName);
                EXPECT_EQ (e.statusText, "") << "nothing is said before the answer";
                EXPECT_EQ (existing.loadFileAsString(), "old") << "nothing is written before the answer";
                questions[0].answer (c.replace, {});
            }

            const bool saved = c.written != nullptr;
            EXPECT_EQ (e.statusText, saved ? "SAVED  |  FOCUS PROBE  |  " + juce::String (kind.files.folderLabel)
                                           : juce::String ("NOT SAVED  |  THE FILE IS LEFT AS IT IS  |  FOCUS PROBE"));
            if (&kind.files == &ui::presetFiles)
            {
                EXPECT_EQ (processor->held.presetName, saved ? "FOCUS PROBE" : "BEFORE");
            }

            const auto written = saved ? fileOf (c.written) : juce::File();
            if (saved)
            {
                EXPECT_TRUE (written.loadFileAsString().contains ("<ORVO_TORVEN"));
            }
            if (written != existing)
            {
                EXPECT_EQ (existing.loadFileAsString(), "old");
            }
            EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories),
                       saved && written != existing ? 2 : 1)
                << "no file beside the one replaced";
        }
    }
}

// The dialog may answer with what is no file (an empty folder, a pipe): the framework's write would remove it to put
// the file in its place.
TEST_F (SaveDialogs, WhatIsNoFileIsNeverReplacedBySave)
{
    const struct
    {
        const char* what;
        std::function<void (const juce::File&)> make;
    } cases[] = {
        {"an empty folder", [] (const juce::File& f) { ASSERT_TRUE (f.createDirectory()); }},
        {"a pipe", orvo::test::makePipe},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& e = openCommands();
        presetsFolder().deleteRecursively();
        const auto picked = presetsFolder().getChildFile ("ODD.torven");
        c.make (picked);
        const auto kind = orvo::test::kindOf (picked);
        processor->held.presetName = "BEFORE";

        e.savePreset();
        answer (picked);

        EXPECT_EQ (e.statusText, "NOT SAVED  |  NOT A FILE  |  ODD");
        EXPECT_EQ (processor->held.presetName, "BEFORE");
        EXPECT_EQ (orvo::test::kindOf (picked), kind);
    }
}

TEST_F (SaveDialogs, AnAnswerAfterTheEditorHasGoneDoesNothing)
{
    auto& e = openCommands();
    e.savePreset();
    auto late = dialogs.back().answer;

    window.reset();
    editor.reset();
    late (presetsFolder().getChildFile ("LATE.torven"));
    EXPECT_FALSE (presetsFolder().getChildFile ("LATE.torven").exists());
    EXPECT_EQ (processor->held.presetName, "INIT");

    // Nor does a yes to the question about replacing a file, once the editor that asked it has gone.
    const auto old = presetsFolder().getChildFile ("OLD.torven");
    writeText (old, "old");
    openCommands().savePreset();
    answer (old.withFileExtension (""));
    ASSERT_EQ (questions.size(), 1u);
    auto yes = questions.back().answer;

    window.reset();
    editor.reset();
    yes (true, {});
    EXPECT_EQ (old.loadFileAsString(), "old");
    EXPECT_EQ (processor->held.presetName, "INIT");
}

// A preset picked in the dialog that is a link (to share or sync it) is written through and stays a link; where it
// leads nowhere a file could be written, the save says why. The same writer saves kits and sequences.
TEST_F (SaveDialogs, APresetThatIsALinkIsWrittenThroughAndStays)
{
    for (const auto& shape : orvo::test::linkShapes())
    {
        SCOPED_TRACE (shape.what);
        auto& e = openCommands();
        presetsFolder().getParentDirectory().deleteRecursively();
        presetsFolder().createDirectory();
        const auto picked = presetsFolder().getChildFile ("LINKED.torven");
        const auto end = shape.make (picked, "<ORVO_TORVEN presetName=\"OLD\"/>");

        e.savePreset();
        answer (picked);

        const juce::String why = shape.writes                                          ? ""
                                 : juce::String (shape.what) == "a link to a folder" ? "NOT A FILE"
                                                                                     : "THE LINK LEADS NOWHERE";
        EXPECT_EQ (e.statusText, why.isEmpty() ? "SAVED  |  LINKED  |  MY PRESETS" : "NOT SAVED  |  " + why + "  |  LINKED");
        orvo::test::expectLinkKept (shape, picked, end, "presetName=\"LINKED\"");
    }
}

TEST_F (SaveDialogs, ASaveOnAFullDiskLeavesTheFileAsItWas)
{
    auto& e = openCommands();
    const auto picked = presetsFolder().getChildFile ("OLD.torven");
    writeText (picked, "old");

    {
        const orvo::test::ScopedFullDisk full;
        e.savePreset();
        answer (picked);
    }

    EXPECT_EQ (e.statusText, "NOT SAVED  |  THE FILE CANNOT BE WRITTEN  |  OLD");
    EXPECT_EQ (picked.loadFileAsString(), "old");
    EXPECT_EQ (presetsFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);
}
