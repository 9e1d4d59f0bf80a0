// The window's ground: a falling gradient, the skin's texture and the wooden cheeks at both edges.
//
// Every generator is seeded anew on each call, so the texture repeats exactly from paint to paint.
#include "ui/kit/look/SkinBackground.h"

#include "ui/kit/look/Drawing.h"
#include "ui/kit/palette/PaletteInForce.h"
#include "ui/kit/views/ViewGeometry.h"

namespace orvo::torven
{
namespace
{
    using ui::alphaByte;

    // Applies the function to red, green and blue and keeps alpha. Results are cut to whole
    // numbers, not rounded, and the function must stay within 0 to 255 to fit the byte.
    juce::Colour scaledChannels (juce::Colour c, float (*channel) (float))
    {
        const auto apply = [channel] (juce::uint8 v) { return (juce::uint8) (int)channel ((float)v); };
        return juce::Colour (apply (c.getRed()), apply (c.getGreen()), apply (c.getBlue()), c.getAlpha());
    }

    // The cheek is 12 wide, but a grain line can lean 1.5 units and so pass its edges slightly;
    // the clip test is 2 units wider on each side to allow for that.
    void paintWoodCheek (juce::Graphics& g, float cx, float y, float h)
    {
        // Stroking the grain costs even where nothing of it shows: most repaints lie elsewhere.
        if (!clipTouches (g, juce::Rectangle<float> (cx - 2.0f, y, 16.0f, h).getSmallestIntegerContainer()))
            return;

        g.setGradientFill ({juce::Colour (0xffb5763f), cx, 0.0f, juce::Colour (0xff8a5228), cx + 12.0f, 0.0f, false});
        g.fillRect (cx, y, 12.0f, h);

        // The seed depends on the position, so the cheek at the left edge has a different grain
        // from the one at the right.
        juce::Random random (cx < 1.0f ? 11 : 29);
        for (int line = 0; line < 26; ++line)
        {
            const auto u1 = random.nextFloat(), u2 = random.nextFloat(), u3 = random.nextFloat();
            const auto lx = cx + 1.0f + 10.0f * u1;
            g.setColour (juce::Colour (0xff5e3519).withAlpha (alphaByte (0.18f + 0.22f * u2)));
            g.drawLine (lx, y, lx + (u3 - 0.5f) * 3.0f, y + h, 0.6f);
        }
    }
} // namespace

// Moves each channel about 5.7% of the way to white: 0 becomes 14, 100 becomes 108, and 255 stays
// 255.
juce::Colour backgroundTop (const SkinPalette& p)
{
    return scaledChannels (p.c0, [] (float v) { return 255.0f - (255.0f - v) * 0.9433962f; });
}

// Darkens each channel to four fifths: 100 becomes 80.
juce::Colour backgroundBottom (const SkinPalette& p)
{
    return scaledChannels (p.c0, [] (float v) { return v * 0.8f; });
}

juce::Colour backgroundLine (const SkinPalette& p)
{
    return p.c8.withAlpha ((juce::uint8)6);
}

// Painted from the back forwards: gradient, then lines or specks, then the cheeks, which cover
// whatever texture falls on the two edges.
void drawSkinBackground (juce::Graphics& g, juce::Rectangle<int> area)
{
    const auto& p = paletteInForce();
    const auto x = (float)area.getX(), y = (float)area.getY(), w = (float)area.getWidth(), h = (float)area.getHeight();

    g.setGradientFill ({backgroundTop (p), 0.0f, 0.0f, backgroundBottom (p), 0.0f, y + h, false});
    g.fillRect (area);

    if (p.lightSkin)
    {
        // Fine lines every three units.
        for (int k = 0; 3 * k < (int)h; ++k)
            if (area.getWidth() > 0)
            {
                const auto t = (juce::int64)23757 * k;
                g.setColour (t % 13 < 4 ? backgroundLine (p) : p.c8.withAlpha ((juce::uint8)3));
                g.fillRect (area.getX(), 3 * k, area.getWidth(), 1);
            }
    }
    else
    {
        // Faint specks.
        juce::Random random (2026);
        for (int dot = 0; dot < 140; ++dot)
        {
            // All four numbers are drawn before the clip test. A skipped speck must still use up
            // its share, or the later specks would move whenever only part of the window is
            // repainted.
            const auto u1 = random.nextFloat(), u2 = random.nextFloat(), u3 = random.nextFloat(),
                       u4 = random.nextFloat();
            const auto diameter = 0.6f + 1.3f * u3;
            if (!clipTouches (
                    g, juce::Rectangle<float> (u1 * w, u2 * h, diameter, diameter).getSmallestIntegerContainer()))
                continue;
            // Opacity runs from 3% to 8%, and the diameter from 0.6 to 1.9 units.
            g.setColour (p.c8.withAlpha (alphaByte (0.03f + 0.05f * u4)));
            g.fillEllipse (u1 * w, u2 * h, diameter, diameter);
        }
    }

    paintWoodCheek (g, x, y, h);
    paintWoodCheek (g, x + w - 12.0f, y, h);
}
} // namespace orvo::torven
