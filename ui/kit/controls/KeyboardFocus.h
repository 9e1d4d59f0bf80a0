// Keys, knobs and choice boxes leave the keyboard to the window they sit in.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvo::torven::ui
{
// Every button, slider and choice box in the component and below it stops taking the keyboard focus, by Tab or
// by a click: the focus they would take shows nowhere, and RETURN or the arrow keys would then work a control
// the user cannot tell is chosen. The window keeps the keys of its own key table; text fields keep theirs.
void leaveKeyboardToWindow (juce::Component& root);
} // namespace orvo::torven::ui
