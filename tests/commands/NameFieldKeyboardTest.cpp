// A name dialog that has just opened, its window not yet given the keyboard by the window manager: what is typed
// then reaches its name field, and the field takes the keyboard, its text selected, as soon as the window can have
// it. The dialogs sit in headless windows (no display), their window manager played by the test.
#include "support/HeadlessWindow.h"
#include "support/TempHome.h"

#include "ui/commands/NameFieldKeyboard.h"

#include <optional>

using orvo::test::HeadlessWindow;
using orvo::torven::ui::fileNameFieldOf;
using orvo::torven::ui::giveNameFieldTheKeyboard;

namespace
{
// A question with a name field, which takes Return itself as the confirming button does.
class NameQuestion final : public juce::Component
{
public:
    NameQuestion()
    {
        field.setText ("MY PAD");
        field.setCaretPosition (6);
        field.setEscapeAndReturnKeysConsumed (false);
        addAndMakeVisible (field);
        field.setBounds (10, 10, 200, 24);
    }

    bool keyPressed (const juce::KeyPress& key) override
    {
        if (!key.isKeyCode (juce::KeyPress::returnKey))
            return false;
        answer = field.getText();
        return true;
    }

    juce::TextEditor field;
    juce::String answer;
};

class NameFieldKeyboard : public orvo::test::TempHomeTest
{
protected:
    // The dialog's window, on the desktop but not yet shown by the window manager, over the program's window.
    NameFieldKeyboard()
    {
        dialogWindow.headlessPeer().shownByWindowManager = false;
        dialogWindow.headlessPeer().focused = false;
        mainWindow.headlessPeer().focused = true;
    }

    ~NameFieldKeyboard() override { dialogWindow.removeAllChildren(); }

    void opens (juce::Component& dialog)
    {
        dialogWindow.addAndMakeVisible (dialog);
        dialog.setBounds (dialogWindow.getLocalBounds());
        dialog.enterModalState (true);
    }

    // The window manager shows the dialog's window and focuses it; the framework hands the keyboard to the
    // window's first control that takes it; the program runs for a moment.
    void windowManagerShowsTheDialog()
    {
        dialogWindow.headlessPeer().shownByWindowManager = true;
        dialogWindow.headlessPeer().focused = true;
        dialogWindow.getPeer()->handleFocusGain();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    }

    // Typed with the system's keyboard focus on a window; a character key carries its character.
    static void typeInto (HeadlessWindow& window, const juce::String& text)
    {
        for (auto c : text)
            window.type (juce::KeyPress ((int)c, {}, c));
    }

    static const juce::KeyPress selectAll, returnKey;

    HeadlessWindow mainWindow{400, 300};
    HeadlessWindow dialogWindow{600, 500};
};

const juce::KeyPress NameFieldKeyboard::selectAll{'a', juce::ModifierKeys::commandModifier, 0};
const juce::KeyPress NameFieldKeyboard::returnKey{juce::KeyPress::returnKey};
} // namespace

TEST_F (NameFieldKeyboard, WhatIsTypedBeforeTheWindowHasTheKeyboardReachesTheField)
{
    NameQuestion question;
    opens (question);
    giveNameFieldTheKeyboard (question, question.field);
    EXPECT_FALSE (question.field.hasKeyboardFocus (false)) << "a window not shown yet takes no keyboard";

    // Typed at once: the keys still go to the program's window, which the dialog blocks.
    mainWindow.type (selectAll);
    typeInto (mainWindow, "SET");
    EXPECT_EQ (question.field.getText(), "SET");

    windowManagerShowsTheDialog();
    EXPECT_TRUE (question.field.hasKeyboardFocus (false));
    typeInto (dialogWindow, " 1");
    EXPECT_EQ (question.field.getText(), "SET 1") << "the focus kept what was typed";

    dialogWindow.type (returnKey);
    EXPECT_EQ (question.answer, "SET 1");
}

