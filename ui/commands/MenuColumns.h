// How a menu too tall for its screen is split into columns. The framework splits by the count of rows, so a section
// header could end a column with its items in the next one; here every header opens its rows in the same column,
// and the columns fit the screen the menu opens on. The framework makes a column as wide as its widest row, so one
// long header would widen its whole column: in a menu of columns a header wider than every item wraps onto lines.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace orvo::torven::ui
{
// One row of a menu as the framework's menu window sizes it.
struct MenuRowSize
{
    int width = 0, height = 0;
    bool header = false, separator = false;
};

// The rows a menu window shows (a separator at the end is not shown), measured by a look-and-feel as the
// framework's menu window measures them. A header wrapped onto lines counts as a header.
std::vector<MenuRowSize> menuRowSizes (const juce::PopupMenu& menu, juce::LookAndFeel& lookAndFeel);

// The rows after which a new column begins. The columns are as few as fit maxHeight each and as even as that
// allows; a column never ends with a header or a separator nor begins with a separator, and a header starts a
// column rather than splitting its rows when that leaves the column at least half full. When so many columns
// would be wider together than maxWidth, there are only as many as fit it, each taller than maxHeight (the
// framework then scrolls the menu).
std::vector<int> columnBreaks (const std::vector<MenuRowSize>& rows, int maxHeight, int maxWidth);

// The lines of a header that fit a column as wide as width, as menuRowSizes measures a header: words go on a line
// while it fits (a word wider than the column stands alone on its line).
juce::StringArray headerLines (const juce::String& header, int width, juce::LookAndFeel& lookAndFeel);

// The menu, and each of its submenus, with the column breaks for a screen area given in the menu's own units
// (the screen's logical pixels divided by the menu's scale). Breaks the menu had are replaced. In a menu split into
// columns, a header wider than the menu's widest item is wrapped to that width, drawn line by line as the
// look-and-feel draws a header.
juce::PopupMenu withColumnsFor (const juce::PopupMenu& menu, juce::Rectangle<int> area, juce::LookAndFeel& lookAndFeel);
} // namespace orvo::torven::ui
