// Key colours by style and state.
#include "ui/kit/look/KeyStyle.h"

#include "ui/kit/look/Drawing.h"
#include "ui/kit/look/TextGrounds.h"
#include "ui/kit/palette/Contrast.h"
#include "ui/kit/palette/PerPalette.h"
#include "ui/kit/palette/ReadableText.h"

#include <array>

namespace orvo::torven
{
namespace
{
    const juce::Colour soloAmber{0xffffc23a};
    const juce::Colour soloText{0xff1c1708};
    constexpr juce::uint8 litAlpha = 0xd9;
    constexpr float keyTextHeight = 14.0f; // every key's text is below the large size

    // Dim, but 3:1 against what it lies on.
    juce::Colour disabledKeyText (const SkinPalette& p, const std::vector<juce::Colour>& faces)
    {
        const auto blend = p.c13.withAlpha ((juce::uint8)0xff).interpolatedWith (p.c4, 0.35f);
        return readableAtRatio (blend, faces, 3.0f + roundingSpare);
    }

    // The faces a key's text lies on: its own face, or for a bare key what it stands on.
    std::vector<juce::Colour> bareGrounds (const SkinPalette& p, KeyGround ground)
    {
        switch (ground)
        {
        case KeyGround::face:
            return {p.c3};
        case KeyGround::window:
            return grounds::header (p);
        case KeyGround::panel:
        default:
            return grounds::panel (p);
        }
    }

    std::vector<juce::Colour> litFaces (const SkinPalette& p, juce::Colour fill)
    {
        return overlaid (grounds::underKeys (p), fill.withAlpha (litAlpha));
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

KeyGround keyGroundOf (const juce::Component& component)
{
    const auto ground = component.getProperties()["ground"].toString();
    if (ground == "face")
        return KeyGround::face;
    if (ground == "window")
        return KeyGround::window;
    return KeyGround::panel;
}

juce::Colour keyAccent (const SkinPalette& p, KeyStyle style)
{
    if (style == KeyStyle::solo)
        return soloAmber;
    if (style == KeyStyle::light)
        return p.c10;
    return p.lightSkin ? p.c9 : p.c8;
}

namespace
{
    // Dark text on a bright accent, light text on a dark one; the fill moved where neither reads.
    LitKey searchLitKey (const SkinPalette& p, KeyStyle style)
    {
        const auto accent = keyAccent (p, style);
        const auto first = style == KeyStyle::solo ? soloText
                                                   : (accent.getPerceivedBrightness() > 0.45f ? p.c3 : p.c12);
        const auto second = first == p.c12 ? p.c3 : p.c12;

        auto text = readableOfTwo (first, second, litFaces (p, accent), keyTextHeight);
        if (contrastOver (text, litFaces (p, accent)) >= leastTextContrast)
            return {accent, text};

        // Neither reads on this accent even at white or black: move the fill away from the text, as little as will
        // do.
        for (float ratio = leastTextContrast; ratio <= 21.0f; ratio += 0.05f)
        {
            const auto fill = ensureContrast (accent, text, ratio);
            if (contrastOver (text, litFaces (p, fill)) >= leastTextContrast + roundingSpare)
                return {fill, text};
        }
        return {accent, text};
    }

    constexpr size_t numKeyStyles = (size_t)KeyStyle::icon + 1;
    using LitKeys = std::array<LitKey, numKeyStyles>;

    LitKeys litKeysOf (const SkinPalette& p)
    {
        LitKeys keys;
        for (size_t style = 0; style < keys.size(); ++style)
            keys[style] = searchLitKey (p, (KeyStyle)style);
        return keys;
    }
} // namespace

LitKey litKey (const SkinPalette& p, KeyStyle style)
{
    // Every paint of a lit key asks for its fill and its text: the search runs once per palette. Keys paint on the
    // message thread only.
    static const PerPalette<LitKeys> litKeys{litKeysOf};
    return litKeys (p)[juce::jlimit ((size_t)0, numKeyStyles - 1, (size_t)style)];
}

juce::Colour iconKeyBright (const SkinPalette& p, KeyGround ground)
{
    // The main text is dark in a light palette: on the dark face of a frame it would not light up.
    return ground == KeyGround::face ? p.c12 : p.c8;
}

juce::Colour iconHoverPlate (const SkinPalette& p, KeyGround ground)
{
    return iconKeyBright (p, ground).withAlpha ((juce::uint8)0x14);
}

juce::Colour keyTextColour (const SkinPalette& p, KeyStyle style, bool lit, bool highlighted, bool enabled,
                            KeyGround ground)
{
    if (!enabled)
    {
        // Against what the text lies on: the key's face and the button colour, the accent's fill while lit, or what
        // a bare key stands on.
        const bool filled = style == KeyStyle::pill || style == KeyStyle::solo || style == KeyStyle::light;
        if (filled && lit)
            return disabledKeyText (p, litFaces (p, litKey (p, style).fill));
        return disabledKeyText (p, filled ? std::vector<juce::Colour>{p.c3, p.c4} : bareGrounds (p, ground));
    }

    switch (style)
    {
    case KeyStyle::tab:
        if (lit)
            return readableText (p.c8, bareGrounds (p, ground), keyTextHeight);
        return readableText (highlighted ? p.c8.withAlpha ((juce::uint8)0xcc) : dimPanelText (p),
                             bareGrounds (p, ground), keyTextHeight);
    case KeyStyle::icon:
        if (highlighted)
            return readableText (iconKeyBright (p, ground), overlaid (bareGrounds (p, ground), iconHoverPlate (p, ground)),
                                 keyTextHeight);
        return readableText (dimPanelText (p), bareGrounds (p, ground), keyTextHeight);
    case KeyStyle::preset:
        return readableText (highlighted ? p.c12 : p.c12.withAlpha ((juce::uint8)0xe6), bareGrounds (p, ground),
                             keyTextHeight);
    case KeyStyle::solo:
    case KeyStyle::pill:
    case KeyStyle::light:
    default:
        if (lit)
            return litKey (p, style).text;
        // An unlit key's face: the face colour, or the button colour while the mouse is over it.
        if (highlighted)
            return readableText (p.c12, p.c4.brighter (0.06f), keyTextHeight);
        return readableText (ensureContrast (p.c13, p.c4, 5.0f), p.c3, keyTextHeight);
    }
}
} // namespace orvo::torven
