// The program's windows as the window manager holds them: the window it keeps a dialog above.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvo::torven::ui
{
// Marks a dialog's window as a dialog of the window the manager holds its opener in (WM_TRANSIENT_FOR): the manager
// then keeps the dialog above that window whatever raises it (openbox does). A plug-in's editor lies inside its
// host's window, which the mark names. Made before the dialog's window is shown, when managers read it; nothing
// without a display.
void markAsDialogOf (const juce::Component& dialogWindow, const juce::Component& openerWindow);
} // namespace orvo::torven::ui
