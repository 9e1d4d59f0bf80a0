// Where the pad's marks go in AXES: the Z and W gauges around the dot (a ring of arcs and a letter beside each), the
// axis labels and the readout of the X and Y targets. The dot keeps far enough from the pad's edges for the ring and
// the letters to stay whole on the pad, and the readout takes the first place beside the dot that stays on the pad
// and clears the ring, the letters and the labels.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace orvo::pad::marks
{
// The gauges: arcs of this radius around the dot, the value arc stroked this wide, a letter beside each.
constexpr float ringRadius = 16.0f;
constexpr float valueStroke = 3.5f;
constexpr float letterOffset = 25.0f; // from the dot to a letter's middle: Z on the right, W on the left
constexpr float letterWidth = 10.0f, letterHeight = 12.0f;

// How far the dot keeps from the pad's edges: the letters and the ring, and two pixels to the pad's outline.
constexpr int marginX = 32; // letterOffset + letterWidth / 2 + 2
constexpr int marginY = 20; // ringRadius + valueStroke / 2 + 2, rounded up

// The readout: this far beside the dot (to its near end) and above or below it (to its middle).
constexpr float readoutBeside = 26.0f;
constexpr float readoutAbove = 28.0f;

// The box the axis labels and the corner labels are aligned in: the pad less 12 on every side.
juce::Rectangle<int> labelBox (juce::Rectangle<int> padArea);

// The corners CORNERS pulls the dot towards: the pad less 8 on every side, just outside the labels' box.
juce::Rectangle<float> cornerBox (juce::Rectangle<int> padArea);

// What the gauges cover around the dot: the ring with its widest stroke, and a letter's box.
juce::Rectangle<float> ringBounds (juce::Point<float> dot);
juce::Rectangle<float> letterBox (juce::Point<float> dot, bool right);

// A line of text of this size aligned in a corner of the label box (the Y label top left, the X label bottom right,
// the corner labels each in its corner).
juce::Rectangle<float> labelArea (juce::Rectangle<int> labelBox, float width, float height, juce::Justification corner);

// What the gauges cover around the dot all told: the ring and both letters.
juce::Rectangle<float> gaugeBounds (juce::Point<float> dot);

// An axis label's place on its row of the label box, clear of the gauges: its own corner (the Y label top left, the
// X label bottom right) when the gauges leave it free, else the other end of its row, else the free stretch of its
// row beside the gauges (the label shortened to it), on its own side first.
juce::Rectangle<float> axisLabelArea (juce::Rectangle<int> labelBox, float width, float height,
                                      juce::Justification corner, juce::Rectangle<float> gauges);

// The readout's place for a text of this size: beside the dot towards the pad's middle and above it; else below it;
// else on the other side, above then below; each moved along to stay inside the label box. The first of these that
// stays in the box and keeps two pixels clear of every area given; when none does (a pad too small), the first,
// held inside the box.
juce::Rectangle<float> readoutArea (juce::Rectangle<int> labelBox, juce::Point<float> dot, float width, float height,
                                    const std::vector<juce::Rectangle<float>>& clearOf);
} // namespace orvo::pad::marks
