// The small drawings of the ten boxes on THE BOXES' cards: four painters, one per kind of machine, each given its
// colours by a table. Vector shapes only, in fixed colours; lamps, readouts and one knob follow the card's glow.
#pragma once

#include "ui/kit/palette/SkinPalette.h"

#include <juce_graphics/juce_graphics.h>

namespace orvo::torven::ui::faces
{
// What the painters share for one card.
struct FaceContext
{
    juce::Graphics& g;
    const SkinPalette& palette;
    float gl = 0.0f; // the card's glow, 0..1
};

enum class Kind
{
    stepMachine,
    rackUnit,
    module,
    elevenVoices
};

// The painter of box 0..9 (out of range: the nearest box).
Kind kindOf (int box);

// A knob-and-step machine: cheeks, three rows of knobs, a readout and sixteen step keys with lamps.
void drawStepMachine (FaceContext& c, juce::Rectangle<float> face, juce::Colour body, juce::Colour print,
                      juce::Colour keys, juce::Colour readout, juce::Colour knobs, bool redLines);
// A one-unit rack with ears, a readout, six knobs and eight lamps; its top edge on the face's centre line.
void drawRackUnit (FaceContext& c, juce::Rectangle<float> face, juce::Colour body, juce::Colour knobs,
                   juce::Colour readout);
// A small desktop module with a shadow, a red readout, seven rows of lamps and a knob that turns with the hits.
void drawModule (FaceContext& c, juce::Rectangle<float> face, juce::Colour body, juce::Colour print,
                 const juce::String& text);
// The eleven-voice machine: two rows of dark knobs, a readout or the blue kit window, sixteen round keys.
void drawElevenVoices (FaceContext& c, juce::Rectangle<float> face, juce::Colour readout, bool secondEdition);

// The face of box 0..9 with its painter and colours, fitted into the face rectangle.
void drawBoxFace (FaceContext& c, int box, juce::Rectangle<float> face);

// The colour of a lamp at a level: dim (each channel of the lit colour times 0.3125) at 0, lit at 1.
juce::Colour lampColour (float level, juce::Colour lit);
} // namespace orvo::torven::ui::faces
