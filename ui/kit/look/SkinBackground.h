// The window's ground under every module: a falling gradient in the palette in force, the skin's texture and the
// wooden cheeks at both edges of the area.
#pragma once

#include "ui/kit/palette/SkinPalette.h"

#include <juce_graphics/juce_graphics.h>

namespace orvo::torven
{
void drawSkinBackground (juce::Graphics& g, juce::Rectangle<int> area);

// The gradient's two ends, and the stronger of a light skin's fine lines across it.
juce::Colour backgroundTop (const SkinPalette& p);
juce::Colour backgroundBottom (const SkinPalette& p);
juce::Colour backgroundLine (const SkinPalette& p);
} // namespace orvo::torven
