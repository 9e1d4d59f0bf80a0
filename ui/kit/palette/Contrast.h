// Contrast between two colours, and lifting or lowering a text colour until it reads on its background.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

namespace orvo::torven
{
// Relative luminance of the sRGB channels (alpha ignored), 0 for black to 1 for white.
float relativeLuminance (juce::Colour colour) noexcept;

// (Lmax + 0.05) / (Lmin + 0.05): 1 for equal colours, 21 for black on white, symmetric.
float contrastRatio (juce::Colour a, juce::Colour b) noexcept;

// The first of 100 steps of a colour's lightness towards white (or towards black), its hue, saturation and alpha
// kept, that passes the test; none when no step does. Every search for a colour that reads goes this way.
template <typename Test>
std::optional<juce::Colour> firstLightnessStep (juce::Colour colour, bool lighten, Test&& passes)
{
    const float hue = colour.getHue(), saturation = colour.getSaturation(), lightness = colour.getLightness();
    const float alpha = colour.getFloatAlpha();
    for (int i = 1; i <= 100; ++i)
    {
        const float step = (float)i / 100.0f;
        const float l = lighten ? lightness + (1.0f - lightness) * step : lightness * (1.0f - step);
        const auto candidate = juce::Colour::fromHSL (hue, saturation, l, alpha);
        if (passes (candidate))
            return candidate;
    }
    return std::nullopt;
}

// The foreground, opaque, when it already reaches minimumRatio against the background; otherwise the
// first of 100 lightness steps (towards white on a dark background, towards black on a light one) that
// reaches it, keeping hue and saturation; white or black when none does.
juce::Colour ensureContrast (juce::Colour foreground, juce::Colour background, float minimumRatio);
} // namespace orvo::torven
