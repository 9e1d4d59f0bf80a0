// TEMPLATES: the menu with built-in and user templates, applying them, saving (and replacing after asking),
// deleting after asking, a file that cannot be written or read, and pad RANDOM.
#include <gtest/gtest.h>

#include "model/OutsideXml.h"
#include "model/WholeFileWrite.h"
#include "pad/PadTemplateFile.h"
#include "pad/panel/PadMenus.h"
#include "support/DiskStates.h"
#include "support/PadPanelRig.h"
#include "support/ScopedSeam.h"

using namespace orvo;
using namespace orvo::pad;
using orvo::test::PadPanelTest;

namespace
{
namespace props = pad::props;
namespace items = pad::templateItems;

class PadTemplatesMenu : public PadPanelTest
{
protected:
    juce::File file() { return engine().userTemplatesFile; }

    void store (std::vector<pad::PadTemplate> list)
    {
        ASSERT_EQ (pad::saveUserTemplates (file(), list), pad::TemplateFileOutcome::done);
    }

    static pad::PadTemplate named (const juce::String& name, const char* x = "heat")
    {
        pad::PadTemplate tpl;
        tpl.name = name;
        tpl.axisTargets = {x, "press", "", ""};
        return tpl;
    }

    std::vector<juce::String> savedNames()
    {
        std::vector<juce::String> names;
        for (const auto& tpl : pad::loadUserTemplates (file()))
            names.push_back (tpl.name);
        return names;
    }

    // Opens TEMPLATES and answers it.
    void choose (int id)
    {
        click (panel->templatesKey);
        menus.back().choose (id);
    }

    // Saves the pad through the dialog under what is typed.
    void saveAs (const juce::String& typed)
    {
        choose (items::save);
        ASSERT_FALSE (questions.empty());
        answer (true, typed);
    }
};

struct Item
{
    int id;
    juce::String text;
    bool enabled, ticked;
};

std::vector<Item> itemsOf (const juce::PopupMenu& menu)
{
    std::vector<Item> list;
    for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
    {
        const auto& item = it.getItem();
        if (!item.isSeparator)
            list.push_back ({item.itemID, item.text, item.isEnabled, item.isTicked});
    }
    return list;
}
} // namespace

TEST_F (PadTemplatesMenu, WithoutAFileTheMenuOffersTheBuiltInsAndSaving)
{
    open();
    click (panel->templatesKey);
    ASSERT_EQ (menus.size(), 1u);
    EXPECT_EQ (menus[0].target, &panel->templatesKey);

    const auto list = itemsOf (menus[0].menu);
    ASSERT_EQ (list.size(), 14u);
    EXPECT_EQ (list[0].text, "PAD TEMPLATES");
    EXPECT_EQ (list[1].id, 1);
    EXPECT_EQ (list[1].text, "THE HAMMER");
    EXPECT_TRUE (list[1].ticked) << "the engine gave the new pad its first template";
    EXPECT_EQ (list[10].text, "SHORT AND LONG   (CORNERS)");
    EXPECT_EQ (list[12].id, 12);
    EXPECT_EQ (list[13].id, items::save);
    EXPECT_EQ (list[13].text, "SAVE THIS PAD AS A TEMPLATE...");
    EXPECT_TRUE (list[13].enabled);
    for (int i = 2; i <= 12; ++i)
        EXPECT_FALSE (list[(size_t)i].ticked);
}

TEST_F (PadTemplatesMenu, UserTemplatesAreListedTickedAndOfferedForDeletion)
{
    rig.make();
    store ({named ("MINE"), named (""), named ("THE HAMMER")});
    open();

    click (panel->templatesKey);
    auto list = itemsOf (menus.back().menu);
    const auto row = [&list] (int id) -> const Item&
    {
        static const Item none{};
        for (const auto& item : list)
            if (item.id == id)
                return item;
        return none;
    };
    EXPECT_EQ (row (items::user).text, "MINE");
    EXPECT_FALSE (row (items::user + 1).ticked) << "an unnamed template is ticked by no named pad";
    EXPECT_TRUE (row (items::user + 2).ticked);
    EXPECT_EQ (row (items::remove + 1).text, "");
    EXPECT_FALSE (row (items::remove + 2).ticked);

    // With no template named on the pad, the unnamed one is still not ticked.
    rig.pad().setProperty (props::templateName, "", nullptr);
    click (panel->templatesKey);
    list = itemsOf (menus.back().menu);
    for (const auto& item : list)
        EXPECT_FALSE (item.ticked) << item.text;
}

