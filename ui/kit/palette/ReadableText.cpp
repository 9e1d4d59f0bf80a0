// Lifting a text colour until it reads on its grounds.
#include "ui/kit/palette/ReadableText.h"

#include "ui/kit/palette/Contrast.h"

#include <algorithm>

namespace orvo::torven
{
namespace
{
    bool readsOnAll (juce::Colour text, const std::vector<juce::Colour>& grounds, float least)
    {
        return contrastOver (text, grounds) >= least;
    }

    // The first of 100 steps of lightness away from the grounds (towards white for a text lighter than they are on
    // average, else towards black) that reads on all of them, hue and saturation kept; the far end when none does.
    juce::Colour movedInLightness (juce::Colour text, const std::vector<juce::Colour>& grounds, float least, bool lighten)
    {
        const float hue = text.getHue(), saturation = text.getSaturation(), lightness = text.getLightness();
        for (int i = 1; i <= 100; ++i)
        {
            const float step = (float)i / 100.0f;
            const float l = lighten ? lightness + (1.0f - lightness) * step : lightness * (1.0f - step);
            const auto candidate = juce::Colour::fromHSL (hue, saturation, l, 1.0f);
            if (readsOnAll (candidate, grounds, least))
                return candidate;
        }
        return lighten ? juce::Colours::white : juce::Colours::black;
    }
} // namespace

float leastContrastFor (float textHeight) noexcept
{
    return textHeight >= largeTextHeight ? leastLargeTextContrast : leastTextContrast;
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
    if (readsOnAll (text, grounds, ratio))
        return text;

    // A colour that fades in or out keeps fading: the least alpha that reads, when opaque would.
    const auto opaque = text.withAlpha ((juce::uint8)0xff);
    if (readsOnAll (opaque, grounds, ratio))
    {
        int low = text.getAlpha(), high = 0xff;
        while (high - low > 1)
        {
            const int mid = (low + high) / 2;
            (readsOnAll (text.withAlpha ((juce::uint8)mid), grounds, ratio) ? high : low) = mid;
        }
        return text.withAlpha ((juce::uint8)high);
    }

    // Away from the grounds; the other way only when that cannot reach (a text darker than a mid-tone ground that
    // reads better lighter).
    float groundLuminance = 0.0f;
    for (const auto ground : grounds)
        groundLuminance += relativeLuminance (ground) / (float)std::max<size_t> (1, grounds.size());
    const bool lighten = relativeLuminance (opaque) >= groundLuminance;
    const auto away = movedInLightness (opaque, grounds, ratio, lighten);
    if (readsOnAll (away, grounds, ratio))
        return away;
    const auto back = movedInLightness (opaque, grounds, ratio, !lighten);
    return contrastOver (back, grounds) > contrastOver (away, grounds) ? back : away;
}

juce::Colour readableText (juce::Colour text, const std::vector<juce::Colour>& grounds, float textHeight)
{
    return readableAtRatio (text, grounds, leastContrastFor (textHeight) + roundingSpare);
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
    if (contrastOver (a, grounds) >= least)
        return a;
    const auto b = readableText (second, grounds, textHeight);
    return contrastOver (b, grounds) > contrastOver (a, grounds) ? b : a;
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
