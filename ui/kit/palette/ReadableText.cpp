// Lifting a text colour until it reads on its grounds.
#include "ui/kit/palette/ReadableText.h"

#include "ui/kit/palette/Contrast.h"

#include <algorithm>
#include <iterator>

namespace orvo::torven
{
namespace
{
    // The contrast of a text's strongest pixel: its colour laid over each ground at the share of its alpha that
    // such a pixel takes.
    float seenOver (juce::Colour text, const std::vector<juce::Colour>& grounds, float share)
    {
        return contrastOver (text.withMultipliedAlpha (share), grounds);
    }

    // The first of 100 steps of lightness away from the grounds (towards white for a text lighter than they are on
    // average, else towards black) that reads on all of them, hue and saturation kept; the far end when none does.
    juce::Colour movedInLightness (juce::Colour text, const std::vector<juce::Colour>& grounds, float least,
                                   float share, bool lighten)
    {
        const auto reads = [&] (juce::Colour candidate) { return seenOver (candidate, grounds, share) >= least; };
        return firstLightnessStep (text.withAlpha ((juce::uint8)0xff), lighten, reads)
            .value_or (lighten ? juce::Colours::white : juce::Colours::black);
    }

    // readableAtRatio for a text whose strongest pixel shows share of its colour.
    juce::Colour readableSeen (juce::Colour text, const std::vector<juce::Colour>& grounds, float ratio, float share)
    {
        if (seenOver (text, grounds, share) >= ratio)
            return text;

        // A colour that fades in or out keeps fading: the least alpha that reads, when opaque would.
        const auto opaque = text.withAlpha ((juce::uint8)0xff);
        if (seenOver (opaque, grounds, share) >= ratio)
        {
            int low = text.getAlpha(), high = 0xff;
            while (high - low > 1)
            {
                const int mid = (low + high) / 2;
                (seenOver (text.withAlpha ((juce::uint8)mid), grounds, share) >= ratio ? high : low) = mid;
            }
            return text.withAlpha ((juce::uint8)high);
        }

        // Away from the grounds; the other way only when that cannot reach (a text darker than a mid-tone ground
        // that reads better lighter).
        float groundLuminance = 0.0f;
        for (const auto ground : grounds)
            groundLuminance += relativeLuminance (ground) / (float)std::max<size_t> (1, grounds.size());
        const bool lighten = relativeLuminance (opaque) >= groundLuminance;
        const auto away = movedInLightness (opaque, grounds, ratio, share, lighten);
        if (seenOver (away, grounds, share) >= ratio)
            return away;
        const auto back = movedInLightness (opaque, grounds, ratio, share, !lighten);
        return seenOver (back, grounds, share) > seenOver (away, grounds, share) ? back : away;
    }
} // namespace

float leastContrastFor (float textHeight) noexcept
{
    return textHeight >= largeTextHeight ? leastLargeTextContrast : leastTextContrast;
}

float strongestPixelShare (float textHeight) noexcept
{
    struct Point
    {
        float height, share;
    };
    static constexpr Point measured[] = {{9.0f, 0.65f}, {10.0f, 0.75f}, {12.0f, 0.9f}, {14.0f, 0.97f}, {largeTextHeight, 1.0f}};

    if (textHeight >= largeTextHeight)
        return 1.0f;
    if (textHeight < measured[0].height)
        return std::max (0.5f, measured[0].share - 0.1f * (measured[0].height - textHeight));
    for (size_t i = 1; i < std::size (measured); ++i)
        if (textHeight <= measured[i].height)
        {
            const auto& [h0, s0] = measured[i - 1];
            const auto& [h1, s1] = measured[i];
            return s0 + (s1 - s0) * (textHeight - h0) / (h1 - h0);
        }
    return 1.0f;
}

float seenContrastOver (juce::Colour text, const std::vector<juce::Colour>& grounds, float textHeight)
{
    return seenOver (text, grounds, strongestPixelShare (textHeight));
}

float contrastOver (juce::Colour text, const std::vector<juce::Colour>& grounds)
{
    float worst = 21.0f;
    for (const auto ground : grounds)
        worst = std::min (worst, contrastRatio (ground.overlaidWith (text), ground));
    return worst;
}

juce::Colour readableAtRatio (juce::Colour text, const std::vector<juce::Colour>& grounds, float ratio)
{
    return readableSeen (text, grounds, ratio, 1.0f);
}

juce::Colour readableText (juce::Colour text, const std::vector<juce::Colour>& grounds, float textHeight)
{
    return readableSeen (text, grounds, leastContrastFor (textHeight) + roundingSpare,
                         strongestPixelShare (textHeight));
}

juce::Colour readableText (juce::Colour text, juce::Colour ground, float textHeight)
{
    return readableText (text, std::vector<juce::Colour>{ground}, textHeight);
}

juce::Colour readableOfTwo (juce::Colour first, juce::Colour second, const std::vector<juce::Colour>& grounds,
                            float textHeight)
{
    const float least = leastContrastFor (textHeight) + roundingSpare;
    const auto a = readableText (first, grounds, textHeight);
    if (seenContrastOver (a, grounds, textHeight) >= least)
        return a;
    const auto b = readableText (second, grounds, textHeight);
    return seenContrastOver (b, grounds, textHeight) > seenContrastOver (a, grounds, textHeight) ? b : a;
}

TextOnFill readableOnFill (juce::Colour fill, juce::Colour text, const std::vector<juce::Colour>& under,
                           float textHeight)
{
    const float least = leastContrastFor (textHeight) + roundingSpare;
    const auto on = [&] (juce::Colour f) -> TextOnFill { return {f, readableText (text, overlaid (under, f), textHeight)}; };
    const auto reads = [&] (const TextOnFill& t)
    { return seenContrastOver (t.text, overlaid (under, t.fill), textHeight) >= least; };

    const auto asItIs = on (fill);
    if (reads (asItIs) || under.empty())
        return asItIs;

    // Away from the text as it was made to read best.
    const bool lighten = relativeLuminance (asItIs.text) < relativeLuminance (under.front().overlaidWith (fill));
    const auto movedFill = firstLightnessStep (fill, lighten, [&] (juce::Colour f) { return reads (on (f)); });
    return movedFill ? on (*movedFill) : asItIs;
}

std::vector<juce::Colour> overlaid (const std::vector<juce::Colour>& grounds, juce::Colour fill)
{
    std::vector<juce::Colour> result;
    result.reserve (grounds.size());
    for (const auto ground : grounds)
        result.push_back (ground.overlaidWith (fill));
    return result;
}
} // namespace orvo::torven
