// A key sent on through the framework's own connection to the display.
#include "ui/kit/window/X11Connection.h"

#include "ui/kit/window/KeyToParent.h"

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

bool sendKeyToParent (juce::ComponentPeer& peer, unsigned long keysym, bool shift, bool ctrl, bool alt)
{
    bool sent = false;
    requestAbout (peer,
                  [&] (::Display* display, ::Window window, juce::X11Symbols& x11)
                  {
                      // The host's windows may go at any moment.
                      TrappedDisplayErrors trap (display);
                      const auto parent = parentOf (display, window);
                      const auto keycode = x11.xKeysymToKeycode (display, (KeySym)keysym);
                      if (parent == 0 || keycode == 0 || !holdsFocus (display, window, x11))
                          return;

                      XKeyEvent event{};
                      event.display = display;
                      event.window = parent;
                      event.root = x11.xRootWindow (display, x11.xDefaultScreen (display));
                      event.time = CurrentTime;
                      event.same_screen = True;
                      event.keycode = keycode;
                      event.state = (shift ? ShiftMask : 0u) | (ctrl ? ControlMask : 0u) | (alt ? Mod1Mask : 0u);

                      // Sent up the tree: the host's window may leave its keys to a window above it.
                      event.type = keyPressEvent;
                      sent = x11.xSendEvent (display, parent, True, KeyPressMask, (XEvent*)&event) != 0;
                      event.type = KeyRelease;
                      sent = x11.xSendEvent (display, parent, True, KeyReleaseMask, (XEvent*)&event) != 0 && sent;
                      sent = trap.settle() && sent;
                  });
    return sent;
}
#else
bool sendKeyToParent (juce::ComponentPeer&, unsigned long, bool, bool, bool)
{
    return false;
}
#endif
} // namespace orvo::torven::ui
