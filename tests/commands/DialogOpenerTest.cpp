// The dialogs an editor opens, the save dialog among them: each asks for the system's focus once, when its window
// appears; ESC and the window manager's close key cancel each as CANCEL does; when a dialog closes, the editor that
// opened it takes the keyboard back (where the window manager would leave it nowhere), unless it did not have it
// before; a dialog comes to the front when its editor's window does or is clicked; and with two editors' dialogs
// open, each blocks its own editor and takes the keys typed into it, whichever opened last.
#include "commands/DialogWindowsRig.h"

#include "support/ScopedSeam.h"
#include "ui/commands/DialogOpener.h"
#include "ui/commands/DialogPlacement.h"

#include <set>

using orvo::test::EditorWindow;
using orvo::test::HeadlessWindow;
using orvo::test::NameQuestion;
using orvo::test::SaveDialogWindowTest;
using orvo::test::TwoEditorsTest;
using orvo::test::TwoSaveDialogsTest;
using orvo::torven::ui::OpenerModal;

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
    EXPECT_TRUE (mainWindow.editor.isCurrentlyBlockedByAnotherModalComponent()) << "the next dialog blocks the editor";

    windowManagerShows (nextWindow, Shows::mapped);
    EXPECT_TRUE (orvo::torven::ui::fileNameFieldOf (next->box())->hasKeyboardFocus (false))
        << "the next dialog takes the keyboard as it appears";
    buttonCalled (next->box(), "Cancel")->triggerClick();
    runPostedCalls();
    EXPECT_TRUE (mainWindow.editor.hasKeyboardFocus (false));
}

TEST_F (OpenedDialogs, EveryWayOfCancellingEachDialogClosesItAndGivesTheEditorTheKeyboardBack)
{
    // A question as the program asks one: with or without a name field, and the editor takes the keyboard back
    // once it is answered.
    std::optional<OpenerModal<NameQuestion>> question;
    std::optional<int> questionAnswer;
    const auto asks = [&] (bool forAName)
    {
        return [&, forAName]
        {
            questionAnswer.reset();
            question.emplace (&mainWindow.editor);
            known (*question);
            if (forAName)
                orvo::torven::ui::giveNameFieldTheKeyboard (*question, question->field);
            else
                question->field.setVisible (false);
            question->enterModalState (true, juce::ModalCallbackFunction::create (
                                                 [&] (int result)
                                                 {
                                                     questionAnswer = result;
                                                     question->openedFrom.dialogClosed();
                                                 }));
            windowManagerShows (*question, Shows::mapped);
        };
    };

    // A dialog window of the framework's (the standalone program's device dialog), which closes itself on ESC and
    // on the close key and answers nothing.
    struct FrameworkDialog : NameQuestion
    {
        void userTriedToCloseWindow() override { exitModalState (0); }
    };
    std::optional<FrameworkDialog> ports;
    const auto showsPorts = [&]
    {
        const orvo::torven::ui::DialogOpener opener{&mainWindow.editor};
        ports.emplace();
        known (*ports);
        ports->enterModalState (true);
        orvo::torven::ui::giveKeyboardBackWhenClosed (*ports, opener);
        windowManagerShows (*ports, Shows::focusedAfterwards);
    };

    const struct
    {
        const char* what;
        std::function<void()> open;
        std::function<HeadlessWindow&()> window;
        std::function<juce::Button&()> cancel;
        std::function<void()> closeKey;
        std::function<bool()> cancelled;
        std::function<bool()> isOpen;
    } kinds[] = {
        {"the save dialog", [this] { opensSaveDialog(); windowManagerShows (dialogWindow, Shows::mapped); },
         [this]() -> HeadlessWindow& { return dialogWindow; },
         [this]() -> juce::Button& { return *buttonCalled (dialog->box(), "Cancel"); },
         // The dialog box is a window of its own on the screen: its window hears the close key.
         [this] { dialog->box().userTriedToCloseWindow(); },
         [this] { return answer.has_value() && *answer == juce::File(); },
         [this] { return dialog->box().isCurrentlyModal (false); }},
        {"a question for a name", asks (true), [&]() -> HeadlessWindow& { return *question; },
         [&]() -> juce::Button& { return question->cancel; }, [&] { windowManagerCloses (*question); },
         [&] { return questionAnswer == 0; }, [&] { return question->isCurrentlyModal (false); }},
        {"a question", asks (false), [&]() -> HeadlessWindow& { return *question; },
         [&]() -> juce::Button& { return question->cancel; }, [&] { windowManagerCloses (*question); },
         [&] { return questionAnswer == 0; }, [&] { return question->isCurrentlyModal (false); }},
        {"the device dialog", showsPorts, [&]() -> HeadlessWindow& { return *ports; },
         [&]() -> juce::Button& { return ports->cancel; }, [&] { windowManagerCloses (*ports); }, [] { return true; },
         [&] { return ports->isCurrentlyModal (false); }},
    };

    for (const auto& kind : kinds)
        for (const auto way : {"CANCEL", "ESC", "the close key"})
        {
            SCOPED_TRACE (juce::String (kind.what) + ", " + way);
            systemFocusGoesTo (&mainWindow);
            mainWindow.editor.grabKeyboardFocus();
            mainWindow.headlessPeer().focusTaken = 0;
            kind.open();
            ASSERT_TRUE (kind.isOpen());

            if (juce::String (way) == "CANCEL")
                kind.cancel().triggerClick();
            else if (juce::String (way) == "ESC")
                kind.window().type (escapeKey);
            else
                kind.closeKey();
            runPostedCalls();

            EXPECT_FALSE (kind.isOpen()) << "the dialog closed";
            EXPECT_TRUE (kind.cancelled());
            EXPECT_TRUE (mainWindow.editor.hasKeyboardFocus (false));
            EXPECT_EQ (mainWindow.headlessPeer().focusTaken, 1) << "the editor's window asked for the system's focus";
            for (auto* window : {question.has_value() ? static_cast<HeadlessWindow*> (&*question) : nullptr,
                                 ports.has_value() ? static_cast<HeadlessWindow*> (&*ports) : nullptr})
                if (window != nullptr)
                    forget (*window);
            question.reset();
            ports.reset();
        }
}