TEST_F (PadTemplatesMenu, ApplyingATemplateIsOneNamedStepAndPostsItsName)
{
    rig.make();
    store ({named ("MINE", "swing")});
    open();
    click (panel->templatesKey);
    store ({named ("MINE", "accent")}); // changed after the menu opened: the menu's copy counts

    menus.back().choose (items::user);
    EXPECT_EQ (prop (props::axisTarget (0)), "swing");
    EXPECT_EQ (lastStatus(), "PAD  |  MINE");
    EXPECT_EQ (undoLabel(), "PAD  MINE");
    EXPECT_EQ (panel->targetKeys[0].getButtonText(), "X   SWING");

    choose (2);
    EXPECT_EQ (currentTemplateName (state()), "THE ANVIL");
    EXPECT_EQ (lastStatus(), "PAD  |  THE ANVIL");
    EXPECT_EQ (undoLabel(), "PAD  THE ANVIL");
    undo().undo();
    EXPECT_EQ (currentTemplateName (state()), "MINE");

    // Ids the menu did not offer do nothing.
    const auto before = rig.pad().createCopy();
    const auto asked = questions.size();
    for (const int id : {13, 999, items::user + 1, items::remove + 1, items::information, 0})
        choose (id);
    EXPECT_TRUE (rig.pad().isEquivalentTo (before));
    EXPECT_EQ (questions.size(), asked);
}

TEST_F (PadTemplatesMenu, SavingAsksForANameAndKeepsItSafe)
{
    open();
    rig.pad().setProperty (props::corners, true, nullptr);
    rig.pad().setProperty (props::cornerTarget (2), "heat", nullptr);
    rig.pad().setProperty (props::down (2), true, nullptr);

    choose (items::save);
    ASSERT_EQ (questions.size(), 1u);
    const auto& request = questions[0].request;
    EXPECT_EQ (request.title, "SAVE THE PAD");
    EXPECT_EQ (request.message, "A name for this pad template");
    EXPECT_EQ (request.confirmText, "SAVE");
    EXPECT_TRUE (request.asksForName);
    EXPECT_EQ (request.initialName, "MY PAD");
    EXPECT_EQ (panel->question.dialog(), questions[0].dialog.getComponent());

    answer (true, "  my pad  ");
    EXPECT_EQ (panel->question.dialog(), nullptr);
    const auto saved = pad::loadUserTemplates (file());
    ASSERT_EQ (saved.size(), 1u);
    EXPECT_EQ (saved[0].name, "MY PAD");
    EXPECT_TRUE (saved[0].corners);
    EXPECT_EQ (saved[0].axisTargets[0], "kickDecay") << "both target sets are kept";
    EXPECT_EQ (saved[0].cornerTargets[2], "heat");
    EXPECT_TRUE (saved[0].down[2]);
    EXPECT_EQ (currentTemplateName (state()), "MY PAD");
    EXPECT_EQ (lastStatus(), "PAD  |  SAVED AS MY PAD");
    EXPECT_EQ (undoLabel(), "PAD  SAVED AS MY PAD");

    // A name is no file name: what was typed stays, in capitals.
    saveAs (" a/b: c #2, d ");
    EXPECT_EQ (savedNames(), (std::vector<juce::String>{"MY PAD", "A/B: C #2, D"}));
    EXPECT_EQ (currentTemplateName (state()), "A/B: C #2, D");
    EXPECT_EQ (panel->templateInUse(), "A/B: C #2, D");
    EXPECT_EQ (lastStatus(), "PAD  |  SAVED AS A/B: C #2, D");

    // Cancelling saves and says nothing; a name of blanks saves nothing and says why.
    const auto posted = statuses.size();
    choose (items::save);
    answer (false, "OTHER");
    EXPECT_EQ (statuses.size(), posted);
    saveAs ("  \t ");
    EXPECT_EQ (savedNames().size(), 2u);
    EXPECT_EQ (lastStatus(), "PAD  |  NOT SAVED  |  NO NAME GIVEN");
    EXPECT_EQ (currentTemplateName (state()), "A/B: C #2, D");
}

