// Painting the pad panel: face and title, help line, the pad with its grid, trail and DRIVE path, the corner pulls
// or the axis labels and gauges, the readout, the dot, and the veil over a pad that is off.
#include "pad/panel/PadPanel.h"

#include "pad/panel/PadMarks.h"
#include "pad/panel/PadNames.h"
#include "ui/kit/palette/ReadableText.h"

#include <cmath>

namespace orvo::pad
{
namespace
{
    constexpr const char* helpText = "DRAG X / Y   ALT-DRAG Z   SHIFT-DRAG W   RIGHT-CLICK: MIDI LEARN";
    constexpr float pi = juce::MathConstants<float>::pi;

    // Clamps before it scales, so the cast to a byte cannot wrap: 1.2 gives 255, not the low bits
    // of 306. In between it rounds, so 0.35 becomes 89.
    juce::uint8 alphaByte (float a)
    {
        if (a <= 0.0f)
            return 0;
        if (a >= 1.0f)
            return 255;
        return (juce::uint8)juce::roundToInt (a * 255.0f);
    }

    // Replaces the colour's own alpha, it does not multiply it: a half clear accent with a = 1
    // comes out solid.
    juce::Colour withAlpha (juce::Colour colour, float a)
    {
        return colour.withAlpha (alphaByte (a));
    }

    // The callers floor the place of their one-pixel bars, so a line fills one column or row of
    // logical pixels and is not smeared over two.
    void fillBar (juce::Graphics& g, float x, float y, float w, float h)
    {
        g.fillRect (juce::Rectangle<float> (x, y, w, h));
    }

    // Angles run clockwise from twelve o'clock, as the framework's arcs do.
    juce::Path arc (juce::Point<float> centre, float radius, float from, float to)
    {
        juce::Path path;
        // The last argument starts a new sub-path, so no line leads in from elsewhere. An end
        // below the start runs anticlockwise, which the Z gauge relies on.
        path.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, from, to, true);
        return path;
    }
} // namespace

// Paints from back to front, so the order of the calls is what covers what: the dot lies over the
// lines and gauges, and the veil over everything on the pad. The dot's place is worked out once
// and handed on, so the pulls, cross lines and gauges all meet at the same point.
void Panel::paint (juce::Graphics& g)
{
    const juce::Point<float> dot = placeOf (engine.axisValue (0), engine.axisValue (1));

    paintFrame (g);
    paintPad (g);

    const auto labels = marks::labelBox (padArea);
    // Must be set after paintFrame, which leaves its own font behind, and before either painter
    // below: both measure and draw their texts with the graphics context's current font.
    g.setFont (style.fontOf (10.5f));
    if (isCorners (engine.state))
        paintCorners (g, dot, labels);
    else
        paintAxes (g, dot, labels);

    g.setColour (engine.held ? style.accent : style.text);
    g.fillEllipse (juce::Rectangle<float> (12.0f, 12.0f).withCentre (dot));

    if (!isOn (engine.state))
    {
        // About 70 % opaque (178 of 255), so the pad still shows through. The text's colour is
        // therefore chosen against the pad's fill with the veil laid over it, the mix it really
        // stands on.
        const auto veil = style.background.withAlpha ((juce::uint8)0xb2);
        g.setColour (veil);
        g.fillRoundedRectangle (padArea.toFloat(), 3.0f);
        const auto font = style.fontOf (14.0f);
        g.setColour (torven::readableText (style.dimText, style.padFill.overlaidWith (veil), font.getHeight()));
        g.setFont (font);
        g.drawText ("PAD OFF  |  press ON", padArea, juce::Justification::centred, true);
    }
}

