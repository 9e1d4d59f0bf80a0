// The X display the framework's windows are on, seen through a second connection of the test's own: the host's
// window an editor is embedded in, a small window manager, and the X errors that reach the process's handler. Kept
// apart from the X headers, whose macros take names the framework and the instrument use.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <string>
#include <vector>

namespace orvo::test
{
using XWindow = unsigned long;

// The modifier bits of a key's state, as the display reports them.
namespace xstate
{
constexpr unsigned int shift = 1u << 0, capsLock = 1u << 1, control = 1u << 2, numLock = 1u << 4,
                       altGr = 1u << 7, secondGroup = 1u << 13;
}

// The process's X error handler, as a host's toolkit installs one: it hears every error that no trap kept.
void installProcessErrorHandler();
void forgetProcessErrors();
// The errors it heard, a line each ("request 15 error 3"); empty when none.
std::string processErrorsHeard();
// Whether the process's handler is the one installed above.
bool processErrorHandlerInPlace();

// The atoms of the window manager's protocols, which a window manager makes on a display before any program shows
// a window. The framework looks up the ones that exist as it opens the display; without them it asks about
// properties named by no atom, and the display answers with an error (BadAtom).
void windowManagersAtoms();

// What the display has sent the framework's connection so far, handed to its windows now, as its message loop
// does when the connection has something to read.
void frameworkHandlesItsEvents();
// Waits until the display has handled every request of the framework's connection (its events are read then).
void frameworkRequestsHandled();
// How many events the framework's connection has read and not handed on.
int frameworkEventsHeld();

XWindow windowOf (const juce::Component& c);

// Puts a component in a window of its own inside the host's window, as a host embeds a plug-in's editor, and lets
// the framework hear that it is shown.
void embed (juce::Component& c, XWindow host);

// A window of the program's that notes the keys it hears.
struct KeyCatcher : juce::Component
{
    KeyCatcher() { setSize (200, 150); }
    bool keyPressed (const juce::KeyPress& key) override
    {
        heard.push_back (key);
        return true;
    }
    std::vector<juce::KeyPress> heard;
};

// The test's own connection: a host's windows, the keys typed, and, once asked, the window manager.
class TestDisplay
{
public:
    TestDisplay();
    ~TestDisplay();

    bool open() const;
    XWindow root() const;

    // A mapped top-level window of the host's that hears the keys sent to it and to the windows inside it.
    XWindow hostWindow (int width = 400, int height = 300, int x = 40, int y = 40);
    void unmap (XWindow window);
    void destroy (XWindow window);
    void move (XWindow window, int x, int y);

    // Takes the part of the window manager: the program's top-level windows are mapped into frames of its own.
    void manageWindows();
    // The frame around a managed window, or 0.
    XWindow frameOf (XWindow client) const;

    // A key pressed into a window, as the display reports a key to the window that has the keyboard.
    void sendKey (XWindow window, unsigned int keycode, unsigned int state);
    unsigned int keycodeOf (unsigned long keysym) const;
    void focus (XWindow window);
    void pointerTo (XWindow window, int x, int y);

    // Handles every event the display has sent this connection: what the window manager is asked, the keys.
    void handleEvents();

    // What reached this connection: the windows the window manager was asked to activate, the restacking it was
    // asked for (the window to move, the one it goes above or below, and whether below), the keys the host heard.
    struct Restack
    {
        XWindow window, sibling;
        bool below;
    };
    struct Key
    {
        bool press;
        XWindow window;
        unsigned int keycode, state;
    };
    std::vector<XWindow> activations;
    std::vector<Restack> restacks;
    std::vector<Key> keys;

    struct Connection;

private:
    std::unique_ptr<Connection> connection;
};
} // namespace orvo::test
