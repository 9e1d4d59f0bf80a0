// What the content paints under its children: wordmark, status line, module panels, readout, strip shading,
// captions and labels, the playing-pattern dot and the master meter.
#include "ui/editor/OrvoTorvenEditor.h"

#include "model/StepStorage.h"
#include "ui/editor/EditorGeometry.h"
#include "ui/kit/look/Drawing.h"
#include "ui/kit/look/Fonts.h"
#include "ui/kit/palette/PaletteInForce.h"
#include "ui/kit/look/SkinBackground.h"
#include "ui/kit/look/TextGrounds.h"
#include "ui/kit/palette/PerPalette.h"
#include "ui/kit/palette/ReadableText.h"

#include <cmath>

using namespace orvo::torven;

namespace
{
// Each channel a sixth of the way towards white, alpha kept.
juce::Colour brightenedBySixth (juce::Colour c)
{
    // The cast drops the fraction: 0 becomes 42, 120 becomes 142, and 255 stays 255, so no channel
    // can leave its range.
    const auto lift = [] (juce::uint8 channel) { return (juce::uint8) (255.0f - (255.0f - channel) * 0.8333333f); };
    return juce::Colour (lift (c.getRed()), lift (c.getGreen()), lift (c.getBlue()), c.getAlpha());
}

// The content's texts whose colours follow the look alone, each lifted to read on its ground, and the header's
// grounds for the glowing word, whose colour follows the master level.
struct ContentTexts
{
    // Kept beside the finished colours because paintContent works out the glowing word's colour
    // anew at each paint and needs these grounds for it.
    std::vector<juce::Colour> header;
    juce::Colour captions, smallLabels, firstWord, status, hint;
};

// The heights of the content's two sizes of label: knob captions, and the small labels and readout.
constexpr float captionHeight = 14.0f, smallLabelHeight = 10.0f;

ContentTexts contentTextsFor (const SkinPalette& p)
{
    ContentTexts texts;
    texts.header = grounds::header (p);
    const auto panels = grounds::panel (p);
    // Captions and labels of a muted strip lie on its shade.
    auto panelsAndShade = overlaid (panels, p.c0.withAlpha ((juce::uint8)0x59));
    // One caption colour serves muted and sounding strips alike, so it has to read on the shaded
    // panels and on the bare ones. The shade's alpha, 0x59 (89 of 255, about 35 %), must stay the
    // same as the one paintContent fills a muted strip with.
    panelsAndShade.insert (panelsAndShade.end(), panels.begin(), panels.end());
    texts.captions = readableText (dimPanelText (p), panelsAndShade, captionHeight);
    texts.smallLabels = readableText (dimPanelText (p), panelsAndShade, smallLabelHeight);
    // The height given with each colour is that of the font paintContent draws the text in; change
    // the two together.
    texts.firstWord = readableText (brightenedBySixth (p.c7), texts.header, titleFont (24.0f).getHeight());
    texts.status = readableText (p.c8.withAlpha ((juce::uint8)0xd9), texts.header, 14.0f);
    texts.hint = readableText (p.c11, panels, 14.0f);
    return texts;
}

// The palette in force is the process's, and so is what follows from it (message thread only).
const PerPalette<ContentTexts> contentTexts{contentTextsFor};

// A module's panel, when any of it is to be painted.
void drawPanelWhereShown (juce::Graphics& g, juce::Rectangle<int> area, const juce::String& title, bool active)
{
    if (clipTouches (g, area))
        drawPanel (g, area.toFloat(), title, active);
}

// One decimal in every case: 120 reads "120.0 BPM".
juce::String bpmText (double bpm)
{
    return juce::String (bpm, 1) + " BPM";
}
} // namespace

void OrvoTorvenEditor::paintSkinBackground (juce::Graphics& g, juce::Rectangle<int> area)
{
    drawSkinBackground (g, area);
}

void OrvoTorvenEditor::paint (juce::Graphics& g)
{
    g.fillAll (paletteInForce().c0);
}

juce::Rectangle<int> OrvoTorvenEditor::glowingWordArea()
{
    // Where paintContent draws the wordmark's second word.
    const auto font = titleFont (24.0f);
    // Left margin, first word, then a gap of 0.45 font heights, each cut to whole pixels on its
    // own: a word 70.6 wide at font height 24 gives 24 + 70 + 10 = 104.
    const int x = 24 + (int)glyphWidth (font, "ORVO") + (int)(0.45f * font.getHeight());
    // The width hugs the word, rounded up with 4 pixels to spare: 95.3 gives 100. paintContent
    // takes the position from here but draws with the full 260.
    return {x, 12, juce::jmin (260, (int)std::ceil (glyphWidth (font, "TORVEN")) + 4), 32};
}

