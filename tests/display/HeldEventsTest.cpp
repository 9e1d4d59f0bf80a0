// The display's events that a call waiting for an answer read are handed to the windows by the next tick, where the
// framework's message loop alone would leave them waiting.
#include "display/DisplayRig.h"

#include "support/TempHome.h"
#include "ui/kit/window/HeldWindowEvents.h"

#include <X11/keysym.h>

namespace
{
using namespace orvo::test;

TEST (HeldEvents, EventsARoundTripReadAreHandedOnByTheTick)
{
    TestDisplay test;
    ASSERT_TRUE (test.open());
    const auto host = test.hostWindow();
    KeyCatcher window;
    embed (window, host);

    // A key reaches the window, and a call that waits for the display's answer reads it with the answer: it waits
    // in Xlib's queue, and the connection has nothing more to read, so the message loop would not call the reader.
    test.sendKey (windowOf (window), test.keycodeOf (XK_q), 0);
    frameworkRequestsHandled();
    ASSERT_GT (frameworkEventsHeld(), 0);
    EXPECT_TRUE (window.heard.empty());

    orvo::torven::ui::HeldWindowEvents().handOn (window);
    ASSERT_EQ (window.heard.size(), 1u);
    EXPECT_EQ (window.heard[0].getTextCharacter(), 'q');
    EXPECT_EQ (frameworkEventsHeld(), 0);

    window.removeFromDesktop();
    test.destroy (host);
    frameworkHandlesItsEvents();
}
} // namespace
