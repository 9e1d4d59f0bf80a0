// Which window a dialog blocks and which keys it takes, when its window asks for the focus or comes to the front, and
// where the keyboard goes when it closes.
#include "ui/commands/DialogOpener.h"

#include "ui/commands/WindowRaise.h"
#include "ui/kit/window/FrameworkWindowRequests.h"
#include "ui/kit/window/ManagedWindows.h"
#include "ui/kit/window/WindowUnderPointer.h"

#include <algorithm>
#include <vector>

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

    // Whether one modal component keeps an event from a component, as the framework asks the one opened last.
    bool modalBlocks (juce::Component& modal, const juce::Component& target)
    {
        if (&modal == &target || modal.isParentOf (&target))
            return false;
        if (auto* dialog = dynamic_cast<const OpenedDialog*> (&modal))
            return dialog->openedFrom.blocks (&target);
        return !modal.canModalEventBeSentToComponent (&target);
    }

    // The open dialog of ours that blocks a component, the one opened last where several do; nullptr if none.
    juce::Component* dialogBlocking (const juce::Component& target)
    {
        for (int i = 0; i < juce::Component::getNumCurrentlyModalComponents(); ++i)
            if (auto* modal = juce::Component::getCurrentlyModalComponent (i);
                dynamic_cast<const OpenedDialog*> (modal) != nullptr && modalBlocks (*modal, target))
                return modal;
        return nullptr;
    }

    // The window the keys come from: the one with the component that has the keyboard, else the one that has the
    // system's focus, else the blocked one under the pointer. A window inside another program's (a plug-in's editor
    // inside its host's window) hears the keys typed while that program's window has the focus and the pointer is
    // over it; the framework may not know it is under the pointer, as it has not had the pointer's moves.
    const juce::Component* keyboardWindow()
    {
        if (const auto* focused = juce::Component::getCurrentlyFocusedComponent())
            return focused->getTopLevelComponent();
        for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
            if (auto* peer = juce::ComponentPeer::getPeer (i); peer != nullptr && peer->isFocused())
                return &peer->getComponent();
        const auto mouse = juce::Desktop::getInstance().getMainMouseSource();
        if (const auto* under = mouse.getComponentUnderMouse())
            return under->getTopLevelComponent();
        const auto pointer = mouse.getScreenPosition().roundToInt();
        for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
            if (auto* peer = juce::ComponentPeer::getPeer (i);
                peer != nullptr && peer->getComponent().getScreenBounds().contains (pointer) &&
                dialogBlocking (peer->getComponent()) != nullptr)
                return &peer->getComponent();
        return nullptr;
    }

    juce::Button* shortcutButton (juce::Component& parent, const juce::KeyPress& key)
    {
        for (auto* child : parent.getChildren())
        {
            auto* button = dynamic_cast<juce::Button*> (child);
            if (button != nullptr && button->isRegisteredForShortcut (key) && button->isEnabled() &&
                button->isShowing())
                return button;
            if (auto* inside = shortcutButton (*child, key))
                return inside;
        }
        return nullptr;
    }

    std::vector<const OpenedDialog*>& openedDialogs()
    {
        static std::vector<const OpenedDialog*> dialogs;
        return dialogs;
    }

    // The window of the opener of a dialog of ours on its way out, if one is: shown still, no longer modal (its
    // window goes once its answer has been handled).
    const juce::Component* closingDialogsOpenerWindow()
    {
        for (const auto* dialog : openedDialogs())
            if (const auto* window = dynamic_cast<const juce::Component*> (dialog);
                window != nullptr && window->isShowing() && !window->isCurrentlyModal (false))
                return dialog->openedFrom.window();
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

bool blockedByAnOpenDialog (const juce::Component* target)
{
    if (target == nullptr)
        return false;
    for (int i = 0; i < juce::Component::getNumCurrentlyModalComponents(); ++i)
        if (auto* modal = juce::Component::getCurrentlyModalComponent (i);
            modal != nullptr && modalBlocks (*modal, *target))
            return true;
    return false;
}

bool dialogMayComeForward (juce::ComponentPeer& window)
{
    for (int i = 0; i < juce::Component::getNumCurrentlyModalComponents(); ++i)
        if (auto* modal = juce::Component::getCurrentlyModalComponent (i);
            modal != nullptr && dynamic_cast<const OpenedDialog*> (modal) != nullptr &&
            modal->getTopLevelComponent() == &window.getComponent())
        {
            if (const auto* pressed = windowBeingPressed (window.getComponent()))
                return modalBlocks (*modal, *pressed);
            const auto* closingOpener = closingDialogsOpenerWindow();
            return closingOpener == nullptr || modalBlocks (*modal, *closingOpener);
        }
    return true;
}

juce::Component& dialogForKeysSentTo (juce::Component& dialog)
{
    const auto* window = keyboardWindow();
    if (window == nullptr || window == dialog.getTopLevelComponent())
        return dialog;
    auto* blocking = dialogBlocking (*window);
    return blocking != nullptr ? *blocking : dialog;
}

bool sendKeyTypedInOpener (juce::Component& dialog, const juce::KeyPress& key)
{
    if (auto* button = shortcutButton (dialog, key))
        button->triggerClick();
    else if (auto* opened = dynamic_cast<OpenedDialog*> (&dialog); opened != nullptr && opened->takeKeyTypedInOpener)
        opened->takeKeyTypedInOpener (key);
    // Used or not, the key never reaches the dialog it was sent to.
    return true;
}

OpenedDialog::OpenedDialog (juce::Component* opener) : openedFrom (opener)
{
    openedDialogs().push_back (this);
}

OpenedDialog::~OpenedDialog()
{
    auto& dialogs = openedDialogs();
    dialogs.erase (std::remove (dialogs.begin(), dialogs.end(), this), dialogs.end());
}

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

void giveKeyboardBackWhenClosed (juce::Component& dialog, const DialogOpener& opener)
{
    juce::ModalComponentManager::getInstance()->attachCallback (
        &dialog, juce::ModalCallbackFunction::create ([opener] (int) { opener.dialogClosed(); }));
}

FocusWhenShown::FocusWhenShown (juce::Component& dialogToShow)
    : dialog (dialogToShow), window (dialogToShow.getTopLevelComponent())
{
    screenFrameworkWindowRequests (dialogMayComeForward);
    allowForUnreportedFrames();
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
    // Brought to the front with a window it may not come forward with (see dialogMayComeForward), it asks for nothing.
    if (auto* peer = window != nullptr ? window->getPeer() : nullptr; peer != nullptr && !dialogMayComeForward (*peer))
        return;

    if (!dialogHadTheKeyboard())
        dialog.grabKeyboardFocus();
}

KeysTypedElsewhere::KeysTypedElsewhere (juce::Component& dialogToServe) : dialog (dialogToServe)
{
    dialog.addKeyListener (this);
}

KeysTypedElsewhere::~KeysTypedElsewhere()
{
    dialog.removeKeyListener (this);
}

void KeysTypedElsewhere::comeLast()
{
    // The listener added last hears a key first.
    dialog.removeKeyListener (this);
    dialog.addKeyListener (this);
}

bool KeysTypedElsewhere::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    auto& owner = dialogForKeysSentTo (dialog);
    return &owner != &dialog && sendKeyTypedInOpener (owner, key);
}

