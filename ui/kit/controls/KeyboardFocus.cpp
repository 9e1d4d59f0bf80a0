// Taking the keyboard focus from the controls of a component tree, and keeping it with the window.
#include "ui/kit/controls/KeyboardFocus.h"

namespace orvo::torven::ui
{
void leaveKeyboardToWindow (juce::Component& root)
{
    const bool isControl = dynamic_cast<juce::Button*> (&root) != nullptr ||
                           dynamic_cast<juce::Slider*> (&root) != nullptr ||
                           dynamic_cast<juce::ComboBox*> (&root) != nullptr;
    if (isControl)
        root.setWantsKeyboardFocus (false);

    for (auto* child : root.getChildren())
        leaveKeyboardToWindow (*child);
}

void makeFirstForKeyboard (juce::Component& c)
{
    c.setExplicitFocusOrder (1);
    for (auto* parent = c.getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
    {
        parent->setWantsKeyboardFocus (false);
        parent->setExplicitFocusOrder (1);
    }
}

KeyboardHome::KeyboardHome (juce::Component& homeComponent) : home (homeComponent)
{
    juce::Desktop::getInstance().addFocusChangeListener (this);
    home.addComponentListener (this);
}

KeyboardHome::~KeyboardHome()
{
    home.removeComponentListener (this);
    juce::Desktop::getInstance().removeFocusChangeListener (this);
}

void KeyboardHome::componentParentHierarchyChanged (juce::Component&)
{
    makeFirstForKeyboard (home);
}

void KeyboardHome::globalFocusChanged (juce::Component* focused)
{
    if (focused == nullptr || focused == &home || home.isParentOf (focused) || !home.isShowing())
        return;

    // Only what shares the home's own window; other windows (a dialog, a menu) keep what they have.
    if (focused->getTopLevelComponent() != home.getTopLevelComponent())
        return;

    if (dynamic_cast<juce::TextEditor*> (focused) != nullptr)
        return;

    home.grabKeyboardFocus();
}
} // namespace orvo::torven::ui
