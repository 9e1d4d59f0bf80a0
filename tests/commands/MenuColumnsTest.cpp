// Tall menus split into columns that keep each header with its rows and fit the screen the menu opens on.
#include "editor/LiveEditorRig.h"
#include "ui/KitLook.h"

#include "ui/commands/MenuColumns.h"
#include "ui/commands/PresetMenus.h"

using namespace orvo::torven;
using orvo::test::KitLook;
using orvo::test::rowsOf;
using ui::MenuRowSize;

namespace
{
// Rows from a compact description: 'H' a header, '-' a separator, any other letter an item; each one unit tall.
std::vector<MenuRowSize> rowsFrom (const std::string& kinds, int width = 100)
{
    std::vector<MenuRowSize> rows;
    for (const char kind : kinds)
        rows.push_back ({width, 1, kind == 'H', kind == '-'});
    return rows;
}

// The columns as text, "|" between them.
std::string columnsOf (const std::string& kinds, const std::vector<int>& breaks)
{
    std::string shown;
    for (size_t i = 0; i < kinds.size(); ++i)
    {
        shown += kinds[i];
        if (std::find (breaks.begin(), breaks.end(), (int)i) != breaks.end())
            shown += '|';
    }
    return shown;
}

// The rows of a laid-out menu as the framework's menu window shows them, column by column.
struct Column
{
    std::vector<MenuRowSize> rows;
    std::vector<juce::String> texts;
    int height = 0;
};

std::vector<Column> columnsOf (const juce::PopupMenu& menu, juce::LookAndFeel& lookAndFeel)
{
    const auto sizes = ui::menuRowSizes (menu, lookAndFeel);
    std::vector<Column> columns (1);
    size_t row = 0;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next() && row < sizes.size(); ++row)
    {
        columns.back().rows.push_back (sizes[row]);
        columns.back().texts.push_back (it.getItem().text);
        columns.back().height += sizes[row].height;
        if (it.getItem().shouldBreakAfter && row + 1 < sizes.size())
            columns.emplace_back();
    }
    return columns;
}
} // namespace

TEST (MenuColumns, BreaksKeepHeadersWithTheirRows)
{
    const struct
    {
        const char* what;
        std::string kinds;
        int maxHeight, maxWidth;
        std::string columns;
    } cases[] = {
        {"fits: one column", "HaaHaa", 6, 1000, "HaaHaa"},
        {"by count a header would end the first column", "HaaHaaaa", 5, 1000, "Haa|Haaaa"},
        {"three columns, each a bank", "HaaHaaHaa", 3, 1000, "Haa|Haa|Haa"},
        {"a bank taller than a column splits after an item", "Haaaaaaa", 4, 1000, "Haaa|aaaa"},
        {"a short first bank is not left alone", "HaHaaaaaaa", 5, 1000, "HaHaa|aaaaa"},
        {"no column begins or ends at a separator", "aaa-s", 3, 1000, "aa|a-s"},
        {"too wide for two columns: one, which scrolls", "HaaHaaHaa", 3, 150, "HaaHaaHaa"},
        {"room for two of three: two taller ones", "HaaHaaHaa", 3, 250, "HaaHaa|Haa"},
    };
    for (const auto& c : cases)
        EXPECT_EQ (columnsOf (c.kinds, ui::columnBreaks (rowsFrom (c.kinds), c.maxHeight, c.maxWidth)), c.columns)
            << c.what;
}

