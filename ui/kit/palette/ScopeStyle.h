// The look the scope bank asks for at every paint, built from the palette in force.
#pragma once

#include "ui/kit/palette/SkinPalette.h"

namespace orvo::scope
{
struct Style
{
    juce::Colour face;    // cell fill
    juce::Colour outline; // cell frame at rest
    juce::Colour grid;    // scale lines
    juce::Colour trace;   // waveforms, and the frame at a hit
    juce::Colour text;    // drum names
    juce::Colour dimText; // names of dim drums, every label
    juce::Font nameFont;
    juce::Font labelFont;
};

// The style of a palette.
Style styleFor (const orvo::torven::SkinPalette& palette);

// The provider the editor hands the bank: a fresh style from the palette in force at each call.
Style currentStyle();
} // namespace orvo::scope
