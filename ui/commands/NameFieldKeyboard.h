// The name field of a dialog that has just opened takes the keyboard, on any window manager.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvo::torven::ui
{
// Gives a dialog's name field the keyboard focus, its text selected, as soon as the dialog's window can take it,
// and keeps it there while the dialog opens. A window manager may show and focus a new window a while after the
// program asked, and the framework then gives the keyboard to the window's first control: a focus taken before
// then is lost. Keys that reach the dialog before its window has the keyboard (typed into the window the dialog
// blocks) go into the field, the first one over the proposed text; whatever is typed stays as typed; Return and
// ESC still work the dialog's buttons. Works for as long as the dialog lives.
void giveNameFieldTheKeyboard (juce::Component& dialog, juce::TextEditor& field);

// The file name field of the framework's own file dialog (the one text field of its file browser), or nullptr.
juce::TextEditor* fileNameFieldOf (juce::Component& dialog);
} // namespace orvo::torven::ui
