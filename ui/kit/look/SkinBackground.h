// The window's ground under every module: a falling gradient in the palette in force, the skin's texture and the
// wooden cheeks at both edges of the area.
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace orvo::torven
{
void drawSkinBackground (juce::Graphics& g, juce::Rectangle<int> area);
} // namespace orvo::torven
