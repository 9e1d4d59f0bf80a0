// Which window a dialog blocks, when its window asks for the focus, and where the keyboard goes when it closes.
#include "ui/commands/DialogOpener.h"

#include "ui/kit/window/WindowActivation.h"
#include "ui/kit/window/WindowUnderPointer.h"

namespace orvo::torven::ui
{
namespace
{
    bool inside (const juce::Component* window, const juce::Component* c)
    {
        return window != nullptr && c != nullptr && (c == window || window->isParentOf (c));
    }

    // The window of a dialog opened from the given window that holds the component, if any.
    const OpenedDialog* dialogOf (const juce::Component* window, const juce::Component* c)
    {
        for (; c != nullptr; c = c->getParentComponent())
            if (auto* dialog = dynamic_cast<const OpenedDialog*> (c))
                return dialog->openedFrom.window() == window ? dialog : nullptr;
        return nullptr;
    }

    // The window of the program, other than the dialog's, that a press is bringing to the front: the one under the
    // pointer while a button is down.
    juce::Component* windowBeingPressed (const juce::Component& dialogWindow)
    {
        if (!juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown())
            return nullptr;
        auto* peer = windowUnderPointer();
        return peer != nullptr && &peer->getComponent() != &dialogWindow ? &peer->getComponent() : nullptr;
    }
} // namespace

DialogOpener::DialogOpener (juce::Component* openerToNote)
    : opener (openerToNote), openerWindow (openerToNote != nullptr ? openerToNote->getTopLevelComponent() : nullptr)
{
    // A menu the dialog was chosen from may have left nothing with the keyboard: the window's system focus tells.
    const auto* focused = juce::Component::getCurrentlyFocusedComponent();
    const auto* peer = openerToNote != nullptr ? openerToNote->getPeer() : nullptr;
    hadKeyboard = inside (window(), focused) || dialogOf (window(), focused) != nullptr ||
                  (focused == nullptr && peer != nullptr && peer->isFocused());
}

bool DialogOpener::blocks (const juce::Component* target) const
{
    if (opener == nullptr)
        return true;
    return target != nullptr && target->getTopLevelComponent() == window();
}

void DialogOpener::dialogClosed() const
{
    if (!hadKeyboard || opener == nullptr || !opener->isShowing() ||
        opener->isCurrentlyBlockedByAnotherModalComponent())
        return;
    opener->grabKeyboardFocus();
}

FocusWhenShown::FocusWhenShown (juce::Component& dialogToShow)
    : dialog (dialogToShow), window (dialogToShow.getTopLevelComponent())
{
    window->addComponentListener (this);
}

FocusWhenShown::~FocusWhenShown()
{
    if (window != nullptr)
        window->removeComponentListener (this);
}

bool FocusWhenShown::dialogHadTheKeyboard()
{
    // Something in the dialog has the keyboard, or had it when its window last lost the system's focus.
    if (!hadKeyboard)
    {
        auto* peer = dialog.getPeer();
        hadKeyboard = dialog.hasKeyboardFocus (true) ||
                      (peer != nullptr && dialog.isParentOf (peer->getLastFocusedSubcomponent()));
    }
    return hadKeyboard;
}

void FocusWhenShown::componentBroughtToFront (juce::Component&)
{
    // The framework brings every dialog to the front with any window a press brings there, and on X11 that asks the
    // window manager to activate the dialog: a window the dialog does not block (another instance's editor) keeps the
    // keyboard the press gave it, asked for after the dialog's request.
    if (auto* pressed = windowBeingPressed (*window);
        pressed != nullptr && !pressed->isCurrentlyBlockedByAnotherModalComponent())
    {
        askToActivate (*pressed->getPeer());
        return;
    }

    if (!dialogHadTheKeyboard())
        dialog.grabKeyboardFocus();
}
} // namespace orvo::torven::ui