TEST_F (NameFieldKeyboard, AKeyTypedFirstReplacesTheProposedNameAndReturnAnswersAtOnce)
{
    NameQuestion question;
    opens (question);
    giveNameFieldTheKeyboard (question, question.field);

    typeInto (mainWindow, "X");
    mainWindow.type (returnKey);
    EXPECT_EQ (question.answer, "X") << "Return is the dialog's, the name is what was typed";
}

// The framework's own save dialog over a folder that holds the proposed file: the keyboard it gives its window goes
// to its first control, the folder's choice box, or to the file list.
class FrameworkSaveDialog : public NameFieldKeyboard
{
protected:
    FrameworkSaveDialog()
    {
        browser.emplace (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles,
                         folder.getChildFile ("RED IRON.torven"), &filter, nullptr);
        dialog.emplace ("SAVE", juce::String(), *browser, true, juce::Colours::black, &dialogWindow);
        opens (*dialog);
    }

    ~FrameworkSaveDialog() override
    {
        dialog.reset();
        browser.reset();
    }

    static juce::File presetsFolder (const juce::File& home)
    {
        const auto folder = home.getChildFile ("Presets");
        folder.createDirectory();
        folder.getChildFile ("RED IRON.torven").create();
        return folder;
    }

    const juce::File folder = presetsFolder (home());
    juce::WildcardFileFilter filter{"*.torven", {}, {}};
    std::optional<juce::FileBrowserComponent> browser;
    std::optional<juce::FileChooserDialogBox> dialog;
};

TEST_F (FrameworkSaveDialog, TheFileNameTakesTheKeyboardWithItsTextSelected)
{
    auto* field = fileNameFieldOf (*dialog);
    ASSERT_NE (field, nullptr);
    EXPECT_EQ (field->getText(), "RED IRON.torven");
    giveNameFieldTheKeyboard (*dialog, *field);

    windowManagerShowsTheDialog();
    EXPECT_TRUE (field->hasKeyboardFocus (false));
    EXPECT_EQ (field->getHighlightedRegion(), juce::Range<int> (0, field->getTotalNumChars()));

    typeInto (dialogWindow, "MY SET.torven");
    EXPECT_EQ (browser->getSelectedFile (0).getFullPathName(), folder.getChildFile ("MY SET.torven").getFullPathName());
}

TEST_F (FrameworkSaveDialog, ANameTypedAtOnceOutlastsTheFolderReadAndTheFocus)
{
    auto* field = fileNameFieldOf (*dialog);
    ASSERT_NE (field, nullptr);
    giveNameFieldTheKeyboard (*dialog, *field);

    mainWindow.type (selectAll);
    typeInto (mainWindow, "MY SET");
    windowManagerShowsTheDialog();
    EXPECT_TRUE (field->hasKeyboardFocus (false));
    typeInto (dialogWindow, ".torven");
    EXPECT_EQ (browser->getSelectedFile (0).getFullPathName(), folder.getChildFile ("MY SET.torven").getFullPathName());
}

TEST_F (FrameworkSaveDialog, ANameTypedWhileTheSystemFocusComesAndGoesStaysAsTyped)
{
    // A quick window manager shows the window at once; its focus then follows the mouse back to the program's
    // window for a while (the pointer rests there, on the key that opened the dialog).
    dialogWindow.headlessPeer().shownByWindowManager = true;
    auto* field = fileNameFieldOf (*dialog);
    ASSERT_NE (field, nullptr);
    giveNameFieldTheKeyboard (*dialog, *field);
    ASSERT_TRUE (field->hasKeyboardFocus (false));

    typeInto (dialogWindow, "MY ");
    dialogWindow.headlessPeer().focused = false;
    dialogWindow.getPeer()->handleFocusLoss();
    typeInto (mainWindow, "SET");
    windowManagerShowsTheDialog();
    EXPECT_TRUE (field->hasKeyboardFocus (false));
    typeInto (dialogWindow, ".torven");
    EXPECT_EQ (browser->getSelectedFile (0).getFullPathName(), folder.getChildFile ("MY SET.torven").getFullPathName());
}