// A style with its own title painter gets the whole panel's rectangle and replaces both the border
// and the plain title. The help line and the SIZE caption are drawn in either case.
void Panel::paintFrame (juce::Graphics& g)
{
    const float w = (float)getWidth(), h = (float)getHeight();

    g.setColour (style.background.withAlpha ((juce::uint8)0xf5));
    g.fillRoundedRectangle (0.0f, 0.0f, w, h, 3.0f);

    if (style.paintTitle)
    {
        style.paintTitle (g, {0.0f, 0.0f, w, h}, style.title);
    }
    else
    {
        g.setColour (style.line);
        // The half pixel inset puts the middle of the one-pixel stroke on the middle of the
        // outermost pixels. The max keeps the sides from going negative while the panel has no
        // size yet.
        g.drawRoundedRectangle (0.5f, 0.5f, std::max (0.0f, w - 1.0f), std::max (0.0f, h - 1.0f), 3.0f, 1.0f);
        const auto font = style.fontOf (14.0f);
        g.setColour (torven::readableText (style.text, style.background, font.getHeight()));
        g.setFont (font);
        g.drawText (style.title, juce::Rectangle<int> (14, 12, 200, 24), juce::Justification::centredLeft, true);
    }

    const auto helpFont = style.fontOf (11.0f);
    g.setColour (torven::readableText (style.dimText, style.background, helpFont.getHeight()));
    g.setFont (helpFont);
    const auto templateName = templateInUse();
    // The template's name goes before the help, so when the line is too long the help's end is
    // what gets shortened. The box ends 86 from the right edge, 10 short of the CLOSE key that
    // resized places: in a panel 600 wide it runs from 64 to 514, and the key starts at 524.
    g.drawText ((templateName.isNotEmpty() ? templateName + "   " : juce::String()) + helpText,
                juce::Rectangle<int> (64, 12, getWidth() - 150, 24), juce::Justification::centredLeft, true);

    // Halves round to even, as the readout of a stored 0.125 or 0.705 should not jump.
    const double percent = std::nearbyint ((double)getSize (engine.state) * 100.0);
    const auto slider = sizeSlider.getBounds();
    // The caption has no component of its own: it follows the slider's bounds, 14 high and ending
    // 2 above it, in the gap resized leaves there.
    g.drawText ("SIZE  " + juce::String ((int)percent) + "%",
                juce::Rectangle<int> (slider.getX(), slider.getY() - 16, slider.getWidth(), 14),
                juce::Justification::centredLeft, true);
}

// The fill and border cover padArea, but the grid, trail and path use the smaller inner area,
// where the points 0 to 1 lie. A grid line at the half is thus exactly where a dot at 0.5 stands.
void Panel::paintPad (juce::Graphics& g)
{
    const auto pad = padArea.toFloat();
    g.setColour (style.padFill);
    g.fillRoundedRectangle (pad, 3.0f);
    g.setColour (style.line);
    g.drawRoundedRectangle (pad.getX() + 0.5f, pad.getY() + 0.5f, std::max (0.0f, pad.getWidth() - 1.0f),
                            std::max (0.0f, pad.getHeight() - 1.0f), 3.0f, 1.0f);

    const auto inner = innerArea();
    const float ix = inner.getX(), iy = inner.getY(), iw = inner.getWidth(), ih = inner.getHeight();
    // Lines at the quarters: an inner area starting at 10 and 400 wide gets them at 110, 210 and
    // 310. A pad too small to have an inner height or width gets no bar in that direction.
    for (int k = 1; k <= 3; ++k)
    {
        g.setColour (style.line.withAlpha ((juce::uint8)0x80));
        if (ih > 0.0f)
            fillBar (g, std::floor (ix + (float)k * iw / 4.0f), iy, 1.0f, ih);
        if (iw > 0.0f)
            fillBar (g, ix, std::floor (iy + (float)k * ih / 4.0f), iw, 1.0f);
    }

    // Each point fades by its own age, so the order in the array does not matter. Points not used
    // yet start at age 1 and are skipped. At age 0.5 the alpha is 0.175, a byte of 45.
    for (const auto& point : trail)
    {
        if (point.age >= 1.0f)
            continue;
        g.setColour (withAlpha (style.accent, (1.0f - point.age) * 0.35f));
        g.fillEllipse (juce::Rectangle<float> (5.0f, 5.0f).withCentre (placeOf (point.x, point.y)));
    }

    if (isDrive (engine.state))
        paintDrivePath (g);
}

