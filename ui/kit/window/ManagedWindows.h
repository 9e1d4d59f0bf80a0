// The program's windows as the window manager holds them: the frame it puts a window in, and the window it keeps a
// dialog above.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvo::torven::ui
{
// The framework moves a window to its place less the frame the window manager reports (_NET_FRAME_EXTENTS). A
// manager that puts the window in a frame with a title bar and reports nothing (twm) then puts the frame where the
// window was asked to be, and the window a title bar's height lower; the framework's Linux window sets its place
// again each time it paints after a rest of 3 s, so the window creeps down the screen. Stands in for the X call the
// framework moves windows with: a window in such a frame is moved by its offset inside the frame, so that it lands
// where the framework asked. Costs nothing while no window moves. Set again after the framework has loaded its X
// calls anew (a plug-in whose last instance closed and a new one opened), as a dialog does each time it opens.
void allowForUnreportedFrames();

// Marks a dialog's window as a dialog of the window the manager holds its opener in (WM_TRANSIENT_FOR): the manager
// then keeps the dialog above that window whatever raises it (openbox does). A plug-in's editor lies inside its
// host's window, which the mark names. Made before the dialog's window is shown, when managers read it; nothing
// without a display.
void markAsDialogOf (const juce::Component& dialogWindow, const juce::Component& openerWindow);
} // namespace orvo::torven::ui
