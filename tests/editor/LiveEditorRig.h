// The editor in a headless desktop window at its design size: real mouse dispatch, the repaint requests it makes,
// the menus it shows (caught by its menu seam instead of shown) and a millisecond clock the test sets.
#pragma once

#include "editor/EditorRig.h"
#include "support/HeadlessWindow.h"
#include "ui/commands/MenuShowing.h"

#include <set>

namespace orvo::test
{
// A menu the editor asked to show, with where it would have opened and what handles its choice.
struct CaughtMenu
{
    juce::PopupMenu menu;
    juce::Component* target = nullptr;
    orvo::torven::ui::MenuResult choose;
};

// One row of a menu as the user would see it.
struct MenuRow
{
    int id = 0;
    juce::String text;
    bool enabled = false, ticked = false, header = false, separator = false;
};

// The rows of a menu; with recursive, the rows of its submenus follow their submenu row.
inline std::vector<MenuRow> rowsOf (const juce::PopupMenu& menu, bool recursive = false)
{
    std::vector<MenuRow> rows;
    for (juce::PopupMenu::MenuItemIterator it (menu, recursive); it.next();)
    {
        const auto& item = it.getItem();
        rows.push_back (
            {item.itemID, item.text, item.isEnabled, item.isTicked, item.isSectionHeader, item.isSeparator});
    }
    return rows;
}

// The ids of a menu's enabled items, in order.
inline std::vector<int> enabledIds (const juce::PopupMenu& menu)
{
    std::vector<int> ids;
    for (const auto& row : rowsOf (menu, true))
        if (row.enabled && row.id != 0 && !row.header && !row.separator)
            ids.push_back (row.id);
    return ids;
}

class LiveEditorTest : public EditorTest
{
protected:
    void TearDown() override
    {
        window.reset();
        EditorTest::TearDown();
    }

    // The editor as the window opens it, without the first-run visit of THE BOXES.
    OrvoTorvenEditor& openLive (bool standalone = false)
    {
        storeSettings ({{"boxesSeen", true}});
        auto& e = open (standalone);
        // No screen to fit: without a display the framework reports a made-up one, which would resize the window.
        e.userAreaAt = {};
        window = std::make_unique<HeadlessWindow> (e.getWidth(), e.getHeight());
        window->addAndMakeVisible (e);
        e.showMenu = [this] (const juce::PopupMenu& menu, juce::Component* target, orvo::torven::ui::MenuResult r) {
            menus.push_back ({menu, target, std::move (r)});
        };
        e.clock = [this] { return now; };
        return e;
    }

    // A new processor and a new editor on it.
    OrvoTorvenEditor& reopenLive (bool standalone = false)
    {
        window.reset();
        editor.reset();
        processor.reset();
        menus.clear();
        return openLive (standalone);
    }

    // A point of the content's design space in window coordinates (the window is at the design size).
    static juce::Point<float> at (int x, int y) { return {(float)x, (float)y}; }
    static juce::Point<float> centreOf (const juce::Component& c) { return c.getBounds().getCentre().toFloat(); }

    // Ticks until the window has caught up with the processor, then forgets what it repainted.
    void settle()
    {
        for (int i = 0; i < 3; ++i)
            editor->timerCallback();
        window->repainted.clear();
    }

    // The names of the areas repainted since the last settle, from the regions the editor knows.
    std::set<std::string> repaintedRegions() const
    {
        auto& e = *editor;
        const std::pair<const char*, juce::Rectangle<int>> known[] = {
            {"status", {200, 48, 600, 15}},
            {"title", {24, 64, 952, 28}},
            {"readout", {442, 73, 520, 14}},
            {"meterBar", {37, 805, 112, 5}},
            {"glow", OrvoTorvenEditor::glowingWordArea()},
            {"patternLeft", {24, 508, 200, 256}},
            {"content", {0, 0, 1000, 864}},
            {"scopes", e.scopes.getBounds()},
            {"grid", e.grid.getBounds()},
            {"song", e.songView.getBounds()},
            {"midiKey", e.midiKey.getBounds()},
            {"outsKey", e.outsKey.getBounds()},
            {"kitKey", e.kitKey.getBounds()},
            {"seqKey", e.seqKey.getBounds()},
            {"clearSolo", e.clearSoloKey.getBounds()},
            {"playKey", e.playKey.getBounds()},
            {"presetKey", e.presetKey.getBounds()},
        };

        // Parts of the views: one scope, one step's column, one drum's name key.
        const auto partOf = [&e] (juce::Rectangle<int> area) -> std::string
        {
            for (int i = 0; i < 16; ++i)
            {
                if (i < 8 && area == e.scopes.cellBounds (i).getSmallestIntegerContainer() + e.scopes.getPosition())
                    return "scope " + std::to_string (i);
                if (i < 8 && area == e.grid.nameKeyArea (i) + e.grid.getPosition())
                    return "name key " + std::to_string (i);
                if (area == e.grid.stepColumn (i) + e.grid.getPosition())
                    return "step " + std::to_string (i);
            }
            return area.toString().toStdString();
        };

        std::set<std::string> names;
        for (const auto& area : window->repainted)
        {
            std::string name = partOf (area);
            for (const auto& [regionName, region] : known)
                if (region == area)
                    name = regionName;
            names.insert (name);
        }
        return names;
    }

    std::unique_ptr<HeadlessWindow> window;
    std::vector<CaughtMenu> menus;
    juce::uint32 now = 1000;
};
} // namespace orvo::test
