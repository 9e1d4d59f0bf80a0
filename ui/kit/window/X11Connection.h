// The framework's own connection to the X display, for the few window requests it has no call for. A source file
// includes this first: the framework declares its X calls only where the first inclusion of its module asks for them.
#pragma once

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#if JUCE_LINUX || JUCE_BSD
namespace orvo::torven::ui
{
// The display the framework's windows are on, or nullptr without one.
inline ::Display* frameworkDisplay()
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    return windowSystem != nullptr && windowSystem->isX11Available() ? windowSystem->getDisplay() : nullptr;
}

// A peer's own X window, 0 for a peer without one.
inline ::Window xWindowOf (juce::ComponentPeer& peer)
{
    return (::Window) (juce::pointer_sized_uint)peer.getNativeHandle();
}
} // namespace orvo::torven::ui
#endif
