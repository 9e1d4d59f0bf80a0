// A host may destroy its window, and the editor's window inside it with it, before it tells the plug-in: whatever
// the program asks the display about a window that is gone reaches no X error handler of the process's (a host's
// toolkit may end the process on an error it did not expect), and leaves the handler as it was.
#include "display/DisplayRig.h"

#include "editor/EditorRig.h"
#include "ui/commands/WindowRaise.h"
#include "ui/kit/window/FrameworkWindowRequests.h"

#include <X11/keysym.h>

#include <functional>

namespace
{
using namespace orvo::test;

bool passEverything (juce::ComponentPeer&)
{
    return true;
}

class WindowsGone : public EditorTest
{
protected:
    void TearDown() override
    {
        orvo::torven::ui::screenFrameworkWindowRequests (nullptr);
        EditorTest::TearDown();
        for (auto* w : {&a, &b})
            w->removeFromDesktop();
        frameworkRequestsHandled();
        frameworkHandlesItsEvents();
    }

    TestDisplay test;
    juce::Component a, b;
};

TEST_F (WindowsGone, NothingAskedAboutAWindowThatIsGoneCostsTheProcessAnything)
{
    ASSERT_TRUE (test.open());
    test.manageWindows();
    storeSettings ({{"boxesSeen", true}});
    const auto host = test.hostWindow (1100, 950);
    auto& e = open (false);
    embed (e, host);

    // Two top-level windows of the program besides, opened after the editor's.
    for (auto* w : {&a, &b})
    {
        w->setBounds (100, 100, 200, 150);
        w->addToDesktop (juce::ComponentPeer::windowAppearsOnTaskbar);
        w->setVisible (true);
    }
    orvo::torven::ui::screenFrameworkWindowRequests (passEverything);
    frameworkRequestsHandled();
    test.handleEvents();
    frameworkHandlesItsEvents();
    test.focus (windowOf (e));

    // A key typed just before the host destroys its window: the editor hands it on once its window is gone.
    test.sendKey (windowOf (e), test.keycodeOf (XK_space), 0);
    test.destroy (host);

    const struct
    {
        const char* what;
        std::function<void()> ask;
    } questions[] = {
        {"a key typed into the window is handed to the host", [] { frameworkHandlesItsEvents(); }},
        {"whether the window is on the screen",
         [&e] { EXPECT_FALSE (orvo::torven::ui::windowOnScreen (e)) << "a window that is gone is not"; }},
        {"the framework restacks two other windows of the program",
         [this]
         {
             b.toBehind (&a);
             frameworkRequestsHandled();
         }},
        {"the framework hears that another window moved",
         [this]
         {
             test.handleEvents();
             test.move (test.frameOf (windowOf (a)), 300, 300);
             frameworkHandlesItsEvents();
         }},
    };

    for (const auto& q : questions)
    {
        SCOPED_TRACE (q.what);
        forgetProcessErrors();
        q.ask();
        EXPECT_EQ (processErrorsHeard(), "");
        EXPECT_TRUE (processErrorHandlerInPlace());
    }
}
} // namespace
