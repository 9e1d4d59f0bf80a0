// The one rule every text the window draws keeps against its ground: 4.5:1, or 3:1 for large text.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace orvo::torven
{
// The least contrast of text against its ground, and of text from this height (in pixels at scale 1) up.
constexpr float leastTextContrast = 4.5f;
constexpr float leastLargeTextContrast = 3.0f;
constexpr float largeTextHeight = 18.0f;
// What readableText aims over the least, so that the rounding of painted pixels cannot pull a text under it.
constexpr float roundingSpare = 0.05f;

float leastContrastFor (float textHeight) noexcept;

// How much of its colour the strongest pixel of a text shows, at its height (in pixels at scale 1). The strokes of
// small text are about a pixel thick and the renderer spreads each over the pixels it straddles, so the most a word
// puts into any one pixel is only a share of its colour: it reads fainter than its colour. Measured on the window's
// words in the embedded faces, the least of them: three quarters at 10 px, nine tenths at 12, nearly all at 14 and
// all from the large size up; in between it follows a straight line, and below 9 px it keeps falling.
float strongestPixelShare (float textHeight) noexcept;

// The contrast that a text's strongest pixels reach on the grounds, at that height: the colour laid over each ground
// at strongestPixelShare of its alpha.
float seenContrastOver (juce::Colour text, const std::vector<juce::Colour>& grounds, float textHeight);

// The contrast of a colour, laid over each ground as it is drawn (its alpha counts), on the ground it reads worst on.
float contrastOver (juce::Colour text, const std::vector<juce::Colour>& grounds);

// The text colour as the painter means to draw it, when it reads on every ground given at its height (laid over
// each ground with its alpha, and as faint as the strongest pixel of a glyph of that height shows it), with
// roundingSpare to spare. Otherwise lifted or lowered as little as needed: a
// translucent colour first gets just the alpha that makes it read; one that cannot read even opaque is made opaque
// and moved in lightness away from the grounds, keeping its hue and saturation, until it does (white or black at
// worst; the other way when only that reaches).
juce::Colour readableText (juce::Colour text, const std::vector<juce::Colour>& grounds, float textHeight);
juce::Colour readableText (juce::Colour text, juce::Colour ground, float textHeight);

// The same for a required ratio of the caller's own.
juce::Colour readableAtRatio (juce::Colour text, const std::vector<juce::Colour>& grounds, float ratio);

// Of two colours meant for text on the grounds (light text for a dark ground, dark for a light one), the first
// when it can be made to read, else the one that reads better; made readable as readableText makes it.
juce::Colour readableOfTwo (juce::Colour first, juce::Colour second, const std::vector<juce::Colour>& grounds,
                            float textHeight);

// Small text on a fill of its own (a badge, a chosen row): the text made readable on the fill laid over the grounds
// under it; where it cannot read there even so (a mid-tone fill under thin strokes), the fill moves away from it in
// lightness, its hue, saturation and alpha kept, as little as lets it.
struct TextOnFill
{
    juce::Colour fill, text;
};
TextOnFill readableOnFill (juce::Colour fill, juce::Colour text, const std::vector<juce::Colour>& under,
                           float textHeight);

// Each ground with a translucent fill laid over it.
std::vector<juce::Colour> overlaid (const std::vector<juce::Colour>& grounds, juce::Colour fill);
} // namespace orvo::torven
