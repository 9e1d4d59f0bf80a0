// A dialog and the window it was opened from: the dialog blocks that window alone, asks for the system's focus once
// when it appears, and the window takes the keyboard back when the dialog closes.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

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

// Asks once for the system's focus for a dialog's window: when the window appears (the window manager mapped it)
// or is raised, until something in the dialog has had the keyboard. A window manager may leave the focus where the
// pointer is when a new window appears (twm does). An event, never a poll: asked again and again, the window would
// take the focus from any other program each time. Raised with a window a press brings to the front that it does not
// block (another instance's editor), it asks for nothing, and that window asks the window manager for the keyboard
// after the framework asked for the dialog.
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
    explicit OpenedDialog (juce::Component* opener) : openedFrom (opener) {}
    virtual ~OpenedDialog() = default;

    const DialogOpener openedFrom;
};

// A dialog window of the framework's (an alert window, a file dialog box) that blocks only its opener's window and
// asks for the system's focus once, when it appears.
template <typename Window> class OpenerModal final : public Window, public OpenedDialog
{
public:
    template <typename... WindowArgs>
    explicit OpenerModal (juce::Component* opener, WindowArgs&&... args)
        : Window (std::forward<WindowArgs> (args)...), OpenedDialog (opener)
    {
    }

    bool canModalEventBeSentToComponent (const juce::Component* target) override { return !openedFrom.blocks (target); }

private:
    FocusWhenShown focusWhenShown{*this};
};
} // namespace orvo::torven::ui
