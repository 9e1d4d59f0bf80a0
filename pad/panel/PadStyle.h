// The look the editor hands the pad panel: its colours, its font maker and its frame painter.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace orvo::pad
{
struct Style
{
    juce::String title{"PAD"};
    juce::Colour background{0xff1b1c1a}; // the panel face, and the veil over a pad that is off
    juce::Colour padFill{0xff111210};    // the pad surface
    juce::Colour text{0xffe8e4d8};       // title, dot, axis lines, corner labels, gauges, readout
    juce::Colour dimText{0xff8a877d};    // help line, SIZE label, axis target labels, pad-off words
    juce::Colour accent{0xffd9a441};     // trail, DRIVE path, corner pulls, the held dot
    juce::Colour line{0xff3a3a36};       // outlines and the pad grid

    // The font for a height in pixels; empty: a plain default font of that height.
    std::function<juce::Font (float)> font;
    // Paints the frame and the title over the whole panel; empty: the panel draws an outline and the title.
    std::function<void (juce::Graphics&, juce::Rectangle<float>, const juce::String&)> paintTitle;

    juce::Font fontOf (float height) const { return font ? font (height) : juce::Font (height, juce::Font::plain); }
};
} // namespace orvo::pad
