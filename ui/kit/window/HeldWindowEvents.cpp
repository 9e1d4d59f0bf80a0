// The X display's events read by a call that waited for an answer, handed on by the framework's own reader.
#include "ui/kit/window/X11Connection.h"

#include "ui/kit/window/HeldWindowEvents.h"

#if JUCE_LINUX || JUCE_BSD
    // The framework keeps its run loop's dispatch internal; its own plug-in wrappers reach it the same way.
    #include <juce_events/native/juce_linux_EventLoopInternal.h>
#endif

namespace orvo::torven::ui
{
namespace
{
#if JUCE_LINUX || JUCE_BSD
    int eventsReadNotHandedOn()
    {
        auto* display = frameworkDisplay();
        if (display == nullptr)
            return 0;
        const juce::XWindowSystemUtilities::ScopedXLock lock;
        return juce::X11Symbols::getInstance()->xEventsQueued (display, QueuedAlready);
    }

    void runFrameworkReader (juce::ComponentPeer& peer)
    {
        int connection = -1;
        requestAbout (peer, [&connection] (::Display* display, ::Window, juce::X11Symbols& x11)
                      { connection = x11.xConnectionNumber (display); });
        // Called as if the connection had something to read: the reader hands on all that waits. Not woken through
        // the connection itself, as a message sent to the window would be read by the next call that waits for an
        // answer (the framework checks the focus every few milliseconds while it changes) and wait in turn.
        if (connection >= 0)
            juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (connection);
    }
#else
    int eventsReadNotHandedOn()
    {
        return 0;
    }
    void runFrameworkReader (juce::ComponentPeer&) {}
#endif
} // namespace

HeldWindowEvents::HeldWindowEvents() : count (eventsReadNotHandedOn), handOnNow (runFrameworkReader) {}

void HeldWindowEvents::handOn (const juce::Component& window) const
{
    if (auto* peer = window.getPeer(); peer != nullptr && count() > 0)
        handOnNow (*peer);
}
} // namespace orvo::torven::ui
