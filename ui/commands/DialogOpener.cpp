// Which window a dialog blocks, and when its window asks for the focus.
#include "ui/commands/DialogOpener.h"

namespace orvo::torven::ui
{
DialogOpener::DialogOpener (juce::Component* openerToNote)
    : opener (openerToNote), openerWindow (openerToNote != nullptr ? openerToNote->getTopLevelComponent() : nullptr)
{
}

bool DialogOpener::blocks (const juce::Component* target) const
{
    if (opener == nullptr)
        return true;
    return target != nullptr && target->getTopLevelComponent() == window();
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
    if (!dialogHadTheKeyboard())
        dialog.grabKeyboardFocus();
}
} // namespace orvo::torven::ui
