// Where the user's presets, kits and sequences live; the functions only build paths.
#pragma once

#include <juce_core/juce_core.h>

namespace orvo::torven
{
// Music folder / "Brenvik": the maker folder that holds the product folders.
juce::File makerFolder();
// The maker folder / "ORVO TORVEN": the user files of this product.
juce::File productFolder();
// The product folder / "Presets".
juce::File presetsFolder();
// Beside "Presets": "Kits" and "Sequences".
juce::File kitsFolder();
juce::File sequencesFolder();
} // namespace orvo::torven
