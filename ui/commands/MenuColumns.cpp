// Splitting a tall menu into columns that keep each header with its rows and fit the screen.
#include "ui/commands/MenuColumns.h"

#include <numeric>

namespace orvo::torven::ui
{
namespace
{
    // The framework keeps a menu window this far inside the screen's height and width.
    constexpr int screenMargin = 24;

    // As the framework's menu window measures a header: a half taller and a quarter wider than an item.
    juce::Point<int> headerSize (const juce::String& text, juce::LookAndFeel& lookAndFeel)
    {
        int width = 80, height = 16;
        lookAndFeel.getIdealPopupMenuItemSizeWithOptions (text, false, -1, width, height, {});
        return {width + width / 4, height + height / 2};
    }

    // A section header on lines, each drawn as the look-and-feel draws a header, the first where a header's text
    // stands and each further one a line of the menu's font below it. It is an item of its own (the framework puts
    // its own component in every section header) that nothing can pick.
    class WrappedHeader final : public juce::PopupMenu::CustomComponent
    {
    public:
        WrappedHeader (juce::StringArray wrappedLines, int columnWidth, juce::LookAndFeel& look)
            : juce::PopupMenu::CustomComponent (false),
              lines (std::move (wrappedLines)),
              width (columnWidth),
              firstHeight (headerSize (lines[0], look).y),
              lineHeight (juce::roundToInt (look.getPopupMenuFont().getHeight() * 1.2f))
        {
        }

        void getIdealSize (int& idealWidth, int& idealHeight) override
        {
            idealWidth = width;
            idealHeight = firstHeight + (lines.size() - 1) * lineHeight;
        }

        void paint (juce::Graphics& g) override
        {
            for (int i = 0; i < lines.size(); ++i)
                getLookAndFeel().drawPopupMenuSectionHeaderWithOptions (
                    g, {0, i * lineHeight, getWidth(), firstHeight}, lines[i], juce::PopupMenu::Options());
        }

    private:
        const juce::StringArray lines;
        const int width, firstHeight, lineHeight;
    };

    bool isWrappedHeader (const juce::PopupMenu::Item& item)
    {
        return dynamic_cast<const WrappedHeader*> (item.customComponent.get()) != nullptr;
    }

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
        row.header = item.isSectionHeader || isWrappedHeader (item);
        row.separator = item.isSeparator;

        // As the framework's menu window measures its rows: a header a half taller and a quarter wider, an item of
        // its own component as large as it asks to be.
        int width = 80, height = 16;
        if (item.customComponent != nullptr && !item.isSectionHeader)
        {
            item.customComponent->getIdealSize (width, height);
        }
        else if (item.isSectionHeader)
        {
            const auto size = headerSize (item.text, lookAndFeel);
            width = size.x;
            height = size.y;
        }
        else
        {
            const auto text =
                item.shortcutKeyDescription.isNotEmpty() ? item.text + "   " + item.shortcutKeyDescription : item.text;
            lookAndFeel.getIdealPopupMenuItemSizeWithOptions (text, row.separator, 0, width, height, options);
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

juce::StringArray headerLines (const juce::String& header, int width, juce::LookAndFeel& lookAndFeel)
{
    juce::StringArray lines;
    juce::String line;
    for (const auto& word : juce::StringArray::fromTokens (header, " ", {}))
    {
        const auto longer = line.isEmpty() ? word : line + " " + word;
        if (line.isNotEmpty() && headerSize (longer.trimEnd(), lookAndFeel).x > width)
        {
            lines.add (line.trimEnd());
            line = word;
        }
        else
        {
            line = longer;
        }
    }
    lines.add (line.trimEnd());
    return lines;
}

namespace
{
    // A header wrapped onto lines no wider than width.
    struct Wrap
    {
        juce::StringArray lines; // none: the header stays as it is
        int width = 0;
    };

    // For each row, its header wrapped to the menu's widest item when it is wider: no lines for a row that is no
    // header or that fits. A column is then never wider than the menu's items need, and the lines stay long enough
    // to read as one title.
    std::vector<Wrap> wrappedHeaders (const juce::PopupMenu& menu, const std::vector<MenuRowSize>& rows,
                                      juce::LookAndFeel& lookAndFeel)
    {
        int widest = 0;
        for (const auto& row : rows)
            if (!row.header && !row.separator)
                widest = std::max (widest, row.width);

        std::vector<Wrap> wraps (rows.size());
        size_t i = 0;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next() && i < rows.size(); ++i)
            if (rows[i].header && widest > 0 && rows[i].width > widest)
                if (auto lines = headerLines (it.getItem().text, widest, lookAndFeel); lines.size() > 1)
                    wraps[i] = {std::move (lines), widest};
        return wraps;
    }

    // The rows as they are once their headers are wrapped.
    std::vector<MenuRowSize> withWraps (std::vector<MenuRowSize> rows, const std::vector<Wrap>& wraps,
                                        juce::LookAndFeel& lookAndFeel)
    {
        for (size_t i = 0; i < rows.size(); ++i)
            if (!wraps[i].lines.isEmpty())
                WrappedHeader (wraps[i].lines, wraps[i].width, lookAndFeel).getIdealSize (rows[i].width, rows[i].height);
        return rows;
    }
} // namespace

juce::PopupMenu withColumnsFor (const juce::PopupMenu& menu, juce::Rectangle<int> area, juce::LookAndFeel& lookAndFeel)
{
    const juce::PopupMenu::Options options;
    const int border = lookAndFeel.getPopupMenuBorderSizeWithOptions (options);
    const int separator = lookAndFeel.getPopupMenuColumnSeparatorWidthWithOptions (options);
    const int maxHeight = area.getHeight() - screenMargin - 2 * border;
    const int maxWidth = area.getWidth() - screenMargin + separator;

    // Each column has the window's border on both sides and a separator after it.
    const auto breaksFor = [&] (std::vector<MenuRowSize> rows)
    {
        for (auto& row : rows)
            row.width += 2 * border + separator;
        return columnBreaks (rows, maxHeight, maxWidth);
    };

    // The columns as the headers stand; when there are several, again with the headers wrapped that would widen
    // their column past every item, which leaves that column narrower and a little taller.
    const auto sizes = menuRowSizes (menu, lookAndFeel);
    auto breaks = breaksFor (sizes);
    std::vector<Wrap> wraps (sizes.size());
    if (!breaks.empty())
    {
        wraps = wrappedHeaders (menu, sizes, lookAndFeel);
        breaks = breaksFor (withWraps (sizes, wraps, lookAndFeel));
    }

    juce::PopupMenu laidOut;
    size_t row = 0;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next(); ++row)
    {
        juce::PopupMenu::Item item (it.getItem());
        item.shouldBreakAfter = false;
        if (item.subMenu != nullptr)
            item.subMenu = std::make_unique<juce::PopupMenu> (withColumnsFor (*item.subMenu, area, lookAndFeel));
        if (row < wraps.size() && !wraps[row].lines.isEmpty())
        {
            // The framework puts its own component in a section header: the wrapped one is an item of its own.
            item.isSectionHeader = false;
            item.customComponent = new WrappedHeader (wraps[row].lines, wraps[row].width, lookAndFeel);
        }
        laidOut.addItem (std::move (item));

        if (std::find (breaks.begin(), breaks.end(), (int)row) != breaks.end())
            laidOut.addColumnBreak();
    }
    return laidOut;
}
} // namespace orvo::torven::ui
