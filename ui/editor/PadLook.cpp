// The pad panel's look from a palette. The frame painter reads the palette in force when it paints, so a panel
// drawn after a skin change takes the new frame even before it is made again.
#include "ui/editor/PadLook.h"

#include "ui/kit/look/Drawing.h"
#include "ui/kit/look/Fonts.h"
#include "ui/kit/palette/Contrast.h"
#include "ui/kit/palette/PaletteInForce.h"
#include "ui/kit/palette/ReadableText.h"

namespace orvo::torven
{
namespace
{
    void paintPadFrame (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& title)
    {
        const auto& p = paletteInForce();
        if (!p.lightSkin)
        {
            drawPanel (g, area, title, true);
            return;
        }

        g.setColour (p.c4);
        g.fillRoundedRectangle (area, 4.0f);
        g.setColour (p.c5);
        g.drawRoundedRectangle (area.getX() + 0.5f, area.getY() + 0.5f, std::max (0.0f, area.getWidth() - 1.0f),
                                std::max (0.0f, area.getHeight() - 1.0f), 4.0f, 1.0f);
        const auto font = titleFont (10.5f);
        g.setColour (readableText (p.c12.withAlpha ((juce::uint8)0xd9), p.c4, font.getHeight()));
        g.setFont (font);
        g.drawText (title,
                    juce::Rectangle<float> (area.getX() + 12.0f, area.getY() + 9.0f,
                                            std::max (0.0f, area.getWidth() - 24.0f), 15.0f),
                    juce::Justification::centredLeft, true);
    }
} // namespace

orvo::pad::Style padStyle (const SkinPalette& p)
{
    orvo::pad::Style style;
    style.title = "WXYZ";
    style.background = p.lightSkin ? p.c4 : p.c0;
    style.padFill = p.c3;
    style.text = p.c12;
    style.dimText = ensureContrast (p.c13, p.c3, 5.0f);
    style.accent = p.c9;
    style.line = p.lightSkin ? p.c5 : p.c6;
    // Every text of the panel at least 14 pixels high.
    style.font = [] (float height) { return sansFont (std::max (14.0f, height), 0.06f); };
    style.paintTitle = paintPadFrame;
    return style;
}
} // namespace orvo::torven
