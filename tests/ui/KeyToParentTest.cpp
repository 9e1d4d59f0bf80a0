// Without an X window or a key the display reported, nothing is handed on to a host's window; tests/display shows
// the keys handed on through a real display.
#include <gtest/gtest.h>

#include "support/HeadlessWindow.h"
#include "ui/kit/window/KeyToParent.h"

TEST (KeyToParent, AWindowWithoutANativeWindowHandsNothingOn)
{
    orvo::test::HeadlessWindow window (100, 100);
    EXPECT_FALSE (orvo::torven::ui::handKeyToHostWindow (window));

    juce::Component offDesktop;
    EXPECT_FALSE (orvo::torven::ui::handKeyToHostWindow (offDesktop));
}
