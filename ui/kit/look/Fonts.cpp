// Loading the embedded faces and building the fonts the painters use.
#include "ui/kit/look/Fonts.h"

#include "ui/kit/palette/PaletteInForce.h"

#include <BinaryData.h>

namespace orvo::torven
{
EmbeddedFonts::EmbeddedFonts()
    : sans (juce::Typeface::createSystemTypefaceFor (BinaryData::SairaCondensedSemiBold_ttf,
                                                     (size_t)BinaryData::SairaCondensedSemiBold_ttfSize)),
      title (juce::Typeface::createSystemTypefaceFor (BinaryData::SyncopateBold_ttf,
                                                      (size_t)BinaryData::SyncopateBold_ttfSize))
{
}

juce::Font sansFont (float height, float kerning)
{
    juce::Font font (height, juce::Font::plain);
    font.setExtraKerningFactor (kerning);
    return font;
}

juce::Font monoFont (float height, float kerning)
{
    juce::Font font (juce::Font::getDefaultMonospacedFontName(), height, juce::Font::plain);
    font.setExtraKerningFactor (kerning);
    return font;
}

juce::Font titleFont (float size)
{
    if (!paletteInForce().titleFontEmbedded)
        return sansFont (std::max (14.0f, size < 16.0f ? 1.3f * size : size), 0.06f);

    // The font keeps its own reference to the face, so the holder may go after this call.
    juce::SharedResourcePointer<EmbeddedFonts> fonts;
    auto font = juce::Font (fonts->title).withHeight (std::max (0.72f * size, 8.658009f));
    font.setExtraKerningFactor (0.2f);
    return font;
}

float glyphWidth (const juce::Font& font, const juce::String& text)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    return glyphs.getBoundingBox (0, -1, true).getWidth();
}
} // namespace orvo::torven
