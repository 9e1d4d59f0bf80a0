// The X display's events read by a call that waited for an answer, handed on through the framework's own reader.
#include "ui/kit/window/X11Connection.h"

#include "ui/kit/window/HeldWindowEvents.h"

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

    void sendWakeEvent (juce::ComponentPeer& peer)
    {
        requestAbout (peer,
                      [] (::Display* display, ::Window window, juce::X11Symbols& x11)
                      {
                          static const ::Atom wakeType = x11.xInternAtom (display, "ORVO_TORVEN_WAKE", False);
                          // A client message of a type the framework does not know: its window ignores it once it
                          // is read. Sent with no event mask, it comes back to the program that made the window.
                          auto event = clientMessage (window, wakeType);
                          x11.xSendEvent (display, window, False, NoEventMask, &event);
                          x11.xFlush (display);
                      });
    }
#else
    int eventsReadNotHandedOn()
    {
        return 0;
    }
    void sendWakeEvent (juce::ComponentPeer&) {}
#endif
} // namespace

HeldWindowEvents::HeldWindowEvents() : count (eventsReadNotHandedOn), wake (sendWakeEvent) {}

void HeldWindowEvents::handOn (const juce::Component& window) const
{
    if (auto* peer = window.getPeer(); peer != nullptr && count() > 0)
        wake (*peer);
}
} // namespace orvo::torven::ui
