// Window sizes against the screen's user area, and a window's place on it.
#include "ui/editor/WindowOnScreen.h"

#include "ui/commands/ViewMenu.h"
#include "ui/editor/EditorGeometry.h"

#include <algorithm>
#include <cmath>

namespace orvo::torven
{
// The frame's extra width and height count too, and an exact fit passes: an editor 1000 wide with
// a frame of 16 needs 1016.
bool sizeFits (double scale, const ScreenRoom& room)
{
    const auto editor = geometry::editorSize ((float)scale);
    return editor.x + room.frame.x <= room.userArea.getWidth() && editor.y + room.frame.y <= room.userArea.getHeight();
}

// Entry i answers for ui::viewScales[i], so the two must keep the same order.
std::array<bool, 7> fittingViewSizes (const ScreenRoom& room)
{
    std::array<bool, 7> fits{};
    for (size_t i = 0; i < fits.size(); ++i)
        fits[i] = sizeFits (ui::viewScales[i], room);
    return fits;
}

// A wanted scale that fits is returned as it is, even if it is not in the list. Otherwise the walk
// from the back finds the largest smaller one, which relies on the list ascending. If none fits,
// the first entry is returned although it is too big.
double scaleThatFits (double wanted, const ScreenRoom& room)
{
    if (sizeFits (wanted, room))
        return wanted;

    for (auto it = ui::viewScales.rbegin(); it != ui::viewScales.rend(); ++it)
        if (*it < wanted && sizeFits (*it, room))
            return *it;

    return ui::viewScales.front();
}

juce::Point<int> largestSizeInPlace (const ScreenRoom& room)
{
    using namespace geometry;
    // Measured from where the window stands now, so space to its left and above is not counted.
    const int roomWidth = room.userArea.getWidth() - room.windowOffset.x - room.frame.x;
    const int roomHeight = room.userArea.getHeight() - room.windowOffset.y - room.frame.y;

    // The height follows the width as the editor's aspect rounds it.
    const double aspect = (double)designWidth / (double)designHeight;
    const auto heightOf = [aspect] (int width) { return juce::roundToInt ((double)width / aspect); };
    // With a 1000 x 864 design, a room height of 700 allows a width of 810, whose rounded height
    // is 700.
    int width = std::min ({maximumWidth, roomWidth, (int)std::floor ((double)roomHeight * aspect)});
    while (width > minimumWidth && heightOf (width) > roomHeight)
        --width;
    // The minimum wins over the room, so the result can be larger than the space left.
    width = std::max (minimumWidth, width);
    return {width, heightOf (width)};
}

juce::Rectangle<int> placedWithin (juce::Rectangle<int> window, juce::Rectangle<int> userArea)
{
    // The inner max keeps the limits in order when the window is wider than the area, which then
    // pins it to the left edge. In an area from 0 to 1920, a window 1000 wide at 1500 moves to
    // 920.
    const int x = juce::jlimit (userArea.getX(), std::max (userArea.getX(), userArea.getRight() - window.getWidth()),
                                window.getX());
    const int y = juce::jlimit (userArea.getY(), std::max (userArea.getY(), userArea.getBottom() - window.getHeight()),
                                window.getY());
    return window.withPosition (x, y);
}
} // namespace orvo::torven
