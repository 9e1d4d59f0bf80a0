// Raising a window of the program above the other windows on the screen.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace orvo::torven::ui
{
// Raises a shown window above the others, leaving the system's focus where it is. The framework asks the window
// manager with a message that some managers ignore (twm does); the window asks the window manager itself, as any
// window may. Tests replace it.
extern std::function<void (juce::Component& window)> raiseWindow;
} // namespace orvo::torven::ui