void Panel::paintDrivePath (juce::Graphics& g)
{
    // Where DRIVE takes the dot: one whole cycle around the centre. DRIFT has no fixed path and shows its circle.
    int shape = getShape (engine.state);
    if (shape == Shape::drift)
        shape = Shape::circle;
    const float size = getSize (engine.state);

    juce::Path path;
    // 97 points give 96 straight pieces. Both ends, 0 and 1, are included, as stopping at 95 would
    // leave the last piece of the cycle undrawn.
    for (int i = 0; i <= 96; ++i)
    {
        const auto point = drive::placeAround (engine.driveCentre, drive::shapeOffset (shape, i / 96.0), size);
        const auto place = placeOf (point.x, point.y);
        if (i == 0)
            path.startNewSubPath (place);
        else
            path.lineTo (place);
    }

    g.setColour (style.accent.withAlpha ((juce::uint8)0x40));
    g.strokePath (path, juce::PathStrokeType (1.0f));
}

void Panel::paintCorners (juce::Graphics& g, juce::Point<float> dot, juce::Rectangle<int> labels)
{
    const float x = engine.axisValue (0), y = engine.axisValue (1);
    // The dot's share for each corner, in slot order: top left, top right, bottom left, bottom
    // right, with y = 1 at the top. The four add up to 1: x = 0.25, y = 0.75 gives 0.5625, 0.1875,
    // 0.1875 and 0.0625. The places and alignments below are indexed by the same slots and must
    // keep this order.
    const float weights[numSlots] = {(1.0f - x) * y, x * y, (1.0f - x) * (1.0f - y), x * (1.0f - y)};

    // The pulls run to the pad's corners, just outside the labels there.
    const auto inner = marks::cornerBox (padArea);
    const juce::Point<float> places[numSlots] = {inner.getTopLeft(), inner.getTopRight(), inner.getBottomLeft(),
                                                 inner.getBottomRight()};
    const juce::Justification aligns[numSlots] = {juce::Justification::topLeft, juce::Justification::topRight,
                                                  juce::Justification::bottomLeft, juce::Justification::bottomRight};

    // The labels, each where its alignment puts it in the label box.
    const auto font = g.getCurrentFont();
    juce::String texts[numSlots];
    juce::Rectangle<float> areas[numSlots];
    for (int i = 0; i < numSlots; ++i)
    {
        // The sign tells which way the corner pulls, as on its sign key: "W + " and the target's
        // name, or "W - " when it is down. A corner without a target shows "-" for the name.
        texts[i] = juce::String (slotLabel (true, i)) + (isDown (engine.state, i) ? " - " : " + ") +
                   targetName (engine.targets, engine.cornerTarget (i));
        areas[i] = marks::labelArea (labels, font.getStringWidthFloat (texts[i]) + 1.0f, font.getHeight(), aligns[i]);
    }

    // The nearer the dot, the thicker and brighter a corner's pull. The pulls stop at the labels: no line runs under
    // their text.
    {
        // The saved state brings the clip back at the end of this block. Without it the labels
        // drawn afterwards would fall into the very areas cut out here.
        const juce::Graphics::ScopedSaveState state (g);
        for (const auto& area : areas)
            g.excludeClipRegion (area.getSmallestIntegerContainer());
        for (int i = 0; i < numSlots; ++i)
        {
            const float w = weights[i];
            g.setColour (withAlpha (style.accent, 0.08f + 0.6f * w));
            g.drawLine ({dot, places[i]}, 1.0f + 2.0f * w);
        }
    }

    for (int i = 0; i < numSlots; ++i)
    {
        // Fainter the further the dot, but never below what reads on the pad.
        g.setColour (torven::readableText (withAlpha (style.text, 0.4f + 0.6f * weights[i]), style.padFill,
                                           font.getHeight()));
        g.drawText (texts[i], areas[i], aligns[i], true);
    }
}

