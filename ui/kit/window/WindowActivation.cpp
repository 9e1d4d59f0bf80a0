// The window manager's activation request (_NET_ACTIVE_WINDOW) for the window it manages around a peer.
#include "ui/kit/window/X11Connection.h"

#include "ui/kit/window/WindowActivation.h"

namespace orvo::torven::ui
{
namespace
{
#if JUCE_LINUX || JUCE_BSD
    bool hasProperty (::Display* display, ::Window window, ::Atom property)
    {
        ::Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        auto& x11 = *juce::X11Symbols::getInstance();
        const bool read = x11.xGetWindowProperty (display, window, property, 0, 0, False, AnyPropertyType, &type,
                                                  &format, &items, &after, &data) == Success;
        if (data != nullptr)
            x11.xFree (data);
        return read && type != None;
    }

    // The window the manager manages (the one with WM_STATE) that holds the given one; the top one below the root
    // when none has it.
    ::Window managedWindowAround (::Display* display, ::Window window)
    {
        const ::Atom wmState = juce::X11Symbols::getInstance()->xInternAtom (display, "WM_STATE", True);
        for (auto w = window;;)
        {
            const auto parent = parentOf (display, w);
            if ((wmState != None && hasProperty (display, w, wmState)) || parent == 0)
                return w;
            w = parent;
        }
    }

    void sendActivationRequest (juce::ComponentPeer& peer)
    {
        requestAbout (peer,
                      [] (::Display* display, ::Window window, juce::X11Symbols& x11)
                      {
                          auto event = clientMessage (managedWindowAround (display, window),
                                                      x11.xInternAtom (display, "_NET_ACTIVE_WINDOW", False));
                          event.xclient.data.l[0] = 2; // from a pager, as the framework's own requests say
                          const auto root = x11.xRootWindow (display, x11.xDefaultScreen (display));
                          x11.xSendEvent (display, root, False, SubstructureRedirectMask | SubstructureNotifyMask,
                                          &event);
                          x11.xFlush (display);
                      });
    }
#else
    void sendActivationRequest (juce::ComponentPeer&) {}
#endif
} // namespace

std::function<void (juce::ComponentPeer&)> askToActivate = sendActivationRequest;
} // namespace orvo::torven::ui
