// DRIVE's SIZE slider, drawn like the window's faders but in the pad's own colours: the pad is a dark plate in
// every skin, where the light skins' fader colours would draw dark on dark.
#pragma once

#include "pad/panel/PadStyle.h"

namespace orvo::pad
{
class SizeSlider : public juce::Slider
{
public:
    // The style must outlive the slider.
    explicit SizeSlider (const Style& styleToUse) : style (styleToUse) {}

    void paint (juce::Graphics& g) override;

private:
    const Style& style;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SizeSlider)
};
} // namespace orvo::pad
