// THE BOXES page as painted: the ground and title, ten cards with their faces, names and descriptions, and the
// three keys. Colours come from the palette in force at each paint; the faces keep their own.
#include "ui/kit/pages/BoxesView.h"

#include "model/BoxModels.h"
#include "ui/kit/look/Drawing.h"
#include "ui/kit/look/Fonts.h"
#include "ui/kit/look/SkinBackground.h"
#include "ui/kit/look/TextGrounds.h"
#include "ui/kit/palette/BoxChipColours.h"
#include "ui/kit/palette/PaletteInForce.h"
#include "ui/kit/palette/ReadableText.h"

namespace orvo::torven::ui
{
namespace
{
    using Rect = juce::Rectangle<float>;

    // The box each drum has in ONE OF EACH, in the order in which that key's tooltip names the
    // drums. Here it only decides whether the key is lit; a click goes out through onMix, so what
    // that sets has to agree with this list.
    constexpr int mixBoxes[8]{6, 3, 0, 1, 7, 2, 8, 9};
    const juce::Colour lampRed (0xffff3a2c);

    juce::Font cardFont()
    {
        return sansFont (14.0f, 0.06f);
    }
    juce::Font smallFont()
    {
        return monoFont (10.0f, 0.04f);
    }

    // The text after the first occurrence of a separator, or all of it when there is none.
    juce::String after (const juce::String& text, const juce::String& separator)
    {
        // Only the first separator counts, so later ones stay in the text: a tip such as "2008:
        // ... its circuit: a deep dive" loses just its year.
        const int at = text.indexOf (separator);
        return at < 0 ? text : text.substring (at + separator.length());
    }

    // Worked out afresh in each paint from the drums' boxes. The counts start at zero, and mixLit
    // starts true so that a single drum out of place can clear it.
    struct PageState
    {
        const SkinPalette& p;
        int drumsOn[numBoxes]{};
        bool mixLit = true;
    };

