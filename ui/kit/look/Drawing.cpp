// Panels, key faces and tooltip text, in the palette in force.
#include "ui/kit/look/Drawing.h"

#include "ui/kit/palette/Contrast.h"
#include "ui/kit/look/Fonts.h"
#include "ui/kit/look/TextGrounds.h"
#include "ui/kit/palette/PaletteInForce.h"
#include "ui/kit/palette/PerPalette.h"
#include "ui/kit/palette/ReadableText.h"

#include <array>

namespace orvo::torven
{
namespace
{
    constexpr float panelCorner = 4.0f;
    constexpr float keyCorner = 3.0f;

    constexpr float numberHeight = 10.0f;

    juce::Colour badgeFill (const SkinPalette& p, bool active)
    {
        return active ? p.c8.withAlpha ((juce::uint8)0xd1) : p.c7.withAlpha ((juce::uint8)0x99);
    }

    // A panel's title on the plate and its number on the badge, each lifted to read there (the badge moved where its
    // small number cannot read on it); indexed [active].
    struct PanelTexts
    {
        std::array<juce::Colour, 2> title, badge, number;
    };

    PanelTexts panelTextsOf (const SkinPalette& p)
    {
        const auto plate = grounds::panel (p);
        PanelTexts texts;
        for (const bool active : {false, true})
        {
            texts.title[(size_t)active] = readableText (active ? p.c8.withAlpha ((juce::uint8)0xd9) : dimPanelText (p),
                                                        plate, titleFont (10.5f).getHeight());
            const auto badge = readableOnFill (badgeFill (p, active), p.lightSkin ? p.c1 : p.c3, plate, numberHeight);
            texts.badge[(size_t)active] = badge.fill;
            texts.number[(size_t)active] = badge.text;
        }
        return texts;
    }

    // Panels paint with every repaint of the content under them (message thread only).
    const PerPalette<PanelTexts> panelTexts{panelTextsOf};

    void drawNumberBadge (juce::Graphics& g, const SkinPalette& p, juce::Rectangle<float> area,
                          const juce::String& number, bool active)
    {
        const juce::Rectangle<float> badge (area.getX() + 12.0f, area.getY() + 10.0f, 20.0f, 13.0f);
        if (!clipTouches (g, badge.getSmallestIntegerContainer()))
            return;
        g.setColour (panelTexts (p).badge[(size_t)active]);
        g.fillRoundedRectangle (badge, 2.0f);
        g.setColour (panelTexts (p).number[(size_t)active]);
        g.setFont (monoFont (numberHeight, 0.04f));
        g.drawText (number, badge, juce::Justification::centred, true);
    }

    // Light palettes draw a rule after the title on panels tall enough to carry one.
    void drawTitleRule (juce::Graphics& g, const SkinPalette& p, juce::Rectangle<float> area, float titleX,
                        const juce::String& rest, bool active)
    {
        const float x0 = titleX + glyphWidth (titleFont (10.5f), rest) + 10.0f;
        const float x1 = std::min (x0 + area.getWidth() / 2.0f, area.getRight() - 12.0f);
        const juce::Rectangle<float> rule (x0, area.getY() + 16.0f, x1 - x0, 1.5f);
        if (x1 <= x0 || !clipTouches (g, rule.getSmallestIntegerContainer()))
            return;
        g.setColour (p.c9.withAlpha ((juce::uint8) (active ? 0xe6 : 0x66)));
        g.fillRect (rule);
    }
} // namespace

juce::Colour dimPanelText (const SkinPalette& p)
{
    return ensureContrast (p.c7, p.c1, p.lightSkin ? 6.0f : 5.0f);
}

PanelTitle splitPanelTitle (const juce::String& title)
{
    const int blank = title.indexOfChar (' ');
    const auto first = blank < 0 ? title : title.substring (0, blank);
    // An empty first word (a title that starts with a blank) counts as a number word too: no badge
    // is drawn for it, but the rest loses its leading blanks.
    if (first.containsOnly ("0123456789"))
        return {first, blank < 0 ? juce::String() : title.substring (blank + 1).trim()};
    return {{}, title};
}

void drawPanel (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& title, bool active)
{
    const auto& p = paletteInForce();

    g.setColour (p.c1.withAlpha ((juce::uint8)0xdb));
    g.fillRoundedRectangle (area, panelCorner);

    g.setColour (active ? p.c2 : p.c2.withAlpha ((juce::uint8)0x80));
    g.drawRoundedRectangle (area.getX() + 0.5f, area.getY() + 0.5f, std::max (0.0f, area.getWidth() - 1.0f),
                            std::max (0.0f, area.getHeight() - 1.0f), panelCorner, 1.0f);

    if (title.isEmpty())
        return;

    const auto parts = splitPanelTitle (title);
    float titleX = area.getX() + 12.0f;
    if (parts.number.isNotEmpty())
    {
        drawNumberBadge (g, p, area, parts.number, active);
        titleX += 26.0f;
    }

    // A repaint inside the panel seldom reaches its title.
    const juce::Rectangle<float> titleArea (titleX, area.getY() + 9.0f, 300.0f, 15.0f);
    if (clipTouches (g, titleArea.getSmallestIntegerContainer()))
    {
        g.setColour (panelTexts (p).title[(size_t)active]);
        g.setFont (titleFont (10.5f));
        g.drawText (parts.rest, titleArea, juce::Justification::centredLeft, true);
    }

    if (p.lightSkin && area.getHeight() > 90.0f)
        drawTitleRule (g, p, area, titleX, parts.rest, active);
}

void drawKeyFace (juce::Graphics& g, juce::Rectangle<float> area, bool lit)
{
    const auto& p = paletteInForce();
    g.setColour (lit ? p.c4.brighter (0.06f) : p.c3);
    g.fillRoundedRectangle (area, keyCorner);
    g.setColour (lit ? p.c8.withAlpha ((juce::uint8)0x73) : p.c2);
    g.drawRoundedRectangle (area, keyCorner, 1.0f);
}

bool clipTouches (juce::Graphics& g, juce::Rectangle<int> area)
{
    if (!g.clipRegionIntersects (area))
        return false;
    // Unscaled, the test above was exact.
    if (g.getInternalContext().getPhysicalPixelScaleFactor() == 1.0f)
        return true;
    const juce::Graphics::ScopedSaveState state (g);
    return g.reduceClipRegion (area);
}

juce::TextLayout tooltipLayout (const juce::String& text, float maximumWidth)
{
    juce::AttributedString attributed;
    attributed.setJustification (juce::Justification::topLeft);
    attributed.setWordWrap (juce::AttributedString::byWord);
    attributed.setLineSpacing (0.0f);
    attributed.setReadingDirection (juce::AttributedString::natural);
    attributed.append (text, sansFont (14.0f, 0.06f), paletteInForce().c12);

    juce::TextLayout layout;
    layout.createLayout (attributed, maximumWidth);
    return layout;
}
} // namespace orvo::torven
