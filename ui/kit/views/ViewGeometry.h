// Small helpers the views share: rectangles that never turn negative and alpha values as bytes.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <algorithm>

namespace orvo::torven::ui
{
// A rectangle whose width and height are held at 0 or more: a view laid out a few pixels small draws nothing
// there instead of a turned-over shape.
inline juce::Rectangle<float> nonNegative (float x, float y, float width, float height)
{
    return {x, y, std::max (0.0f, width), std::max (0.0f, height)};
}

// An alpha 0..1 as the byte juce::Colour::withAlpha would make of it: 0 at or below 0, 255 at 1 and above,
// else rounded.
inline juce::uint8 alphaByte (float alpha)
{
    if (!(alpha > 0.0f))
        return 0;
    return alpha >= 1.0f ? (juce::uint8)255 : (juce::uint8)juce::roundToInt (alpha * 255.0f);
}
} // namespace orvo::torven::ui
