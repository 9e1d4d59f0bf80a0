// A dialog and the window it was opened from: the dialog blocks that window alone and asks for the system's focus
// once when it appears.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <utility>

namespace orvo::torven::ui
{
// What a dialog knows of the component that opened it (the editor, or a panel in it).
class DialogOpener
{
public:
    // Without an opener the dialog blocks every window, as the framework's own dialogs do.
    explicit DialogOpener (juce::Component* opener);

    // Whether the dialog blocks a component: what is in the opener's window. The framework sends the keys typed
    // into a blocked window to the dialog, so any other window (a second editor of the program, in a host) would
    // lose its keys and clicks to it.
    bool blocks (const juce::Component* target) const;

    // The window the opener is in, or nullptr.
    const juce::Component* window() const { return openerWindow.getComponent(); }

private:
    juce::Component::SafePointer<juce::Component> opener, openerWindow;
};

// Asks once for the system's focus for a dialog's window: when the window appears (the window manager mapped it)
// or is raised, until something in the dialog has had the keyboard. A window manager may leave the focus where the
// pointer is when a new window appears (twm does). An event, never a poll: asked again and again, the window would
// take the focus from any other program each time.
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

// What a dialog knows of the window it was opened from: see DialogOpener.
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
