// The grounds the window's texts lie on, in every colour the palette in force paints them: what a text must read
// on. Painters hand them to readableText (ui/kit/palette/ReadableText.h).
#pragma once

#include "ui/kit/palette/SkinPalette.h"

#include <vector>

namespace orvo::torven::grounds
{
// The window's own ground under the header (wordmark, status line): the top of its gradient down to the modules,
// with and without a light skin's fine lines.
std::vector<juce::Colour> header (const SkinPalette& p);

// A module plate (the panel colour at 0xDB) anywhere on the window: over both ends of the gradient, with and without
// the fine lines.
std::vector<juce::Colour> panel (const SkinPalette& p);

// What a key or chip may stand on: the window, a panel, a dock, the pad panel's face.
std::vector<juce::Colour> underKeys (const SkinPalette& p);
} // namespace orvo::torven::grounds
