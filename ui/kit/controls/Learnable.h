// A control that leaves right clicks to MIDI learn: the control itself never sees them.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvo::torven::ui
{
// True for the popup-menu button (the right button), which belongs to the editor's learn menu.
inline bool isLearnClick (const juce::MouseEvent& e) noexcept
{
    return e.mods.isPopupMenu();
}

// Wraps a framework control (a knob, a key, an icon key) so that a right-button press, drag, release or
// double click never turns, clicks or toggles it. Mouse listeners registered on the control still get
// those events, which is how the editor opens its menu.
template <typename Control> class Learnable : public Control
{
public:
    using Control::Control;

    void mouseDown (const juce::MouseEvent& e) override
    {
        if (!isLearnClick (e))
            Control::mouseDown (e);
    }

    void mouseDrag (const juce::MouseEvent& e) override
    {
        if (!isLearnClick (e))
            Control::mouseDrag (e);
    }

    void mouseUp (const juce::MouseEvent& e) override
    {
        if (!isLearnClick (e))
            Control::mouseUp (e);
    }

    // A slider resets on a double click; a right double click must not reset it.
    void mouseDoubleClick (const juce::MouseEvent& e) override
    {
        if (!isLearnClick (e))
            Control::mouseDoubleClick (e);
    }
};
} // namespace orvo::torven::ui
