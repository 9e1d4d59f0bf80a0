// The framework's menu windows on the screen: a submenu beside its item and off the other columns of the menu it
// opens from where it can be, and the window a menu was shown over repainted once the menu has gone.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace orvo::torven::ui
{
// Where a submenu goes: beside its item, at the height the framework gave it. The framework opens it beside the
// item's row, so in a menu of columns it covers the next column; here it takes the side of the item's column that
// covers no column and stays within the screen area (the right first), else the side that stays within it (the
// right first); unchanged when it covers nothing already or fits neither side. The item's area spans its column.
juce::Rectangle<int> submenuBeside (juce::Rectangle<int> submenu, juce::Rectangle<int> item,
                                    juce::Rectangle<int> parentMenu, juce::Rectangle<int> area);

// A menu's answer that first repaints the whole window the menu was shown over (the top-level component of
// shownOver), then gives the answer. The framework destroys the window of a chosen menu synchronously; on X11 the
// exposure that follows waits unread until the next event reaches the program, so without this the menu's picture
// stays on the window (behind a dialog its item opens, until the mouse moves).
std::function<void (int)> repaintingWindowFirst (juce::Component* shownOver, std::function<void (int)> answer);
} // namespace orvo::torven::ui
