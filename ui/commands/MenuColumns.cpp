// Splitting a tall menu into columns that keep each header with its rows and fit the screen.
#include "ui/commands/MenuColumns.h"

#include <numeric>

namespace orvo::torven::ui
{
namespace
{
    // The framework keeps a menu window this far inside the screen's height and width.
    constexpr int screenMargin = 24;

    bool breakAllowedAfter (const std::vector<MenuRowSize>& rows, int row)
    {
        return row >= 0 && row + 1 < (int)rows.size() && !rows[(size_t)row].header && !rows[(size_t)row].separator &&
               !rows[(size_t)row + 1].separator;
    }

    int heightOf (const std::vector<MenuRowSize>& rows, int first, int last)
    {
        int height = 0;
        for (int i = first; i <= last; ++i)
            height += rows[(size_t)i].height;
        return height;
    }

    // Columns filled in order up to limit, each closed at an allowed break: before a header when the column is
    // then at least half full, else as late as fits. Where no break is allowed the column grows past limit.
    std::vector<int> breaksWithin (const std::vector<MenuRowSize>& rows, int limit)
    {
        std::vector<int> breaks;
        int start = 0, height = 0;

        for (int row = 0; row < (int)rows.size(); ++row)
        {
            while (height + rows[(size_t)row].height > limit && row > start)
            {
                int latest = -1, beforeHeader = -1;
                for (int b = row - 1; b >= start && beforeHeader < 0; --b)
                {
                    if (!breakAllowedAfter (rows, b))
                        continue;
                    if (latest < 0)
                        latest = b;
                    if (rows[(size_t)b + 1].header)
                        beforeHeader = b;
                }
                if (latest < 0)
                    break;

                const bool headerFirst = beforeHeader >= 0 && 2 * heightOf (rows, start, beforeHeader) >= limit;
                const int chosen = headerFirst ? beforeHeader : latest;
                breaks.push_back (chosen);
                start = chosen + 1;
                height = heightOf (rows, start, row - 1);
            }
            height += rows[(size_t)row].height;
        }
        return breaks;
    }

    // The most even split into at most columns columns: the lowest column limit that needs no more.
    std::vector<int> evenBreaks (const std::vector<MenuRowSize>& rows, int columns)
    {
        int total = 0, tallest = 0;
        for (const auto& row : rows)
        {
            total += row.height;
            tallest = std::max (tallest, row.height);
        }

        for (int limit = std::max (tallest, (total + columns - 1) / columns);; ++limit)
        {
            auto breaks = breaksWithin (rows, limit);
            if ((int)breaks.size() < columns || limit >= total)
                return breaks;
        }
    }

    int widthOf (const std::vector<MenuRowSize>& rows, const std::vector<int>& breaks)
    {
        int width = 0, column = 0;
        size_t next = 0;
        for (int row = 0; row < (int)rows.size(); ++row)
        {
            column = std::max (column, rows[(size_t)row].width);
            if (row + 1 == (int)rows.size() || (next < breaks.size() && breaks[next] == row))
            {
                width += column;
                column = 0;
                ++next;
            }
        }
        return width;
    }
} // namespace

std::vector<MenuRowSize> menuRowSizes (const juce::PopupMenu& menu, juce::LookAndFeel& lookAndFeel)
{
    const juce::PopupMenu::Options options;
    std::vector<MenuRowSize> rows;

    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        MenuRowSize row;
        row.header = item.isSectionHeader;
        row.separator = item.isSeparator;

        // As the framework's menu window measures its rows: a header a half taller and a quarter wider.
        const auto text = item.shortcutKeyDescription.isNotEmpty() && !row.header
                              ? item.text + "   " + item.shortcutKeyDescription
                              : item.text;
        int width = 80, height = 16;
        lookAndFeel.getIdealPopupMenuItemSizeWithOptions (text, row.separator, row.header ? -1 : 0, width, height,
                                                          options);
        if (row.header)
        {
            height += height / 2;
            width += width / 4;
        }
        row.width = width;
        row.height = juce::jlimit (1, 600, height);
        rows.push_back (row);
    }

    if (!rows.empty() && rows.back().separator)
        rows.pop_back();
    return rows;
}

std::vector<int> columnBreaks (const std::vector<MenuRowSize>& rows, int maxHeight, int maxWidth)
{
    if (rows.empty())
        return {};

    int columns = (int)breaksWithin (rows, maxHeight).size() + 1;
    auto breaks = evenBreaks (rows, columns);
    while (columns > 1 && widthOf (rows, breaks) > maxWidth)
        breaks = evenBreaks (rows, --columns);
    return breaks;
}

juce::PopupMenu withColumnsFor (const juce::PopupMenu& menu, juce::Rectangle<int> area, juce::LookAndFeel& lookAndFeel)
{
    const juce::PopupMenu::Options options;
    const int border = lookAndFeel.getPopupMenuBorderSizeWithOptions (options);
    const int separator = lookAndFeel.getPopupMenuColumnSeparatorWidthWithOptions (options);

    // Each column has the window's border on both sides and a separator after it.
    auto rows = menuRowSizes (menu, lookAndFeel);
    for (auto& row : rows)
        row.width += 2 * border + separator;
    const auto breaks =
        columnBreaks (rows, area.getHeight() - screenMargin - 2 * border, area.getWidth() - screenMargin + separator);

    juce::PopupMenu laidOut;
    int row = 0;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next(); ++row)
    {
        juce::PopupMenu::Item item (it.getItem());
        item.shouldBreakAfter = false;
        if (item.subMenu != nullptr)
            item.subMenu = std::make_unique<juce::PopupMenu> (withColumnsFor (*item.subMenu, area, lookAndFeel));
        laidOut.addItem (std::move (item));

        if (std::find (breaks.begin(), breaks.end(), row) != breaks.end())
            laidOut.addColumnBreak();
    }
    return laidOut;
}
} // namespace orvo::torven::ui
