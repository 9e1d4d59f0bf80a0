// Taking the keyboard focus from the controls of a component tree.
#include "ui/kit/controls/KeyboardFocus.h"

namespace orvo::torven::ui
{
void leaveKeyboardToWindow (juce::Component& root)
{
    const bool isControl = dynamic_cast<juce::Button*> (&root) != nullptr ||
                           dynamic_cast<juce::Slider*> (&root) != nullptr ||
                           dynamic_cast<juce::ComboBox*> (&root) != nullptr;
    if (isControl)
    {
        root.setWantsKeyboardFocus (false);
        root.setMouseClickGrabsKeyboardFocus (false);
    }

    for (auto* child : root.getChildren())
        leaveKeyboardToWindow (*child);
}
} // namespace orvo::torven::ui
