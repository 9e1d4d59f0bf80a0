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

inline std::vector<Page> pages()
{
    return {{"kit", makeKitGallery}};
}
} // namespace orvo::snapshot
