// A key typed into one of our windows sent on through the framework's own connection to the display.
#include "ui/kit/window/X11Connection.h"

#include "ui/kit/window/KeyToParent.h"

#include "ui/kit/window/KeyBeingHandled.h"

namespace orvo::torven::ui
{
#if JUCE_LINUX || JUCE_BSD
namespace
{
    // Xlib's KeyPress, which the framework's headers take away for their own class of that name.
    constexpr int keyPressEvent = 2;

    bool holdsFocus (::Display* display, ::Window window, juce::X11Symbols& x11)
    {
        ::Window focus = 0;
        int revertTo = 0;
        x11.xGetInputFocus (display, &focus, &revertTo);
        for (auto w = focus; w != 0 && w != PointerRoot; w = parentOf (display, w))
            if (w == window)
                return true;
        return false;
    }
} // namespace

bool handKeyToHostWindow (const juce::Component& embedded)
{
    auto* peer = embedded.getPeer();
    if (peer == nullptr)
        return false;

    bool sent = false;
    requestAbout (*peer,
                  [&] (::Display* display, ::Window window, juce::X11Symbols& x11)
                  {
                      XKeyEvent typed{};
                      if (!keyBeingHandledIn (window, typed))
                          return;

                      // The host's windows may go at any moment.
                      TrappedDisplayErrors trap (display);
                      const auto parent = parentOf (display, window);
                      if (parent == 0 || !holdsFocus (display, window, x11))
                          return;

                      // The key as typed, as the display would have reported it to the parent; sent up the tree, as
                      // the host's window may leave its keys to a window above it.
                      auto event = typed;
                      event.window = parent;
                      event.subwindow = None;
                      event.type = keyPressEvent;
                      sent = x11.xSendEvent (display, parent, True, KeyPressMask, (XEvent*)&event) != 0;
                      event.type = KeyRelease;
                      sent = x11.xSendEvent (display, parent, True, KeyReleaseMask, (XEvent*)&event) != 0 && sent;
                      sent = trap.settle() && sent;
                  });
    return sent;
}
#else
bool handKeyToHostWindow (const juce::Component&)
{
    return false;
}
#endif
} // namespace orvo::torven::ui