TEST (PadTemplateName, KeepsWhatWasTypedInCapitals)
{
    const juce::String as (juce::String::repeatedString ("a", 63));
    const juce::String capitalAs (juce::String::repeatedString ("A", 63));
    const struct
    {
        juce::String typed, name;
    } cases[] = {
        {" a/b: c #2, d ", "A/B: C #2, D"},
        {"50/50", "50/50"},
        {"  /  ", "/"},
        {"<pad & \"co\">", "<PAD & \"CO\">"},
        {juce::String::fromUTF8 ("ærø straße"), juce::String::fromUTF8 ("ÆRØ STRASSE")},
        {"tab\there\nand\x01there", "TAB HERE AND THERE"},
        {"   ", ""},
        {"\n\t", ""},
        {"", ""},
        // Cut at 64 characters, counted in capitals, and never ending in a blank.
        {juce::String::repeatedString ("x", 300), juce::String::repeatedString ("X", pad::maxTemplateNameLength)},
        {as + " b", capitalAs},
        {as + juce::String::fromUTF8 ("ß"), capitalAs + "S"},
    };
    for (const auto& c : cases)
        EXPECT_EQ (pad::templateNameFrom (c.typed), c.name) << c.typed;
    EXPECT_EQ (pad::maxTemplateNameLength, 64);
}

TEST_F (PadTemplatesMenu, SavingOverANameAsksFirst)
{
    rig.make();
    store ({named ("OLD"), named ("MY PAD"), named ("LAST")});
    open();

    saveAs ("my pad");
    ASSERT_EQ (questions.size(), 2u);
    EXPECT_EQ (questions[1].request.title, "REPLACE MY PAD?");
    EXPECT_EQ (questions[1].request.confirmText, "REPLACE");
    EXPECT_FALSE (questions[1].request.asksForName);
    EXPECT_EQ (panel->question.dialog(), questions[1].dialog.getComponent());

    answer (false);
    EXPECT_EQ (lastStatus(), "PAD  |  NOT SAVED  |  THE TEMPLATE IS LEFT AS IT IS  |  MY PAD");
    EXPECT_EQ (savedNames(), (std::vector<juce::String>{"OLD", "MY PAD", "LAST"}));
    EXPECT_EQ (pad::loadUserTemplates (file())[1], named ("MY PAD"));
    EXPECT_EQ (currentTemplateName (state()), "THE HAMMER");

    saveAs ("MY PAD");
    answer (true);
    EXPECT_EQ (savedNames(), (std::vector<juce::String>{"OLD", "LAST", "MY PAD"}));
    EXPECT_EQ (pad::loadUserTemplates (file())[2].axisTargets[0], "kickDecay");
    EXPECT_EQ (lastStatus(), "PAD  |  SAVED AS MY PAD");
}

TEST_F (PadTemplatesMenu, DeletingAsksFirstAndRemovesEveryTemplateOfThatName)
{
    rig.make();
    store ({named ("X"), named ("KEEP"), named ("X")});
    open();
    rig.pad().setProperty (props::templateName, "X", nullptr);

    choose (items::remove + 2);
    ASSERT_EQ (questions.size(), 1u);
    EXPECT_EQ (questions[0].request.title, "DELETE X?");
    EXPECT_EQ (questions[0].request.confirmText, "DELETE");
    answer (false);
    EXPECT_EQ (savedNames().size(), 3u);

    EXPECT_EQ (panel->templateInUse(), "X");

    choose (items::remove);
    answer (true);
    EXPECT_EQ (savedNames(), (std::vector<juce::String>{"KEEP"}));
    EXPECT_EQ (lastStatus(), "PAD  |  TEMPLATE DELETED");
    EXPECT_EQ (currentTemplateName (state()), "X") << "the pad keeps the name it had";
    EXPECT_EQ (panel->templateInUse(), "") << "the title no longer names a template that is gone";
}

TEST_F (PadTemplatesMenu, TheTitleNamesOnlyATemplateThatExists)
{
    rig.make();
    store ({named ("MINE")});
    open();
    EXPECT_EQ (panel->templateInUse(), "THE HAMMER");

    rig.pad().setProperty (props::templateName, "MINE", nullptr);
    EXPECT_EQ (panel->templateInUse(), "MINE");

    // Deleted elsewhere (another instance, or by hand): the title lets go of it once the panel reads the file again.
    store ({named ("OTHER")});
    click (panel->templatesKey);
    EXPECT_EQ (panel->templateInUse(), "");

    // A file that cannot be read proves nothing gone: the name shows.
    ASSERT_TRUE (file().replaceWithText ("<PADTEMPLATES><TEMPLATE name=\"half"));
    click (panel->templatesKey);
    EXPECT_EQ (panel->templateInUse(), "MINE");

    rig.pad().setProperty (props::templateName, "", nullptr);
    EXPECT_EQ (panel->templateInUse(), "");
}

