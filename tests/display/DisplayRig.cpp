// The test's own connection to the display, and the framework's, through Xlib.
#include "ui/kit/window/X11Connection.h"

#include "display/DisplayRig.h"

#include <juce_events/native/juce_linux_EventLoopInternal.h>

namespace orvo::test
{
namespace
{
    // Xlib's event types that the framework's headers take away for names of their own.
    constexpr int xKeyPress = 2;
    constexpr int xKeyRelease = 3;

    // Kept in the order Xlib reports the errors, and for the whole process: what one test caused
    // stays here until forgetProcessErrors empties it.
    std::vector<XErrorEvent> heard;

    // Takes the place of Xlib's default handler, which prints the error and ends the process.
    // Returning lets the program go on, and Xlib ignores the value returned. The handler belongs
    // to the process, so errors of the framework's connection and of the test's own both come
    // here.
    int hear (::Display*, XErrorEvent* error)
    {
        heard.push_back (*error);
        return 0;
    }

    juce::X11Symbols& x11()
    {
        return *juce::X11Symbols::getInstance();
    }
} // namespace

void installProcessErrorHandler()
{
    XSetErrorHandler (hear);
}

void windowManagersAtoms()
{
    // Held open to the end: the display forgets its atoms when its last client goes.
    static auto* display = XOpenDisplay (nullptr);
    // The connection is tried once, as the static is initialised; a later call does not try again.
    if (display == nullptr)
        return;
    // The last argument, False, has the display make an atom that does not exist yet instead of
    // answering None.
    for (auto* name : {"WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
                       "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN"})
        XInternAtom (display, name, False);
    XSync (display, False);
}

void forgetProcessErrors()
{
    heard.clear();
}

// Errors come back some time after the request that caused them, so a connection has to be synced
// before its errors can be counted on to be in this text.
std::string processErrorsHeard()
{
    std::string text;
    for (const auto& e : heard)
        text += "request " + std::to_string (e.request_code) + " error " + std::to_string (e.error_code) + "\n";
    return text;
}

bool processErrorHandlerInPlace()
{
    // Xlib can only tell the current handler by replacing it, so hear is put in and whatever was
    // there before is put straight back.
    const auto handler = XSetErrorHandler (hear);
    XSetErrorHandler (handler);
    return handler == hear;
}

void frameworkHandlesItsEvents()
{
    auto* display = torven::ui::frameworkDisplay();
    // The sync sends what is still buffered and brings the display's events into Xlib's queue, so
    // that the callback called next finds them without the message loop running.
    x11().xSync (display, False);
    juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (x11().xConnectionNumber (display));
}

void frameworkRequestsHandled()
{
    // False keeps the events that arrive meanwhile in the queue, where frameworkEventsHeld counts
    // them.
    x11().xSync (torven::ui::frameworkDisplay(), False);
}

int frameworkEventsHeld()
{
    // QueuedAlready counts what is in the queue without reading the connection or sending
    // anything, so asking does not change the answer.
    return x11().xEventsQueued (torven::ui::frameworkDisplay(), QueuedAlready);
}

XWindow windowOf (const juce::Component& c)
{
    // A component has a peer only while it is on the desktop; without one the answer is 0.
    return c.getPeer() != nullptr ? torven::ui::windowOf (*c.getPeer()) : 0;
}

void embed (juce::Component& c, XWindow host)
{
    c.addToDesktop (0, (void*)host);
    c.setVisible (true);
    frameworkRequestsHandled();
    frameworkHandlesItsEvents();
}

struct TestDisplay::Connection
{
    struct Frame
    {
        ::Window client, frame;
    };

    ::Display* const x = XOpenDisplay (nullptr);
    // Members are initialised in the order they are declared, so x has to stay above root and
    // activeWindow. Without a display they are 0 and None.
    const ::Window root = x != nullptr ? DefaultRootWindow (x) : 0;
    const ::Atom activeWindow = x != nullptr ? XInternAtom (x, "_NET_ACTIVE_WINDOW", False) : None;
    std::vector<Frame> frames;
    ::Time keyTime = 1000;

    ~Connection()
    {
        // Closing also destroys the windows made on this connection, hosts and frames alike, with
        // any window still inside them.
        if (x != nullptr)
            XCloseDisplay (x);
    }

    // As a reparenting window manager: the window in a frame with a title bar of 20 pixels, both mapped.
    void frame (::Window client)
    {
        // A window is framed once. When it asks to be mapped again, or its attributes cannot be
        // read, it is only mapped.
        bool framed = false;
        for (const auto& f : frames)
            framed = framed || f.client == client;
        XWindowAttributes attributes{};
        if (framed || XGetWindowAttributes (x, client, &attributes) == 0)
        {
            XMapWindow (x, client);
            return;
        }
        // A client of 200 by 150 at (100, 100) gets a frame of 200 by 170 at that place and sits
        // at (0, 20) in it, so its own top comes to 120 on the screen.
        auto frame = XCreateSimpleWindow (x, root, attributes.x, attributes.y, (unsigned)attributes.width,
                                          (unsigned)attributes.height + 20, 0, 0, 0);
        // Once reparented the client is no longer a child of the root, so the root's mask does not
        // cover it; this one brings its later map and configure requests here. Requests of this
        // connection itself are not redirected, so the mapping below takes effect at once.
        XSelectInput (x, frame, SubstructureRedirectMask | SubstructureNotifyMask);
        XReparentWindow (x, client, frame, 0, 20);
        XMapWindow (x, client);
        XMapWindow (x, frame);
        frames.push_back ({client, frame});
    }