    // A key's title over its subtitle, in the label area of the key.
    void drawKeyLabel (juce::Graphics& g, const SkinPalette& p, Rect area, const juce::String& title,
                       const juce::String& subtitle)
    {
        // In a key 44 high the title ends at 24.2 and the subtitle gets the 19.8 below. The limit
        // keeps the title inside a lower area.
        const float th = std::min (0.55f * 44.0f, area.getHeight());
        g.setColour (readableText (p.c12, p.c3, cardFont().getHeight()));
        g.setFont (cardFont());
        g.drawText (title, Rect (area.getX(), area.getY() + 4.0f, area.getWidth(), std::max (0.0f, th - 4.0f)),
                    juce::Justification::bottomLeft, true);
        g.setColour (readableText (p.c12.withAlpha ((juce::uint8)0x99), p.c3, smallFont().getHeight()));
        g.setFont (smallFont());
        g.drawText (subtitle, Rect (area.getX(), area.getY() + th, area.getWidth(), area.getHeight() - th),
                    juce::Justification::topLeft, true);
    }
} // namespace

// Reads models, glow, hover and keepKnobs as update() and the input handlers left them, and
// changes none of them. A fading glow repaints only a face and its swatch lamp, so this often runs
// with a small clip.
void BoxesView::paint (juce::Graphics& g)
{
    const auto& p = paletteInForce();
    const float w = (float)getWidth(), h = (float)getHeight();

    // The view declares itself opaque, so each paint must cover its whole area before anything
    // else is drawn.
    g.fillAll (p.c0);
    drawSkinBackground (g, getLocalBounds());
    drawPanel (g, {0.5f, 0.5f, std::max (0.0f, w - 1.0f), std::max (0.0f, h - 1.0f)}, "THE BOXES", true);

    PageState page{p};
    for (int d = 0; d < numDrums; ++d)
    {
        // Clamped as in update(), so an out-of-range number counts for the nearest box, the same
        // one that glows, and cannot index past the array.
        ++page.drumsOn[juce::jlimit (0, numBoxes - 1, models[d])];
        // Compares the unclamped number: the key is lit only when every drum has exactly its box
        // from the list.
        page.mixLit = page.mixLit && models[d] == mixBoxes[d];
    }

    // These lines lie on the translucent panel, which can show several colours, so the text is
    // checked against all of them. Text on the cards has the single ground p.c3.
    g.setColour (readableText (p.c8, grounds::panel (p), cardFont().getHeight()));
    g.setFont (cardFont());
    g.drawText ("TEN BOXES OF ONE LINE, 1996 TO 2025. PICK ONE TO PLAY IT; EACH DRUM CAN COME FROM ANY OF THEM "
                "(MODEL ON ITS STRIP).",
                Rect (20.0f, 32.0f, w - 40.0f, 16.0f), juce::Justification::centredLeft, true);
    g.setColour (readableText (dimPanelText (p), grounds::panel (p), smallFont().getHeight()));
    g.setFont (smallFont());
    g.drawText ("MODELLED CIRCUITS, NO SAMPLES OF THEIRS. EACH BOX HONOURED BY ITS YEAR.",
                Rect (20.0f, 50.0f, w - 40.0f, 14.0f), juce::Justification::centredLeft, true);

    for (int box = 0; box < numBoxes; ++box)
    {
        // The mouse finds its card through the same function, so what is drawn and what is clicked
        // stay in step. A view 1000 wide gives cards of (1000 - 40 - 48) / 5 = 182.4.
        const auto card = areaBounds (w, h, box);
        const float x = card.getX(), y = card.getY(), cw = card.getWidth();
        const int on = page.drumsOn[box];
        const bool hovered = hover == box;
        // A view too narrow for its cards shows none; a card outside what is being painted (the one the mouse left,
        // a glow) is passed over whole.
        if (cw <= 0.0f || !clipTouches (g, card.expanded (2.0f).getSmallestIntegerContainer()))
            continue;

        g.setColour (p.c3);
        g.fillRoundedRectangle (card, 4.0f);

        const float screenCentre = x + 2.0f + (cw - 4.0f) / 2.0f;
        // The gradient starts from the card's own colour, so the screen emerges from it at the top
        // and is lightest at the bottom, just above the dividing line.
        g.setGradientFill ({p.c3, screenCentre, y + 2.0f, p.c3.brighter (0.9f).withMultipliedSaturation (0.4f),
                            screenCentre, y + 2.0f + 136.0f, false});
        g.fillRoundedRectangle ({x + 2.0f, y + 2.0f, std::max (0.0f, cw - 4.0f), 136.0f}, 3.0f);

        // The height is areaBounds' 300 less half a pixel at either end; it has to follow if the
        // cards' height changes.
        const Rect outline (x + 0.5f, y + 0.5f, std::max (0.0f, cw - 1.0f), 299.0f);
        // The box that plays the whole kit keeps its strong outline under the mouse too; the hover
        // outline is for the others.
        if (on == numDrums)
        {
            g.setColour (p.c10);
            g.drawRoundedRectangle (outline, 4.0f, 2.0f);
        }
        else if (hovered)
        {
            g.setColour (p.c12.withAlpha ((juce::uint8)0x80));
            g.drawRoundedRectangle (outline, 4.0f, 1.0f);
        }

        // A box no drum plays on stands back a little, until the mouse is over it. Its layer is as large as its
        // card: a layer takes the size of the clip, and the whole page's would cost as much as the page.
        const bool dimmed = on == 0 && !hovered;
        {
            // The saved state ends with this block, so the narrowed clip is gone before the texts
            // are drawn. The layer must be closed inside the block, while its clip still holds,
            // and the texts stay undimmed.
            const juce::Graphics::ScopedSaveState state (g);
            if (dimmed)
            {
                g.reduceClipRegion (card.getSmallestIntegerContainer());
                g.beginTransparencyLayer (0.85f);
            }
            FaceContext face{g, p, juce::jlimit (0.0f, 1.0f, glow[box])};
            faces::drawBoxFace (face, box, faceBounds (w, h, box));
            if (dimmed)
                g.endTransparencyLayer();
        }

        g.setColour (p.c12.withAlpha ((juce::uint8)0x2e));
        g.fillRect (Rect (x + 8.0f, y + 140.0f, std::max (0.0f, cw - 16.0f), 1.0f));

        const float tw = std::max (0.0f, cw - 24.0f), tx = x + 12.0f;
        g.setColour (readableText (p.c12, p.c3, titleFont (22.0f).getHeight()));
        g.setFont (titleFont (22.0f));
        g.drawText (boxShortNames[(size_t)box], Rect (tx, y + 148.0f, tw, 26.0f), juce::Justification::centredLeft,
                    true);

        g.setColour (readableText (p.c12.withAlpha ((juce::uint8)0xe6), p.c3, cardFont().getHeight()));
        g.setFont (cardFont());
        // Shows what follows the first space of the name, or the whole name if it has none.
        g.drawText (after (boxName (box), " "), Rect (tx, y + 174.0f, tw, 15.0f), juce::Justification::centredLeft,
                    true);

        g.setColour (readableText (p.c12.withAlpha ((juce::uint8)0x9e), p.c3, cardFont().getHeight()));
        // Still uses the card font set for the line above. Up to six lines fit, squeezed to no
        // less than 0.9.
        g.drawFittedText (after (boxTip (box), ": "), Rect (tx, y + 192.0f, tw, 78.0f).toNearestInt(),
                          juce::Justification::topLeft, 6, 0.9f);

        juce::String status;
        // Set before the colour is chosen because all branches share it; the width check further
        // down measures with this same font.
        g.setFont (smallFont());
        const auto onCard = [&p] (juce::Colour c) { return readableText (c, p.c3, smallFont().getHeight()); };
        if (on == numDrums)
        {
            g.setColour (onCard (p.c10));
            status = "PLAYING: THE WHOLE KIT";
        }
        else if (on > 0)
        {
            g.setColour (onCard (p.c12.withAlpha ((juce::uint8)0xd9)));
            status = juce::String (on) + (on == 1 ? " DRUM IN THE KIT" : " DRUMS IN THE KIT");
        }
        else
        {
            g.setColour (onCard (p.c12.withAlpha ((juce::uint8)0x73)));
            // Without the mouse over it, an unused box leaves the status empty and nothing is
            // drawn there.
            if (hovered)
                status = keepKnobs ? "CLICK: ITS CIRCUITS, YOUR KNOBS" : "CLICK: PLAY THIS BOX";
        }
        // The longest hint takes two lines, a little higher up, rather than losing its end.
        const bool oneLine = smallFont().getStringWidthFloat (status) <= tw;
        const auto statusArea = oneLine ? Rect (tx, y + 280.0f, tw, 20.0f) : Rect (tx, y + 274.0f, tw, 24.0f);
        g.drawFittedText (status, statusArea.toNearestInt(), juce::Justification::centredLeft, 2, 1.0f);
    }

    for (const int key : {oneOfEach, keepMyKnobs, back})
    {
        const auto bounds = areaBounds (w, h, key);
        const float x = bounds.getX(), y = bounds.getY(), kw = bounds.getWidth();
        // BACK has no lit state. The other two show a condition that holds now: the kit matches
        // the mix, or the knobs are being kept.
        const bool lit = (key == oneOfEach && page.mixLit) || (key == keepMyKnobs && keepKnobs);
        if (kw <= 0.0f || !clipTouches (g, bounds.expanded (2.0f).getSmallestIntegerContainer()))
            continue;

        g.setColour (p.c3);
        g.fillRoundedRectangle (bounds, 4.0f);
        const Rect outline (x + 0.5f, y + 0.5f, std::max (0.0f, kw - 1.0f), 43.0f);
        if (lit)
        {
            g.setColour (p.c10);
            g.drawRoundedRectangle (outline, 4.0f, 2.0f);
        }
        else
        {
            g.setColour (p.c12.withAlpha ((juce::uint8) (hover == key ? 0x99 : 0x38)));
            g.drawRoundedRectangle (outline, 4.0f, 1.0f);
        }

        Rect area (x + 14.0f, y, std::max (0.0f, kw - 28.0f), 44.0f);

        if (key == oneOfEach)
        {
            // Ten swatches, one per box, each with a lamp that glows with its box.
            const float strip = std::min (140.0f, area.getWidth());
            // In an area narrower than 140 the strip is centred and overhangs evenly: at 100 wide
            // it starts 20 further left. swatchLampBounds repeats this sum, so the two must change
            // together or the lamps leave their swatches.
            const float x0 = area.getX() + (strip - 140.0f) / 2.0f;
            area.removeFromLeft (strip);
            for (int i = 0; i < numBoxes; ++i)
            {
                const Rect swatch (x0 + 14.0f * (float)i + 1.0f, y + 14.0f, 12.0f, 16.0f);
                g.setColour (juce::Colour (boxChipColours[(size_t)i]));
                g.fillRect (swatch);
                g.setColour (p.c12.withAlpha ((juce::uint8)0x4c));
                g.drawRect (swatch, 0.6f);
                // The glow is the alpha here, so at rest the lamp vanishes and the bare swatch
                // shows, unlike the lamps on the faces, which stay dimly visible.
                g.setColour (lampRed.withAlpha (juce::jlimit (0.0f, 1.0f, glow[i])));
                // glowAreas() marks this same rectangle for repainting, so a lamp drawn elsewhere
                // would not be refreshed as it fades.
                g.fillEllipse (swatchLampBounds (w, h, i));
            }
            area.removeFromLeft (14.0f);
            drawKeyLabel (g, p, area, "ONE OF EACH", "EIGHT DRUMS FROM EIGHT BOXES, EACH AS IT CAME");
        }
        else if (key == keepMyKnobs)
        {
            const float bx = area.getX();
            g.setColour (p.c12.withAlpha ((juce::uint8)0xcc));
            // The frame and its filling share the centre (bx + 7, y + 22), which is also the
            // middle of the 44 high key.
            g.drawRoundedRectangle ({bx + 1.0f, y + 16.0f, 12.0f, 12.0f}, 2.0f, 1.2f);
            if (keepKnobs)
            {
                g.setColour (p.c10);
                g.fillRoundedRectangle ({bx + 3.5f, y + 18.5f, 7.0f, 7.0f}, 1.0f);
            }
            // The box takes 14 and the gap 10, whether or not it is filled, so the label does not
            // move when the key is switched.
            area.removeFromLeft (14.0f + 10.0f);
            drawKeyLabel (g, p, area, "KEEP MY KNOBS", "ONLY THE CIRCUITS CHANGE");
        }
        else
        {
            drawKeyLabel (g, p, area, "BACK TO THE INSTRUMENT", "NOTHING CHANGES  (ESC)");
        }
    }
}
} // namespace orvo::torven::ui
