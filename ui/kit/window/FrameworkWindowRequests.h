// The requests the framework's windows make of the window manager on their own, which the program can hold back.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvo::torven::ui
{
// Sets what says whether the framework may ask the window manager to bring a window of the program forward now. On
// X11 the framework's toFront asks the manager to activate the window (raise it and give it the keyboard) whatever it
// is told, and its toBehind restacks the windows' frames; a request about a window the screen answers false for is
// not made. Passes everything until set; set again after the framework has loaded its X calls anew (a plug-in whose
// last instance closed and a new one opened), as a dialog does each time it opens.
void screenFrameworkWindowRequests (bool (*mayBringForward) (juce::ComponentPeer& window));

// What the screen says of a window: what a test's windows ask before noting a request, as the framework's would.
bool frameworkMayBringForward (juce::ComponentPeer& window);
} // namespace orvo::torven::ui
