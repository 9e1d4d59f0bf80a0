// The pad's settings, kept as properties of the "PAD" child of the parameter state's tree.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace orvo::pad
{
namespace props
{
    inline const juce::Identifier padType{"PAD"};
    inline const juce::Identifier on{"on"}, drive{"drive"}, rate{"rate"}, shape{"shape"}, size{"size"},
        corners{"corners"}, hold{"hold"}, templateName{"template"};

    // "t0".."t3", "c0".."c3", "d0".."d3".
    juce::Identifier axisTarget (int slot);
    juce::Identifier cornerTarget (int slot);
    juce::Identifier down (int corner);
} // namespace props

constexpr int numRates = 6;

enum Shape
{
    circle = 0,
    figureEight = 1,
    sweep = 2,
    bounce = 3,
    square = 4,
    drift = 5
};
// What getShape reads for a stored shape outside 0..5: drawn as a CIRCLE, and no shape is chosen.
constexpr int noShape = -1;

// The PAD child, created without an undo step when the tree has none.
juce::ValueTree padTree (juce::AudioProcessorValueTreeState& state);

// Each reads its property from the PAD child (creating the child) or gives the default when absent.
bool isOn (juce::AudioProcessorValueTreeState& state);
bool isDrive (juce::AudioProcessorValueTreeState& state);
// Damaged values read safely: a rate clamped to 0..5, a shape outside 0..5 as noShape, a size within 0.1..1. A
// value that is no number (NaN, or a text such as "abc") reads as the rate's and the size's default and as noShape.
int getRate (juce::AudioProcessorValueTreeState& state);
int getShape (juce::AudioProcessorValueTreeState& state);
float getSize (juce::AudioProcessorValueTreeState& state);
bool isCorners (juce::AudioProcessorValueTreeState& state);
bool isHold (juce::AudioProcessorValueTreeState& state);
bool isDown (juce::AudioProcessorValueTreeState& state, int corner);
juce::String currentTemplateName (juce::AudioProcessorValueTreeState& state);
} // namespace orvo::pad
