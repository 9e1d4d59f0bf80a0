// The box chip's face.
#include "ui/kit/controls/ModelChip.h"

#include "model/BoxModels.h"
#include "ui/kit/palette/BoxChipColours.h"
#include "ui/kit/look/Fonts.h"
#include "ui/kit/controls/Learnable.h"
#include "ui/kit/palette/PaletteInForce.h"
#include "ui/kit/palette/ReadableText.h"

namespace orvo::torven::ui
{
// Paints a rounded chip in its box's colour with the box's short name on it, and keeps learn
// clicks from the button. The box is read at each paint. Nothing here asks for a repaint when it
// changes, so that is up to the code that sets it.
void ModelChip::mouseDown (const juce::MouseEvent& e)
{
    if (!isLearnClick (e))
        juce::Button::mouseDown (e);
}

void ModelChip::mouseUp (const juce::MouseEvent& e)
{
    if (!isLearnClick (e))
        juce::Button::mouseUp (e);
}

void ModelChip::paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted, bool)
{
    const auto& p = paletteInForce();
    // Clamped so that the table is never read out of range: -1 takes the first colour, numBoxes
    // the last.
    const auto fill = juce::Colour (boxChipColours[(size_t)juce::jlimit (0, numBoxes - 1, box)]);
    const juce::Rectangle<float> face (0.5f, 0.5f, std::max (0.0f, (float)getWidth() - 1.0f),
                                       std::max (0.0f, (float)getHeight() - 1.0f));

    g.setColour (fill);
    g.fillRoundedRectangle (face, 3.0f);

    if (shouldDrawButtonAsHighlighted)
    {
        g.setColour (p.c9);
        g.drawRoundedRectangle (face, 3.0f, 1.4f);
    }
    else
    {
        g.setColour (fill.contrasting (0.25f));
        g.drawRoundedRectangle (face, 3.0f, 0.8f);
    }

    // Such a number still gets the chip and its outline, but has no name to draw.
    if (box < 0 || box >= numBoxes)
        return;

    // Dark text on a bright chip, light on a dark one; on a mid-tone chip whichever reads.
    const juce::Colour dark (0xff141516), light (0xfff0efea);
    const bool bright = fill.getPerceivedBrightness() > 0.55f;
    // A brightness of 0.7 offers dark first, 0.4 light first.
    g.setColour (readableOfTwo (bright ? dark : light, bright ? light : dark, {fill}, 10.5f));
    g.setFont (monoFont (10.5f, 0.04f));
    g.drawText (boxShortNames[(size_t)box], getLocalBounds(), juce::Justification::centred, true);
}
} // namespace orvo::torven::ui