KeptOverOpener::KeptOverOpener (juce::Component& dialogToKeep, const DialogOpener& opener)
    : dialog (dialogToKeep), openerWindow (const_cast<juce::Component*> (opener.window()))
{
    if (openerWindow != nullptr)
        openerWindow->addComponentListener (this);
    startTimer (250);
}

KeptOverOpener::~KeptOverOpener()
{
    if (openerWindow != nullptr)
        openerWindow->removeComponentListener (this);
}

bool KeptOverOpener::bringBlockingDialogForward()
{
    const auto* under = juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse();
    auto* blocking = under != nullptr ? dialogBlocking (*under) : nullptr;
    if (blocking == nullptr)
        return false;
    raiseWindow (*blocking->getTopLevelComponent());
    if (auto* peer = blocking->getPeer())
        peer->grabFocus();
    return true;
}

void KeptOverOpener::checkShownAgain()
{
    const bool shown = openerWindow != nullptr && windowOnScreen (*openerWindow);
    if (shown && !openerShown && dialog.isCurrentlyModal (false))
        raiseWindow (*dialog.getTopLevelComponent());
    openerShown = shown;
}

void KeptOverOpener::componentBroughtToFront (juce::Component&)
{
    if (dialog.isCurrentlyModal (false))
        raiseWindow (*dialog.getTopLevelComponent());
}

void KeptOverOpener::componentVisibilityChanged (juce::Component& window)
{
    if (window.isVisible() && dialog.isCurrentlyModal (false))
        raiseWindow (*dialog.getTopLevelComponent());
}
} // namespace orvo::torven::ui
