// A popup menu as the look-and-feel draws it, for the pictures of orvo_snapshot. A popup menu cannot be put on a
// desktop offscreen, so each column is laid out the way the framework's menu window lays out one and painted through
// the same look-and-feel calls.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace orvo::snapshot
{
// One menu column: its rows measured and painted by the look-and-feel, one row lit as under the mouse (none: -1).
class MenuPicture : public juce::Component
{
public:
    MenuPicture (juce::PopupMenu menu, int litRow);

    // The size the framework's menu window would take for this column, with the look this component has now.
    juce::Rectangle<int> wantedSize();

    // Where a row lies, to open its submenu beside it.
    juce::Rectangle<int> rowArea (int row) const;

    void paint (juce::Graphics& g) override;

private:
    struct Row
    {
        juce::PopupMenu::Item item;
        int height;
    };

    juce::PopupMenu menu;
    int lit;
    juce::PopupMenu::Options options;
    std::vector<Row> rows;
};

// A menu with one row lit; when that row holds a submenu, the submenu is open beside it with its own lit row.
std::unique_ptr<juce::Component> makeMenuPage (const juce::PopupMenu& menu, int litRow, int submenuLitRow = -1);

// The row that holds a menu's first submenu, or -1.
int firstSubmenuRow (const juce::PopupMenu& menu);

// The first row of a menu with this text, or -1.
int rowNamed (const juce::PopupMenu& menu, const juce::String& text);
} // namespace orvo::snapshot
