// A dialog and the window it was opened from: the dialog blocks that window alone, whichever other dialogs are open,
// takes the keys typed into it, comes to the front with it, asks for the system's focus once when it appears, and
// the window takes the keyboard back when the dialog closes.
#pragma once

#include "ui/commands/DialogPlacement.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <utility>

namespace orvo::torven::ui
{
// What a dialog knows of the component that opened it (the editor, or a panel in it).
class DialogOpener
{
public:
    // Notes whether the opener's window has the keyboard as the dialog opens (or a dialog opened from that window
    // has it: a question that follows another). Without an opener the dialog blocks every window, as the framework's
    // own dialogs do, and gives the keyboard to nothing.
    explicit DialogOpener (juce::Component* opener);

    // Whether the dialog blocks a component: what is in the opener's window. The framework sends the keys typed
    // into a blocked window to the dialog, so any other window (a second editor of the program, in a host) would
    // lose its keys and clicks to it.
    bool blocks (const juce::Component* target) const;

    // The dialog has closed, answered or not: the opener takes the keyboard back if its window had it when the
    // dialog opened and nothing else blocks it now. A window manager may leave the keyboard nowhere when a window
    // goes (twm does), and the window's keys (ESC, SPACE) would then wait for the pointer to move.
    void dialogClosed() const;

    // The window the opener is in, or nullptr.
    const juce::Component* window() const { return openerWindow.getComponent(); }

private:
    juce::Component::SafePointer<juce::Component> opener, openerWindow;
    bool hadKeyboard = false;
};

// Gives the keyboard back to the dialog's opener when the dialog closes (see DialogOpener::dialogClosed): for a dialog
// window of the framework's that answers nothing of ours (the standalone program's device dialog).
void giveKeyboardBackWhenClosed (juce::Component& dialog, const DialogOpener& opener);

// Asks once for the system's focus for a dialog's window: when the window appears (the window manager mapped it)
// or is raised, until something in the dialog has had the keyboard. A window manager may leave the focus where the
// pointer is when a new window appears (twm does). An event, never a poll: asked again and again, the window would
// take the focus from any other program each time. Raised with a window a press brings to the front that it does not
// block (another instance's editor), it asks for nothing (see dialogMayComeForward).
class FocusWhenShown final : private juce::ComponentListener
{
public:
    explicit FocusWhenShown (juce::Component& dialog);
    ~FocusWhenShown() override;

private:
    void componentBroughtToFront (juce::Component&) override;
    bool dialogHadTheKeyboard();

    juce::Component& dialog;
    juce::Component::SafePointer<juce::Component> window;
    bool hadKeyboard = false;

    JUCE_DECLARE_NON_COPYABLE (FocusWhenShown)
};

// Lets a dialog opened from a window be known from the keyboard's place: see DialogOpener.
class OpenedDialog
{
public:
    explicit OpenedDialog (juce::Component* opener);
    virtual ~OpenedDialog();

    const DialogOpener openedFrom;
    // Takes a key typed into the opener's window while nothing in the dialog has the keyboard, when another dialog
    // received it (see dialogForKeysSentTo): a name field's (see giveNameFieldTheKeyboard). True when it was used.
    std::function<bool (const juce::KeyPress&)> takeKeyTypedInOpener;

    // Brings the dialog forward if its opener's window has come back on the screen since this was last asked (see
    // KeptOverOpener).
    virtual void checkOpenerShownAgain() {}
};

// Whether an open dialog (or another modal component) keeps events from a component. The framework asks only the
// modal component that opened last, and a dialog of ours lets through what is not in its opener's window: another
// instance's editor would take clicks and keys under its own dialog while a later dialog is open.
bool blockedByAnOpenDialog (const juce::Component* target);

// Whether the framework may bring a window forward now (see screenFrameworkWindowRequests): a window with an open
// dialog of ours, not while a press on another window of the program that the dialog does not block, nor while
// another dialog of ours closes that the dialog does not block the opener of. The framework brings every modal
// window forward with any window a press brings there: on X11 it asks the window manager to activate the modal window
// that opened last, which would take the keyboard from the window pressed (another instance's editor), and restacks
// each other modal window with the one before it (on X11 the one before goes under it), which would put another
// instance's dialog under its own editor. The dialog that blocks the window pressed comes forward as the press
// reaches it (see KeptOverOpener::bringBlockingDialogForward). As a dialog closes, the framework brings the modal
// window opened last forward in the same way, and a window manager acting on it after the closing dialog's opener
// took the keyboard back (see DialogOpener::dialogClosed) would hand the keyboard to another instance's dialog.
bool dialogMayComeForward (juce::ComponentPeer& window);

// The framework sends every key typed into a blocked window to the modal component that opened last. The dialog that
// should take a key sent to a dialog: the one that blocks the window the keyboard is in (the dialog opened last
// where several do), else the dialog itself.
juce::Component& dialogForKeysSentTo (juce::Component& dialog);

// Sends a key typed elsewhere (see dialogForKeysSentTo) to a dialog as if it had been typed into its opener's
// window: a key one of its buttons has as its shortcut clicks that button, any other goes to its name field, if any.
// A button acts on its shortcut key as the key goes down and up, which reaches only the dialog the framework sends
// it to: here the key clicks the button at once.
bool sendKeyTypedInOpener (juce::Component& dialog, const juce::KeyPress& key);

// Sends on the keys that reach a dialog but were typed into another dialog's opener window (see
// dialogForKeysSentTo). The dialog's buttons listen to the keys that reach it and would take their shortcut keys:
// this listener comes after them, and so hears each key first, once the dialog has been shown.
class KeysTypedElsewhere final : private juce::KeyListener
{
public:
    explicit KeysTypedElsewhere (juce::Component& dialog);
    ~KeysTypedElsewhere() override;

