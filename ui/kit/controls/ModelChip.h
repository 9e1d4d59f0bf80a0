// A drum strip's box chip: coloured after its box and labelled with the box's year.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvo::torven::ui
{
class ModelChip : public juce::Button
{
public:
    ModelChip() : juce::Button ("MODEL") {}

    // The box the chip shows, 0..9; the editor keeps it on the drum's MODEL value.
    int box = 9;

    // Right-button presses and releases belong to MIDI learn; the drag stays the button's.
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModelChip)
};
} // namespace orvo::torven::ui
