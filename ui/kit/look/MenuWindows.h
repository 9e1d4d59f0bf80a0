// The framework's menu windows on the screen: the window a menu was shown over repainted once the menu has gone.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace orvo::torven::ui
{
// A menu's answer that first repaints the whole window the menu was shown over (the top-level component of
// shownOver), then gives the answer. The framework destroys the window of a chosen menu synchronously; on X11 the
// exposure that follows waits unread until the next event reaches the program, so without this the menu's picture
// stays on the window (behind a dialog its item opens, until the mouse moves).
std::function<void (int)> repaintingWindowFirst (juce::Component* shownOver, std::function<void (int)> answer);
} // namespace orvo::torven::ui