// The order here is a chain of space: the two labels are placed around the gauges, then the
// readout around gauges, letters and labels. A new mark on the pad has to join the list given to
// paintReadout, or the readout may cover it.
void Panel::paintAxes (juce::Graphics& g, juce::Point<float> dot, juce::Rectangle<int> labels)
{
    const auto inner = innerArea();
    g.setColour (style.text.withAlpha ((juce::uint8)0x2e));
    if (inner.getHeight() > 0.0f)
        fillBar (g, std::floor (dot.x), inner.getY(), 1.0f, inner.getHeight());
    if (inner.getWidth() > 0.0f)
        fillBar (g, inner.getX(), std::floor (dot.y), inner.getWidth(), 1.0f);

    // Every text here lies on the pad.
    const auto font = g.getCurrentFont();
    const float h = font.getHeight();
    const auto onPad = [&] (juce::Colour c) { return torven::readableText (c, style.padFill, h); };

    const auto xLabel = "X  " + targetName (engine.targets, engine.axisTarget (0));
    const auto yLabel = "Y  " + targetName (engine.targets, engine.axisTarget (1));
    // The labels keep out of the gauges' way.
    const auto gauges = marks::gaugeBounds (dot);
    const auto xArea = marks::axisLabelArea (labels, font.getStringWidthFloat (xLabel) + 1.0f, h,
                                             juce::Justification::bottomRight, gauges);
    const auto yArea =
        marks::axisLabelArea (labels, font.getStringWidthFloat (yLabel) + 1.0f, h, juce::Justification::topLeft, gauges);
    g.setColour (onPad (style.dimText));
    g.drawText (xLabel, xArea, juce::Justification::bottomLeft, true);
    g.drawText (yLabel, yArea, juce::Justification::topLeft, true);

    // Z on the right of the dot, W on its left; both fill upwards as their value grows.
    const auto ink = onPad (style.text);
    // Z starts at 153 degrees, low on the right, and runs back to 27; W mirrors it from 207 to
    // 333. At a value of 0.5 Z ends at 90 degrees, level with the dot.
    paintGauge (g, dot, 0.85f * pi, -0.7f * pi, engine.axisValue (2), "Z", ink);
    paintGauge (g, dot, 1.15f * pi, 0.7f * pi, engine.axisValue (3), "W", ink);
    g.setColour (ink);
    paintReadout (g, dot, labels, {marks::ringBounds (dot), marks::letterBox (dot, true),
                                   marks::letterBox (dot, false), xArea, yArea});
}

// Draws the whole sweep faintly as a track, then the value's part of it on top from the same
// start. The sign of the sweep carries the side too: a negative one belongs on the right, and the
// letter's box is chosen by it.
void Panel::paintGauge (juce::Graphics& g, juce::Point<float> dot, float start, float sweep, float value,
                        const juce::String& letter, juce::Colour ink)
{
    g.setColour (style.text.withAlpha ((juce::uint8)0x4c));
    g.strokePath (arc (dot, marks::ringRadius, start, start + sweep), juce::PathStrokeType (2.5f));
    g.setColour (ink);
    g.strokePath (arc (dot, marks::ringRadius, start, start + juce::jlimit (0.0f, 1.0f, value) * sweep),
                  juce::PathStrokeType (marks::valueStroke));
    g.drawText (letter, marks::letterBox (dot, sweep < 0.0f), juce::Justification::centred, true);
}

// Prints what X's and Y's targets hold now, read from the parameters themselves and not from the
// axes, so a target moved by other means shows its real value. An axis without a target adds
// nothing.
void Panel::paintReadout (juce::Graphics& g, juce::Point<float> dot, juce::Rectangle<int> labels,
                          const std::vector<juce::Rectangle<float>>& clearOf)
{
    juce::String text;
    const int xTarget = engine.axisTarget (0), yTarget = engine.axisTarget (1);
    // The index goes straight into engine.targets below, so axisTarget has to give either a
    // negative number or a valid index.
    if (xTarget >= 0)
        text << targetName (engine.targets, xTarget) << " "
             << targetValueText (engine.targets, xTarget, engine.targets[(size_t)xTarget]->getValue());
    if (yTarget >= 0)
        text << "   " << targetName (engine.targets, yTarget) << " "
             << targetValueText (engine.targets, yTarget, engine.targets[(size_t)yTarget]->getValue());

    const auto font = g.getCurrentFont();
    // The width is measured from the finished text in the font that draws it, so the area must be
    // asked for after both parts are in.
    const auto area = marks::readoutArea (labels, dot, font.getStringWidthFloat (text) + 1.0f, font.getHeight(), clearOf);
    // Aligned towards the dot, so a shortened text keeps its near end.
    g.drawText (text, area, area.getCentreX() < dot.x ? juce::Justification::centredRight
                                                      : juce::Justification::centredLeft,
                true);
}
} // namespace orvo::pad