juce::String OrvoTorvenEditor::transportReadout (const ScopeSnapshot& s, bool sequencerOn)
{
    // Tested before the plain running case, since a song that has ended still counts as running
    // here and would otherwise read PLAYING.
    if (s.running && s.songMode && s.songEnded)
        return "THE SONG HAS ENDED   " + bpmText (s.bpm);

    if (s.running)
    {
        // Slot and step count from 0 and are shown from 1, while the length is shown as it is:
        // slot 2, step 4 of 16 reads "SONG 3", the pattern's letter, then "STEP 5 / 16".
        juce::String text ("PLAYING ");
        if (s.songMode)
            text << "SONG " << (s.songSlot + 1) << "   ";
        text << patternLetter (s.pattern) << "   STEP " << (s.step + 1) << " / " << s.length << "   "
             << bpmText (s.bpm);
        return text;
    }

    // Only a stopped clock tells whether the sequencer is off; the running texts above do not look
    // at it.
    return juce::String (sequencerOn ? "STOPPED" : "SEQUENCER OFF") + "   " + bpmText (s.bpm);
}

// Paints from back to front: background, panels, dividers and shades, then the texts on them. Font
// and colour carry over from one block to the next (OUT at the end uses the small labels' font),
// so moving a block can change how another looks.
void OrvoTorvenEditor::paintContent (juce::Graphics& g)
{
    const auto& p = paletteInForce();
    const auto& texts = contentTexts (p);
    const auto raw = [this] (int index) { return processorRef.rawValues[(size_t)index]->load(); };
    // Read once per paint, so the readout and THE PATTERN's panel agree even if the parameter
    // changes meanwhile.
    const bool sequencerOn = raw (index::seqOn) > 0.5f;
    // Texts, panels and shapes outside what is being repainted are passed over.
    const auto shows = [&g] (juce::Rectangle<int> area) { return clipTouches (g, area); };

    paintSkinBackground (g, content.getLocalBounds());

    // Wordmark: the second word glows with the master level, except on a light skin.
    {
        const auto font = titleFont (24.0f);
        g.setFont (font);
        const juce::Rectangle<int> firstWord (24, 12, 120, 32);
        if (shows (firstWord))
        {
            g.setColour (texts.firstWord);
            g.drawText ("ORVO", firstWord, juce::Justification::centredLeft, true);
        }

        const auto secondWord = glowingWordArea().withWidth (260);
        if (shows (secondWord))
        {
            // The glow grows with the level and stops at 0.6: level 0.5 gives 0.4, and from 0.75
            // upwards it stays the same. A negative level gives none.
            const auto glow = juce::jmax (0.0f, juce::jmin (0.6f, 0.8f * snapshot.masterLevel));
            g.setColour (readableText (p.lightSkin ? p.c9 : p.c8.interpolatedWith (p.c10, glow), texts.header,
                                       font.getHeight()));
            g.drawText ("TORVEN", secondWord, juce::Justification::centredLeft, true);
        }
    }

    if (statusText.isNotEmpty() && shows (geometry::statusStrip()))
    {
        g.setFont (sansFont (14.0f, 0.06f));
        g.setColour (texts.status);
        g.drawFittedText (statusText, {200, 49, 600, 13}, juce::Justification::centred, 1, 0.7f);
    }

    // The frame the PRESET key and its "<" and ">" keys sit in.
    {
        const auto key = presetKey.getBounds();
        // The frame reaches 26 pixels past the key on both sides: a key at 300 that is 90 wide
        // gets a frame from 274, 142 wide.
        const auto frameArea = juce::Rectangle<int> (key.getX() - 26, key.getY(), juce::jmax (0, key.getWidth() + 52),
                                                     juce::jmax (0, key.getHeight()));
        const auto frame = frameArea.toFloat();
        // The outline is a pixel thick and centred on the frame's edge, so half of it lies
        // outside; the test area is widened to match.
        if (shows (frameArea.expanded (1)))
        {
            g.setColour (p.c3);
            g.fillRoundedRectangle (frame, 3.0f);
            g.setColour (p.c2);
            g.drawRoundedRectangle (frame, 3.0f, 1.0f);
        }
    }

    drawPanelWhereShown (g, scopesArea, "01  THE SCOPES", true);

    const juce::Rectangle<int> titleRow (scopesArea.getX(), scopesArea.getY() + 9, scopesArea.getWidth(), 14);
    // The readout gives way to a hint: this block and the hint's below test the same text in
    // opposite ways, so the two are not drawn together.
    if (hintText.isEmpty() && shows (geometry::readoutArea()))
    {
        g.setFont (sansFont (smallLabelHeight, 0.04f));
        g.setColour (texts.smallLabels);
        g.drawText (transportReadout (snapshot, sequencerOn), geometry::readoutArea(),
                    juce::Justification::centredRight, true);
    }

    drawPanelWhereShown (g, voicesArea, "02  THE VOICES", true);
    drawPanelWhereShown (g, patternArea, "03  THE PATTERN", sequencerOn);
    drawPanelWhereShown (g, bellowsArea, "04  THE BELLOWS", true);

    // Strip dividers, and the shading behind a muted drum's controls.
    {
        const int x = voicesArea.getX(), y = voicesArea.getY(), w = voicesArea.getWidth(), h = voicesArea.getHeight();
        // Whole pixels only: eight drums in a width of 1100 get 137 each, and the 4 left over stay
        // at the right end.
        const int c = w / numDrums;

        // Starts at 1, as the first strip has no divider on its left. A line runs from 28 below
        // the panel's top to 10 above its bottom.
        for (int d = 1; d < numDrums; ++d)
            if (h - 38 > 0)
            {
                g.setColour (p.c6);
                g.fillRect (x + d * c, y + 28, 1, h - 38);
            }

        for (int d = 0; d < numDrums; ++d)
            if (raw (index::drum (d, index::mute)) > 0.5f)
            {
                g.setColour (p.c0.withAlpha ((juce::uint8)0x59));
                // Two pixels in from either side of the strip, and down to 8 above the panel's
                // bottom. The maxima keep a panel that is too small from giving a negative size.
                g.fillRect (x + d * c + 2, y + 54, juce::jmax (c, 4) - 4, juce::jmax (h - 26, 36) - 36);
            }
    }

    const auto hintRow = titleRow.withTrimmedLeft (160).withTrimmedRight (14);
    if (hintText.isNotEmpty() && shows (hintRow))
    {
        g.setFont (sansFont (14.0f, 0.06f));
        g.setColour (texts.hint);
        g.drawText (hintText, hintRow, juce::Justification::centredRight, true);
    }

    g.setFont (sansFont (captionHeight, 0.06f));
    g.setColour (texts.captions);
    // attachKnob fills this list. The captions are drawn after the shades, so a muted strip's
    // captions lie on top of its shade.
    for (const auto& [control, caption] : knobCaptions)
        if (control->isVisible())
        {
            const auto b = control->getBounds();
            // A caption may be wider than its knob, so it gets 18 pixels more on both sides: a
            // knob at 100 that is 40 wide has its caption from 82 to 158. A longer one is squeezed
            // to 80 % at the least.
            const juce::Rectangle<int> area (b.getX() - 18, b.getBottom() + 1, b.getWidth() + 36, 15);
            if (shows (area))
                g.drawFittedText (caption, area, juce::Justification::centredTop, 1, 0.8f);
        }

    // Small labels.
    g.setFont (sansFont (smallLabelHeight, 0.04f));
    g.setColour (texts.smallLabels);
    const auto label = [&g, &shows] (const juce::String& text, juce::Rectangle<int> area, juce::Justification where)
    {
        if (shows (area))
            g.drawText (text, area, where, true);
    };
    const auto labelUnder = [&label] (const juce::String& text, juce::Rectangle<int> b) {
        label (text, {b.getX(), b.getBottom() - 1, b.getWidth(), 13}, juce::Justification::centred);
    };

    // LEVEL is bound through attachSlider, which adds nothing to knobCaptions, so its label is
    // drawn here.
    for (auto& strip : strips)
        labelUnder ("LEVEL", strip.knobs[7].getBounds());
    labelUnder ("PLAY", playModeBox.getBounds());
    labelUnder ("RATE", rateBox.getBounds());

    {
        const auto a = patternKeys[0].getBounds(), d = patternKeys[3].getBounds();
        label ("EDIT", {a.getX(), a.getY() - 14, d.getRight() - a.getX(), 13}, juce::Justification::centred);
    }
    {
        const auto t = tempoKnob.getBounds();
        label (isStandalone() ? "THE APP'S OWN CLOCK" : "TEMPO: THE SONG'S",
               {t.getRight() + 10, t.getY() + 14, 140, 12}, juce::Justification::centredLeft);
    }

    if (snapshot.running)
    {
        // The pattern is limited to 0..3 before it picks a key, so a number outside that range
        // cannot reach past the four keys used here.
        const auto key = patternKeys[(size_t)juce::jlimit (0, 3, (int)snapshot.pattern)].getBounds();
        g.setColour (p.c10);
        g.fillEllipse ((float)(key.getRight() - 7), (float)(key.getY() + 3), 4.0f, 4.0f);
    }

    // The master meter.
    {
        const auto x = (float)bellowsArea.getX(), y = (float)bellowsArea.getY();
        const auto level = snapshot.masterLevel;
        g.setColour (p.c3);
        g.fillRect (x + 14.0f, y + 34.0f, 110.0f, 3.0f);
        g.setColour (level > 0.98f ? p.c11 : p.c10.withAlpha ((juce::uint8)0xcc));
        // Level 0.5 fills 55 of the 110 pixels; anything from 1.0 up fills them all, and a
        // negative level none.
        g.fillRect (x + 14.0f, y + 34.0f, level < 0.0f ? 0.0f : 110.0f * juce::jmin (level, 1.0f), 3.0f);
        const juce::Rectangle<float> outLabel (x + 14.0f, y + 40.0f, 110.0f, 10.0f);
        if (shows (outLabel.getSmallestIntegerContainer()))
        {
            g.setColour (texts.smallLabels);
            g.drawText ("OUT", outLabel, juce::Justification::centredLeft, true);
        }
    }
}
