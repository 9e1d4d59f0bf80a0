// "Pad Templates.xml": its written form, reading hand-edited files, replace and delete, and refusing to clobber.
#include <gtest/gtest.h>

#include "pad/PadTemplateFile.h"
#include "support/FullDisk.h"
#include "support/LinkShapes.h"
#include "support/NotAFile.h"
#include "support/PadRig.h"
#include "support/TempHome.h"

using namespace orvo;
using Outcome = orvo::pad::TemplateFileOutcome;

namespace
{
// The file member is set up after the base class, so its path can already lie under the temporary
// home and not in the user's real music folder.
class PadTemplateFile : public orvo::test::TempHomeTest
{
protected:
    juce::File file = pad::defaultUserTemplatesFile();

    // Filled and empty slots are mixed, and the flags differ from slot to slot, so a slot that is
    // lost or swapped with its neighbour shows up in a comparison.
    static pad::PadTemplate named (const juce::String& name, bool corners = false)
    {
        pad::PadTemplate tpl;
        tpl.name = name;
        tpl.corners = corners;
        tpl.axisTargets = {"heat", "", "press", ""};
        tpl.cornerTargets = {"tilt", "kickDecay", "", ""};
        tpl.down = {true, false, false, true};
        return tpl;
    }

    static std::vector<juce::String> names (const std::vector<pad::PadTemplate>& list)
    {
        std::vector<juce::String> result;
        for (const auto& tpl : list)
            result.push_back (tpl.name);
        return result;
    }

    // Writes the text as it stands, past the template writer, to play the part of a file edited by
    // hand. The ASSERT ends only this helper when it fails; the test that called it carries on.
    void writeRaw (const juce::String& text)
    {
        file.getParentDirectory().createDirectory();
        ASSERT_TRUE (file.replaceWithText (text));
    }
};
} // namespace

TEST_F (PadTemplateFile, LivesInTheProductFolderUnderMusic)
{
    EXPECT_EQ (file.getFileName(), "Pad Templates.xml");
    EXPECT_EQ (file.getParentDirectory().getFileName(), "ORVO TORVEN");
    EXPECT_EQ (file.getParentDirectory().getParentDirectory().getFileName(), "Brenvik");
    EXPECT_EQ (file.getParentDirectory().getParentDirectory().getParentDirectory(),
               juce::File::getSpecialLocation (juce::File::userMusicDirectory));
    // Confirms that the tests write inside their temporary home.
    EXPECT_TRUE (file.isAChildOf (home()));
}

TEST_F (PadTemplateFile, MissingFileHoldsNoTemplatesAndSavingStartsOne)
{
    EXPECT_TRUE (pad::loadUserTemplates (file).empty());
    // A missing file reads as an empty list and not as unreadable. The difference matters, since
    // an unreadable file refuses to be stored to, while a missing one is simply created.
    EXPECT_FALSE (pad::readTemplateFile (file).unreadable);

    EXPECT_EQ (pad::storeUserTemplate (file, named ("MY PAD")), Outcome::done);
    EXPECT_EQ (names (pad::loadUserTemplates (file)), std::vector<juce::String>{"MY PAD"});
}

TEST_F (PadTemplateFile, RoundTripKeepsEveryField)
{
    // Both modes are in the list, along with a built-in template whose slots were not made by this
    // fixture.
    const std::vector<pad::PadTemplate> list{named ("ONE"), named ("TWO", true), pad::builtInTemplates()[11]};
    ASSERT_EQ (pad::saveUserTemplates (file, list), Outcome::done);
    EXPECT_EQ (pad::loadUserTemplates (file), list);
}

