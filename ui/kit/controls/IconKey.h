// A header key drawn as one of the small icons.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvo::torven::ui
{
class IconKey : public juce::Button
{
public:
    // The icons, with the key that shows each; 6 is unused.
    enum Kind : int
    {
        die = 0,        // RANDOM
        undo = 1,       // UNDO
        redo = 2,       // REDO
        clock = 3,      // HISTORY
        knob = 4,       // RESET
        midiSocket = 5, // MIDI
        pad = 7,        // the ORVO PAD
        boxes = 8,      // THE BOXES
        outputs = 9     // OUTS
    };

    // The text names the key and is its tooltip.
    IconKey (const juce::String& keyText, int iconKind);

    int kind;

    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IconKey)
};

// Draws icon `kind` in its 14 x 14 box at `origin`; nothing for an unknown kind.
void drawIcon (juce::Graphics& g, int kind, juce::Point<float> origin);
} // namespace orvo::torven::ui
