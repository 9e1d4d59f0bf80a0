// Keys, knobs and choice boxes leave the keyboard to the window they sit in, and the window keeps it.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvo::torven::ui
{
// Every button, slider and choice box in the component and below it stops wanting the keyboard focus: the focus
// they would take shows nowhere, and RETURN or the arrow keys would then work a control the user cannot tell is
// chosen. A click on one hands the focus to the nearest parent that wants it (the window), so the window's own
// key table keeps working. Text fields keep theirs.
void leaveKeyboardToWindow (juce::Component& root);

// Makes a component the one its window gives the keyboard to when the window gains the system's focus: the
// framework then focuses the window itself if it wants the keyboard (a top-level window does), else the component it
// had focused, else the first one in it that wants the keyboard. The component's parents leave the keyboard to what
// they hold, and focus order 1 (the first there is) on the component and on each of its parents puts it before their
// other children; among components of order 1 (an alert window's buttons) the one nearest the top comes first.
void makeFirstForKeyboard (juce::Component& c);

// Brings the keyboard focus back to a component (the instrument's window) whenever the framework gives it to
// something else in the same top-level window that is not a text field: the standalone program's Options key
// takes it when the window is first focused, and the window's keys (ESC, SPACE, undo) would then reach nothing.
// The component also comes first in its window (see makeFirstForKeyboard): a window that gains the system's focus
// with nothing in it noted as focused (a dialog had the keyboard) would focus itself, and the key whose arrival
// brings the program that news would reach nothing before the focus came back here.
class KeyboardHome : private juce::FocusChangeListener, private juce::ComponentListener
{
public:
    explicit KeyboardHome (juce::Component& home);
    ~KeyboardHome() override;

private:
    void globalFocusChanged (juce::Component* focused) override;
    void componentParentHierarchyChanged (juce::Component&) override;

    juce::Component& home;

    JUCE_DECLARE_NON_COPYABLE (KeyboardHome)
};
} // namespace orvo::torven::ui
