// Contrast search over lightness, in single precision.
#include "ui/kit/palette/Contrast.h"

#include <array>
#include <cmath>

namespace orvo::torven
{
namespace
{
    float computeLinearChannel (int channel) noexcept
    {
        const float v = (float)channel / 255.0f;
        return v <= 0.03928f ? v / 12.92f : std::pow ((v + 0.055f) / 1.055f, 2.4f);
    }

    // Painters measure text colours at every paint: the 256 values are worked out once.
    float linearChannel (juce::uint8 channel) noexcept
    {
        static const auto table = []
        {
            std::array<float, 256> values{};
            for (int c = 0; c < 256; ++c)
                values[(size_t)c] = computeLinearChannel (c);
            return values;
        }();
        return table[channel];
    }

    // A background at or above this luminance counts as light: text on it gets darker.
    constexpr float lightBackgroundLuminance = 0.18f;
} // namespace

float relativeLuminance (juce::Colour colour) noexcept
{
    return 0.2126f * linearChannel (colour.getRed()) + 0.7152f * linearChannel (colour.getGreen()) +
           0.0722f * linearChannel (colour.getBlue());
}

float contrastRatio (juce::Colour a, juce::Colour b) noexcept
{
    const float la = relativeLuminance (a);
    const float lb = relativeLuminance (b);
    return (std::max (la, lb) + 0.05f) / (std::min (la, lb) + 0.05f);
}

juce::Colour ensureContrast (juce::Colour foreground, juce::Colour background, float minimumRatio)
{
    if (contrastRatio (foreground, background) >= minimumRatio)
        return foreground.withAlpha ((juce::uint8)0xff);

    const bool lighten = relativeLuminance (background) < lightBackgroundLuminance;
    const auto reads = [&] (juce::Colour candidate) { return contrastRatio (candidate, background) >= minimumRatio; };
    return firstLightnessStep (foreground.withAlpha ((juce::uint8)0xff), lighten, reads)
        .value_or (lighten ? juce::Colour (0xffffffff) : juce::Colour (0xff000000));
}
} // namespace orvo::torven
