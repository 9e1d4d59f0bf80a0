// Shared shapes of the window: panels with their titles, key faces and tooltip text.
// Each reads the palette in force when called and leaves the context's colour and font as it set them.
#pragma once

#include "ui/kit/palette/SkinPalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvo::torven
{
// Dim text on the panel colour (inactive titles, unlit tabs and icon keys, captions and small labels), lifted or
// lowered until it reads there: light palettes ask for more contrast.
juce::Colour dimPanelText (const SkinPalette& p);

// A module plate: fill, frame and title. A title whose first word is all digits ("03  THE PATTERN")
// shows that word in a badge before the rest. An inactive panel draws a dimmer frame and title.
void drawPanel (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& title, bool active);

// The face of a key or a choice box; lit faces take the button colour and a bright outline.
void drawKeyFace (juce::Graphics& g, juce::Rectangle<float> area, bool lit);

// Whether drawing over the area can change a pixel: whether the area meets the region the context paints. Exact at
// every scale: once the context scales (the window at any size but its design size) the framework tests only the
// region's bounds, which would let through everything lying between two small repaints.
bool clipTouches (juce::Graphics& g, juce::Rectangle<int> area);

// Tooltip text laid out in the default sans to a maximum width, word-wrapped.
juce::TextLayout tooltipLayout (const juce::String& text, float maximumWidth);

// A panel title split into its number word (digits before the first blank) and the rest.
struct PanelTitle
{
    juce::String number;
    juce::String rest;
};

PanelTitle splitPanelTitle (const juce::String& title);
} // namespace orvo::torven
