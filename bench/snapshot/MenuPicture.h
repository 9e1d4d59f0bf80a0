// A popup menu as the look-and-feel draws it, for the pictures of orvo_snapshot. A popup menu cannot be put on a
// desktop offscreen, so each column is laid out the way the framework's menu window lays out one and painted through
// the same look-and-feel calls.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace orvo::snapshot
{
// One menu window: its rows measured and painted by the look-and-feel, in the columns its breaks make, one row lit
// as under the mouse (none: -1).
class MenuPicture : public juce::Component
{
public:
    // With a screen, the menu is split into columns as the program splits it on a screen of that size.
    MenuPicture (juce::PopupMenu menu, int litRow, juce::Rectangle<int> screen = {});

    // The size the framework's menu window would take for this column, with the look this component has now.
    juce::Rectangle<int> wantedSize();

    // Where a row lies, to open its submenu beside it.
    juce::Rectangle<int> rowArea (int row) const;

    void paint (juce::Graphics& g) override;

private:
    struct Row
    {
        juce::PopupMenu::Item item;
        juce::Rectangle<int> area;
    };

    juce::PopupMenu menu;
    int lit;
    juce::Rectangle<int> screen;
    juce::PopupMenu::Options options;
    std::vector<Row> rows;
};

// A menu with one row lit; when that row holds a submenu, the submenu is open beside the menu with its own lit row.
// With a screen, both are split into columns as on a screen of that size.
std::unique_ptr<juce::Component> makeMenuPage (const juce::PopupMenu& menu, int litRow, int submenuLitRow = -1,
                                               juce::Rectangle<int> screen = {});

// The row that holds a menu's first submenu, or -1.
int firstSubmenuRow (const juce::PopupMenu& menu);

// The first row of a menu with this text, or -1.
int rowNamed (const juce::PopupMenu& menu, const juce::String& text);
} // namespace orvo::snapshot
