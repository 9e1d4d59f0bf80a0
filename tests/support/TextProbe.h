// Paints a component as the screen would and reads back every text it drew: the colour and size of each run of
// glyphs, where it lies and how it stands out from the pixels it was drawn over. Tests use it to hold every text of
// a picture to a least contrast without knowing which painter drew it or on what.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace orvo::test
{
struct DrawnText
{
    juce::Rectangle<int> area; // the run's glyphs, in the picture's pixels
    juce::Colour colour;       // as drawn, with the alpha it was drawn at
    float height = 0.0f;       // the font's height in the picture's pixels
    // The contrast of the run's strongest pixel as the renderer draws its glyphs, against the pixel under it (what
    // was painted there before the glyph; glyphs are left out of the picture).
    float contrast = 21.0f;
    juce::Colour ground; // the pixel under that strongest one
    juce::Component* owner = nullptr; // the component that painted it
};

// One glyph as drawn, in the picture's pixels.
struct DrawnGlyph
{
    int order = 0; // its place among the glyphs drawn
    juce::Rectangle<int> box;
    std::vector<juce::Point<int>> pixels; // those it covers by half or more
    juce::Colour colour;
    float height = 0.0f;
    float contrast = 21.0f; // its strongest pixel as drawn, against the pixel under it
    juce::Colour ground;    // the pixel under that strongest one
    juce::Component* owner = nullptr; // the component that painted it
    bool overdrawn = false;           // something painted later covers most of it (a veil, a mark drawn over it)
};

// Paints the component and its children at the scale into a picture of its own size and returns every glyph
// drawn, with the component that painted it and whether something painted later covers most of it. A glyph drawn
// again within a pixel and a half of where it was drawn before (a shadow under it) counts only as its last drawing.
// Left out: glyphs outside the clip, and glyphs under a component painted later whose own painting is (nearly)
// opaque there (a panel or page opened over them).
std::vector<DrawnGlyph> paintGlyphs (juce::Component& component, float scale = 1.0f);

// The glyphs on show joined into runs of text: glyphs of one colour and size on one line, overdrawn ones left out.
std::vector<DrawnText> textsOf (const std::vector<DrawnGlyph>& glyphs);

// paintGlyphs, joined into runs.
std::vector<DrawnText> paintTexts (juce::Component& component, float scale = 1.0f);

// Pairs of glyphs that cover a pixel in common: two texts drawn over each other. Glyphs drawn one after the other
// (neighbours in one word) are not counted.
std::vector<std::pair<DrawnGlyph, DrawnGlyph>> overlappingGlyphs (const std::vector<DrawnGlyph>& glyphs);

// The deepest visible component under a point of the component (in its own coordinates), the component itself
// when no child is there.
juce::Component& componentAt (juce::Component& component, juce::Point<int> point);
} // namespace orvo::test