    // A frame takes its place in the stack; a framed window takes its size, and its frame moves to the place asked
    // for; a window not framed yet takes its bounds.
    void configure (const XConfigureRequestEvent& request)
    {
        // Every field is filled in, but the display reads only those whose bits are in the mask
        // passed along.
        XWindowChanges changes{};
        changes.x = request.x;
        changes.y = request.y;
        changes.width = request.width;
        changes.height = request.height;
        changes.sibling = request.above;
        changes.stack_mode = request.detail;
        auto mask = request.value_mask & (CWX | CWY | CWWidth | CWHeight);
        for (const auto& f : frames)
            if (f.frame == request.window)
            {
                mask = request.value_mask & (CWSibling | CWStackMode);
            }
            else if (f.client == request.window)
            {
                // The place goes to the frame and is taken out of the client's own mask, or the
                // client would shift inside its frame and leave the title bar's offset.
                if ((request.value_mask & (CWX | CWY)) != 0)
                    XConfigureWindow (x, f.frame, request.value_mask & (CWX | CWY), &changes);
                mask = request.value_mask & (CWWidth | CWHeight);
            }
        // Nothing may be left to do: a framed client that asks only to move, or only to be
        // restacked, ends with a mask of 0.
        if (mask != 0)
            XConfigureWindow (x, request.window, (unsigned int)mask, &changes);
    }
};

TestDisplay::TestDisplay() : connection (std::make_unique<Connection>()) {}

// Defined here because unique_ptr needs the complete Connection to delete it.
TestDisplay::~TestDisplay() = default;

bool TestDisplay::open() const
{
    // The calls that talk to the display use the connection without checking it, so a test asks
    // this first.
    return connection->x != nullptr;
}

XWindow TestDisplay::root() const
{
    return connection->root;
}

XWindow TestDisplay::hostWindow (int width, int height, int left, int top)
{
    auto* x = connection->x;
    auto window = XCreateSimpleWindow (x, connection->root, left, top, (unsigned)width, (unsigned)height, 0, 0, 0);
    XSelectInput (x, window, KeyPressMask | KeyReleaseMask | StructureNotifyMask);
    // The window manager's own requests are not redirected, so a host window is never framed, even
    // after manageWindows.
    XMapWindow (x, window);
    handleEvents();
    return window;
}

void TestDisplay::unmap (XWindow window)
{
    XUnmapWindow (connection->x, window);
    // The framework uses another connection, and the display keeps no order between two of them;
    // the sync makes sure this is done before the framework asks anything.
    XSync (connection->x, False);
}

void TestDisplay::destroy (XWindow window)
{
    XDestroyWindow (connection->x, window);
    XSync (connection->x, False);
}

void TestDisplay::move (XWindow window, int x, int y)
{
    XMoveWindow (connection->x, window, x, y);
    XSync (connection->x, False);
}

void TestDisplay::manageWindows()
{
    // The display grants this redirection to one client at a time. Windows mapped earlier send no
    // map request and so get no frame.
    XSelectInput (connection->x, connection->root, SubstructureRedirectMask | SubstructureNotifyMask);
    XSync (connection->x, False);
}

XWindow TestDisplay::frameOf (XWindow client) const
{
    for (const auto& f : connection->frames)
        if (f.client == client)
            return f.frame;
    return 0;
}

void TestDisplay::sendKey (XWindow window, unsigned int keycode, unsigned int state)
{
    XKeyEvent key{};
    key.type = xKeyPress;
    key.display = connection->x;
    key.window = window;
    key.root = connection->root;
    // Each key is a millisecond later than the one before, starting at 1001.
    key.time = ++connection->keyTime;
    key.x = key.y = 10;
    key.same_screen = True;
    key.keycode = keycode;
    key.state = state;
    // The event goes to the clients that listen for key presses on this very window, whichever
    // window has the focus. No release is sent.
    XSendEvent (connection->x, window, False, KeyPressMask, (XEvent*)&key);
    XSync (connection->x, False);
}

unsigned int TestDisplay::keycodeOf (unsigned long keysym) const
{
    return XKeysymToKeycode (connection->x, keysym);
}

void TestDisplay::focus (XWindow window)
{
    // The window has to be viewable, or the display answers with BadMatch.
    XSetInputFocus (connection->x, window, RevertToPointerRoot, CurrentTime);
    XSync (connection->x, False);
}

void TestDisplay::pointerTo (XWindow window, int x, int y)
{
    // With no source window the pointer moves from wherever it is; x and y count from the window's
    // top left corner.
    XWarpPointer (connection->x, None, window, 0, 0, 0, 0, x, y);
    XSync (connection->x, False);
}

void TestDisplay::handleEvents()
{
    auto* x = connection->x;
    XSync (x, False);
    while (XPending (x) > 0)
    {
        XEvent event;
        XNextEvent (x, &event);
        if (event.type == MapRequest)
        {
            connection->frame (event.xmaprequest.window);
        }
        else if (event.type == ConfigureRequest)
        {
            const auto& request = event.xconfigurerequest;
            // Noted before configure acts on it, and also when configure leaves the stacking out,
            // as it does for a framed client.
            if ((request.value_mask & CWStackMode) != 0)
                restacks.push_back ({request.window, (request.value_mask & CWSibling) != 0 ? request.above : None,
                                     request.detail == Below});
            connection->configure (request);
        }
        else if (event.type == ClientMessage && event.xclient.message_type == connection->activeWindow)
        {
            // The request is only noted; the focus stays where it was.
            activations.push_back (event.xclient.window);
        }
        else if (event.type == xKeyPress || event.type == xKeyRelease)
        {
            keys.push_back ({event.type == xKeyPress, event.xkey.window, event.xkey.keycode, event.xkey.state});
        }
        // Handling a request can cause further events; the sync brings them in before the loop
        // asks whether any are left.
        XSync (x, False);
    }
}
} // namespace orvo::test
