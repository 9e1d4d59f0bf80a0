// The X side of handing a key on: a short connection of its own, so nothing waits on the framework's.
#include "ui/kit/controls/X11KeySend.h"

#if defined(__linux__) || defined(__FreeBSD__)
#include <X11/Xlib.h>
#endif

namespace orvo::torven::ui::x11
{
#if defined(__linux__) || defined(__FreeBSD__)
namespace
{
Window parentOf (Display* display, Window window)
{
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree (display, window, &root, &parent, &children, &count) == 0)
        return 0;
    if (children != nullptr)
        XFree (children);
    return parent == root ? 0 : parent;
}

bool holdsFocus (Display* display, Window window)
{
    Window focus = 0;
    int revertTo = 0;
    XGetInputFocus (display, &focus, &revertTo);
    for (Window w = focus; w != 0 && w != PointerRoot; w = parentOf (display, w))
        if (w == window)
            return true;
    return false;
}
} // namespace

bool sendKeyToParent (unsigned long window, unsigned long keysym, bool shift, bool ctrl, bool alt)
{
    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return false;

    bool sent = false;
    const Window parent = parentOf (display, (Window)window);
    const KeyCode keycode = XKeysymToKeycode (display, (KeySym)keysym);

    if (parent != 0 && keycode != 0 && holdsFocus (display, (Window)window))
    {
        XKeyEvent event{};
        event.display = display;
        event.window = parent;
        event.root = DefaultRootWindow (display);
        event.time = CurrentTime;
        event.same_screen = True;
        event.keycode = keycode;
        event.state = (shift ? ShiftMask : 0u) | (ctrl ? ControlMask : 0u) | (alt ? Mod1Mask : 0u);

        // Sent up the tree: the host's window may leave its keys to a window above it.
        event.type = KeyPress;
        sent = XSendEvent (display, parent, True, KeyPressMask, (XEvent*)&event) != 0;
        event.type = KeyRelease;
        sent = XSendEvent (display, parent, True, KeyReleaseMask, (XEvent*)&event) != 0 && sent;
    }

    XCloseDisplay (display); // sends what is queued
    return sent;
}
#else
bool sendKeyToParent (unsigned long, unsigned long, bool, bool, bool) { return false; }
#endif
} // namespace orvo::torven::ui::x11
