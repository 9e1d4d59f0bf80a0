// A name dialog that has just opened, its window not yet given the keyboard by the window manager: what is typed
// then into the editor it was opened from reaches its name field; its field is what takes the keyboard when the
// window has it; keys typed into other windows stay where they were typed.
#include "commands/DialogWindowsRig.h"

#include "ui/commands/DialogOpener.h"

using orvo::test::DialogWindowsTest;
using orvo::test::EditorWindow;
using orvo::test::NameQuestion;
using orvo::torven::ui::giveNameFieldTheKeyboard;
using orvo::torven::ui::OpenerModal;

namespace
{
class NameFieldKeyboard : public DialogWindowsTest
{
protected:
    // The editor opens a question as the program does: its field given the keyboard, then modal.
    void opens (OpenerModal<NameQuestion>& question)
    {
        known (question);
        giveNameFieldTheKeyboard (question, question.field);
        question.enterModalState (true);
    }
};
} // namespace

TEST_F (NameFieldKeyboard, WhatIsTypedIntoTheEditorBeforeTheDialogHasTheKeyboardReachesTheField)
{
    for (const auto how : {Shows::mapped, Shows::focusedAfterwards})
    {
        SCOPED_TRACE (how == Shows::mapped ? "mapped" : "focused afterwards");
        systemFocusGoesTo (&mainWindow);
        OpenerModal<NameQuestion> question{&mainWindow.editor};
        opens (question);
        EXPECT_FALSE (question.field.hasKeyboardFocus (false)) << "a window not shown yet takes no keyboard";

        // Typed at once: the keys still go to the editor's window, which the dialog blocks.
        typeInto (mainWindow, "SET");
        EXPECT_EQ (question.field.getText(), "SET") << "the first key replaced the proposed name";

        windowManagerShows (question, how);
        EXPECT_TRUE (question.field.hasKeyboardFocus (false));
        EXPECT_EQ (question.headlessPeer().focusTaken, how == Shows::mapped ? 1 : 0);
        typeInto (question, " 1");
        EXPECT_EQ (question.field.getText(), "SET 1") << "the focus kept what was typed";

        question.type (returnKey);
        EXPECT_EQ (question.answer, "SET 1");
        forget (question);
    }
}

TEST_F (NameFieldKeyboard, AKeyTypedFirstReplacesTheProposedNameAndReturnAnswersAtOnce)
{
    OpenerModal<NameQuestion> question{&mainWindow.editor};
    opens (question);

    typeInto (mainWindow, "X");
    mainWindow.type (returnKey);
    EXPECT_EQ (question.answer, "X") << "Return is the dialog's, the name is what was typed";
}

TEST_F (NameFieldKeyboard, KeysTypedIntoTheEditorWhileTheDialogLacksTheKeyboardReachTheField)
{
    OpenerModal<NameQuestion> question{&mainWindow.editor};
    opens (question);
    typeInto (mainWindow, "MY ");
    windowManagerShows (question, Shows::mapped);

    // The focus goes back to the editor's window (under twm, the pointer rests on the menu the dialog came from).
    systemFocusGoesTo (&mainWindow);
    typeInto (mainWindow, "SET");
    EXPECT_EQ (question.field.getText(), "MY SET");
}

TEST_F (NameFieldKeyboard, ASecondEditorKeepsItsKeysWhileADialogOpens)
{
    // Another editor of the program: a second instance in a host.
    EditorWindow secondWindow;
    known (secondWindow);
    OpenerModal<NameQuestion> question{&mainWindow.editor};
    opens (question);

    systemFocusGoesTo (&secondWindow);
    typeInto (secondWindow, "Q");
    EXPECT_EQ (secondWindow.editor.typed, "Q");
    EXPECT_EQ (question.field.getText(), "MY PAD");
}

// The save dialog's file name: the keyboard the framework gives the dialog's window goes to the dialog box itself, to
// the folder's choice box or to the file list, but for the name field.
class FrameworkSaveDialog : public orvo::test::SaveDialogWindowTest
{
protected:
    FrameworkSaveDialog() { opensSaveDialog(); }

    // The name typed is what Return saves under.
    void savesUnder (const juce::String& name)
    {
        dialogWindow.type (returnKey);
        runPostedCalls();
        ASSERT_TRUE (answer.has_value());
        EXPECT_EQ (answer->getFullPathName(), folder.getChildFile (name).getFullPathName());
    }
};

TEST_F (FrameworkSaveDialog, TheFileNameTakesTheKeyboardWithItsTextSelected)
{
    ASSERT_NE (field, nullptr);
    EXPECT_EQ (field->getText(), "RED IRON.torven");

    windowManagerShows (dialogWindow, Shows::focusedAfterwards);
    EXPECT_TRUE (field->hasKeyboardFocus (false));
    EXPECT_EQ (field->getHighlightedRegion(), juce::Range<int> (0, field->getTotalNumChars()));

    typeInto (dialogWindow, "MY SET.torven");
    savesUnder ("MY SET.torven");
}

TEST_F (FrameworkSaveDialog, ANameTypedAtOnceOutlastsTheFolderReadAndTheFocus)
{
    ASSERT_NE (field, nullptr);
    mainWindow.type (selectAll);
    typeInto (mainWindow, "MY SET");
    windowManagerShows (dialogWindow, Shows::mapped);
    EXPECT_TRUE (field->hasKeyboardFocus (false));
    typeInto (dialogWindow, ".torven");
    savesUnder ("MY SET.torven");
}
