// The skin key's swatch.
#include "ui/kit/controls/SkinButton.h"

#include "ui/kit/palette/PaletteInForce.h"

namespace orvo::torven::ui
{
// Draws a ring 14 across in the middle of the key and fills its right half, both in one colour
// that changes under the mouse.
void SkinButton::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool)
{
    const auto& p = paletteInForce();
    const juce::Rectangle<float> circle (((float)getWidth() - 14.0f) * 0.5f, ((float)getHeight() - 14.0f) * 0.5f, 14.0f,
                                         14.0f);

    g.setColour (shouldDrawButtonAsHighlighted ? p.c8 : p.c7);
    g.drawEllipse (circle, 1.3f);

    juce::Path rightHalf;
    // Angles run clockwise from the top, so 0 to pi is the right side.
    rightHalf.addPieSegment (circle, 0.0f, juce::MathConstants<float>::pi, 0.0f);
    g.fillPath (rightHalf);
}
} // namespace orvo::torven::ui
