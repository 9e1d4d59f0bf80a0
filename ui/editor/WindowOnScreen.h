// Which window sizes fit the screen the window is on, and where a window goes to lie on it. The window is the
// editor at a scale plus its frame: what the window around the editor adds (the standalone program's title bar,
// a window manager's border; nothing that a host draws around its own window is known here).
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace orvo::torven
{
// The screen the editor's window is on: the part of the display that windows may use (without task bars and
// docks), the size the window adds around the editor, and where the window's top left corner stands in that part
// (0 where it stands past its top or left edge). Sizes and places in the editor's units.
struct ScreenRoom
{
    juce::Rectangle<int> userArea;
    juce::Point<int> frame;
    juce::Point<int> windowOffset{};
};

// Whether the window of the editor at a scale lies within the user area.
bool sizeFits (double scale, const ScreenRoom& room);

// For each of the VIEW menu's sizes, whether it fits.
std::array<bool, 7> fittingViewSizes (const ScreenRoom& room);

// The scale a window opens at: the wanted one when it fits, else the largest VIEW size below it that fits, else
// the smallest VIEW size (nothing smaller exists).
double scaleThatFits (double wanted, const ScreenRoom& room);

// The largest editor size, in its aspect and within its limits, whose window stays within the user area from
// where it stands: where a drag of the editor's corner stops. Never below the smallest size.
juce::Point<int> largestSizeInPlace (const ScreenRoom& room);

// A window moved as little as needed to lie within the user area; a window larger than the area keeps its top
// left corner in it, so that its title bar and header stay reachable.
juce::Rectangle<int> placedWithin (juce::Rectangle<int> window, juce::Rectangle<int> userArea);
} // namespace orvo::torven
