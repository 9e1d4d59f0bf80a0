// Menus measured and painted row by row through the look-and-feel, one column and one open submenu.
#include "MenuPicture.h"

#include "ui/commands/MenuColumns.h"
#include "ui/kit/look/MenuWindows.h"
#include "ui/kit/palette/PaletteInForce.h"

namespace orvo::snapshot
{
MenuPicture::MenuPicture (juce::PopupMenu m, int litRow, juce::Rectangle<int> shownOn)
    : menu (std::move (m)), lit (litRow), screen (shownOn)
{
}

juce::Rectangle<int> MenuPicture::wantedSize()
{
    auto& lf = getLookAndFeel();
    const int border = lf.getPopupMenuBorderSizeWithOptions (options);
    const auto shown = screen.isEmpty() ? menu : orvo::torven::ui::withColumnsFor (menu, screen, lf);

    // Rows measured as the program measures them for its columns, a separator at the end left out.
    const auto sizes = orvo::torven::ui::menuRowSizes (shown, lf);
    rows.clear();
    for (juce::PopupMenu::MenuItemIterator it (shown); it.next() && rows.size() < sizes.size();)
        rows.push_back ({it.getItem(), {0, 0, 0, sizes[rows.size()].height}});

    // Column by column: each as wide as its widest row, the rows from the top border down.
    int x = 0, height = 0;
    for (size_t first = 0; first < rows.size();)
    {
        size_t last = first;
        while (last + 1 < rows.size() && !rows[last].item.shouldBreakAfter)
            ++last;

        int width = 0, y = border;
        for (size_t i = first; i <= last; ++i)
            width = std::max (width, sizes[i].width + 2 * border);
        for (size_t i = first; i <= last; ++i)
        {
            rows[i].area = {x, y, width, rows[i].area.getHeight()};
            y += rows[i].area.getHeight();
        }
        x += width;
        height = std::max (height, y + border);
        first = last + 1;
    }
    return {0, 0, x, height};
}

juce::Rectangle<int> MenuPicture::rowArea (int row) const
{
    return juce::isPositiveAndBelow (row, (int)rows.size()) ? rows[(size_t)row].area : juce::Rectangle<int>();
}

void MenuPicture::paint (juce::Graphics& g)
{
    auto& lf = getLookAndFeel();
    lf.drawPopupMenuBackgroundWithOptions (g, getWidth(), getHeight(), options);
    const int border = lf.getPopupMenuBorderSizeWithOptions (options);

    for (size_t i = 0; i < rows.size(); ++i)
    {
        const auto& row = rows[i];
        if (row.item.isSectionHeader)
        {
            lf.drawPopupMenuSectionHeaderWithOptions (g, row.area.reduced (border, 0), row.item.text, options);
        }
        else if (row.item.customComponent != nullptr)
        {
            // As the framework's item holds it: inside the window's border, in the menu's look.
            auto& custom = *row.item.customComponent;
            const auto area = row.area.reduced (border, 0);
            custom.setLookAndFeel (&lf);
            custom.setBounds (area.withZeroOrigin());
            const juce::Graphics::ScopedSaveState state (g);
            g.setOrigin (area.getPosition());
            custom.paintEntireComponent (g, false);
            custom.setLookAndFeel (nullptr);
        }
        else
            lf.drawPopupMenuItemWithOptions (g, row.area, (int)i == lit && row.item.isEnabled, row.item, options);
    }
}

namespace
{
    // The submenu of a menu's row, or an empty menu.
    juce::PopupMenu submenuAt (const juce::PopupMenu& menu, int row)
    {
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next(); --row)
            if (row == 0 && it.getItem().subMenu != nullptr)
                return *it.getItem().subMenu;
        return {};
    }

    // A menu with one row lit; when that row holds a submenu, the submenu is open beside it with its own lit row.
    class MenuPage : public juce::Component
    {
    public:
        MenuPage (const juce::PopupMenu& menu, int litRow, int submenuLitRow, juce::Rectangle<int> shownOn)
            : main (menu, litRow, shownOn),
              submenu (submenuAt (menu, litRow), submenuLitRow, shownOn),
              screen (shownOn),
              mainLit (litRow)
        {
            addAndMakeVisible (main);
            addChildComponent (submenu);
            submenu.setVisible (submenuLitRow >= 0);
            arrange();
        }

        void paint (juce::Graphics& g) override { g.fillAll (orvo::torven::paletteInForce().c0); }

        // The look-and-feel measures with the font in force: sizes follow each look.
        void lookAndFeelChanged() override { arrange(); }

    private:
        void arrange()
        {
            const int pad = 16;
            main.setBounds (main.wantedSize().withPosition (pad, pad));
            int width = main.getRight(), height = main.getBottom();
            if (submenu.isVisible())
            {
                // As the framework opens it, beside its row a border higher, then placed as the program places it:
                // beside its item, over no other column where it can be, on a screen with the menu in its middle.
                const int border = getLookAndFeel().getPopupMenuBorderSizeWithOptions ({});
                const auto item = main.rowArea (mainLit) + main.getPosition();
                const auto opened = submenu.wantedSize().withPosition (item.getRight(), item.getY() - border);
                const auto shownOn = screen.isEmpty() ? juce::Rectangle<int> (1 << 16, 1 << 16) : screen;
                const auto area = shownOn.withCentre (main.getBounds().getCentre());
                auto placed = orvo::torven::ui::submenuBeside (opened, item, main.getBounds(), area);

                // A submenu on the left of the menu moves both to the right.
                if (placed.getX() < pad)
                {
                    const int shift = pad - placed.getX();
                    main.setTopLeftPosition (main.getX() + shift, main.getY());
                    placed.translate (shift, 0);
                }
                submenu.setBounds (placed);
                width = std::max (main.getRight(), submenu.getRight());
                height = std::max (height, submenu.getBottom());
            }
            setSize (std::max (width + pad, 320), height + pad);
        }

        MenuPicture main, submenu;
        juce::Rectangle<int> screen;
        int mainLit;
    };
} // namespace

std::unique_ptr<juce::Component> makeMenuPage (const juce::PopupMenu& menu, int litRow, int submenuLitRow,
                                               juce::Rectangle<int> screen)
{
    return std::make_unique<MenuPage> (menu, litRow, submenuLitRow, screen);
}

int firstSubmenuRow (const juce::PopupMenu& menu)
{
    int row = 0;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next(); ++row)
        if (it.getItem().subMenu != nullptr)
            return row;
    return -1;
}

int rowNamed (const juce::PopupMenu& menu, const juce::String& text)
{
    int row = 0;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next(); ++row)
        if (it.getItem().text == text)
            return row;
    return -1;
}
} // namespace orvo::snapshot
