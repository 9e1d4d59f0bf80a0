// Faders and knobs.
#include "ui/kit/look/LookAndFeel.h"

#include "ui/kit/palette/PaletteInForce.h"

#include <cmath>

namespace orvo::torven
{
namespace
{
    // Chooses between the two drawings of drawLinearSlider; a style not listed here is drawn as a
    // horizontal fader.
    bool isVerticalStyle (juce::Slider::SliderStyle style)
    {
        return style == juce::Slider::LinearVertical || style == juce::Slider::LinearBarVertical ||
               style == juce::Slider::TwoValueVertical || style == juce::Slider::ThreeValueVertical;
    }

    // Angles are in radians, clockwise from twelve o'clock, as the framework gives them for rotary
    // sliders. Screen y grows downwards, so the cosine is subtracted: a quarter turn at radius 10
    // around (50, 50) gives (60, 50).
    juce::Point<float> onCircle (juce::Point<float> centre, float radius, float angle)
    {
        return {centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle)};
    }

    // The two distances are radii from the centre, so the line lies along the spoke at the given
    // angle.
    void drawRadial (juce::Graphics& g, juce::Point<float> centre, float from, float to, float angle, float width)
    {
        g.drawLine ({onCircle (centre, from, angle), onCircle (centre, to, angle)}, width);
    }
} // namespace

void LookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float,
                                    float, juce::Slider::SliderStyle style, juce::Slider& slider)
{
    const auto& p = paletteInForce();

    if (isVerticalStyle (style))
    {
        const float cx = (float)x + (float)width / 2.0f;
        g.setColour (p.c3);
        g.fillRoundedRectangle (cx - 3.0f, (float)y, 6.0f, (float)height, 3.0f);

        g.setColour (slider.isEnabled() ? p.c9.withAlpha ((juce::uint8)0xbf) : p.c7.withAlpha ((juce::uint8)0x66));
        // The fill reaches from the handle down to the bottom: with y 10, height 100 and the
        // handle at 40, it is 70 tall. The cap drawn next is centred on the handle and hides the
        // fill's upper end.
        g.fillRoundedRectangle (cx - 2.0f, sliderPos, 4.0f, (float)(y + height) - sliderPos, 2.0f);

        g.setColour (slider.isMouseOverOrDragging() ? p.c8 : p.c8.withAlpha ((juce::uint8)0xd9));
        g.fillRoundedRectangle (cx - 9.0f, sliderPos - 3.0f, 18.0f, 6.0f, 2.0f);
        return;
    }

    const float cy = (float)y + (float)height / 2.0f;
    g.setColour (p.c6);
    g.fillRect (juce::Rectangle<float> ((float)x, cy - 0.5f, (float)width, 1.0f));

    // A range that reaches below zero fills from its middle.
    const float origin = slider.getMinimum() < 0.0 ? (float)x + (float)width / 2.0f : (float)x;
    g.setColour (p.c8.withAlpha ((juce::uint8)0xcc));
    // The handle may lie on either side of the origin, so the smaller of the two is the left edge.
    // On a track from 0 to 100 filled from its middle, a handle at 30 gives a bar from 30, 20
    // wide.
    g.fillRect (juce::Rectangle<float> (std::min (sliderPos, origin), cy - 1.5f, std::abs (sliderPos - origin), 3.0f));
    g.fillRect (juce::Rectangle<float> (sliderPos - 1.0f, cy - 5.5f, 2.0f, 11.0f));
}

// A ring of ticks shows the value, and a pointer on the body inside it shows the same angle. The
// body is drawn before the pointer, which lies on top of it.
void LookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float position,
                                    float startAngle, float endAngle, juce::Slider& slider)
{
    const auto& p = paletteInForce();
    const juce::Rectangle<float> area ((float)x + 2.0f, (float)y + 2.0f, (float)std::max (0, width - 4),
                                       (float)std::max (0, height - 4));
    const auto centre = area.getCentre();
    const float d = std::min (area.getWidth(), area.getHeight());
    const float r = d / 2.0f;
    const float angle = startAngle + position * (endAngle - startAngle);
    const bool enabled = slider.isEnabled();

    const auto arc = slider.getProperties()["side"].toString() == "light" ? p.c10 : p.c8.withAlpha ((juce::uint8)0xcc);
    // A knob without the "bipolar" property reads as false and lights from its start angle; a
    // bipolar one lights from the middle of its travel.
    const float zero = (bool)slider.getProperties()["bipolar"] ? (startAngle + endAngle) / 2.0f : startAngle;
    // Sorted, so that a bipolar knob turned below its middle still gives a range the tick test can
    // match.
    const float litFrom = std::min (angle, zero), litTo = std::max (angle, zero);
    const auto unlitTick = p.lightSkin ? p.c6 : p.c6.brighter (0.3f);

    // The size compared is after the 2-unit margins: a 48-unit knob measures 44 and gets 20 ticks,
    // a 50-unit one measures 46 and gets 28.
    const int ticks = d > 44.0f ? 28 : 20;
    for (int i = 0; i < ticks; ++i)
    {
        // Each tick sits in the middle of its share of the travel, so none falls on either end.
        // With 20 ticks, position 0 lights none, 0.5 lights the first ten and 1 lights them all; a
        // bipolar knob at its middle lights none.
        const float t = startAngle + ((float)i + 0.5f) * (endAngle - startAngle) / (float)ticks;
        // A disabled knob lights no tick, whatever its value; its pointer still shows the
        // position, only fainter.
        if (enabled && litFrom <= t && t <= litTo)
        {
            g.setColour (arc);
            drawRadial (g, centre, r - 1.0f, r - 6.0f, t, 2.0f);
        }
        else
        {
            g.setColour (unlitTick);
            drawRadial (g, centre, r - 1.0f, r - 3.5f, t, 1.0f);
        }
    }

    // A knob a few pixels wide keeps a body of radius 0 rather than a negative one.
    const float k = std::max (0.0f, r - 9.0f);
    const auto body = juce::Rectangle<float> (2.0f * k, 2.0f * k).withCentre (centre);
    g.setColour (p.c3);
    g.fillEllipse (body);
    g.setColour (slider.isMouseOverOrDragging() ? p.c8.withAlpha ((juce::uint8)0x99) : p.c2.brighter (0.2f));
    g.drawEllipse (body, 1.0f);

    g.setColour (p.c12.withAlpha ((juce::uint8) (enabled ? 0xf2 : 0x59)));
    // The pointer scales with the body, and shrinks to a point at the centre when the body's
    // radius is 0.
    drawRadial (g, centre, 0.25f * k, 0.92f * k, angle, 1.6f);
}
} // namespace orvo::torven
