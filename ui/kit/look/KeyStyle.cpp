// Key colours by style and state.
#include "ui/kit/look/KeyStyle.h"

#include "ui/kit/palette/Contrast.h"
#include "ui/kit/look/Drawing.h"

namespace orvo::torven
{
namespace
{
    const juce::Colour soloAmber{0xffffc23a};
    const juce::Colour soloText{0xff1c1708};

    juce::Colour disabledKeyText (const SkinPalette& p)
    {
        const auto blend = p.c13.withAlpha ((juce::uint8)0xff).interpolatedWith (p.c4, 0.35f);
        return contrastRatio (blend, p.c4) < 3.0f ? ensureContrast (blend, p.c4, 3.0f) : blend;
    }
} // namespace

KeyStyle keyStyleOf (const juce::Component& component)
{
    const auto style = component.getProperties()["style"].toString();
    if (style == "solo")
        return KeyStyle::solo;
    if (style == "light")
        return KeyStyle::light;
    if (style == "tab")
        return KeyStyle::tab;
    if (style == "preset")
        return KeyStyle::preset;
    if (style == "icon")
        return KeyStyle::icon;
    return KeyStyle::pill;
}

juce::Colour keyAccent (const SkinPalette& p, KeyStyle style)
{
    if (style == KeyStyle::solo)
        return soloAmber;
    if (style == KeyStyle::light)
        return p.c10;
    return p.lightSkin ? p.c9 : p.c8;
}

juce::Colour keyTextColour (const SkinPalette& p, KeyStyle style, bool lit, bool highlighted, bool enabled)
{
    if (!enabled)
        return disabledKeyText (p);

    switch (style)
    {
    case KeyStyle::tab:
        if (lit)
            return p.c8;
        return highlighted ? p.c8.withAlpha ((juce::uint8)0xcc) : dimPanelText (p);
    case KeyStyle::icon:
        return highlighted ? p.c8 : dimPanelText (p);
    case KeyStyle::preset:
        return highlighted ? p.c12 : p.c12.withAlpha ((juce::uint8)0xe6);
    case KeyStyle::solo:
    case KeyStyle::pill:
    case KeyStyle::light:
    default:
        if (!lit)
            return highlighted ? p.c12 : ensureContrast (p.c13, p.c4, 5.0f);
        if (style == KeyStyle::solo)
            return soloText;
        // Dark text on a bright accent, light text on a dark one.
        return keyAccent (p, style).getPerceivedBrightness() > 0.45f ? p.c3 : p.c12;
    }
}
} // namespace orvo::torven
