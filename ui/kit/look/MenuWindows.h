// The framework's menu windows on the screen: a submenu kept off the columns of the menu it opens from, and the
// window a menu was shown over repainted once the menu has gone.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace orvo::torven::ui
{
// Where a submenu goes so that it covers no column of the menu it opens from: beside that menu, on the side where
// it stays within the screen area (the right first); unchanged when it covers nothing or fits neither side. The
// framework opens a submenu beside the row it belongs to, so in a menu of columns it covers the next column.
juce::Rectangle<int> submenuBeside (juce::Rectangle<int> submenu, juce::Rectangle<int> parentMenu,
                                    juce::Rectangle<int> area);

// A menu's answer that first repaints the whole window the menu was shown over (the top-level component of
// shownOver), then gives the answer. The framework destroys the window of a chosen menu synchronously; on X11 the
// exposure that follows waits unread until the next event reaches the program, so without this the menu's picture
// stays on the window (behind a dialog its item opens, until the mouse moves).
std::function<void (int)> repaintingWindowFirst (juce::Component* shownOver, std::function<void (int)> answer);
} // namespace orvo::torven::ui