TEST_F (PadTemplatesMenu, AFileThatCannotBeWrittenOrReadIsNeverReportedAsDoneNorOverwritten)
{
    open();

    // The file's place is taken by a folder (not empty, so nothing may remove it): nothing can be written there.
    ASSERT_TRUE (file().getChildFile ("keep").create());
    saveAs ("LOST");
    EXPECT_EQ (lastStatus(), "PAD  |  NOT SAVED  |  THE FILE CANNOT BE WRITTEN");
    EXPECT_EQ (currentTemplateName (state()), "THE HAMMER");
    ASSERT_TRUE (file().deleteRecursively());

    // A file that does not parse: a disabled line says so, SAVE is off, and nothing touches it.
    store ({named ("GONE")});
    click (panel->templatesKey);
    const auto shown = menus.back();
    const juce::String garbage ("<PADTEMPLATES><TEMPLATE name=\"half");
    ASSERT_TRUE (file().replaceWithText (garbage));

    shown.choose (items::remove);
    answer (true);
    EXPECT_EQ (lastStatus(), "PAD  |  NOT DELETED  |  PAD TEMPLATES.XML CANNOT BE READ: IT IS LEFT AS IT IS");
    saveAs ("NEW");
    EXPECT_EQ (lastStatus(), "PAD  |  NOT SAVED  |  PAD TEMPLATES.XML CANNOT BE READ: IT IS LEFT AS IT IS");
    EXPECT_EQ (file().loadFileAsString(), garbage);

    click (panel->templatesKey);
    const auto list = itemsOf (menus.back().menu);
    const auto note =
        std::find_if (list.begin(), list.end(), [] (const Item& i) { return i.id == items::information; });
    ASSERT_NE (note, list.end());
    EXPECT_EQ (note->text, "PAD TEMPLATES.XML CANNOT BE READ: IT IS LEFT AS IT IS");
    EXPECT_FALSE (note->enabled);
    EXPECT_FALSE (list.back().enabled) << list.back().text;
}

// Also when the new list takes the file's place but its folder fails to reach the disk: the save is said written, not
// done, and the copy, all that is left of the file as it was, is said all the same.
TEST_F (PadTemplatesMenu, AFileReadInPartIsKeptAsideAndTheStatusSaysWhere)
{
    open();
    file().getParentDirectory().createDirectory();
    const juce::String foreign ("<MY_TEMPLATES><TEMPLATE name=\"OLD\"/></MY_TEMPLATES>");
    const auto kept = file().getSiblingFile ("Pad Templates.xml.unreadable");

    for (const bool onTheDisk : {true, false})
    {
        SCOPED_TRACE (onTheDisk ? "on the disk" : "its folder not on the disk");
        kept.deleteFile();
        ASSERT_TRUE (file().replaceWithText (foreign));

        {
            // The first folder synced is the copy's, the second the new list's.
            const orvo::test::ScopedSeam sync (torven::syncToDisk, orvo::test::failingFolderSync (onTheDisk ? 0 : 2));
            saveAs ("NEW");
        }

        EXPECT_EQ (lastStatus(), juce::String (onTheDisk ? "PAD  |  SAVED AS NEW"
                                                         : "PAD  |  WRITTEN, BUT THE DISK REPORTED AN ERROR  |  NEW")
                                     + "  |  PAD TEMPLATES.XML AS IT WAS KEPT AS \"Pad Templates.xml.unreadable\"");
        EXPECT_EQ (kept.loadFileAsString(), foreign);
        EXPECT_EQ (savedNames(), (std::vector<juce::String>{"OLD", "NEW"}));
    }
}

