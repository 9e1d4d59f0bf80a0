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

// The menus of presets, kits, sequences and COPY, and the save dialog.
std::vector<Page> commandPages();

inline std::vector<Page> pages()
{
    std::vector<Page> all{{"kit", makeKitGallery}};
    for (auto& page : viewPages())
        all.push_back (page);
    for (auto& page : menuPages())
        all.push_back (page);
    for (auto& page : commandPages())
        all.push_back (page);
    return all;
}
} // namespace orvo::snapshot