    // Listens after every listener the dialog has now.
    void comeLast();

private:
    bool keyPressed (const juce::KeyPress& key, juce::Component*) override;

    juce::Component& dialog;

    JUCE_DECLARE_NON_COPYABLE (KeysTypedElsewhere)
};

// Brings a dialog to the front when its opener's window is shown or raised, or clicked while the dialog blocks it.
class KeptOverOpener final : private juce::ComponentListener, private juce::Timer
{
public:
    KeptOverOpener (juce::Component& dialog, const DialogOpener& opener);
    ~KeptOverOpener() override;

    // The dialog that blocks the window under the pointer comes to the front and asks for the system's focus, as
    // the framework does for the modal component that opened last; false when no dialog of ours blocks it.
    static bool bringBlockingDialogForward();

    // Brings the dialog forward if its opener's window has come back on the screen since this was last asked. A
    // host may hide and show its own window around the editor's (Ardour does), and the editor's window, shown all
    // along inside it, hears nothing of it: asked a few times a second while the dialog is open.
    void checkShownAgain();

private:
    void componentBroughtToFront (juce::Component&) override;
    void componentVisibilityChanged (juce::Component&) override;
    void timerCallback() override { checkShownAgain(); }

    juce::Component& dialog;
    juce::Component::SafePointer<juce::Component> openerWindow;
    bool openerShown = true;

    JUCE_DECLARE_NON_COPYABLE (KeptOverOpener)
};

// A dialog window of the framework's (an alert window, a file dialog box) that blocks only its opener's window,
// asks for the system's focus once, when it appears, comes to the front when its opener's window does or is
// clicked, takes the keys typed into its opener's window whichever dialog opened last, and is cancelled by the
// window manager's close key as by its CANCEL key.
template <typename Window> class OpenerModal final : public Window, public OpenedDialog
{
public:
    template <typename... WindowArgs>
    explicit OpenerModal (juce::Component* opener, WindowArgs&&... args)
        : Window (std::forward<WindowArgs> (args)...), OpenedDialog (opener)
    {
    }

    bool canModalEventBeSentToComponent (const juce::Component* target) override
    {
        return !blockedByAnOpenDialog (target);
    }

    void inputAttemptWhenModal() override
    {
        if (!KeptOverOpener::bringBlockingDialogForward())
            Window::inputAttemptWhenModal();
    }

    // A key goes down or up in the window it was typed into: a dialog that does not block that window ignores it.
    bool keyStateChanged (bool isKeyDown) override
    {
        if (&dialogForKeysSentTo (*this) != this)
            return true;
        return Window::keyStateChanged (isKeyDown);
    }

    // What the window manager's close button sends.
    void userTriedToCloseWindow() override { this->exitModalState (0); }

    // Called as the window is shown, before the display is asked to show it.
    void visibilityChanged() override
    {
        Window::visibilityChanged();
        keysTypedElsewhere.comeLast();
        if (this->isVisible())
            readyDialogWindow (*this, openedFrom);
    }

    void checkOpenerShownAgain() override { keptOverOpener.checkShownAgain(); }

private:
    FocusWhenShown focusWhenShown{*this};
    KeysTypedElsewhere keysTypedElsewhere{*this};
    KeptOverOpener keptOverOpener{*this, openedFrom};
};
} // namespace orvo::torven::ui
