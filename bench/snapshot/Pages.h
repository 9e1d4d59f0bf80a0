// The pages orvo_snapshot paints. A page is one function that builds a sized component; add a page by
// writing its function and listing it in pages().
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

namespace orvo::snapshot
{
struct Page
{
    const char* name;                           // file name stem
    std::unique_ptr<juce::Component> (*make)(); // builds the page at its size
};

// The kit: panels, titles, key faces in every style, knobs, faders, chips, icons, menu and tooltip.
std::unique_ptr<juce::Component> makeKitGallery();

// The pattern views and HISTORY: step grid, SONG view, scope bank and history panel.
std::vector<Page> viewPages();

// The VIEW, MODEL and OUTS menus, each with a row lit and a submenu open where it has one.
std::vector<Page> menuPages();

// THE BOXES with a mixed kit, glowing hits and the mouse over a card; the ten box faces lit and dark.
std::vector<Page> boxesPages();

// The menus of presets, kits, sequences and COPY, and the save dialog.
std::vector<Page> commandPages();

// What only the open editor shows: THE BOXES after each box was picked through them (boxes_pick<box>-<year>.png)
// and the thanks page at 0.2, 1 and 5 s of its fade-in at the design size and the smallest
// (thanks_<age>s_<percent>.png). Returns the number of files written, or -1 when one could not be written.
int paintPageShots (const juce::File& folder);

// The standalone program's Audio/MIDI settings dialog.
std::unique_ptr<juce::Component> makePortsPage();

inline std::vector<Page> pages()
{
    std::vector<Page> all{{"kit", makeKitGallery}};
    for (auto& page : viewPages())
        all.push_back (page);
    for (auto& page : menuPages())
        all.push_back (page);
    for (auto& page : boxesPages())
        all.push_back (page);
    for (auto& page : commandPages())
        all.push_back (page);
    all.push_back ({"ports", makePortsPage});
    return all;
}
} // namespace orvo::snapshot
