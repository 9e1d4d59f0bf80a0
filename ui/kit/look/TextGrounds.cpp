// The window's grounds from the palette and the background's gradient.
#include "ui/kit/look/TextGrounds.h"

#include "ui/kit/look/SkinBackground.h"
#include "ui/kit/palette/ReadableText.h"

namespace orvo::torven::grounds
{
namespace
{
    // The header ends where the modules begin, 64 of the design space's 864 units down.
    constexpr float headerShare = 64.0f / 864.0f;

    std::vector<juce::Colour> withLines (const SkinPalette& p, std::vector<juce::Colour> colours)
    {
        if (p.lightSkin)
            for (const auto lined : overlaid (colours, backgroundLine (p)))
                colours.push_back (lined);
        return colours;
    }
} // namespace

std::vector<juce::Colour> header (const SkinPalette& p)
{
    const auto top = backgroundTop (p);
    return withLines (p, {top, top.interpolatedWith (backgroundBottom (p), headerShare)});
}

std::vector<juce::Colour> panel (const SkinPalette& p)
{
    return overlaid (withLines (p, {backgroundTop (p), backgroundBottom (p)}), p.c1.withAlpha ((juce::uint8)0xdb));
}

std::vector<juce::Colour> underKeys (const SkinPalette& p)
{
    auto colours = panel (p);
    for (const auto plain : {p.c0, p.c1, p.c4})
        colours.push_back (plain);
    return colours;
}
} // namespace orvo::torven::grounds