TEST_F (PadTemplateFile, WrittenFormHasEveryAttributeInOrder)
{
    pad::PadTemplate tpl = named ("A", true);
    // Empty targets are used on purpose: their attributes must still be written, as empty text,
    // and not be left out.
    tpl.axisTargets = {};
    ASSERT_EQ (pad::saveUserTemplates (file, {tpl}), Outcome::done);
    const auto text = file.loadFileAsString();

    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")) << text;
    EXPECT_TRUE (text.contains ("<PADTEMPLATES>"));
    // Once the CR LF pairs are removed, a line feed that remains would be one that stood alone.
    EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n')) << "lines end with CR LF";

    auto root = juce::parseXML (text);
    ASSERT_NE (root, nullptr);
    const auto* element = root->getChildElement (0);
    ASSERT_NE (element, nullptr);
    EXPECT_EQ (element->getTagName(), "TEMPLATE");

    // The name and the mode come first, then t, c and d for each of the four slots in turn, which
    // makes 2 + 4 x 3 = 14 attributes.
    const juce::StringArray expected{"name", "corners", "t0", "c0", "d0", "t1", "c1",
                                     "d1",   "t2",      "c2", "d2", "t3", "c3", "d3"};
    // An ASSERT, so that the loop below does not ask for attributes the element does not have.
    ASSERT_EQ (element->getNumAttributes(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ (element->getAttributeName (i), expected[i]);
    // Flags are written as 1 and 0, though more spellings than these are accepted when reading.
    EXPECT_EQ (element->getStringAttribute ("corners"), "1");
    EXPECT_EQ (element->getStringAttribute ("d0"), "1");
    EXPECT_EQ (element->getStringAttribute ("d1"), "0");
    EXPECT_EQ (element->getStringAttribute ("t0"), "");
}

TEST_F (PadTemplateFile, ReadsHandEditedFilesLeniently)
{
    // The root's tag is foreign, one child has another tag, and flags and names are missing in
    // places; four templates still come out of it.
    writeRaw ("<ANYTHING>"
              "<TEMPLATE name='Y' corners='yes' d0=' true' d1='T' d2='1' d3='0'/>"
              "<OTHER name='N' corners='no' d0='false' d1='' d2='no' d3='2'/>"
              "<TEMPLATE corners='  Yep'/>"
              "<TEMPLATE name='M'/>"
              "</ANYTHING>");
    const auto list = pad::loadUserTemplates (file);
    ASSERT_EQ (list.size(), 4u);

    EXPECT_TRUE (list[0].corners);
    // The flags come from ' true', 'T', '1' and '0'. In the next template 'false', an empty text,
    // 'no' and '2' are all false, so a number other than 1 does not count as set.
    EXPECT_EQ (list[0].down, (std::array<bool, 4>{true, true, true, false}));
    EXPECT_FALSE (list[1].corners);
    EXPECT_EQ (list[1].down, (std::array<bool, 4>{}));
    EXPECT_EQ (list[1].name, "N") << "every child counts, whatever its tag";
    EXPECT_TRUE (list[2].corners);
    EXPECT_EQ (list[2].name, "");
    EXPECT_FALSE (list[3].corners) << "a missing flag is false";
    EXPECT_EQ (list[3].axisTargets[0], "");

    // Leading spaces are skipped and the first character decides: 1, t or y in either case is
    // true. That is why '  Yep' passes, while 'x1' and '-1' do not although they contain a 1.
    for (auto [text, flag] : std::vector<std::pair<const char*, bool>>{{"1", true},
                                                                       {"t", true},
                                                                       {"Yes", true},
                                                                       {"  y", true},
                                                                       {"0", false},
                                                                       {"", false},
                                                                       {"n", false},
                                                                       {"x1", false},
                                                                       {"-1", false}})
        EXPECT_EQ (pad::parseFlag (text), flag) << text;
}

TEST_F (PadTemplateFile, StoringUnderAnExistingNameReplacesItAtTheEnd)
{
    ASSERT_EQ (pad::saveUserTemplates (file, {named ("A"), named ("B"), named ("C")}), Outcome::done);
    auto replacement = named ("A", true);
    EXPECT_EQ (pad::storeUserTemplate (file, replacement), Outcome::done);

    const auto list = pad::loadUserTemplates (file);
    // The old A is taken out and the new one added at the end, so B and C move up.
    EXPECT_EQ (names (list), (std::vector<juce::String>{"B", "C", "A"}));
    EXPECT_TRUE (list.back().corners);
}

TEST_F (PadTemplateFile, DeletingRemovesEveryTemplateOfThatName)
{
    // Storing replaces a template of the same name, so a file with X in it twice is written by
    // hand here.
    writeRaw ("<PADTEMPLATES><TEMPLATE name='X'/><TEMPLATE name='K'/><TEMPLATE name='X'/></PADTEMPLATES>");
    EXPECT_EQ (pad::deleteUserTemplate (file, "X"), Outcome::done);
    EXPECT_EQ (names (pad::loadUserTemplates (file)), std::vector<juce::String>{"K"});
}

TEST_F (PadTemplateFile, UnparsableFileIsNeverOverwritten)
{
    // 100000 nested elements, well formed but far too deep for a reader that goes down by
    // recursion.
    const juce::String deep = "<PADTEMPLATES>" + juce::String::repeatedString ("<T>", 100000) +
                              juce::String::repeatedString ("</T>", 100000) + "</PADTEMPLATES>";
    // In order: a tag cut off in the middle, the deep nesting, a name of 1 << 20 = 1048576
    // characters, an entity that expands to an element, a second root, and words after the root.
    // Some of these hold a template that could be picked out, but the file must count as
    // unreadable as a whole.
    const juce::String unreadable[] = {
        "<PADTEMPLATES><TEMPLATE name='kept by hand'",
        deep,
        "<PADTEMPLATES><TEMPLATE name='" + juce::String::repeatedString ("x", 1 << 20) + "'/></PADTEMPLATES>",
        "<!DOCTYPE P [<!ENTITY t \"<TEMPLATE name='e'/>\">]><PADTEMPLATES>&t;</PADTEMPLATES>",
        "<PADTEMPLATES><TEMPLATE name='kept by hand'/></PADTEMPLATES><PADTEMPLATES/>",
        "<PADTEMPLATES><TEMPLATE name='kept by hand'/></PADTEMPLATES>trailing>",
    };

    for (const auto& text : unreadable)
    {
        writeRaw (text);
        // Some of these texts run to a million characters, so a failure message shows just the
        // first 40.
        const auto what = text.substring (0, 40);

        EXPECT_TRUE (pad::loadUserTemplates (file).empty()) << what;
        EXPECT_TRUE (pad::readTemplateFile (file).unreadable) << what;
        EXPECT_EQ (pad::storeUserTemplate (file, named ("NEW")), Outcome::unreadableFile) << what;
        EXPECT_EQ (pad::deleteUserTemplate (file, "kept by hand"), Outcome::unreadableFile) << what;
        // Saving an empty list is refused as well. It would otherwise be the easiest way to wipe
        // out a file that somebody could still repair by hand.
        EXPECT_EQ (pad::saveUserTemplates (file, {}), Outcome::unreadableFile) << what;
        EXPECT_EQ (file.loadFileAsString(), text) << what;
    }
}

TEST_F (PadTemplateFile, WhatIsNoFileIsNeitherOpenedNorWrittenOver)
{
    // Opening a pipe that nobody writes to would wait without end, so the kind of the file has to
    // be checked before it is opened.
    for (const auto& c : orvo::test::pipeAndDevice())
    {
        file.getParentDirectory().deleteRecursively();
        c.make (file);
        // The kind is noted before the calls and compared after them, to show that the pipe or
        // device was not swapped for an ordinary file.
        const auto kind = orvo::test::kindOf (file);

        EXPECT_TRUE (pad::loadUserTemplates (file).empty()) << c.what;
        EXPECT_TRUE (pad::readTemplateFile (file).unreadable) << c.what;
        EXPECT_EQ (pad::storeUserTemplate (file, named ("NEW")), Outcome::unreadableFile) << c.what;
        EXPECT_EQ (pad::deleteUserTemplate (file, "X"), Outcome::unreadableFile) << c.what;
        EXPECT_EQ (orvo::test::kindOf (file), kind) << c.what;
        // Nothing is set aside either: there is no content to keep, and moving the device away
        // would be a change too.
        EXPECT_TRUE (file.getParentDirectory().findChildFiles (juce::File::findFiles, false, "*.unreadable").isEmpty())
            << c.what;
    }
}

// A file that parses but holds more than the templates as they are written: writing the list back would lose the
// rest, so it is kept aside first, and the new file holds what was read of it.
TEST_F (PadTemplateFile, AFileReadInPartIsKeptAsideBeforeItIsWritten)
{
    // read lists the names expected from the file. In the second case GROUP itself is taken for a
    // template and has no name attribute, which gives one empty name, while the A below it is not
    // reached. FOLDER is taken for a template in the same way and yields B.
    const struct
    {
        const char* what;
        juce::String text;
        std::vector<juce::String> read;
    } cases[] {
        { "a foreign root", "<MY_TEMPLATES><TEMPLATE name='A'/></MY_TEMPLATES>", { "A" } },
        { "templates one level deeper", "<PADTEMPLATES><GROUP><TEMPLATE name='A'/></GROUP></PADTEMPLATES>", { "" } },
        { "an attribute on the root", "<PADTEMPLATES version='2'><TEMPLATE name='A'/></PADTEMPLATES>", { "A" } },
        { "an attribute of another name", "<PADTEMPLATES><TEMPLATE name='A' colour='red'/></PADTEMPLATES>", { "A" } },
        { "an element of another name", "<PADTEMPLATES><FOLDER name='B'/></PADTEMPLATES>", { "B" } },
        { "text", "<PADTEMPLATES>loose words<TEMPLATE name='A'/></PADTEMPLATES>", { "A" } },
    };

    const auto kept = file.getSiblingFile ("Pad Templates.xml.unreadable");

    for (const auto& c : cases)
    {
        file.getParentDirectory().deleteRecursively();
        writeRaw (c.text);
        // partlyRead and unreadable are kept apart: a file read in part may be written once it has
        // been set aside, an unreadable one may not be written.
        const auto read = pad::readTemplateFile (file);
        EXPECT_FALSE (read.unreadable) << c.what;
        EXPECT_TRUE (read.partlyRead) << c.what;
        EXPECT_EQ (names (read.templates), c.read) << c.what;

        juce::File keptAs;
        EXPECT_EQ (pad::storeUserTemplate (file, named ("NEW"), &keptAs), Outcome::done) << c.what;
        EXPECT_EQ (keptAs, kept) << c.what;
        EXPECT_EQ (kept.loadFileAsString(), c.text) << c.what;

        // The new file holds what was read from the old one, with the new template after it.
        auto expected = c.read;
        expected.push_back ("NEW");
        EXPECT_EQ (names (pad::readTemplateFile (file).templates), expected) << c.what;
        EXPECT_FALSE (pad::readTemplateFile (file).partlyRead) << c.what;

        // What was written is whole: the next write keeps nothing more aside.
        keptAs = juce::File();
        EXPECT_EQ (pad::deleteUserTemplate (file, "NEW", &keptAs), Outcome::done) << c.what;
        EXPECT_EQ (keptAs, juce::File()) << c.what;
        // The template file and the one copy from the first write.
        EXPECT_EQ (file.getParentDirectory().getNumberOfChildFiles (juce::File::findFiles), 2) << c.what;
    }

    // A deletion keeps such a file aside in the same way.
    file.getParentDirectory().deleteRecursively();
    // A was the only template, so the deletion leaves the list empty, and the copy set aside is
    // the one place that still has it.
    writeRaw (cases[0].text);
    juce::File keptAs;
    EXPECT_EQ (pad::deleteUserTemplate (file, "A", &keptAs), Outcome::done);
    EXPECT_EQ (keptAs.loadFileAsString(), cases[0].text);
    EXPECT_TRUE (pad::loadUserTemplates (file).empty());
}

TEST_F (PadTemplateFile, FailedWriteIsReportedAsFailed)
{
    // A plain file where the product folder should be: the folder cannot be made.
    auto makerFolder = file.getParentDirectory().getParentDirectory();
    makerFolder.getParentDirectory().createDirectory();
    // With a plain file in the way, the product folder below it cannot be created, so the write
    // fails before there is a file to write to.
    ASSERT_TRUE (makerFolder.replaceWithText ("not a folder"));

    EXPECT_EQ (pad::storeUserTemplate (file, named ("LOST")), Outcome::writeFailed);
    EXPECT_FALSE (file.existsAsFile());
}

TEST_F (PadTemplateFile, AFolderInTheFilesPlaceIsNeverReplaced)
{
    // Empty, so that nothing but our own check stands between a write and the folder.
    file.getParentDirectory().deleteRecursively();
    ASSERT_TRUE (file.createDirectory());

    // A folder gives writeFailed, where a pipe or a device gives unreadableFile. Code that tells
    // the user what went wrong can rely on that difference.
    EXPECT_EQ (pad::storeUserTemplate (file, named ("NEW")), Outcome::writeFailed);
    EXPECT_EQ (pad::saveUserTemplates (file, {named ("NEW")}), Outcome::writeFailed);
    EXPECT_EQ (pad::deleteUserTemplate (file, "X"), Outcome::writeFailed);
    EXPECT_EQ (orvo::test::kindOf (file), "folder");
}

TEST_F (PadTemplateFile, TheMenuListHoldsAtMostAThousand)
{
    std::vector<pad::PadTemplate> many;
    // Fills the list exactly to its limit, with names that match their index: T0, T1 and so on.
    for (int i = 0; i < pad::maxUserTemplates; ++i)
        many.push_back (named ("T" + juce::String (i)));
    ASSERT_EQ (pad::saveUserTemplates (file, many), Outcome::done);

    EXPECT_EQ (pad::storeUserTemplate (file, named ("ONE TOO MANY")), Outcome::listFull);
    // A replacement takes one out before it adds one, so a full list has room for it, and T5 moves
    // to the end as in a shorter list.
    EXPECT_EQ (pad::storeUserTemplate (file, named ("T5", true)), Outcome::done) << "replacing one still fits";
    EXPECT_EQ (pad::loadUserTemplates (file).back().name, "T5");

    // A hand-made file may hold more: the menu shows the first thousand and deleting keeps the rest.
    many.push_back (named ("EXTRA"));
    // saveUserTemplates writes the list past the limit as it is. The limit acts in
    // storeUserTemplate, which refuses new names, and in loadUserTemplates, which returns just the
    // first ones; readTemplateFile returns the whole list.
    ASSERT_EQ (pad::saveUserTemplates (file, many), Outcome::done);
    EXPECT_EQ (pad::loadUserTemplates (file).size(), (size_t)pad::maxUserTemplates);

    // There a replacement keeps the place of the first one it replaces (the end lies past the menu), a new name
    // is refused, and nothing is lost.
    for (const auto* name : {"T7", "EXTRA"})
    {
        // T7 keeps index 7, and EXTRA keeps the index equal to maxUserTemplates, the first place
        // past the menu. Moved to the end, T7 would have dropped out of the menu.
        EXPECT_EQ (pad::storeUserTemplate (file, named (name, true)), Outcome::done) << name;
        const auto list = pad::readTemplateFile (file).templates;
        ASSERT_EQ (list.size(), many.size()) << name;
        const auto at = std::find_if (list.begin(), list.end(), [name] (const auto& t) { return t.name == name; });
        EXPECT_EQ (at - list.begin(), juce::String (name) == "T7" ? 7 : pad::maxUserTemplates) << name;
        EXPECT_TRUE (at->corners) << name;
    }
    EXPECT_EQ (pad::storeUserTemplate (file, named ("NEW")), Outcome::listFull);

    EXPECT_EQ (pad::deleteUserTemplate (file, "T0"), Outcome::done);
    // EXTRA lies past the menu's limit, so finding it last shows that the deletion worked on the
    // whole file and not on the shortened menu list.
    EXPECT_EQ (pad::readTemplateFile (file).templates.back().name, "EXTRA");
}

TEST_F (PadTemplateFile, EngineOverloadsUseItsFile)
{
    orvo::test::PadRig rig;
    auto& engine = rig.make();
    // The engine's own path must be the default one, or the two calls below would write and read
    // some other file.
    EXPECT_EQ (engine.userTemplatesFile, file);
    EXPECT_EQ (pad::saveUserTemplates (engine, {named ("E")}), Outcome::done);
    EXPECT_EQ (names (pad::loadUserTemplates (engine)), std::vector<juce::String>{"E"});
}

// A link in the file's place is read and written through and stays a link; where it leads nowhere a file could be
// written, nothing is written.
TEST_F (PadTemplateFile, ALinkInTheFilesPlaceIsReadAndWrittenThroughAndStays)
{
    const juce::String text ("<PADTEMPLATES><TEMPLATE name=\"LINKED\"/></PADTEMPLATES>");

    for (const auto& shape : orvo::test::linkShapes())
    {
        file.getParentDirectory().getParentDirectory().deleteRecursively();
        file.getParentDirectory().createDirectory();
        // end comes from making the link and is handed to expectLinkKept after the write, together
        // with the text that the write should have left there.
        const auto end = shape.make (file, text);
        EXPECT_EQ (names (pad::loadUserTemplates (file)),
                   shape.reads ? std::vector<juce::String> { "LINKED" } : std::vector<juce::String> {})
            << shape.what;
        EXPECT_EQ (pad::readTemplateFile (file).unreadable, shape.cannotBeRead) << shape.what;

        // The order of the questions matters. A link that can be written gives done; of the rest,
        // one that cannot be read gives unreadableFile, and one that simply leads to no writable
        // place gives writeFailed.
        const auto stored = shape.writes         ? Outcome::done
                            : shape.cannotBeRead ? Outcome::unreadableFile
                                                 : Outcome::writeFailed;
        EXPECT_EQ (pad::storeUserTemplate (file, named ("NEW")), stored) << shape.what;
        orvo::test::expectLinkKept (shape, file, end, "name=\"NEW\"");
        // LINKED comes first, so the store has read the list through the link before it added NEW
        // and wrote it back.
        if (shape.reads)
        {
            EXPECT_EQ (names (pad::loadUserTemplates (file)), (std::vector<juce::String> { "LINKED", "NEW" }))
                << shape.what;
        }
    }
}

// A full disk: whether the file read whole or only in part, it stays as it was, and no copy is left beside it.
TEST_F (PadTemplateFile, AWriteThatFailsLeavesTheFileAsItWas)
{
    // The version attribute makes the second file one that is read in part, so its write has an
    // extra step, the copy kept aside, that can fail as well.
    for (const auto* text : { "<PADTEMPLATES><TEMPLATE name=\"A\"/></PADTEMPLATES>",
                              "<PADTEMPLATES version=\"2\"><TEMPLATE name=\"A\"/></PADTEMPLATES>" })
    {
        file.getParentDirectory().deleteRecursively();
        writeRaw (text);

        {
            // The disk is full until the end of this block, so the checks after it run under
            // normal conditions.
            const orvo::test::ScopedFullDisk full;
            juce::File keptAs;
            EXPECT_EQ (pad::storeUserTemplate (file, named ("NEW"), &keptAs), Outcome::writeFailed) << text;
            EXPECT_EQ (pad::deleteUserTemplate (file, "A", &keptAs), Outcome::writeFailed) << text;
            // No path may be reported for a copy that could not be made.
            EXPECT_EQ (keptAs, juce::File()) << text;
        }

        EXPECT_EQ (file.loadFileAsString(), text);
        // Folders are counted along with files, so any temporary or half-written item left behind
        // would make this more than 1.
        EXPECT_EQ (file.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1) << text;
    }
}

// A list whose file the reader would refuse is not written: the file stays as it was.
TEST_F (PadTemplateFile, AListTooLargeToReadBackIsNotWritten)
{
    ASSERT_EQ (pad::saveUserTemplates (file, {named ("KEPT")}), Outcome::done);
    const auto before = file.loadFileAsString();

    std::vector<pad::PadTemplate> large;
    // Each name has 1400 '<' characters, written as 4 bytes each, so 200 templates make 1400 x 4 x
    // 200 = 1120000 bytes. That is more than the file with the 1048576 character name that the
    // reader refuses, although in memory the names are just over 280000 characters long.
    for (int n = 0; n < 200; ++n)
    {
        auto tpl = named ("BIG " + juce::String (n));
        tpl.name += juce::String::repeatedString ("<", 1400); // written four bytes each
        large.push_back (tpl);
    }

    // The result is tooLarge and not writeFailed, as the list itself is at fault and trying again
    // would not help.
    EXPECT_EQ (pad::saveUserTemplates (file, large), Outcome::tooLarge);
    EXPECT_EQ (file.loadFileAsString(), before);
}
