// Key faces and key text by the button's "style" property.
#include "ui/kit/look/LookAndFeel.h"

#include "ui/kit/look/Drawing.h"
#include "ui/kit/look/KeyStyle.h"
#include "ui/kit/palette/PaletteInForce.h"

namespace orvo::torven
{
namespace
{
    // Half a unit in from each edge. The size stops at zero, so a button less than one unit wide
    // gives an empty rectangle, not a negative one; a 60 by 24 button gives 59 by 23 at (0.5,
    // 0.5).
    juce::Rectangle<float> insetOf (const juce::Component& c)
    {
        return {0.5f, 0.5f, std::max (0.0f, (float)c.getWidth() - 1.0f), std::max (0.0f, (float)c.getHeight() - 1.0f)};
    }

    juce::Font keyFont (const SkinPalette& p, KeyStyle style)
    {
        switch (style)
        {
        case KeyStyle::tab:
            // Tab lettering depends on the title face: height 11 when the palette's title font is
            // embedded, 14 otherwise.
            return titleFont (p.titleFontEmbedded ? 11.0f : 14.0f);
        case KeyStyle::preset:
            return sansFont (15.5f, 0.06f);
        case KeyStyle::icon:
            return sansFont (16.0f, 0.06f);
        case KeyStyle::pill:
        case KeyStyle::solo:
        case KeyStyle::light:
        default:
            return sansFont (14.0f, 0.06f);
        }
    }
} // namespace

// Tab, preset and icon keys have no key face and return from the switch; pill, solo and light keys
// go on to the shared face below. The colour the framework passes in is ignored, as the palette
// decides every colour here.
void LookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                        bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const auto& p = paletteInForce();
    const auto style = keyStyleOf (button);
    const bool lit = button.getToggleState();
    const auto w = (float)button.getWidth(), h = (float)button.getHeight();

    switch (style)
    {
    case KeyStyle::tab:
        if (lit)
        {
            g.setColour (p.c8);
            // The lit tab's underline is 20 wide, centred, and ends half a unit above the bottom
            // edge: on an 80 by 30 button it covers x 30 to 50 and y 27.5 to 29.5.
            g.fillRect (juce::Rectangle<float> (w / 2.0f - 10.0f, h - 2.5f, 20.0f, 2.0f));
        }
        return;
    case KeyStyle::preset:
        return;
    case KeyStyle::icon:
        if (shouldDrawButtonAsHighlighted || shouldDrawButtonAsDown)
        {
            g.setColour (iconHoverPlate (p, keyGroundOf (button)));
            g.fillRect (insetOf (button));
        }
        return;
    case KeyStyle::pill:
    case KeyStyle::solo:
    case KeyStyle::light:
    default:
        break;
    }

    const auto accent = keyAccent (p, style);
    if (lit)
    {
        // The lit fill is about 85% opaque (0xd9 of 255), so a little of what lies behind the key
        // shows through.
        g.setColour (litKey (p, style).fill.withAlpha ((juce::uint8)0xd9));
        g.fillRoundedRectangle (insetOf (button), 3.0f);
    }
    else
    {
        drawKeyFace (g, insetOf (button), shouldDrawButtonAsHighlighted);
    }

    if (style == KeyStyle::light)
    {
        g.setColour (lit ? p.c3 : accent.withAlpha ((juce::uint8)0x73));
        // The lamp covers x 4.5 to 8.5 at half height. It is drawn after the face, which would
        // otherwise cover it.
        g.fillEllipse (4.5f, h / 2.0f - 2.0f, 4.0f, 4.0f);
    }
}

void LookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted, bool)
{
    const auto& p = paletteInForce();
    const auto style = keyStyleOf (button);

    g.setColour (keyTextColour (p, style, button.getToggleState(), shouldDrawButtonAsHighlighted, button.isEnabled(),
                                keyGroundOf (button)));
    g.setFont (keyFont (p, style));

    auto area = button.getLocalBounds();
    if (style == KeyStyle::light)
        area.removeFromLeft (std::min (area.getWidth(), 6)); // clear of the lamp

    // A single line: text too long for the key is squeezed to no less than 75% of its width before
    // it is cut short.
    g.drawFittedText (button.getButtonText(), area, juce::Justification::centred, 1, 0.75f);
}

// The button is handed over as a raw pointer, and the file chooser that asked for it owns and
// deletes it.
juce::Button* LookAndFeel::createFileBrowserGoUpButton()
{
    auto* goUp = new juce::DrawableButton ("up", juce::DrawableButton::ImageOnButtonBackground);

    juce::Path arrow;
    // The arrow runs from y 100 up to y 0. Only its proportions matter, since the button scales
    // the image to fit.
    arrow.addArrow ({50.0f, 100.0f, 50.0f, 0.0f}, 40.0f, 100.0f, 50.0f);

    // The framework fills it with a colour of its own that can vanish on our key face.
    juce::DrawablePath arrowImage;
    arrowImage.setFill (keyTextColour (paletteInForce(), KeyStyle::pill, false, false, true));
    arrowImage.setPath (arrow);
    // The button keeps its own copy of the drawable, so the local one may go out of scope here.
    goUp->setImages (&arrowImage);
    return goUp;
}
} // namespace orvo::torven
