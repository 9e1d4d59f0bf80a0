// Menus measured and painted row by row through the look-and-feel, one column and one open submenu.
#include "MenuPicture.h"

#include "ui/kit/palette/PaletteInForce.h"

namespace orvo::snapshot
{
MenuPicture::MenuPicture (juce::PopupMenu m, int litRow) : menu (std::move (m)), lit (litRow) {}

juce::Rectangle<int> MenuPicture::wantedSize()
{
    auto& lf = getLookAndFeel();
    const int border = lf.getPopupMenuBorderSizeWithOptions (options);
    int width = 0, height = 0;
    rows.clear();
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        int w = 80, h = 16;
        lf.getIdealPopupMenuItemSizeWithOptions (item.text, item.isSeparator, -1, w, h, options);
        if (item.isSectionHeader)
        {
            h += h / 2;
            w += w / 4;
        }
        rows.push_back ({item, h});
        width = std::max (width, w);
        height += h;
    }
    return {0, 0, width + 2 * border, height + 2 * border};
}

juce::Rectangle<int> MenuPicture::rowArea (int row) const
{
    const int border = getLookAndFeel().getPopupMenuBorderSizeWithOptions (options);
    int y = border;
    for (int i = 0; i < row && i < (int)rows.size(); ++i)
        y += rows[(size_t)i].height;
    return {0, y, getWidth(), row < (int)rows.size() ? rows[(size_t)row].height : 0};
}

void MenuPicture::paint (juce::Graphics& g)
{
    auto& lf = getLookAndFeel();
    lf.drawPopupMenuBackgroundWithOptions (g, getWidth(), getHeight(), options);
    const int border = lf.getPopupMenuBorderSizeWithOptions (options);

    int y = border;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const auto& row = rows[i];
        const juce::Rectangle<int> area (0, y, getWidth(), row.height);
        if (row.item.isSectionHeader)
            lf.drawPopupMenuSectionHeaderWithOptions (g, area.reduced (border, 0), row.item.text, options);
        else
            lf.drawPopupMenuItemWithOptions (g, area, (int)i == lit && row.item.isEnabled, row.item, options);
        y += row.height;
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
        MenuPage (const juce::PopupMenu& menu, int litRow, int submenuLitRow = -1)
            : main (menu, litRow), submenu (submenuAt (menu, litRow), submenuLitRow), mainLit (litRow)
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
                const auto row = main.rowArea (mainLit);
                submenu.setBounds (submenu.wantedSize().withPosition (main.getRight() - 4, main.getY() + row.getY()));
                width = std::max (width, submenu.getRight());
                height = std::max (height, submenu.getBottom());
            }
            setSize (std::max (width + pad, 320), height + pad);
        }

        MenuPicture main, submenu;
        int mainLit;
    };
} // namespace

std::unique_ptr<juce::Component> makeMenuPage (const juce::PopupMenu& menu, int litRow, int submenuLitRow)
{
    return std::make_unique<MenuPage> (menu, litRow, submenuLitRow);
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
