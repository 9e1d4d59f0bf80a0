// Raising a window of the program above the other windows on the screen, and whether it is on the screen.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace orvo::torven::ui
{
// Raises a shown window above the others, leaving the system's focus where it is. The framework asks the window
// manager with a message that some managers ignore (twm does); the window asks the window manager itself, as any
// window may. Tests replace it.
extern std::function<void (juce::Component& window)> raiseWindow;

// Whether a window is on the screen: shown, and every window around it too (a host's window around a plug-in's
// editor, which the editor's window does not hear of). Tests replace it.
extern std::function<bool (juce::Component& window)> windowOnScreen;
} // namespace orvo::torven::ui