// Each way a save or a deletion ends, as the status says it: done only when the file is on the disk; written when the
// new list took the file's place before the disk reported an error (the pad takes the name the file now holds); not
// saved nor deleted when the file is as it was.
TEST_F (PadTemplatesMenu, EachWayASaveOrADeletionEndsIsSaidAsItIs)
{
    using orvo::test::Disk;
    const struct
    {
        const char* what;
        Disk disk;
        const char* saved;
        const char* deleted;
        bool inTheFile;
    } cases[] = {
        {"on the disk", Disk::fine, "PAD  |  SAVED AS NEW", "PAD  |  TEMPLATE DELETED", true},
        {"its folder fails to reach the disk", Disk::failsAsItsFolderIsSynced,
         "PAD  |  WRITTEN, BUT THE DISK REPORTED AN ERROR  |  NEW",
         "PAD  |  WRITTEN, BUT THE DISK REPORTED AN ERROR  |  TEMPLATE DELETED", true},
        {"a full disk", Disk::full, "PAD  |  NOT SAVED  |  THE FILE CANNOT BE WRITTEN",
         "PAD  |  NOT DELETED  |  THE FILE CANNOT BE WRITTEN", false},
    };

    open();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        store ({named ("OLD")});
        rig.pad().setProperty (props::templateName, "", nullptr);

        orvo::test::onDisk (c.disk, [this] { saveAs ("NEW"); });
        EXPECT_EQ (lastStatus(), c.saved);
        EXPECT_EQ (currentTemplateName (state()), c.inTheFile ? "NEW" : "");
        using Names = std::vector<juce::String>;
        EXPECT_EQ (savedNames(), c.inTheFile ? Names ({"OLD", "NEW"}) : Names ({"OLD"}));

        orvo::test::onDisk (c.disk,
                            [this]
                            {
                                choose (items::remove);
                                answer (true);
                            });
        EXPECT_EQ (lastStatus(), c.deleted);
        EXPECT_EQ (savedNames(), c.inTheFile ? Names ({"NEW"}) : Names ({"OLD"}));
    }
}

TEST_F (PadTemplatesMenu, TheMenuOffersAtMostAThousandAndNoIdReachesTheDeletions)
{
    rig.make();
    std::vector<pad::PadTemplate> many;
    for (int i = 0; i < pad::maxUserTemplates + 5; ++i)
        many.push_back (named ("T" + juce::String (i)));
    store (many);
    open();

    click (panel->templatesKey);
    int users = 0, deletions = 0;
    for (const auto& item : itemsOf (menus.back().menu))
    {
        users += item.id >= items::user && item.id < items::remove ? 1 : 0;
        deletions += item.id >= items::remove && item.id < items::save ? 1 : 0;
    }
    EXPECT_EQ (users, pad::maxUserTemplates);
    EXPECT_EQ (deletions, pad::maxUserTemplates);

    // A full list takes no new name, and says how many it holds and how many the menu shows.
    saveAs ("ONE MORE");
    EXPECT_EQ (lastStatus(), "PAD  |  NOT SAVED  |  YOU HAVE 1005 TEMPLATES: THE MENU HOLDS 1000");
    EXPECT_EQ (pad::readTemplateFile (file()).templates.size(), many.size());

    // Replacing one still works, after the question, and the replacement stays where the menu shows it.
    saveAs ("t3");
    ASSERT_EQ (questions.back().request.title, "REPLACE T3?");
    answer (true);
    EXPECT_EQ (lastStatus(), "PAD  |  SAVED AS T3");
    const auto after = pad::readTemplateFile (file()).templates;
    ASSERT_EQ (after.size(), many.size());
    EXPECT_EQ (after[3].name, "T3");
    EXPECT_EQ (after[3].axisTargets[0], "kickDecay") << "the pad as it stands";
    EXPECT_EQ (panel->templateInUse(), "T3");
}

TEST_F (PadTemplatesMenu, AnOpenQuestionGoesWithThePanel)
{
    open();
    choose (items::save);
    ASSERT_NE (questions[0].dialog.getComponent(), nullptr);

    auto late = questions[0].answer;
    panel.reset();
    EXPECT_EQ (questions[0].dialog.getComponent(), nullptr) << "the panel dismissed its dialog";
    late (true, "AFTER");
    EXPECT_FALSE (file().existsAsFile());
}

