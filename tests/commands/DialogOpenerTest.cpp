// The dialogs an editor opens: each asks for the system's focus once, when its window appears.
#include "commands/DialogWindowsRig.h"

#include "ui/commands/DialogOpener.h"

using orvo::test::NameQuestion;
using orvo::test::SaveDialogWindowTest;

namespace
{
using OpenedDialogs = SaveDialogWindowTest;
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
