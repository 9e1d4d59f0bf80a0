// What the program's windows ask of the window manager, and what they ask the display, on a real display with a
// window manager the test plays itself.
#include "display/DisplayRig.h"

#include "support/TempHome.h"
#include "ui/commands/WindowRaise.h"
#include "ui/kit/window/FrameworkWindowRequests.h"
#include "ui/kit/window/WindowUnderPointer.h"

#include <memory>

namespace
{
using namespace orvo::test;

// Each test starts with three framed windows side by side and a window manager that has already
// handled their first requests.
class WindowRequests : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (test.open());
        // Has to come before the windows are shown, since only a window mapped after it sends the
        // map request that gets it a frame.
        test.manageWindows();
        for (auto* w : {&a, &b, &c})
            w->setSize (200, 150);
        // At a width of 200 the windows span 100 to 300, 400 to 600 and 700 to 900, so none covers
        // another and the pointer can be put over each.
        a.setTopLeftPosition (100, 100);
        b.setTopLeftPosition (400, 100);
        c.setTopLeftPosition (700, 100);
        for (auto* w : {&a, &b, &c})
        {
            w->addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
            w->setVisible (true);
        }
        settle();
    }

    void TearDown() override
    {
        // Replaces a screen that a test has set, so that it does not stay on for the next test.
        orvo::torven::ui::screenFrameworkWindowRequests (nullptr);
        for (auto* w : {&a, &b, &c})
            w->removeFromDesktop();
        settle();
    }

    // The framework's requests reach the window manager, and what it did reaches the framework.
    void settle()
    {
        // The order matters: the window manager can only answer requests the display has handled,
        // and the framework can only read the results after that. The last pass takes what has
        // come in since.
        frameworkRequestsHandled();
        test.handleEvents();
        frameworkHandlesItsEvents();
        test.handleEvents();
    }

    // Declared before the components, so it is destroyed after them and the connection outlasts
    // the windows.
    TestDisplay test;
    juce::Component a, b, c;
};

// The screen refuses window a only.
juce::Component* refused = nullptr;
// While refused is null every window passes, since no component has that address.
bool allButRefused (juce::ComponentPeer& peer)
{
    return &peer.getComponent() != refused;
}

TEST_F (WindowRequests, TheFrameworksRequestsAboutAWindowTheScreenRefusesAreHeldBack)
{
    ASSERT_NE (test.frameOf (windowOf (a)), 0u) << "the window manager framed the windows";
    refused = &a;
    orvo::torven::ui::screenFrameworkWindowRequests (allButRefused);
    // Showing the windows may already have left entries here; the checks below count only what
    // follows.
    test.activations.clear();
    test.restacks.clear();

    a.toFront (true);
    b.toFront (true);
    settle();
    EXPECT_EQ (test.activations, std::vector<XWindow>{windowOf (b)}) << "only b was asked to be activated";

    // The framework restacks the two windows' frames: the other window's goes below this one's.
    test.restacks.clear();
    // Here the refused window is the other one in the request, not the one being moved.
    c.toBehind (&a);
    settle();
    EXPECT_TRUE (test.restacks.empty()) << "no frame is restacked with a refused window's";

    c.toBehind (&b);
    settle();
    ASSERT_EQ (test.restacks.size(), 1u);
    // The request names the frames, not the windows inside them.
    EXPECT_EQ (test.restacks[0].window, test.frameOf (windowOf (b)));
    EXPECT_EQ (test.restacks[0].sibling, test.frameOf (windowOf (c)));
    EXPECT_TRUE (test.restacks[0].below);
}

TEST_F (WindowRequests, TheWindowUnderThePointerIsTheProgramsWindowThatHoldsIt)
{
    // At a top of 500 the host lies well below the row of windows at 100.
    const auto host = test.hostWindow (300, 200, 100, 500);
    KeyCatcher embedded;
    embed (embedded, host);

    test.pointerTo (windowOf (a), 20, 20);
    EXPECT_EQ (orvo::torven::ui::windowUnderPointer(), a.getPeer());
    test.pointerTo (windowOf (c), 20, 20);
    EXPECT_EQ (orvo::torven::ui::windowUnderPointer(), c.getPeer());
    test.pointerTo (windowOf (embedded), 20, 20);
    EXPECT_EQ (orvo::torven::ui::windowUnderPointer(), embedded.getPeer()) << "inside the host's window";
    // The embedded window is 200 by 150, so (250, 180) is past its edges but still inside the
    // host's 300 by 200.
    test.pointerTo (host, 250, 180);
    EXPECT_EQ (orvo::torven::ui::windowUnderPointer(), nullptr) << "over the host's own window";
    // A height of 5 falls in the title bar, the 20 pixels of the frame above the window.
    test.pointerTo (test.frameOf (windowOf (b)), 20, 5);
    EXPECT_EQ (orvo::torven::ui::windowUnderPointer(), nullptr) << "over the window manager's frame";

    // Taken off the desktop first, because destroying the host would destroy the window inside it
    // as well.
    embedded.removeFromDesktop();
    test.destroy (host);
    settle();
}

TEST_F (WindowRequests, AWindowIsRaisedThroughTheWindowManagerAndKnownToBeOnTheScreen)
{
    test.restacks.clear();
    orvo::torven::ui::raiseWindow (a);
    settle();
    ASSERT_EQ (test.restacks.size(), 1u);
    // Unlike the framework's restacking, this request names the window itself and not its frame.
    EXPECT_EQ (test.restacks[0].window, windowOf (a));
    EXPECT_FALSE (test.restacks[0].below);

    // A window inside a host's is on the screen while the host's window is.
    const auto host = test.hostWindow (300, 200);
    KeyCatcher embedded;
    embed (embedded, host);
    EXPECT_TRUE (orvo::torven::ui::windowOnScreen (embedded));
    // Only the host is unmapped; the embedded window stays mapped inside it but can no longer be
    // seen.
    test.unmap (host);
    EXPECT_FALSE (orvo::torven::ui::windowOnScreen (embedded)) << "the host hid its window";
    EXPECT_TRUE (embedded.isShowing()) << "which the framework does not hear of";

    embedded.removeFromDesktop();
    test.destroy (host);
    settle();
}
} // namespace
