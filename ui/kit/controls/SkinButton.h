// The header's skin key: a half-filled circle.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvo::torven::ui
{
class SkinButton : public juce::Button
{
public:
    SkinButton() : juce::Button ("skin") {}

    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SkinButton)
};
} // namespace orvo::torven::ui