TEST_F (OpenedDialogs, TheSaveDialogComesToTheFrontWhenItsEditorsWindowDoesOrIsClicked)
{
    bool onScreen = true;
    const orvo::test::ScopedSeam<bool (juce::Component&)> shown{orvo::torven::ui::windowOnScreen,
                                                                  [&] (juce::Component&) { return onScreen; }};
    const auto opened = [this]() -> orvo::torven::ui::OpenedDialog&
    { return dynamic_cast<orvo::torven::ui::OpenedDialog&> (dialog->box()); };
    const struct
    {
        const char* what;
        std::function<void()> happens;
    } cases[] = {
        // A host shows the editor's window again, and the window manager puts it on top of the others.
        {"the editor's window comes to the front", [this] { mainWindow.getPeer()->handleBroughtToFront(); }},
        {"the editor's window is shown again",
         [this]
         {
             mainWindow.setVisible (false);
             mainWindow.setVisible (true);
         }},
        {"a click on the editor", [this] { mainWindow.click ({200, 150}); }},
        // A host hides and shows its own window around the editor's, which hears nothing of it.
        {"the host's window around the editor is shown again",
         [&]
         {
             onScreen = false;
             opened().checkOpenerShownAgain();
             onScreen = true;
             opened().checkOpenerShownAgain();
         }},
    };

    opensSaveDialog();
    windowManagerShows (dialogWindow, Shows::mapped);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        raised.clear();
        c.happens();
        runPostedCalls();
        EXPECT_EQ (raised, std::vector<juce::Component*>{&dialogWindow});
    }
    EXPECT_EQ (mainWindow.editor.presses, 0) << "the dialog blocks the editor";
    raised.clear();
    opened().checkOpenerShownAgain();
    EXPECT_TRUE (raised.empty()) << "a window that stays on the screen raises nothing";

    buttonCalled (dialog->box(), "Cancel")->triggerClick();
    runPostedCalls();
    raised.clear();
    mainWindow.getPeer()->handleBroughtToFront();
    EXPECT_TRUE (raised.empty()) << "a closed dialog stays where it is";
}

