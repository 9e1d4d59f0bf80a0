// The looks a page is painted in: the three skins, then the nine box palettes over the skin.
#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace orvo::snapshot
{
struct Look
{
    juce::String name; // file name suffix, for example "orvo" or "box3-2006"
    int skin;          // the skin in force
    int box;           // the box palette laid over it, or -1
};

std::vector<Look> looks();

// Puts a look in force process-wide.
void putInForce (const Look& look);
} // namespace orvo::snapshot