TEST (MenuColumns, TheFactoryMenusOnA1280x1024Screen)
{
    KitLook look;
    auto& lookAndFeel = look.lookAndFeel;
    const int border = lookAndFeel.getPopupMenuBorderSizeWithOptions ({});

    const juce::Array<juce::File> noFiles;
    const juce::Array<juce::File> files{juce::File ("/user/MY BEAT.torvenkit"), juce::File ("/user/TIN.torvenkit")};
    const struct
    {
        const char* what;
        juce::PopupMenu menu;
    } menus[] = {
        {"KITS", ui::buildKitMenu (false, "FLINT", files, noFiles)},
        {"SEQUENCES", ui::buildKitMenu (true, "", noFiles, files)},
        {"PRESET", ui::buildPresetMenu (0, "INIT", files)},
    };

    // The menu takes the scale of the window it opens from: the screen is smaller in its units at larger sizes. At
    // 175 % (a window too large for this screen) three columns are too wide: two, which scroll.
    const struct
    {
        float scale;
        bool columnsFitTheHeight;
    } scales[] = {{0.7f, true}, {1.0f, true}, {1.3f, true}, {1.75f, false}};
    for (const auto [scale, columnsFitTheHeight] : scales)
        for (const auto& m : menus)
        {
            SCOPED_TRACE (juce::String (m.what) + " at " + juce::String (scale));
            const auto area = (juce::Rectangle<float> (0, 0, 1280, 1024) / scale).getSmallestIntegerContainer();
            const auto laidOut = ui::withColumnsFor (m.menu, area, lookAndFeel);

            // Every row is still there, in order, with its id, tick, state and submenu.
            const auto before = rowsOf (m.menu, true), after = rowsOf (laidOut, true);
            ASSERT_EQ (before.size(), after.size());
            for (size_t i = 0; i < before.size(); ++i)
                EXPECT_TRUE (before[i].id == after[i].id && before[i].text == after[i].text &&
                             before[i].ticked == after[i].ticked && before[i].enabled == after[i].enabled)
                    << before[i].text;

            const auto columns = columnsOf (laidOut, lookAndFeel);
            int width = 0;
            for (const auto& column : columns)
            {
                EXPECT_FALSE (column.rows.back().header) << "a column ends with " << column.texts.back();
                EXPECT_FALSE (column.rows.front().separator);
                if (columnsFitTheHeight)
                {
                    EXPECT_LE (column.height + 2 * border, area.getHeight() - 24)
                        << "the column starting " << column.texts.front();
                }
                int widest = 0;
                for (const auto& row : column.rows)
                    widest = std::max (widest, row.width);
                width += widest + 2 * border;
            }
            EXPECT_LE (width, area.getWidth() - 24);
        }

    // The fault as it was seen: at 100 % the KITS menu needs two columns, and STEAM opens the second one with its
    // five presets under it.
    const auto columns = columnsOf (ui::withColumnsFor (menus[0].menu, {0, 0, 1280, 1024}, lookAndFeel), lookAndFeel);
    ASSERT_EQ (columns.size(), 2u);
    const auto& second = columns[1].texts;
    const auto steam = std::find (second.begin(), second.end(), "STEAM");
    ASSERT_NE (steam, second.end());
    EXPECT_EQ (std::vector<juce::String> (steam + 1, steam + 6),
               (std::vector<juce::String>{"STEAM", "LEANING", "TWELVE", "LIMP", "PISTON"}));
}

// The KITS and SEQUENCES menus open with one long title: in a menu of columns it wraps to the width of the menu's
// widest item, so no column is wider than the items need.
TEST (MenuColumns, ALongTitleWrapsToItsColumn)
{
    KitLook look;
    auto& lookAndFeel = look.lookAndFeel;
    const juce::Array<juce::File> files{juce::File ("/user/MY BEAT.torvenkit")};

    for (const bool sequences : {false, true})
    {
        const auto menu = ui::buildKitMenu (sequences, "", files, files);
        const auto title = rowsOf (menu).front().text;
        SCOPED_TRACE (title);
        const auto columns = columnsOf (ui::withColumnsFor (menu, {0, 0, 1280, 1024}, lookAndFeel), lookAndFeel);
        ASSERT_GE (columns.size(), 2u);

        int widestItem = 0;
        for (const auto& column : columns)
            for (const auto& row : column.rows)
                if (!row.header)
                    widestItem = std::max (widestItem, row.width);
        for (const auto& column : columns)
            for (size_t i = 0; i < column.rows.size(); ++i)
            {
                if (column.rows[i].header)
                {
                    EXPECT_LE (column.rows[i].width, widestItem) << column.texts[i];
                }
            }

        // The title reads whole, its first line where a header stands, and still counts as a header.
        const auto& first = columns.front();
        EXPECT_EQ (first.texts.front(), title);
        EXPECT_TRUE (first.rows.front().header);
        const auto bank = std::find_if (first.rows.begin() + 1, first.rows.end(), [] (const auto& r) { return r.header; });
        ASSERT_NE (bank, first.rows.end());
        EXPECT_GT (first.rows.front().height, bank->height) << "on more lines than a bank's header";
        const auto lines = ui::headerLines (title, first.rows.front().width, lookAndFeel);
        EXPECT_GT (lines.size(), 1);
        EXPECT_EQ (lines.joinIntoString ("").removeCharacters (" "), title.removeCharacters (" "));
    }

    // A header that fits its column, and a menu of one column, keep their one line.
    const auto presets = ui::withColumnsFor (ui::buildPresetMenu (0, "INIT", {}), {0, 0, 1280, 1024}, lookAndFeel);
    for (juce::PopupMenu::MenuItemIterator it (presets); it.next();)
        EXPECT_EQ (it.getItem().customComponent, nullptr) << it.getItem().text;
    const auto tall = ui::withColumnsFor (ui::buildKitMenu (false, "", files, files), {0, 0, 2560, 1600}, lookAndFeel);
    EXPECT_TRUE (rowsOf (tall).front().header) << "one column: the title as it was";
}
