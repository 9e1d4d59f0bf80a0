// Holds back the framework's activation requests (_NET_ACTIVE_WINDOW) and restacking of the program's windows that
// the program's screen refuses, by standing in for the two X calls the framework makes them with.
#include "ui/kit/window/X11Connection.h"

#include "ui/kit/window/FrameworkWindowRequests.h"

namespace orvo::torven::ui
{
namespace
{
    bool (*screen) (juce::ComponentPeer&) = nullptr;

#if JUCE_LINUX || JUCE_BSD
    juce::X11Symbols::XSendEvent frameworkSendEvent = nullptr;
    juce::X11Symbols::XRestackWindows frameworkRestackWindows = nullptr;

    // The peer whose window sits in a window right below the root (the window manager's frame around it): what the
    // framework restacks.
    juce::ComponentPeer* peerInFrame (::Display* display, ::Window frame)
    {
        for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
        {
            auto* peer = juce::ComponentPeer::getPeer (i);
            auto window = windowOf (*peer);
            while (window != 0 && window != frame)
                window = parentOf (display, window);
            if (window == frame)
                return peer;
        }
        return nullptr;
    }

    Status screenedSendEvent (::Display* display, ::Window destination, Bool propagate, long mask, XEvent* event)
    {
        const auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
        if (event != nullptr && event->type == ClientMessage && windowSystem != nullptr &&
            event->xclient.message_type == windowSystem->getAtoms().activeWin)
            if (auto* peer = peerWithWindow (event->xclient.window);
                peer != nullptr && !frameworkMayBringForward (*peer))
                return 1; // as if sent: the framework never looks
        return frameworkSendEvent (display, destination, propagate, mask, event);
    }

    void screenedRestackWindows (::Display* display, ::Window windows[], int count)
    {
        // The frames are the window manager's and a host's windows, which may be gone by now.
        const TrappedDisplayErrors trap (display);
        for (int i = 0; i < count; ++i)
            if (auto* peer = peerInFrame (display, windows[i]); peer != nullptr && !frameworkMayBringForward (*peer))
                return;
        frameworkRestackWindows (display, windows, count);
    }

    void standInForFrameworkCalls()
    {
        standInFor (&juce::X11Symbols::xSendEvent, screenedSendEvent, frameworkSendEvent);
        standInFor (&juce::X11Symbols::xRestackWindows, screenedRestackWindows, frameworkRestackWindows);
    }
#else
    void standInForFrameworkCalls() {}
#endif
} // namespace

void screenFrameworkWindowRequests (bool (*mayBringForward) (juce::ComponentPeer&))
{
    screen = mayBringForward;
    standInForFrameworkCalls();
}

bool frameworkMayBringForward (juce::ComponentPeer& window)
{
    return screen == nullptr || screen (window);
}
} // namespace orvo::torven::ui
