// The ten icon shapes of the header keys, in a 14 x 14 box.
#include "ui/kit/controls/IconKey.h"

#include "ui/kit/palette/PaletteInForce.h"

#include <cmath>

namespace orvo::torven::ui
{
namespace
{
    // Paints a header key in two layers: a faint background while it is pressed or switched on,
    // then an icon centred over it. paintButton leaves the icon's colour set on the graphics
    // context, drawIcon shifts the origin and picks a shape function by kind, and that function
    // draws in coordinates measured from the icon's corner. No shape function sets a colour, so a
    // caller of drawIcon must set one first. The constant below only centres the icon; the shapes
    // have their own sizes written in.
    constexpr float iconSize = 14.0f;

    juce::PathStrokeType roundStroke (float width)
    {
        return juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    }

    void dot (juce::Graphics& g, float cx, float cy, float diameter)
    {
        g.fillEllipse (cx - diameter / 2.0f, cy - diameter / 2.0f, diameter, diameter);
    }

    void line (juce::Graphics& g, float x0, float y0, float x1, float y1, float width)
    {
        g.drawLine (x0, y0, x1, y1, width);
    }

    void drawDie (juce::Graphics& g)
    {
        // The line straddles its path, so at 1.3 wide on the box's edge it reaches 0.65 outside
        // the 14 x 14 box.
        g.drawRoundedRectangle (0.0f, 0.0f, 14.0f, 14.0f, 2.5f, 1.3f);
        for (auto [x, y] : {std::pair{3.92f, 3.92f}, {10.08f, 3.92f}, {7.0f, 7.0f}, {3.92f, 10.08f}, {10.08f, 10.08f}})
            dot (g, x, y, 2.4f);
    }

    // An arrow over the top: `direction` 1 turns back (UNDO), -1 forward (REDO).
    void drawTurnArrow (juce::Graphics& g, float direction)
    {
        // Angles are in radians, clockwise from the top: UNDO runs from 1.2 on the right over the
        // top to -1.9 at the lower left, and REDO's flipped signs mirror it about x = 7.
        const float from = 1.2f * direction, to = -1.9f * direction;
        juce::Path arc;
        arc.addCentredArc (7.0f, 8.5f, 5.5f, 5.0f, 0.0f, from, to, true);
        g.strokePath (arc, roundStroke (1.4f));

        // The arc's end point, about (1.8, 10.1) for UNDO and (12.2, 10.1) for REDO. Centre and
        // radii must match the arc's, or the head comes away from it.
        const float ex = 7.0f + 5.5f * std::sin (to), ey = 8.5f - 5.0f * std::cos (to);
        juce::Path head;
        head.addTriangle (ex - 3.2f * direction, ey - 2.6f, ex + 1.2f * direction, ey + 1.4f, ex - 3.4f * direction,
                          ey + 2.4f);
        g.fillPath (head);
    }

    void drawClock (juce::Graphics& g)
    {
        g.drawEllipse (0.0f, 0.0f, 14.0f, 14.0f, 1.3f);
        line (g, 7.0f, 7.0f, 7.0f, 3.0f, 1.3f);
        line (g, 7.0f, 7.0f, 10.5f, 8.5f, 1.3f);
    }

    void drawKnob (juce::Graphics& g)
    {
        g.drawEllipse (2.0f, 2.0f, 10.0f, 10.0f, 1.3f);
        // Pointer and dot lie in one direction, down and to the left: the pointer is 4 long inside
        // the ring of radius 5, the dot 7.4 from the centre, outside it.
        line (g, 7.0f, 7.0f, 7.0f - 2.7018526f, 7.0f + 2.9495752f, 1.4f);
        dot (g, 7.0f - 4.9984274f, 7.0f + 5.456714f, 2.2f);
    }

    void drawMidiSocket (juce::Graphics& g)
    {
        g.drawEllipse (0.0f, 0.0f, 14.0f, 14.0f, 1.3f);
        // Five pins on a circle of radius 4, about 63 degrees apart, which leaves a wider gap at
        // the top for the notch.
        for (auto [dx, dy] : {std::pair{3.2339857f, -2.3540044f},
                              {3.5648296f, 1.8143843f},
                              {0.0f, 4.0f},
                              {-3.5648298f, 1.8143836f},
                              {-3.2339852f, -2.3540049f}})
            dot (g, 7.0f + dx, 7.0f + dy, 2.2f);
        g.fillRect (juce::Rectangle<float> (5.7f, 0.6f, 2.6f, 2.0f));
    }

