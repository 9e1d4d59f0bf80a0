// A window manager of the test's own on the X display, as twm in its usual configuration: each window it shows goes
// into a frame with a border and a title bar, at the place the window asked for, and the manager says nothing of the
// frame's size (no _NET_FRAME_EXTENTS). Like openbox, it first puts a new frame at the screen's corner and moves it
// to its place a moment later. It runs on its own connection, when the test asks it to (handleRequests).
#pragma once

#include <map>
#include <vector>

struct _XDisplay;

namespace orvo::test
{
// A window's place on the screen.
struct ScreenPlace
{
    int x = 0, y = 0;
    bool operator== (const ScreenPlace& other) const { return x == other.x && y == other.y; }
};

// An X window's id (the X headers stay out of the tests, whose names they take for their macros).
using XWindow = unsigned long;

class TitledFrames
{
public:
    static constexpr int titleHeight = 27, border = 2;

    // Takes the screen's windows over, with the names of a manager's protocols made known to the display, before
    // the program's connection, which reads them once, opens; not running without an X display. X errors from then
    // on are let pass, as the framework's own program does (the program's are printed): a window may go while a request
    // is on its way.
    TitledFrames();
    ~TitledFrames();

    bool running() const { return display != nullptr; }

    // Handles what the windows asked for since the last call: the new frames at the corner move to their place first.
    void handleRequests();

    // Where a window lies on the screen.
    ScreenPlace placeOf (XWindow window) const;

    // The window a window was marked a dialog of when it was shown (WM_TRANSIENT_FOR), or 0.
    XWindow dialogOf (XWindow window) const;

    // A window of a program on a connection of its own (a host's window), shown and framed at a place.
    XWindow showOwnWindow (int x, int y, int width, int height);

private:
    struct Framed
    {
        XWindow frame;
        int x, y; // where the window asked to be when shown
    };

    void shows (XWindow window);
    void configures (XWindow window, unsigned long changed, int x, int y, int width, int height, int borderWidth);
    void lets (XWindow window, bool stillThere);
    void tellsPlace (XWindow window);
    void frameAt (XWindow window, int x, int y);

    _XDisplay* display = nullptr;
    _XDisplay* ownWindows = nullptr;
    XWindow root = 0;
    std::map<XWindow, Framed> framed;
    std::map<XWindow, XWindow> dialogs;
    std::vector<XWindow> atTheCorner;
};
} // namespace orvo::test
