// Where a dialog opens on the screen.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvo::torven::ui
{
class DialogOpener;

// Where a dialog of a size opens: centred over its opener's window, moved and, where larger, shrunk so that it lies
// with the window manager's frame around it in the user area of the screen (its keys at its bottom edge stay on the
// screen). The frame is the opener's window's, at least room for a title bar and a border.
juce::Rectangle<int> dialogBoundsOver (juce::Rectangle<int> openerWindow, juce::Point<int> size,
                                       juce::Rectangle<int> userArea, juce::BorderSize<int> frame);

// Puts a dialog over the window of the component that opened it (see DialogOpener), kept on the screen.
void placeOverOpener (juce::Component& dialog, const DialogOpener& opener, juce::Point<int> size);

// Readies a dialog's own window before the window manager shows it: marked as a dialog of its opener's window, which
// the manager then keeps it above (see markAsDialogOf), and painted once. The framework's Linux window sets its place
// again from the component's at its first paint, which it makes at once for a window added to the desktop shown; a
// dialog's window is added hidden and first painted once shown. A manager that frames a new window (openbox) shows it
// for a moment at the frame's start, (0, 0), and the framework, reading the window's place there before that paint,
// would put it there for good. Painted before it is shown, the window makes that move while it lies where it was
// placed.
void readyDialogWindow (juce::Component& dialog, const DialogOpener& opener);
} // namespace orvo::torven::ui
