// Scope colours and fonts from a palette.
#include "ui/kit/palette/ScopeStyle.h"

#include "ui/kit/palette/Contrast.h"
#include "ui/kit/look/Fonts.h"
#include "ui/kit/palette/PaletteInForce.h"
#include "ui/kit/palette/ReadableText.h"

namespace orvo::scope
{
Style styleFor (const orvo::torven::SkinPalette& p)
{
    auto labelFont = orvo::torven::monoFont (10.0f, 0.04f);
    labelFont.setHorizontalScale (0.86f);

    return {p.c3,
            p.lightSkin ? p.c2 : p.c6,
            p.c12.withAlpha ((juce::uint8)0x21),
            p.lightSkin ? p.c12 : p.c9,
            p.c12,
            // Dim names and the small labels under them: lifted on to read at the labels' thin strokes.
            orvo::torven::readableText (orvo::torven::ensureContrast (p.c13, p.c3, 5.0f), p.c3, labelFont.getHeight()),
            orvo::torven::sansFont (14.0f, 0.06f),
            labelFont};
}

Style currentStyle()
{
    return styleFor (orvo::torven::paletteInForce());
}
} // namespace orvo::scope