TEST_F (PadTemplatesMenu, RandomPicksFourDistinctTargetsForTheModeInUse)
{
    struct Case
    {
        const char* what;
        bool corners;
    };
    for (const auto& c : {Case{"AXES", false}, Case{"CORNERS", true}})
    {
        SCOPED_TRACE (c.what);
        restartWith (c.corners ? 11 : 0);
        const auto before = rig.pad().createCopy();
        open();
        rig.set ("padX", 0.9f);
        rig.tick();

        juce::ValueTree previous;
        for (int roll = 0; roll < 20; ++roll)
        {
            previous = rig.pad().createCopy();
            click (panel->randomKey);
            juce::StringArray ids;
            for (int i = 0; i < 4; ++i)
            {
                const auto id = prop (c.corners ? props::cornerTarget (i) : props::axisTarget (i));
                EXPECT_NE (id, "tempo");
                EXPECT_GE (engine().slotTarget (i), 0) << id;
                ids.addIfNotAlreadyThere (id);
                // The other mode's set is left alone.
                const auto other = c.corners ? props::axisTarget (i) : props::cornerTarget (i);
                EXPECT_EQ (rig.pad().getProperty (other), before.getProperty (other));
                if (!c.corners)
                {
                    EXPECT_EQ (rig.pad().getProperty (props::down (i)), before.getProperty (props::down (i)));
                }
            }
            EXPECT_EQ (ids.size(), 4);
            EXPECT_EQ (currentTemplateName (state()), "");
            EXPECT_FALSE (engine().gesturesOpen);
        }

        const auto status = lastStatus();
        EXPECT_TRUE (status.startsWith ("PAD  |  RANDOM  |  ")) << status;
        int joins = 0;
        for (int at = status.indexOf (" / "); at >= 0; at = status.indexOf (at + 3, " / "))
            ++joins;
        EXPECT_EQ (joins, 3) << status;
        EXPECT_EQ (undoLabel(), "PAD  RANDOM");
        undo().undo();
        EXPECT_TRUE (rig.pad().isEquivalentTo (previous)) << "one roll is one step";
    }
    EXPECT_TRUE (rig.gestures.balanced());
}

// A pad restored from a state may hold targets far longer than any parameter id: a template keeps them cut as names
// are, so saves go on making a file the menu reads; and a save that would still make one too large to read back is
// refused with its reason, the file left as it was.
TEST_F (PadTemplatesMenu, SavesOfAPadWithLongTextsKeepTheFileReadable)
{
    open();
    const auto wide = juce::String::repeatedString (juce::String::charToString (0x7ff), 1024);
    for (int i = 0; i < pad::numSlots; ++i)
    {
        rig.pad().setProperty (props::axisTarget (i), wide, nullptr);
        rig.pad().setProperty (props::cornerTarget (i), wide, nullptr);
    }

    for (int n = 0; n < 25; ++n)
    {
        saveAs ("PAD " + juce::String (n));
        ASSERT_EQ (lastStatus(), "PAD  |  SAVED AS PAD " + juce::String (n));
    }

    const auto saved = pad::loadUserTemplates (file());
    ASSERT_EQ (saved.size(), 25u) << "every template stays in the menu";
    EXPECT_EQ (saved[0].axisTargets[0], wide.substring (0, pad::maxTemplateNameLength));

    // A file just within the reader's limit, of templates kept by hand: the next save would pass it.
    std::vector<pad::PadTemplate> large;
    const auto sizeOf = [] (const std::vector<pad::PadTemplate>& list)
    { return (int) pad::templatesToXml (list)->toString().getNumBytesAsUTF8(); };
    const int room = (int) torven::largestOutsideXml - 1000;
    for (int size = sizeOf (large); size < room;)
    {
        auto tpl = named ("BIG " + juce::String ((int) large.size()));
        const int fill = juce::jmin (1300, (room - size - 400) / 5);
        tpl.cornerTargets[0] = juce::String::repeatedString ("&", juce::jmax (0, fill)); // written five bytes each
        size += sizeOf ({tpl}) - sizeOf ({});
        large.push_back (tpl);
    }
    store (large);
    const auto before = file().loadFileAsString();
    ASSERT_LE (before.getNumBytesAsUTF8(), torven::largestOutsideXml);

    saveAs ("ONE TOO MANY");
    EXPECT_EQ (lastStatus(),
               "PAD  |  NOT SAVED  |  PAD TEMPLATES.XML WOULD GROW TOO LARGE TO BE READ BACK: IT IS LEFT AS IT IS");
    EXPECT_EQ (file().loadFileAsString(), before);
}
