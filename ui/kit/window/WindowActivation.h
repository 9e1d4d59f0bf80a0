// Asking the window manager to make a window the active one.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace orvo::torven::ui
{
// Asks the window manager to activate the window (raise it and give it the keyboard), as a pager would: the window
// the manager knows is the peer's own or, for an editor inside a host's window, the host's window around it. Does
// nothing without a window manager that takes such requests. Only a test replaces it.
extern std::function<void (juce::ComponentPeer&)> askToActivate;
} // namespace orvo::torven::ui
