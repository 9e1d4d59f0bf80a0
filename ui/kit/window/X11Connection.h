// The framework's own connection to the X display, for the few window requests it has no call for. A source file
// includes this first: the framework declares its X calls only where the first inclusion of its module asks for them.
#pragma once

#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include <juce_gui_basics/juce_gui_basics.h>

#include "ui/kit/window/TrappedDisplayErrors.h"

#if JUCE_LINUX || JUCE_BSD
namespace orvo::torven::ui
{
// The display the framework's windows are on, or nullptr without one.
inline ::Display* frameworkDisplay()
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    return windowSystem != nullptr && windowSystem->isX11Available() ? windowSystem->getDisplay() : nullptr;
}

// A peer's own X window, or 0.
inline ::Window windowOf (const juce::ComponentPeer& peer)
{
    return (::Window) (juce::pointer_sized_uint)peer.getNativeHandle();
}

// The program's peer whose own X window this is, or nullptr.
inline juce::ComponentPeer* peerWithWindow (::Window window)
{
    for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
        if (auto* peer = juce::ComponentPeer::getPeer (i); windowOf (*peer) == window)
            return peer;
    return nullptr;
}

// Makes requests about a peer's own X window, under the framework's lock on the display: request (display, window,
// the framework's X calls). Nothing without a display or for a peer without an X window.
template <typename Request> void requestAbout (juce::ComponentPeer& peer, Request&& request)
{
    auto* display = frameworkDisplay();
    const auto window = windowOf (peer);
    if (display == nullptr || window == 0)
        return;

    const juce::XWindowSystemUtilities::ScopedXLock lock;
    request (display, window, *juce::X11Symbols::getInstance());
}

// Puts a function of ours in place of one of the framework's X calls (an entry of its table of them), keeping the
// framework's own in `frameworks` for ours to call on. Again after the framework has loaded its table anew (a
// plug-in whose last instance closed and a new one opened); nothing without a display.
template <typename Call> void standInFor (Call juce::X11Symbols::*entry, Call ours, Call& frameworks)
{
    if (frameworkDisplay() == nullptr)
        return;
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    auto& x11 = *juce::X11Symbols::getInstance();
    if (x11.*entry != ours)
    {
        frameworks = x11.*entry;
        x11.*entry = ours;
    }
}

// The window's parent, or 0 for a window right below the root (or one that is gone: another program's window may
// go at any moment).
inline ::Window parentOf (::Display* display, ::Window window)
{
    auto& x11 = *juce::X11Symbols::getInstance();
    const TrappedDisplayErrors trap (display);
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (x11.xQueryTree (display, window, &root, &parent, &children, &count) == 0)
        return 0;
    if (children != nullptr)
        x11.xFree (children);
    return parent == root ? 0 : parent;
}

// A client message of a type about a window, its data words empty.
inline XEvent clientMessage (::Window window, ::Atom type)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    return event;
}
} // namespace orvo::torven::ui
#endif
