// The SIZE slider's track, its filled part and its thumb.
#include "pad/panel/PadSizeSlider.h"

namespace orvo::pad
{
// Draws the slider as three layers on its horizontal middle: a faint 1 px track, a 3 px bar from
// the minimum to the value, and an 11 px tall thumb centred on the value.
void SizeSlider::paint (juce::Graphics& g)
{
    const float middle = (float)getHeight() / 2.0f;
    const float start = (float)getPositionOfValue (getMinimum());
    const float end = (float)getPositionOfValue (getMaximum());
    const float at = (float)getPositionOfValue (getValue());

    g.setColour (style.dimText.withAlpha ((juce::uint8)0x80));
    g.fillRect (juce::Rectangle<float> (start, middle - 0.5f, end - start, 1.0f));

    // Bar and thumb share this colour, at 80% alpha (0xcc of 255) until hover or drag.
    g.setColour (isMouseOverOrDragging() ? style.text : style.text.withAlpha ((juce::uint8)0xcc));
    g.fillRect (juce::Rectangle<float> (start, middle - 1.5f, at - start, 3.0f));
    g.fillRect (juce::Rectangle<float> (at - 1.0f, middle - 5.5f, 2.0f, 11.0f));
}
} // namespace orvo::pad
