// The window's lettering: the two embedded faces and the fonts built on them.
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace orvo::torven
{
// Both embedded faces, made from the binary data once for as long as anything holds this object.
// Hold it through juce::SharedResourcePointer<EmbeddedFonts>, never in a function-local static
// (a typeface still alive at exit is reported as a leak).
struct EmbeddedFonts
{
    EmbeddedFonts();

    juce::Typeface::Ptr sans;  // Saira Condensed SemiBold: the window's default sans face
    juce::Typeface::Ptr title; // Syncopate Bold: titles in the NOCHE skin
};

// The default sans face (the look-and-feel's embedded face once it is the default) at a height, plain,
// with extra kerning.
juce::Font sansFont (float height, float kerning);

// The framework's default monospaced face at a height, plain, with extra kerning.
juce::Font monoFont (float height, float kerning);

// The title font of the palette in force. Without the embedded title face: the default sans at
// max (14, size), sizes below 16 first grown by 1.3, kerning 0.06. With it: the title face at
// max (0.72 * size, 8.658009), kerning 0.2.
juce::Font titleFont (float size);

// The width of a text's glyph bounds in a font.
float glyphWidth (const juce::Font& font, const juce::String& text);
} // namespace orvo::torven
