// The editor's design space: 1000 x 864 units that every child, panel and painter works in, scaled to the window.
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace orvo::torven::geometry
{
inline constexpr int designWidth = 1000;
inline constexpr int designHeight = 864;

// The window's size limits (0.7 to 1.75 times the design space).
inline constexpr int minimumWidth = 700, minimumHeight = 604;
inline constexpr int maximumWidth = 1750, maximumHeight = 1512;

// The four modules.
inline juce::Rectangle<int> scopesArea()
{
    return {24, 64, 952, 128};
}
inline juce::Rectangle<int> voicesArea()
{
    return {24, 200, 952, 300};
}
inline juce::Rectangle<int> patternArea()
{
    return {24, 508, 952, 256};
}
inline juce::Rectangle<int> bellowsArea()
{
    return {24, 772, 952, 68};
}

// Regions that change on their own: the status line, the scope title row (readout or hint) and within it the
// transport readout, the wordmark, the master meter and its bar, and THE PATTERN's left column (the
// playing-pattern dot).
inline juce::Rectangle<int> statusStrip()
{
    return {200, 48, 600, 15};
}
inline juce::Rectangle<int> scopeTitleStrip()
{
    return {24, 64, 952, 28};
}
inline juce::Rectangle<int> readoutArea()
{
    return {442, 73, 520, 14};
}
inline juce::Rectangle<int> wordmarkRegion()
{
    return {20, 10, 360, 36};
}
inline juce::Rectangle<int> meterRegion()
{
    return {24, 772, 140, 68};
}
inline juce::Rectangle<int> meterBar()
{
    return {37, 805, 112, 5};
}
inline juce::Rectangle<int> patternLeftColumn()
{
    return {24, 508, 200, 256};
}

// The window's size at a scale, each product taken in single precision and rounded.
inline juce::Point<int> editorSize (float scale)
{
    return {juce::roundToInt ((float)designWidth * scale), juce::roundToInt ((float)designHeight * scale)};
}
} // namespace orvo::torven::geometry