TEST_F (OpenedDialogs, TheSaveDialogOpensOverTheWindowThatOpenedIt)
{
    mainWindow.setBounds (700, 400, 400, 300);
    opensSaveDialog();
    EXPECT_EQ (dialog->box().getScreenBounds().getCentre(), mainWindow.getScreenBounds().getCentre());
}

TEST (DialogPlace, ADialogLiesOverItsOpenerWithinTheScreenWithItsFrame)
{
    const juce::Rectangle<int> screen{0, 0, 1280, 1024}, second{1280, 0, 1920, 1080};
    const juce::BorderSize<int> none, titleBar{24, 1, 1, 1}, tallTitleBar{40, 10, 10, 10};
    const struct
    {
        const char* what;
        juce::Rectangle<int> opener;
        juce::Point<int> size;
        juce::Rectangle<int> userArea;
        juce::BorderSize<int> frame;
        juce::Rectangle<int> expected;
    } cases[] = {
        {"centred over the opener", {100, 50, 1000, 864}, {600, 500}, screen, titleBar, {300, 232, 600, 500}},
        {"a window of a host that tells no frame", {100, 50, 1000, 864}, {600, 500}, screen, none, {300, 232, 600, 500}},
        // Room for a title bar of at least 32 and a border of 8 around the dialog.
        {"an opener past the screen's bottom right", {900, 700, 1000, 864}, {600, 500}, screen, none,
         {672, 516, 600, 500}},
        {"an opener past its top left", {-500, -400, 800, 600}, {600, 500}, screen, tallTitleBar, {10, 40, 600, 500}},
        {"taller than the screen: shrunk, its keys on the screen", {0, 0, 1280, 600}, {600, 700}, {0, 0, 1280, 600},
         titleBar, {340, 32, 600, 560}},
        {"on the second screen", {1500, 100, 400, 300}, {600, 500}, second, titleBar, {1400, 32, 600, 500}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_EQ (orvo::torven::ui::dialogBoundsOver (c.opener, c.size, c.userArea, c.frame), c.expected);
    }
}

TEST_F (TwoEditorsTest, EachDialogOpensOverItsOwnEditorThoughTheDisplayShowedItAtTheScreensCornerForAMoment)
{
    mainWindow.setBounds (0, 0, 400, 300);
    secondWindow.setBounds (900, 500, 400, 300);
    for (auto* instance : {&a, &b})
    {
        SCOPED_TRACE (instance == &a ? "A" : "B");
        // On the desktop before it is shown, as the framework's dialog windows are.
        auto& question = instance->question.emplace (&instance->window.editor);
        question.setVisible (false);
        question.removeFromDesktop();
        question.addToDesktop (0);
        known (question);
        auto& peer = question.headlessPeer();
        peer.placesAgainAtFirstPaint = true;
        orvo::torven::ui::placeOverOpener (question, question.openedFrom, {300, 120});
        const auto placed = question.getScreenBounds();
        question.enterModalState (true);

        // The window manager puts the new window in a frame at the screen's corner before it moves the frame to the
        // window's place: read in between, the display says the window is at the corner (a late configure event).
        peer.reportedAt (placed.withPosition (0, 0));
        // The framework paints the window shown, then hears where the manager put it.
        question.repaint();
        peer.performAnyPendingRepaintsNow();
        peer.reportedAt (peer.placeOnDisplay);

        EXPECT_EQ (peer.placeOnDisplay, placed);
        EXPECT_EQ (question.getScreenBounds(), placed);
    }
    cancels (a);
    cancels (b);
}

TEST_F (TwoEditorsTest, EachOpenDialogBlocksItsOwnEditorAndTakesItsKeysWhicheverOpenedLast)
{
    for (const bool aFirst : {true, false})
        for (const auto* closing : {"none", "the first", "the last"})
        {
            auto& first = aFirst ? a : b;
            auto& last = aFirst ? b : a;
            SCOPED_TRACE (juce::String (aFirst ? "A's dialog, then B's" : "B's dialog, then A's") +
                          "; closed: " + closing);
            opens (first);
            opens (last);
            if (juce::String (closing) == "the first")
                cancels (first);
            else if (juce::String (closing) == "the last")
                cancels (last);

            for (auto* instance : {&a, &b})
            {
                SCOPED_TRACE (instance == &a ? "A" : "B");
                auto& window = instance->window;
                window.editor.typed.clear();
                window.editor.presses = 0;
                raised.clear();

                // The musician goes to the editor's window, types and clicks there.
                systemFocusGoesTo (&window);
                typeInto (window, "Q");
                window.click ({200, 150});
                runPostedCalls();

                if (instance->question.has_value())
                {
                    EXPECT_EQ (instance->question->field.getText(), "Q") << "the key reached its own dialog's name";
                    EXPECT_EQ (window.editor.typed, "");
                    EXPECT_EQ (window.editor.presses, 0) << "the dialog blocks the editor";
                    EXPECT_EQ (raised, std::vector<juce::Component*>{&*instance->question}) << "and comes forward";
                }
                else
                {
                    EXPECT_EQ (window.editor.typed, "Q");
                    EXPECT_EQ (window.editor.presses, 1);
                }
            }

            for (auto* instance : {&a, &b})
                if (instance->question.has_value())
                    cancels (*instance);
        }
}

TEST_F (TwoEditorsTest, ReturnAndEscTypedIntoAnEditorAnswerItsOwnDialog)
{
    for (const auto* key : {"Return", "ESC"})
    {
        SCOPED_TRACE (key);
        opens (a);
        opens (b);
        const bool confirms = juce::String (key) == "Return";

        // Typed into A's window while B's dialog, opened last, has the system's focus.
        systemFocusGoesTo (&mainWindow);
        typeInto (mainWindow, "A");
        mainWindow.type (confirms ? returnKey : escapeKey);
        runPostedCalls();

        EXPECT_FALSE (a.question->isCurrentlyModal (false)) << "A's dialog was answered";
        EXPECT_EQ (a.question->answer, confirms ? "A" : "");
        EXPECT_TRUE (b.question->isCurrentlyModal (false)) << "B's dialog stays";
        EXPECT_EQ (b.question->field.getText(), "MY PAD");
        forget (*a.question);
        a.question.reset();
        cancels (b);
    }
}

TEST_F (TwoEditorsTest, KeysTypedWhileTheHostsWindowHasTheFocusGoToTheDialogOfTheEditorUnderThePointer)
{
    opens (a);
    opens (b);

    // The host's window around A's editor has the system's focus: the keys typed with the pointer over the editor
    // reach the editor's own window, where nothing has the keyboard.
    systemFocusGoesTo (nullptr);
    mainWindow.move ({200, 150});
    typeInto (mainWindow, "A");

    EXPECT_EQ (a.question->field.getText(), "A");
    EXPECT_EQ (b.question->field.getText(), "MY PAD");
    cancels (a);
    cancels (b);
}

TEST_F (OpenedDialogs, APressOnAnotherInstancesWindowLeavesItTheKeyboard)
{
    // Another instance's editor beside this one; the window manager activates what the framework asks it to.
    EditorWindow otherWindow;
    otherWindow.setTopLeftPosition (500, 0);
    known (otherWindow);
    otherWindow.headlessPeer().shownByWindowManager = true;
    activatesOnRequest = true;

    orvo::torven::ui::OpenerModal<NameQuestion> question{&mainWindow.editor};
    known (question);
    orvo::torven::ui::giveNameFieldTheKeyboard (question, question.field);
    question.enterModalState (true);
    windowManagerShows (question, Shows::focusedAfterwards);
    ASSERT_TRUE (question.field.hasKeyboardFocus (false));
    const int questionAsked = question.headlessPeer().focusTaken;

    // The framework brings the dialog to the front with the window pressed: the window manager hears nothing of it.
    pressOn (otherWindow, {100, 100});
    EXPECT_FALSE (requestedAbout (question)) << "the framework asked to activate the dialog";
    EXPECT_TRUE (otherWindow.headlessPeer().focused);
    EXPECT_FALSE (question.headlessPeer().focused);
    EXPECT_EQ (question.headlessPeer().focusTaken, questionAsked) << "the dialog asked for the focus";
    otherWindow.type (juce::KeyPress ('z', {}, 'z'));
    EXPECT_EQ (otherWindow.editor.typed, "z");
    EXPECT_EQ (question.field.getText(), "MY PAD");

    // A press on the window the dialog blocks brings the dialog forward, and the framework may ask for it.
    raised.clear();
    pressOn (mainWindow, {100, 200});
    EXPECT_TRUE (requestedAbout (question));
    EXPECT_TRUE (question.headlessPeer().focused);
    EXPECT_EQ (std::set<juce::Component*> (raised.begin(), raised.end()), std::set<juce::Component*>{&question});
    forget (question);
}

TEST_F (TwoEditorsTest, APressOnAnEditorMovesNoOtherEditorsDialog)
{
    // Both editors' dialogs open, in either order; a press on either editor.
    activatesOnRequest = true;
    for (const bool firstOpensLast : {false, true})
        for (Instance* pressed : {&a, &b})
        {
            SCOPED_TRACE (juce::String (firstOpensLast ? "first opened last, " : "second opened last, ") +
                          (pressed == &a ? "first pressed" : "second pressed"));
            opens (firstOpensLast ? b : a);
            opens (firstOpensLast ? a : b);
            auto& other = pressed == &a ? b : a;

            raised.clear();
            pressOn (pressed->window, {100, 100});
            EXPECT_FALSE (requestedAbout (*other.question)) << "the other editor's dialog was activated or restacked";
            EXPECT_EQ (std::set<juce::Component*> (raised.begin(), raised.end()),
                       std::set<juce::Component*>{&*pressed->question});
            EXPECT_TRUE (pressed->question->headlessPeer().focused);
            EXPECT_FALSE (other.question->headlessPeer().focused);
            EXPECT_EQ (pressed->window.editor.presses, 0);

            cancels (a);
            cancels (b);
        }
}

TEST_F (TwoSaveDialogsTest, EachDialogLeavesItsOwnEditorTheKeyboardInEveryOrderOfOpeningAndClosing)
{
    for (const bool aOpensFirst : {true, false})
        for (const bool firstClosesFirst : {true, false})
        {
            auto& first = aOpensFirst ? a : b;
            auto& second = aOpensFirst ? b : a;
            SCOPED_TRACE (juce::String (aOpensFirst ? "A's dialog, then B's" : "B's dialog, then A's") +
                          (firstClosesFirst ? "; the first closed first" : "; the last closed first"));
            opens (first);
            opens (second);

            for (auto* closing :
                 firstClosesFirst ? std::vector<Editor*>{&first, &second} : std::vector<Editor*>{&second, &first})
            {
                SCOPED_TRACE (closing == &a ? "ESC in A's" : "ESC in B's");
                escapes (*closing);
                ASSERT_FALSE (closing->dialog.has_value()) << "the dialog closed";
                EXPECT_EQ (focusedWindow(), &closing->window);
                EXPECT_TRUE (closing->window.editor.hasKeyboardFocus (false));

                // Ctrl+Z, and any key, goes to that editor.
                for (auto* editor : {&a, &b})
                    editor->window.editor.typed.clear();
                if (auto* window = focusedWindow())
                    window->type (juce::KeyPress ('z', {}, 'z'));
                EXPECT_EQ (closing->window.editor.typed, "z");
            }
        }
}
