// Inside a host, the keys the editor does not use reach the host's window as they were typed, and only while the
// editor's window holds the keyboard focus.
#include "display/DisplayRig.h"

#include "editor/EditorRig.h"

#include <X11/keysym.h>

namespace
{
using namespace orvo::test;

class KeysToTheHost : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        ASSERT_TRUE (test.open());
        storeSettings ({{"boxesSeen", true}});
        host = test.hostWindow (1100, 950);
        embed (open (false), host);
        window = windowOf (*editor);
        ASSERT_NE (window, 0u);
    }

    void TearDown() override
    {
        EditorTest::TearDown();
        test.destroy (host);
        frameworkHandlesItsEvents();
    }

    // A key typed into the editor's window, and what the host's window heard of it.
    std::vector<TestDisplay::Key> type (unsigned int keycode, unsigned int state)
    {
        test.handleEvents();
        test.keys.clear();
        test.sendKey (window, keycode, state);
        frameworkHandlesItsEvents();
        test.handleEvents();
        return test.keys;
    }

    TestDisplay test;
    XWindow host = 0, window = 0;
};

TEST_F (KeysToTheHost, TheHostsWindowHearsTheKeyAsItWasTyped)
{
    test.focus (window);
    const auto q = test.keycodeOf (XK_q);
    const struct
    {
        const char* what;
        unsigned int keycode, state;
    } keys[] = {
        {"q", q, 0},
        {"AltGr+Q (the German @)", q, xstate::altGr},
        {"Caps Lock with a", test.keycodeOf (XK_a), xstate::capsLock},
        {"Shift+Ctrl+S", test.keycodeOf (XK_s), xstate::shift | xstate::control},
        {"SPACE", test.keycodeOf (XK_space), 0},
        {"F5 with Num Lock", test.keycodeOf (XK_F5), xstate::numLock},
        {"q in a layout's second group", q, xstate::secondGroup},
    };

    for (const auto& k : keys)
    {
        SCOPED_TRACE (k.what);
        const auto heard = type (k.keycode, k.state);
        ASSERT_EQ (heard.size(), 2u);
        EXPECT_TRUE (heard[0].press);
        EXPECT_FALSE (heard[1].press);
        for (const auto& h : heard)
        {
            EXPECT_EQ (h.window, host);
            EXPECT_EQ (h.keycode, k.keycode);
            EXPECT_EQ (h.state, k.state);
        }
    }
}

TEST_F (KeysToTheHost, OnlyAKeyTypedIntoTheWindowWhileItHoldsTheFocusGoesOn)
{
    // A host that keeps the focus itself and passes its keys to the editor's window gets none of them back.
    test.focus (host);
    EXPECT_TRUE (type (test.keycodeOf (XK_space), 0).empty());

    // Nor does a key press the program makes itself, which the display never reported.
    test.focus (window);
    test.keys.clear();
    EXPECT_FALSE (editor->keyPressed (juce::KeyPress (juce::KeyPress::spaceKey)));
    test.handleEvents();
    EXPECT_TRUE (test.keys.empty());

    // The keys the editor uses stay with it.
    EXPECT_TRUE (type (test.keycodeOf (XK_Escape), 0).empty());

    EXPECT_EQ (type (test.keycodeOf (XK_space), 0).size(), 2u);
}
} // namespace