    void drawPad (juce::Graphics& g)
    {
        g.drawRoundedRectangle (0.5f, 0.5f, 13.0f, 13.0f, 2.0f, 1.3f);
        line (g, 2.0f, 5.04f, 12.0f, 5.04f, 0.7f);
        line (g, 9.24f, 2.0f, 9.24f, 12.0f, 0.7f);
        // Centred where the two lines cross, so it has to move with them.
        dot (g, 9.24f, 5.04f, 4.0f);
    }

    void drawBoxes (juce::Graphics& g)
    {
        g.drawRoundedRectangle (0.0f, 0.5f, 14.0f, 5.0f, 1.0f, 1.2f);
        g.drawRoundedRectangle (0.0f, 7.5f, 6.0f, 5.5f, 1.0f, 1.2f);
        g.drawRoundedRectangle (8.0f, 7.5f, 6.0f, 5.5f, 1.0f, 1.2f);
        for (auto [x, y] : {std::pair{3.5f, 3.0f}, {7.0f, 3.0f}, {10.5f, 3.0f}, {3.0f, 10.3f}, {11.0f, 10.3f}})
            dot (g, x, y, 1.8f);
    }

    void drawOutputs (juce::Graphics& g)
    {
        g.drawRoundedRectangle (0.0f, 1.0f, 14.0f, 7.0f, 1.0f, 1.1f);
        for (int k = 0; k < 4; ++k)
            g.drawEllipse (2.2f + 3.2f * (float)k - 1.3f, 4.5f - 1.3f, 2.6f, 2.6f, 1.0f);

        juce::Path cable;
        // Starts just under the fourth ring, whose centre is at 2.2 + 3.2 * 3 = 11.8.
        cable.startNewSubPath (11.8f, 6.0f);
        cable.cubicTo (11.8f, 11.0f, 6.0f, 9.0f, 4.0f, 13.5f);
        g.strokePath (cable, roundStroke (1.3f));
    }
} // namespace

void drawIcon (juce::Graphics& g, int kind, juce::Point<float> origin)
{
    // Takes the shift back on return, so the caller's coordinates stay as they were.
    juce::Graphics::ScopedSaveState saved (g);
    g.addTransform (juce::AffineTransform::translation (origin));

    switch (kind)
    {
    case IconKey::die:
        drawDie (g);
        break;
    case IconKey::undo:
        drawTurnArrow (g, 1.0f);
        break;
    case IconKey::redo:
        drawTurnArrow (g, -1.0f);
        break;
    case IconKey::clock:
        drawClock (g);
        break;
    case IconKey::knob:
        drawKnob (g);
        break;
    case IconKey::midiSocket:
        drawMidiSocket (g);
        break;
    case IconKey::pad:
        drawPad (g);
        break;
    case IconKey::boxes:
        drawBoxes (g);
        break;
    case IconKey::outputs:
        drawOutputs (g);
        break;
    default:
        break;
    }
}

IconKey::IconKey (const juce::String& keyText, int iconKind) : juce::Button (keyText), kind (iconKind)
{
    setTooltip (keyText);
}

void IconKey::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const auto& p = paletteInForce();
    const auto w = (float)getWidth(), h = (float)getHeight();
    const bool on = getToggleState();

    if (shouldDrawButtonAsDown || on)
    {
        // NOCHE squares the pressed background; the other palettes round it into a pill.
        g.setColour (p.c9.withAlpha ((juce::uint8) (p.titleFontEmbedded ? 0x24 : 0x33)));
        g.fillRoundedRectangle (1.0f, 1.0f, std::max (0.0f, w - 2.0f), std::max (0.0f, h - 2.0f),
                                p.titleFontEmbedded ? 3.0f : h * 0.5f);
    }

    // Disabled wins over on: a key that is both keeps its background but gets the dimmed icon.
    if (!isEnabled())
        g.setColour (p.c7.withAlpha ((juce::uint8)0x59));
    else if (on)
        g.setColour (p.c9);
    else
        g.setColour (shouldDrawButtonAsHighlighted ? p.c8 : p.c7);

    // A 30 x 24 key puts the icon's corner at (8, 5).
    drawIcon (g, kind, {(w - iconSize) * 0.5f, (h - iconSize) * 0.5f});
}
} // namespace orvo::torven::ui
