// The name field of a dialog that has just opened takes the keyboard, on any window manager.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvo::torven::ui
{
// Gives a dialog's name field the keyboard, its text selected, whenever the dialog's window gains the system's focus
// with nothing in it focused: the field comes first among what the window can focus (the framework would focus the
// dialog box itself, or its first control). Keys typed into the window the dialog blocks (the one it was opened from:
// see OpenerModal) while nothing in the dialog has the keyboard reach the dialog and go into the field, the first
// one over the proposed text: a window manager may show and focus a new window some time after the program asked,
// or give the focus back to the window under the pointer. Return, ESC and Tab still work the dialog. Works for as
// long as the dialog lives.
void giveNameFieldTheKeyboard (juce::Component& dialog, juce::TextEditor& field);

// The file name field of the framework's own file dialog (the one text field of its file browser), or nullptr.
juce::TextEditor* fileNameFieldOf (juce::Component& dialog);
} // namespace orvo::torven::ui
