// Which of the program's windows the pointer is over, as the display stacks them.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace orvo::torven::ui
{
// The window of the program (not a tooltip or a menu) that holds the window the display has under the pointer, or
// nullptr: over another program's window, or without a display. Asks the display, so it knows where a window inside
// a host's window is. Only a test replaces it.
extern std::function<juce::ComponentPeer*()> windowUnderPointer;
} // namespace orvo::torven::ui
