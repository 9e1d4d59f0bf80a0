// The test's window manager: frames with a title bar it does not report, moved as twm moves them.
#include "windowmanager/TitledFrames.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>

namespace orvo::test
{
namespace
{
    ::Display* managers = nullptr;

    // The manager's own requests fail quietly for a window that went while they were on their way.
    int printed (::Display* display, XErrorEvent* error)
    {
        // The handler serves the whole process, so errors of the program's own connection come
        // here as well. Returning lets the process run on, where Xlib's default handler would end
        // it.
        if (display == managers)
            return 0;
        char text[128] = {};
        XGetErrorText (display, error->error_code, text, sizeof (text));
        std::fprintf (stderr, "X error: %s (request %d)\n", text, (int)error->request_code);
        return 0;
    }
} // namespace

TitledFrames::TitledFrames() : display (XOpenDisplay (nullptr))
{
    if (display == nullptr)
        return;
    managers = display;
    XSetErrorHandler (printed);
    for (const auto* name : {"WM_PROTOCOLS", "WM_DELETE_WINDOW", "WM_TAKE_FOCUS", "WM_CHANGE_STATE", "WM_STATE"})
        XInternAtom (display, name, False);
    root = DefaultRootWindow (display);
    // With the redirect, the server turns other clients' requests to map or configure the root's
    // children into events for this connection and does not carry them out itself.
    XSelectInput (display, root, SubstructureRedirectMask | SubstructureNotifyMask);
    XSync (display, False);
}

TitledFrames::~TitledFrames()
{
    if (ownWindows != nullptr)
        XCloseDisplay (ownWindows);
    // The server destroys the frames with the connection. Windows in the save set go back to the
    // root first and so outlive them.
    if (display != nullptr)
        XCloseDisplay (display);
}

void TitledFrames::handleRequests()
{
    if (display == nullptr)
        return;
    // These frames were made in an earlier call, so the program has had time to see them at the
    // corner. A window let go since then is skipped: frameAt would otherwise add an empty entry
    // for it.
    for (auto window : atTheCorner)
        if (auto it = framed.find (window); it != framed.end())
            frameAt (window, it->second.x, it->second.y);
    atTheCorner.clear();

    XSync (display, False);
    while (XPending (display) > 0)
    {
        XEvent event;
        XNextEvent (display, &event);
        // Unmapping and destruction count when a frame reports them. Reported on the root, they
        // concern the frames themselves or windows without one.
        if (event.type == MapRequest)
            shows (event.xmaprequest.window);
        else if (event.type == ConfigureRequest)
        {
            const auto& request = event.xconfigurerequest;
            configures (request.window, request.value_mask, request.x, request.y, request.width, request.height,
                        request.border_width);
        }
        else if (event.type == UnmapNotify && event.xunmap.event != root)
            lets (event.xunmap.window, true);
        else if (event.type == DestroyNotify && event.xdestroywindow.event != root)
            lets (event.xdestroywindow.window, false);
    }
    XSync (display, False);
}

ScreenPlace TitledFrames::placeOf (XWindow window) const
{
    int x = 0, y = 0;
    ::Window child = 0;
    XTranslateCoordinates (display, window, root, 0, 0, &x, &y, &child);
    return {x, y};
}

XWindow TitledFrames::dialogOf (XWindow window) const
{
    const auto it = dialogs.find (window);
    return it != dialogs.end() ? it->second : 0;
}

XWindow TitledFrames::showOwnWindow (int x, int y, int width, int height)
{
    // The redirect spares the client that holds it: mapped on the manager's own connection, the
    // window would appear at once, without a frame.
    if (ownWindows == nullptr)
        ownWindows = XOpenDisplay (nullptr);
    const auto window = XCreateSimpleWindow (ownWindows, DefaultRootWindow (ownWindows), x, y, (unsigned)width,
                                             (unsigned)height, 0, 0, 0);
    XMapWindow (ownWindows, window);
    // Once this returns, the server has the map request, and the next handleRequests finds it. The
    // call after that moves the frame from the corner to x, y.
    XSync (ownWindows, False);
    return window;
}

void TitledFrames::shows (XWindow window)
{
    // A window that asks twice before the first request is handled must not get a second frame.
    if (framed.count (window) != 0)
    {
        XMapWindow (display, window);
        return;
    }
    ::Window owner = None;
    if (XGetTransientForHint (display, window, &owner) != 0)
        dialogs[window] = owner;

    ::Window rootOfWindow = 0;
    int x = 0, y = 0;
    unsigned int width = 1, height = 1, borderWidth = 0, depth = 0;
    if (XGetGeometry (display, window, &rootOfWindow, &x, &y, &width, &height, &borderWidth, &depth) == 0)
        return;

    // The frame at the screen's corner first, the window inside it below the title bar.
    const auto frame = XCreateSimpleWindow (display, root, 0, 0, width, height + titleHeight, border, 0, 0);
    // The window's parent is now the frame, so the root's selection no longer covers it. Without
    // this one its later moves would bypass configures, and its unmapping would go unnoticed.
    XSelectInput (display, frame, SubstructureRedirectMask | SubstructureNotifyMask);
    XAddToSaveSet (display, window);
    XReparentWindow (display, window, frame, 0, titleHeight);
    XMapWindow (display, window);
    XMapWindow (display, frame);
    // Xlib takes 32-bit property data as an array of long, even where long has 64 bits.
    const long state[] = {NormalState, None};
    const auto wmState = XInternAtom (display, "WM_STATE", False);
    XChangeProperty (display, window, wmState, wmState, 32, PropModeReplace,
                     reinterpret_cast<const unsigned char*> (state), 2);
    framed[window] = {frame, x, y};
    atTheCorner.push_back (window);
}

void TitledFrames::configures (XWindow window, unsigned long changed, int requestX, int requestY, int requestWidth,
                               int requestHeight, int requestBorderWidth)
{
    const auto it = framed.find (window);
    if (it == framed.end())
    {
        // No stacking values are filled in, so the mask drops the sibling and stacking bits.
        XWindowChanges changes{};
        changes.x = requestX;
        changes.y = requestY;
        changes.width = requestWidth;
        changes.height = requestHeight;
        changes.border_width = requestBorderWidth;
        XConfigureWindow (display, window, (unsigned)changed & (CWX | CWY | CWWidth | CWHeight | CWBorderWidth),
                          &changes);
        return;
    }

    // As twm: the frame's inside corner goes where the window asked to be, so the window lands a title bar lower.
    ::Window rootOfFrame = 0;
    int x = 0, y = 0;
    unsigned int width = 1, height = 1, borderWidth = 0, depth = 0;
    // What the request leaves out keeps the frame's present value.
    XGetGeometry (display, it->second.frame, &rootOfFrame, &x, &y, &width, &height, &borderWidth, &depth);
    // A frame's position is that of its border's outer corner: asked for 100, it goes to 98, and
    // its inside starts at 100.
    if ((changed & CWX) != 0)
        x = requestX - border;
    if ((changed & CWY) != 0)
        y = requestY - border;
    if ((changed & CWWidth) != 0)
        width = (unsigned)requestWidth;
    // Asked for a height of 200, the frame gets 227 and the window 227 - 27 = 200.
    if ((changed & CWHeight) != 0)
        height = (unsigned)requestHeight + titleHeight;
    XResizeWindow (display, window, width, height - titleHeight);
    XMoveResizeWindow (display, it->second.frame, x, y, width, height);
    tellsPlace (window);
}

void TitledFrames::frameAt (XWindow window, int x, int y)
{
    // Here the border is not subtracted: a window shown at (100, 100) lands at (102, 129), past
    // the border of 2 and the title bar of 27.
    XMoveWindow (display, framed[window].frame, x, y);
    tellsPlace (window);
}

// A window moved with its frame hears of its new place on the screen from the manager (ICCCM).
void TitledFrames::tellsPlace (XWindow window)
{
    XSync (display, False);
    ::Window rootOfWindow = 0;
    int x = 0, y = 0;
    unsigned int width = 1, height = 1, borderWidth = 0, depth = 0;
    XGetGeometry (display, window, &rootOfWindow, &x, &y, &width, &height, &borderWidth, &depth);
    const auto place = placeOf (window);

    // Moving the frame leaves the window's position inside it unchanged, so the server reports
    // nothing to the window. This event carries root coordinates, where a real one would give the
    // place within the frame.
    XEvent event{};
    event.xconfigure.type = ConfigureNotify;
    event.xconfigure.event = window;
    event.xconfigure.window = window;
    event.xconfigure.x = place.x;
    event.xconfigure.y = place.y;
    event.xconfigure.width = (int)width;
    event.xconfigure.height = (int)height;
    XSendEvent (display, window, False, StructureNotifyMask, &event);
}

// A window that goes off the screen leaves its frame, back on the root where it was.
void TitledFrames::lets (XWindow window, bool stillThere)
{
    // A mapped window that is destroyed is reported unmapped first. That call removes the frame,
    // the requests for the lost window failing quietly, and the destruction then finds no entry.
    const auto it = framed.find (window);
    if (it == framed.end())
        return;
    if (stillThere)
    {
        // Read while the window is still in its frame, as the new position on the root depends on
        // it.
        const auto place = placeOf (window);
        XDeleteProperty (display, window, XInternAtom (display, "WM_STATE", False));
        XReparentWindow (display, window, root, place.x, place.y);
        XRemoveFromSaveSet (display, window);
    }
    // Destroying a frame destroys the windows inside it, so a window that still exists has to be
    // moved out first.
    XDestroyWindow (display, it->second.frame);
    framed.erase (it);
    dialogs.erase (window);
}
} // namespace orvo::test
