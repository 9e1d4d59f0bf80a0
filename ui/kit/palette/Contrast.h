// Contrast between two colours, and lifting or lowering a text colour until it reads on its background.
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace orvo::torven
{
// Relative luminance of the sRGB channels (alpha ignored), 0 for black to 1 for white.
float relativeLuminance (juce::Colour colour) noexcept;

// (Lmax + 0.05) / (Lmin + 0.05): 1 for equal colours, 21 for black on white, symmetric.
float contrastRatio (juce::Colour a, juce::Colour b) noexcept;

// The foreground, opaque, when it already reaches minimumRatio against the background; otherwise the
// first of 100 lightness steps (towards white on a dark background, towards black on a light one) that
// reaches it, keeping hue and saturation; white or black when none does.
juce::Colour ensureContrast (juce::Colour foreground, juce::Colour background, float minimumRatio);
} // namespace orvo::torven
