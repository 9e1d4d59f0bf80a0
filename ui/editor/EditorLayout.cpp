// Where every child sits in the 1000 x 864 design space, and scaling that space to the window.
#include "ui/editor/OrvoTorvenEditor.h"

#include "ui/editor/EditorGeometry.h"
#include "ui/kit/look/Fonts.h"

using namespace orvo::torven;

// Only the scale changes with the window; the children keep their design positions, which
// layoutContent() sets. The width alone decides, since the constrainer holds the aspect: 1250 wide
// gives 1.25.
void OrvoTorvenEditor::resized()
{
    const auto scale = (float)getWidth() / (float)geometry::designWidth;
    content.setBounds (0, 0, geometry::designWidth, geometry::designHeight);
    content.setTransform (juce::AffineTransform::scale (scale));
}

// The widths of the two words plus a gap of 0.45 of the font's height, cut down to whole units.
int OrvoTorvenEditor::wordmarkWidth()
{
    const auto font = titleFont (24.0f);
    return (int)(0.45f * font.getHeight() + glyphWidth (font, "ORVO") + glyphWidth (font, "TORVEN"));
}

// Works in design units, whatever the window's size. It has to run again when a panel is created,
// as toggleHistory() does, or when the title font changes, since the header's left group hangs on
// the wordmark's width.
void OrvoTorvenEditor::layoutContent()
{
    scopesArea = geometry::scopesArea();
    voicesArea = geometry::voicesArea();
    patternArea = geometry::patternArea();
    bellowsArea = geometry::bellowsArea();

    // Header, left group: after the wordmark, whose width follows the title font of the skin.
    const int t = wordmarkWidth();
    // Each key is placed from the one before. With t = 200 the PRESET key spans 288 to 488 and SEQ
    // ends at 654; SEQ's end is t + 454, so a wordmark wider than 262 would push it into the icons
    // at 716.
    nameSpot.setBounds (20, 12, t + 8, 32);
    previousPresetKey.setBounds (t + 38, 16, 24, 26);
    presetKey.setBounds (previousPresetKey.getRight() + 26, 14, 200, 30);
    nextPresetKey.setBounds (presetKey.getRight() + 2, 16, 24, 26);
    saveKey.setBounds (nextPresetKey.getRight() + 8, 17, 46, 24);
    kitKey.setBounds (saveKey.getRight() + 6, 17, 38, 24);
    seqKey.setBounds (kitKey.getRight() + 4, 17, 38, 24);

    // Header, right group: nine icon keys, then the skin key.
    const std::array<juce::Component*, 9> icons{&boxesKey, &randomKey, &undoKey, &redoKey, &historyKey,
                                                &resetKey, &padKey,    &outsKey, &midiKey};
    // The ninth icon starts at 924 and ends at 950, just short of the skin key at 951.
    for (size_t i = 0; i < icons.size(); ++i)
        icons[i]->setBounds (716 + 26 * (int)i, 16, 26, 26);
    skinKey.setBounds (951, 16, 26, 26);

    // The top, 92, is where geometry::scopeTitleStrip() ends, so the title row stays clear of the
    // scopes.
    scopes.setBounds (36, 92, 928, 90);

    // THE VOICES: eight columns of c units.
    {
        const int x = voicesArea.getX(), y = voicesArea.getY(), w = voicesArea.getWidth();
        // 952 / 8 is exactly 119; a width that does not divide evenly would leave a gap at the
        // right.
        const int c = w / numDrums;

        for (int d = 0; d < numDrums; ++d)
        {
            auto& strip = strips[(size_t)d];
            const int g = x + d * c;
            strip.nameKey.setBounds (g + 10, y + 30, c - 60, 22);
            strip.modelChip.setBounds (g + c - 47, y + 32, 37, 18);
            // Knobs 0 to 5 form two columns, each 14 units in from its side of the strip, in rows
            // 52 apart.
            strip.knobs[0].setBounds (g + 14, y + 62, 36, 36);
            strip.knobs[1].setBounds (g + c - 50, y + 62, 36, 36);
            strip.knobs[2].setBounds (g + 14, y + 114, 36, 36);
            strip.knobs[3].setBounds (g + c - 50, y + 114, 36, 36);
            strip.knobs[4].setBounds (g + 14, y + 166, 36, 36);
            strip.knobs[5].setBounds (g + c - 50, y + 166, 36, 36);
            // Smaller, but centred at g + 32 like the left column above it.
            strip.knobs[6].setBounds (g + 17, y + 218, 30, 30);
            strip.soloKey.setBounds (g + c - 60, y + 214, 46, 18);
            strip.muteKey.setBounds (g + c - 60, y + 234, 46, 18);
            strip.knobs[7].setBounds (g + 10, y + 264, c - 20, 18);
        }

        boxNameKey.setBounds (x + w - 274, y + 5, 260, 18);
        clearSoloKey.setBounds (x + w - 382, y + 5, 100, 18);
    }

    // Covers all four modules, from the top of the scopes at 64 to the foot of the bellows at 840.
    boxesView.setBounds (24, 64, 952, 776);

    // THE PATTERN.
    {
        const int x = patternArea.getX(), y = patternArea.getY(), w = patternArea.getWidth(),
                  h = patternArea.getHeight();

        // The left column uses fixed design units, while the grid and the keys above it follow
        // patternArea. Moving the module in EditorGeometry.h does not move these.
        sequencerKey.setBounds (38, 538, 90, 24);
        playKey.setBounds (134, 538, 66, 24);
        for (int i = 0; i < (int)patternKeys.size(); ++i)
            patternKeys[(size_t)i].setBounds (38 + 42 * i, 580, 36, 24);
        playModeBox.setBounds (38, 612, 86, 24);
        rateBox.setBounds (130, 612, 70, 24);
        lengthKnob.setBounds (42, 650, 36, 36);
        swingKnob.setBounds (101, 650, 36, 36);
        accentKnob.setBounds (160, 650, 36, 36);
        lockKey.setBounds (38, 708, 37, 24);
        clearKey.setBounds (79, 708, 39, 24);
        beatKey.setBounds (122, 708, 37, 24);
        copyKey.setBounds (163, 708, 41, 24);

        const juce::Rectangle<int> gridArea (x + 196, y + 28, w - 210, h - 40);
        grid.setBounds (gridArea);
        stepsKey.setBounds (x + w - 214, y + 4, 60, 20);
        songKey.setBounds (x + w - 150, y + 4, 60, 20);
        loopKey.setBounds (x + w - 80, y + 4, 66, 20);
        // Shares the grid's place but leaves its top 22 units uncovered.
        songView.setBounds (gridArea.withTrimmedTop (22));
    }

    // THE BELLOWS.
    {
        const std::array<Knob*, 4> master{&heatKnob, &pressKnob, &toneKnob, &outKnob};
        for (size_t i = 0; i < master.size(); ++i)
            master[i]->setBounds (174 + 90 * (int)i, 780, 40, 40);
        tempoKnob.setBounds (bellowsArea.getRight() - 274, 780, 40, 40);
    }

    // Open panels lie over part of the content and move nothing else.
    for (auto* dock : {randomDock.get(), resetPanel.get()})
    {
        if (dock == nullptr)
            continue;
        // Seven chips to a row, rounded up, with at least one row: 0 or 7 chips give 1, 8 give 2.
        const int rows = (std::max (1, dock->getNumChips()) + 6) / 7;
        // The dock grows upwards: top and height change by 30 a row in opposite directions, so the
        // foot stays at 840. Two rows give a top of 664 and a height of 176.
        dock->setBounds (24, 724 - 30 * rows, 600, 116 + 30 * rows);
    }

    // Its right edge, 976, lines up with that of the modules.
    if (historyPanel != nullptr)
        historyPanel->setBounds (656, 64, 320, 400);

    if (padPanel != nullptr)
        padPanel->setBounds (150, 540, 700, 300);
}
