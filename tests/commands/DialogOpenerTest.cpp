// The dialogs an editor opens, the save dialog among them: each asks for the system's focus once, when its window
// appears; ESC in the save dialog's name cancels it as CANCEL does; and when a dialog closes, the editor that opened
// it takes the keyboard back (where the window manager would leave it nowhere), unless it did not have it before.
#include "commands/DialogWindowsRig.h"

#include "support/ScopedSeam.h"
#include "ui/commands/DialogOpener.h"
#include "ui/kit/window/WindowActivation.h"

using orvo::test::EditorWindow;
using orvo::test::HeadlessWindow;
using orvo::test::NameQuestion;
using orvo::test::SaveDialogWindowTest;

namespace
{
using OpenedDialogs = SaveDialogWindowTest;

juce::Button* buttonCalled (juce::Component& parent, const juce::String& text)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* button = dynamic_cast<juce::Button*> (child); button != nullptr && button->getButtonText() == text)
            return button;
        if (auto* inside = buttonCalled (*child, text))
            return inside;
    }
    return nullptr;
}
} // namespace

TEST_F (OpenedDialogs, ADialogAsksForTheFocusOnceWhenItAppearsAndNeverTakesItBack)
{
    for (const bool asksForAName : {false, true})
    {
        SCOPED_TRACE (asksForAName ? "a name" : "a question");
        systemFocusGoesTo (&mainWindow);
        orvo::torven::ui::OpenerModal<NameQuestion> question{&mainWindow.editor};
        known (question);
        if (asksForAName)
            orvo::torven::ui::giveNameFieldTheKeyboard (question, question.field);
        else
            question.field.setVisible (false);
        question.enterModalState (true);
        EXPECT_FALSE (question.headlessPeer().focused) << "a window not shown yet takes no keyboard";

        windowManagerShows (question, Shows::mapped);
        EXPECT_TRUE (question.hasKeyboardFocus (true));

        // The musician goes to another program; the window manager raises the dialog's window again.
        systemFocusGoesTo (nullptr);
        runPostedCalls();
        question.getPeer()->handleBroughtToFront();
        runPostedCalls();

        EXPECT_FALSE (question.headlessPeer().focused);
        EXPECT_EQ (question.headlessPeer().focusTaken, 1);
        forget (question);
    }
}

TEST_F (OpenedDialogs, EachWayOfClosingGivesTheEditorTheKeyboardBackIfItsWindowHadIt)
{
    const std::function<void()> standalone, inHost = [this] { systemFocusGoesTo (nullptr); },
                                            afterMenu = [] { juce::Component::unfocusAllComponents(); };
    const std::function<void()> pressReturn = [this] { dialogWindow.type (returnKey); },
                                clickCancel = [this] { buttonCalled (dialog->box(), "Cancel")->triggerClick(); },
                                pressEscape = [this] { dialogWindow.type (escapeKey); };
    const struct
    {
        const char* what;
        const std::function<void()>& before; // how the keyboard stands as the dialog opens
        const std::function<void()>& close;
        bool saves, takesItBack;
    } cases[] = {
        {"RETURN in the name", standalone, pressReturn, true, true},
        {"CANCEL", standalone, clickCancel, false, true},
        {"ESC in the name", standalone, pressEscape, false, true},
        {"CANCEL, a host's own window having had the keyboard", inHost, clickCancel, false, false},
        {"CANCEL, the menu the dialog came from having left nothing with it", afterMenu, clickCancel, false, true},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        systemFocusGoesTo (&mainWindow);
        mainWindow.headlessPeer().focusTaken = 0;
        mainWindow.editor.typed.clear();
        if (c.before)
            c.before();
        opensSaveDialog();
        windowManagerShows (dialogWindow, Shows::mapped);
        ASSERT_TRUE (field->hasKeyboardFocus (false));
        // A new name: the proposed one's replace question would stop the save.
        typeInto (dialogWindow, "NEW SET.torven");

        c.close();
        runPostedCalls();

        ASSERT_TRUE (answer.has_value());
        EXPECT_EQ (answer->getFileName(), c.saves ? "NEW SET.torven" : "");
        EXPECT_FALSE (dialog->box().isCurrentlyModal (false)) << "the dialog closed";
        EXPECT_EQ (mainWindow.editor.hasKeyboardFocus (false), c.takesItBack);
        EXPECT_EQ (mainWindow.headlessPeer().focusTaken, c.takesItBack ? 1 : 0)
            << "the editor's window asked for the system's focus";
        if (!c.takesItBack)
            continue;

        // The window hears that it has the focus only when the next event comes to the program: the key typed.
        mainWindow.getPeer()->handleFocusGain();
        typeInto (mainWindow, " ");
        EXPECT_EQ (mainWindow.editor.typed, " ") << "the first key after the dialog reaches the editor";
    }
}

TEST_F (OpenedDialogs, ADialogThatFollowsAnotherGivesTheKeyboardBackWhenItCloses)
{
    // The first dialog's answer, a file to save to, opens the next one (as a replace question would).
    HeadlessWindow nextWindow{600, 500};
    known (nextWindow);
    std::optional<orvo::torven::ui::SaveFileDialog> next;
    opensSaveDialog (
        [&]
        {
            next.emplace (orvo::torven::ui::SaveDialog{"SAVE", folder.getChildFile ("B.torven"), "*.torven"},
                          &mainWindow.editor, &nextWindow);
            next->open ([] (const juce::File&) {});
        });
    windowManagerShows (dialogWindow, Shows::mapped);
    typeInto (dialogWindow, "NEW SET.torven");
    dialogWindow.type (returnKey);
    runPostedCalls();
    ASSERT_TRUE (next.has_value());
    EXPECT_FALSE (mainWindow.editor.hasKeyboardFocus (false)) << "the next dialog blocks the editor";

    windowManagerShows (nextWindow, Shows::mapped);
    buttonCalled (next->box(), "Cancel")->triggerClick();
    runPostedCalls();
    EXPECT_TRUE (mainWindow.editor.hasKeyboardFocus (false));
}

TEST_F (OpenedDialogs, APressOnAnotherInstancesWindowLeavesItTheKeyboard)
{
    // Another instance's editor beside this one, with the keyboard until the dialog appeared.
    EditorWindow otherWindow;
    otherWindow.setTopLeftPosition (500, 0);
    known (otherWindow);
    otherWindow.headlessPeer().shownByWindowManager = true;
    std::vector<juce::ComponentPeer*> activated;
    const orvo::test::ScopedSeam spy (orvo::torven::ui::askToActivate,
                                      [&] (juce::ComponentPeer& peer) { activated.push_back (&peer); });

    orvo::torven::ui::OpenerModal<NameQuestion> question{&mainWindow.editor};
    known (question);
    orvo::torven::ui::giveNameFieldTheKeyboard (question, question.field);
    question.enterModalState (true);
    windowManagerShows (question, Shows::focusedAfterwards);
    ASSERT_TRUE (question.field.hasKeyboardFocus (false));
    const int questionAsked = question.headlessPeer().focusTaken;

    // The framework brings the dialog to the front with the window pressed, and asks for its activation with it.
    pressOn (otherWindow, {100, 100});
    ASSERT_EQ (activated.size(), 1u) << "the pressed window asks for the keyboard after the dialog";
    EXPECT_EQ (activated[0], otherWindow.getPeer());
    EXPECT_EQ (question.headlessPeer().focusTaken, questionAsked) << "the dialog asks for nothing";

    // A press on the window the dialog blocks brings the dialog forward as before.
    pressOn (mainWindow, {100, 200});
    EXPECT_EQ (activated.size(), 1u);
    forget (question);
}
