// Headless windows for the dialogs an editor opens: the editor's window, whose editor has the keyboard, and the
// windows the test adds (a dialog's, another editor's). The test plays the window manager and the display: which
// window the system's focus is in, a new window appearing, a window raised, the close key of a window's title bar.
// Like twm, the window manager raises a window only when the program asks it directly (see raiseWindow), and ignores
// the framework's requests to activate a window unless told to act on them, as a click-to-focus manager does
// (openbox); the requests the program lets through are noted either way.
#pragma once

#include "support/HeadlessWindow.h"
#include "support/ScopedSeam.h"
#include "support/TempHome.h"

#include "ui/commands/DialogOpener.h"
#include "ui/commands/NameFieldKeyboard.h"
#include "ui/commands/SaveDialogs.h"
#include "ui/commands/WindowRaise.h"
#include "ui/kit/controls/KeyboardFocus.h"
#include "ui/kit/window/WindowUnderPointer.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace orvo::test
{
// Takes the keyboard, keeps the characters typed into it and counts the presses on it: an editor.
class KeyTaker final : public juce::Component
{
public:
    KeyTaker() { setWantsKeyboardFocus (true); }

    void mouseDown (const juce::MouseEvent&) override { ++presses; }

    bool keyPressed (const juce::KeyPress& key) override
    {
        typed << juce::String::charToString (key.getTextCharacter());
        return true;
    }

    juce::String typed;
    int presses = 0;
};

// A window with an editor in it, which keeps the keyboard in the window as the instrument's editor does. Like the
// framework's windows, the window itself would take the keyboard.
class EditorWindow final : public HeadlessWindow
{
public:
    EditorWindow() : HeadlessWindow (400, 300)
    {
        setWantsKeyboardFocus (true);
        addAndMakeVisible (editor);
        editor.setBounds (getLocalBounds());
    }

    ~EditorWindow() override { removeAllChildren(); }

    KeyTaker editor;
    torven::ui::KeyboardHome keyboardHome{editor};
};

// A question in a window of its own, with a name field, a confirming button (Return) and CANCEL (ESC); it keeps the
// name it was confirmed with. Without a keyboard no key is ever held down, so the buttons never see their shortcut
// keys: the question takes Return and ESC itself.
class NameQuestion : public HeadlessWindow
{
public:
    NameQuestion() : HeadlessWindow (300, 120)
    {
        field.setText ("MY PAD");
        field.setCaretPosition (6);
        field.setEscapeAndReturnKeysConsumed (false);
        addAndMakeVisible (field);
        field.setBounds (10, 10, 200, 24);
        confirm.addShortcut (juce::KeyPress (juce::KeyPress::returnKey));
        confirm.onClick = [this] { confirmed(); };
        addAndMakeVisible (confirm);
        confirm.setBounds (10, 80, 80, 24);
        cancel.addShortcut (juce::KeyPress (juce::KeyPress::escapeKey));
        cancel.onClick = [this] { exitModalState (0); };
        addAndMakeVisible (cancel);
        cancel.setBounds (100, 80, 80, 24);
    }

    ~NameQuestion() override { removeAllChildren(); }

    bool keyPressed (const juce::KeyPress& key) override
    {
        if (key.isKeyCode (juce::KeyPress::returnKey))
            confirmed();
        else if (key.isKeyCode (juce::KeyPress::escapeKey))
            exitModalState (0);
        else
            return false;
        return true;
    }

    juce::TextEditor field;
    juce::TextButton confirm{"SAVE"}, cancel{"CANCEL"};
    juce::String answer;

private:
    void confirmed()
    {
        answer = field.getText();
        exitModalState (1);
    }
};

class DialogWindowsTest : public TempHomeTest
{
protected:
    // The editor's window has the system's focus and its editor the keyboard.
    DialogWindowsTest()
    {
        known (mainWindow);
        mainWindow.editor.grabKeyboardFocus();
    }

    // A window the window manager has not shown yet, on the desktop from now on.
    void known (HeadlessWindow& window)
    {
        if (&window != &mainWindow)
            window.headlessPeer().shownByWindowManager = window.headlessPeer().focused = false;
        window.headlessPeer().hearsWhenRaised = true;
        window.headlessPeer().requests = &requests;
        windows.push_back (&window);
    }

    // A press of the left button at a point of a window (the pointer went there first), as the X11 window takes it:
    // the window asks for the system's focus and comes to the front, the press reaches what is under the pointer, and
    // then each window hears of the focus it gained or lost: the window pressed has it, unless the program gave it to
    // another as it took the press, or the window manager acts on the activation requests (see activatesOnRequest)
    // that reached it since.
    void pressOn (HeadlessWindow& window, juce::Point<float> where)
    {
        requests.clear();
        window.move (where);
        underPointer = &window;
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys::leftButtonModifier;
        std::vector<bool> hadFocus;
        for (auto* w : windows)
        {
            hadFocus.push_back (w->headlessPeer().focused);
            w->headlessPeer().focused = w == &window;
        }
        window.getPeer()->toFront (true);
        window.press (where);
        window.release (where);
        // A window that asked for the focus as the press reached the program has it after the window pressed.
        HeadlessWindow* focusedLast = &window;
        for (auto* w : windows)
            if (w != &window && w->headlessPeer().focused)
                focusedLast = w;
        for (size_t i = 0; i < windows.size(); ++i)
            windows[i]->headlessPeer().focused = hadFocus[i];
        systemFocusGoesTo (focusedLast);
        // The window pressed has the focus already (inside a host, the manager does not manage it).
        for (const auto& request : requests)
            if (activatesOnRequest && request.behind == nullptr && &request.window->getComponent() != &window)
                systemFocusGoesTo (static_cast<HeadlessWindow*> (&request.window->getComponent()));
    }

    // Whether a request about a window reached the window manager since the last press: to activate it, or to
    // restack it with another.
    bool requestedAbout (const juce::Component& window) const
    {
        return std::any_of (requests.begin(), requests.end(),
                            [&window] (const orvo::test::HeadlessPeer::Request& request)
                            {
                                return &request.window->getComponent() == &window ||
                                       (request.behind != nullptr && &request.behind->getComponent() == &window);
                            });
    }

    // The system's focus goes to a window (nullptr: another program's), and each window hears of what it lost or
    // gained, as the display tells it.
    void systemFocusGoesTo (HeadlessWindow* window)
    {
        for (auto* w : windows)
            if (w != window && w->headlessPeer().focused)
            {
                w->headlessPeer().focused = false;
                w->getPeer()->handleFocusLoss();
            }
        if (window != nullptr)
        {
            window->headlessPeer().focused = true;
            window->getPeer()->handleFocusGain();
        }
    }

    // How a window manager shows a new window: it maps it, and the program hears that the window came to the front.
    enum class Shows
    {
        mapped,           // and leaves the focus where it was (twm: where the pointer is)
        focusedAfterwards // the window not yet viewable as the program hears of it, then focused by the manager
    };

    // The window manager shows a window; whoever gives it the focus, the window then hears of it. The program runs
    // for a moment.
    void windowManagerShows (HeadlessWindow& window, Shows how)
    {
        auto& peer = window.headlessPeer();
        peer.shownByWindowManager = how == Shows::mapped;
        window.getPeer()->handleBroughtToFront();
        peer.shownByWindowManager = true;
        if (how == Shows::focusedAfterwards || peer.focused)
        {
            peer.focused = false;
            systemFocusGoesTo (&window);
        }
        runPostedCalls();
    }

    // The window manager's close key on a window: what its title bar's close button sends.
    static void windowManagerCloses (HeadlessWindow& window) { window.getPeer()->handleUserClosingWindow(); }

    // Forgets a window that is about to go.
    void forget (HeadlessWindow& window) { windows.erase (std::find (windows.begin(), windows.end(), &window)); }

    static void runPostedCalls() { juce::MessageManager::getInstance()->runDispatchLoopUntil (20); }

    // Typed with the system's keyboard focus on a window; a character key carries its character.
    static void typeInto (HeadlessWindow& window, const juce::String& text)
    {
        for (auto c : text)
            window.type (juce::KeyPress ((int)c, {}, c));
    }

    static inline const juce::KeyPress selectAll{'a', juce::ModifierKeys::commandModifier, 0};
    static inline const juce::KeyPress returnKey{juce::KeyPress::returnKey};
    static inline const juce::KeyPress escapeKey{juce::KeyPress::escapeKey};

    // The framework's requests to the window manager that the program let through, since the last press.
    std::vector<HeadlessPeer::Request> requests;
    bool activatesOnRequest = false;
    EditorWindow mainWindow;
    std::vector<HeadlessWindow*> windows;
    // The windows the program raised, in order.
    std::vector<juce::Component*> raised;
    const ScopedSeam<void (juce::Component&)> raising{torven::ui::raiseWindow,
                                                       [this] (juce::Component& window) { raised.push_back (&window); }};
    // The window the display has under the pointer: the one pressed last.
    HeadlessWindow* underPointer = nullptr;
    const ScopedSeam<juce::ComponentPeer*()> pointer{
        torven::ui::windowUnderPointer, [this] { return underPointer != nullptr ? underPointer->getPeer() : nullptr; }};
};

// Two instances' editors (in one host), each of which can ask a question for a name, as the program asks it.
class TwoEditorsTest : public DialogWindowsTest
{
protected:
    TwoEditorsTest() { known (secondWindow); }

    struct Instance
    {
        EditorWindow& window;
        std::optional<torven::ui::OpenerModal<NameQuestion>> question;
    };

    // The instance's editor, with the keyboard, asks its question; the window manager shows and focuses it.
    void opens (Instance& instance)
    {
        systemFocusGoesTo (&instance.window);
        instance.window.editor.grabKeyboardFocus();
        auto& question = instance.question.emplace (&instance.window.editor);
        known (question);
        torven::ui::giveNameFieldTheKeyboard (question, question.field);
        question.enterModalState (true);
        windowManagerShows (question, Shows::focusedAfterwards);
    }

    // CANCEL closes the instance's question.
    void cancels (Instance& instance)
    {
        instance.question->cancel.triggerClick();
        runPostedCalls();
        forget (*instance.question);
        instance.question.reset();
    }

    EditorWindow secondWindow;
    Instance a{mainWindow, {}}, b{secondWindow, {}};
};

// Two instances' editors, each with a save dialog, under a window manager that gives the focus to the window clicked,
// activates the windows the framework asks it to and, as the window with the focus goes, gives the focus to the
// window focused before it (openbox). The manager hears of the program's own requests for the focus in the order the
// program makes them, and acts on the rest after the program's turn.
class TwoSaveDialogsTest : public DialogWindowsTest
{
protected:
    struct Editor
    {
        EditorWindow& window;
        HeadlessWindow dialogWindow{600, 500};
        std::optional<torven::ui::SaveFileDialog> dialog{};
    };

    TwoSaveDialogsTest()
    {
        known (secondWindow);
        secondWindow.headlessPeer().shownByWindowManager = true;
        for (auto* editor : {&a, &b})
            known (editor->dialogWindow);
        for (auto* window : windows)
            window->headlessPeer().focusTakenFromOthers = [this] (HeadlessPeer& peer)
            {
                for (auto* other : windows)
                    if (&other->headlessPeer() != &peer)
                        other->headlessPeer().focused = false;
                firstInFocusOrder (static_cast<HeadlessWindow&> (peer.getComponent()));
            };
        clicks (mainWindow);
    }

    // The musician clicks a window: the manager gives it the focus.
    void clicks (HeadlessWindow& window)
    {
        systemFocusGoesTo (&window);
        firstInFocusOrder (window);
    }

    // The editor, with the keyboard, opens its save dialog; the manager shows and focuses the dialog's window. The
    // answer lets the dialog go, and its window with it, as the editor's holder of it does.
    void opens (Editor& editor)
    {
        clicks (editor.window);
        editor.window.editor.grabKeyboardFocus();
        editor.dialog.emplace (torven::ui::SaveDialog{"SAVE", home().getChildFile ("RED IRON.torven"), "*.torven"},
                               &editor.window.editor, &editor.dialogWindow);
        editor.dialog->open (
            [this, &editor] (const juce::File&)
            {
                editor.dialog.reset();
                goes (editor.dialogWindow);
            });
        windowManagerShows (editor.dialogWindow, Shows::focusedAfterwards);
        firstInFocusOrder (editor.dialogWindow);
    }

    // ESC in the dialog, which the musician clicked first; the manager then catches up: it activates the windows the
    // framework asked it to, and hands on the focus of the window that went.
    void escapes (Editor& editor)
    {
        clicks (editor.dialogWindow);
        requests.clear();
        editor.dialogWindow.type (escapeKey);
        runPostedCalls();
        for (const auto& request : requests)
            if (auto* window = static_cast<HeadlessWindow*> (&request.window->getComponent());
                request.behind == nullptr && window->headlessPeer().shownByWindowManager)
                clicks (*window);
        if (auto* fallback = std::exchange (focusFallsTo, nullptr))
            clicks (*fallback);
    }

    // The window that has the display's focus, if one of the program's does.
    HeadlessWindow* focusedWindow() const
    {
        for (auto* window : windows)
            if (window->headlessPeer().focused)
                return window;
        return nullptr;
    }

    EditorWindow secondWindow;
    Editor a{mainWindow}, b{secondWindow};

private:
    void firstInFocusOrder (HeadlessWindow& window)
    {
        focusOrder.erase (std::remove (focusOrder.begin(), focusOrder.end(), &window), focusOrder.end());
        focusOrder.insert (focusOrder.begin(), &window);
    }

    // A window goes off the screen. If it has the focus then, the manager hands the focus to the shown window
    // focused before it, once the program's turn is over.
    void goes (HeadlessWindow& window)
    {
        auto& peer = window.headlessPeer();
        peer.shownByWindowManager = false;
        if (!std::exchange (peer.focused, false))
            return;
        for (auto* before : focusOrder)
            if (before != &window && before->headlessPeer().shownByWindowManager)
            {
                focusFallsTo = before;
                return;
            }
    }

    std::vector<HeadlessWindow*> focusOrder;
    HeadlessWindow* focusFallsTo = nullptr;
};

// The framework's own save dialog, as the editor opens it, over a folder that holds the proposed file; the dialog box
// sits in a window of the test's.
class SaveDialogWindowTest : public DialogWindowsTest
{
protected:
    SaveDialogWindowTest() { known (dialogWindow); }

    // Opens a new dialog in place of the one before, in a window not shown yet; its answer lands in answer, and then
    // the next step runs.
    void opensSaveDialog (std::function<void()> next = {})
    {
        answer.reset();
        dialogWindow.headlessPeer().shownByWindowManager = dialogWindow.headlessPeer().focused = false;
        dialog.emplace (torven::ui::SaveDialog{"SAVE", folder.getChildFile ("RED IRON.torven"), "*.torven"},
                        &mainWindow.editor, &dialogWindow);
        field = torven::ui::fileNameFieldOf (dialog->box());
        dialog->open (
            [this, next] (const juce::File& file)
            {
                answer = file;
                if (next)
                    next();
            });
    }

    const juce::File folder = presetsFolder (home());
    HeadlessWindow dialogWindow{600, 500};
    std::optional<torven::ui::SaveFileDialog> dialog;
    juce::TextEditor* field = nullptr;
    std::optional<juce::File> answer;

private:
    static juce::File presetsFolder (const juce::File& home)
    {
        const auto folder = home.getChildFile ("Presets");
        folder.createDirectory();
        folder.getChildFile ("RED IRON.torven").create();
        return folder;
    }
};
} // namespace orvo::test
