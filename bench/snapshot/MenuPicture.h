// A popup menu as the look-and-feel draws it, for the pictures of orvo_snapshot. A popup menu cannot be put on a
// desktop offscreen, so each column is laid out the way the framework's menu window lays out one and painted through
// the same look-and-feel calls.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvo::snapshot
{
// A menu with one row lit; when that row holds a submenu, the submenu is open beside it with its own lit row.
std::unique_ptr<juce::Component> makeMenuPage (const juce::PopupMenu& menu, int litRow, int submenuLitRow = -1);

// The row that holds a menu's first submenu, or -1.
int firstSubmenuRow (const juce::PopupMenu& menu);

// The first row of a menu with this text, or -1.
int rowNamed (const juce::PopupMenu& menu, const juce::String& text);
} // namespace orvo::snapshot
