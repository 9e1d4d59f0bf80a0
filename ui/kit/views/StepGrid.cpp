// The pattern editor's clicks, drags and painting.
#include "ui/kit/views/StepGrid.h"

#include "engine/processor/OrvoTorvenProcessor.h"
#include "model/StepStorage.h"
#include "model/UndoNames.h"
#include "ui/kit/look/Drawing.h"
#include "ui/kit/look/Fonts.h"
#include "ui/kit/look/TextGrounds.h"
#include "ui/kit/palette/PaletteInForce.h"
#include "ui/kit/palette/ReadableText.h"
#include "ui/kit/views/ClickTail.h"
#include "ui/kit/views/ViewGeometry.h"

namespace orvo::torven::ui
{
namespace
{
    // Turns presses and drags over a grid of drums and steps into writes to the processor's step
    // masks, and paints the grid from those masks and the snapshot. cellAt does the hit testing
    // for all mouse handlers. A press on a cell chooses the state, opens the undo step and leaves
    // dragState for mouseDrag to paint with, until mouseUp clears it; a press on a name key sends
    // a hit instead. Painting skips what the clip region does not touch, so that the areas given
    // by stepColumn and nameKeyArea can be repainted cheaply.
    constexpr int numSteps = 16;
    constexpr int numRows = 8;

    // Any state other than off and on reads as an accent.
    const char* stateName (int state)
    {
        return state == stepOff ? "OFF" : (state == stepOn ? "ON" : "ACCENT");
    }

    bool isBeatStart (int step)
    {
        return step % 4 == 0;
    }

    // A step cell inside its column: each group of four steps is set off by a wider gap.
    juce::Rectangle<float> cellFace (int step, float x0, float y0, float cellW, float cellH)
    {
        // Neighbouring faces lie 2 + 2 = 4 apart, and 2 + 4 = 6 where a new group of four begins,
        // as between steps 3 and 4.
        const float left = isBeatStart (step) ? 4.0f : 2.0f;
        return nonNegative (x0 + left, y0 + 2.0f, cellW - left - 2.0f, cellH - 4.0f);
    }

    // A name key's face: the face colour, or the button colour while the key is lit.
    juce::Colour nameKeyFace (const SkinPalette& p, bool lit)
    {
        // The text colours in textsFor and under a flash are worked out against this colour, so it
        // has to match the face the key is drawn with.
        return lit ? p.c4.brighter (0.06f) : p.c3;
    }

    // Shared by textsFor and the flash path of paintNameKey, so that a name starts from the same
    // colour on either ground.
    juce::Colour nameColour (const SkinPalette& p, bool muted)
    {
        return muted ? p.c13.withAlpha ((juce::uint8)0x99) : p.c12.withAlpha ((juce::uint8)0xe6);
    }

    juce::Colour muteMarkColour (const SkinPalette& p)
    {
        return p.c11.withAlpha ((juce::uint8)0xcc);
    }
} // namespace

StepGrid::Texts StepGrid::textsFor (const SkinPalette& p)
{
    const auto plate = grounds::panel (p);
    const auto onPlate = [&plate] (juce::Colour c) { return readableText (c, plate, 10.0f); };

    Texts texts;
    texts.playingStep = onPlate (p.c10);
    texts.beatStep = onPlate (p.c8.withAlpha ((juce::uint8)0xb2));
    texts.step = onPlate (p.c7);
    texts.pastLength = onPlate (p.c7.withAlpha ((juce::uint8)0)); // faded as far as it reads

    // The false and true of lit serve as indexes 0 and 1, the order in which paintNameKey looks
    // the colours up.
    for (const bool lit : {false, true})
    {
        const auto face = nameKeyFace (p, lit);
        texts.name[(size_t)lit] = readableText (nameColour (p, false), face, 14.0f);
        texts.mutedName[(size_t)lit] = readableText (nameColour (p, true), face, 14.0f);
        texts.muteMark[(size_t)lit] = readableText (muteMarkColour (p), face, 10.0f);
    }
    return texts;
}

StepGrid::StepGrid (OrvoTorvenProcessor& p) : processor (p) {}

StepGrid::~StepGrid() = default;

float StepGrid::cellWidth() const
{
    // A sixteenth of what the names column leaves, to agree with numSteps: a grid 706 wide gives
    // (706 - 66) / 16 = 40. A grid narrower than the names gives a negative width, which callers
    // test for.
    return (float)(getWidth() - namesWidth) * 0.0625f;
}

float StepGrid::cellHeight() const
{
    // An eighth of the height below the number strip, to agree with numRows: 334 high gives (334 -
    // 14) / 8 = 40.
    return (float)(getHeight() - numbersHeight) * 0.125f;
}

juce::Rectangle<int> StepGrid::stepColumn (int step) const
{
    // A step outside the grid, such as -1, gives an empty rectangle, so there is nothing to
    // repaint for it.
    if (!juce::isPositiveAndBelow (step, numSteps))
        return {};

    const float x0 = (float)namesWidth + (float)step * cellWidth();
    // Rounded outwards, so that a column on fractional edges loses no pixels: 106.5 to 147 becomes
    // 106 to 147.
    return juce::Rectangle<float> (x0, 0.0f, cellWidth(), (float)getHeight()).getSmallestIntegerContainer();
}

juce::Rectangle<int> StepGrid::nameKeyArea (int drum) const
{
    if (!juce::isPositiveAndBelow (drum, numRows))
        return {};

    // As paintNameKey places the key.
    return juce::Rectangle<float> (0.0f, 16.0f + (float)drum * cellHeight(), 58.0f,
                                   std::max (0.0f, cellHeight() - 4.0f))
        .getSmallestIntegerContainer();
}

StepGrid::Cell StepGrid::cellAt (juce::Point<int> position) const
{
    const float cellW = cellWidth(), cellH = cellHeight();
    Cell cell;

    // A grid too small to hold cells has nothing to hit.
    if (cellW <= 0.0f || cellH <= 0.0f)
        return cell;

    // Points below the last row count as the last row, while the number strip leaves row at -1.
    if (position.y >= numbersHeight)
        cell.row = juce::jlimit (0, numRows - 1, (int)((float)(position.y - numbersHeight) / cellH));

    // A step is found only where a row is too, so a step of 0 or more implies a valid row. A row
    // without a step means the names column. With cells 40 wide, x = 226 gives (226 - 66) / 40 =
    // step 4.
    if (position.x >= namesWidth && position.y >= numbersHeight)
        cell.step = juce::jlimit (0, numSteps - 1, (int)((float)(position.x - namesWidth) / cellW));

    return cell;
}

//==============================================================================
void StepGrid::mouseMove (const juce::MouseEvent& e)
{
    const auto cell = cellAt (e.getPosition());

    // Moves arrive far more often than the cell changes; a repaint is needed only when the
    // highlight moves.
    if (cell.step == hoverStep && cell.row == hoverRow)
        return;

    hoverStep = cell.step;
    hoverRow = cell.row;
    repaint();
}

void StepGrid::mouseExit (const juce::MouseEvent&)
{
    hoverStep = hoverRow = -1;
    repaint();
}

void StepGrid::mouseDown (const juce::MouseEvent& e)
{
    // Right clicks belong to the editor's menus; the second press of a double click begun on a page that has
    // closed since is no edit.
    if (continuesAnotherClick (e, lastPress) || e.mods.isPopupMenu())
        return;

    const auto cell = cellAt (e.getPosition());

    // No row means the number strip or a grid too small for cells.
    if (cell.row < 0)
        return;

    if (cell.step < 0)
    {
        // Keeps the key lit until mouseUp. dragState stays at -1, so a drag that starts on a name
        // paints no cells.
        pressedRow = cell.row;
        // The hit is left in the drum's own slot for the engine to pick up, harder with shift.
        processor.padHits[(size_t)cell.row].store (e.mods.isShiftDown() ? 1.0f : 0.8f);
        repaint();
        return;
    }

    const int drum = cell.row, step = cell.step;
    // Relies on off, on and accent being 0, 1 and 2: an accent gives (2 + 1) % 3 = 0, which is off
    // again.
    const int state = (processor.getStep (drum, editPattern, step) + 1) % 3;
    dragState = state;

    const auto label =
        drumName (drum) + "  " + patternLetter (editPattern) + juce::String (step + 1) + "  " + stateName (state);
    // Lands any pending parameter change first, so that this step holds only the click's own writes.
    processor.beginNamedTransaction (transactionName (label));
    // Written after the transaction has begun, so that the change falls under the new name.
    processor.setStep (drum, editPattern, step, state);

    lastStep = step;
    lastRow = drum;

    // A step switched on or accented is sounded at once, but only while the engine is stopped,
    // since a running pattern would have the extra hit on top of it. Clearing a step makes no
    // sound.
    if (state != stepOff)
    {
        bool running;
        {
            // The engine's snapshot is shared, so it is read under its lock. The inner block
            // copies one flag and frees the lock before anything else is done.
            const juce::SpinLock::ScopedLockType lock (processor.drumEngine.scopeLock);
            running = processor.drumEngine.snapshot.running;
        }

        if (!running)
            processor.padHits[(size_t)drum].store (state == stepOn ? 0.75f : 1.0f);
    }

    repaint();
}

void StepGrid::mouseDrag (const juce::MouseEvent& e)
{
    // Set by a press on a cell alone, so drags begun on a name key or by a right click end here.
    if (dragState < 0)
        return;

    const auto cell = cellAt (e.getPosition());

    if (cell.step < 0 || cell.row < 0)
        return;

    // Many drag events arrive within one cell; the cell is handled once, when the pointer enters
    // it.
    if (cell.step == lastStep && cell.row == lastRow)
        return;

    lastStep = cell.step;
    lastRow = cell.row;

    // Cells already in the painted state are left alone, so a drag that changes nothing keeps the
    // name the click gave the undo step.
    if (processor.getStep (cell.row, editPattern, cell.step) == dragState)
        return;

    // Joins the step the click began; the step now reads as a paint of the pattern.
    processor.setStep (cell.row, editPattern, cell.step, dragState);
    processor.undoManager.setCurrentTransactionName (transactionName ("PAINT  " + patternLetter (editPattern)));
    repaint();
}

void StepGrid::mouseUp (const juce::MouseEvent&)
{
    // Ends the drag and releases the name key together, whichever of the two the press had begun.
    dragState = pressedRow = -1;
    lastStep = lastRow = -1;
    repaint();
}

//==============================================================================
void StepGrid::paint (juce::Graphics& g)
{
    // No background: the editor's content shows through.
    Values values;
    processor.readCurrentValues (values.data());

    const int length = juce::jlimit (1, numSteps, (int)values[index::length]);
    // The playing column is marked only while the pattern that sounds is the one being edited.
    const bool playingHere = snapshot.running && snapshot.pattern == editPattern;
    const float cellW = cellWidth(), cellH = cellHeight();

    if (cellW > 0.0f)
        paintNumbers (g, length, playingHere);

    // Width and height are tested apart: a grid too narrow for cells still shows its name keys,
    // and one too low for rows still shows its numbers.
    if (cellH <= 0.0f)
        return;

    for (int drum = 0; drum < numRows; ++drum)
    {
        const bool muted = values[(size_t)index::drum (drum, index::mute)] >= 0.5f;
        paintNameKey (g, drum, muted);

        if (cellW > 0.0f)
            paintCells (g, values, drum, muted, length, playingHere);
    }
}

void StepGrid::paintNumbers (juce::Graphics& g, int length, bool playingHere) const
{
    const auto& p = paletteInForce();
    const float cellW = cellWidth();
    g.setFont (monoFont (10.0f, 0.04f));
    const auto& colours = texts (p);

    for (int step = 0; step < numSteps; ++step)
    {
        const float x0 = (float)namesWidth + (float)step * cellW;
        const bool beat = isBeatStart (step);
        // The same insets as in cellFace, so that a number stays centred over its cell, wider gap
        // included.
        const auto area = beat ? nonNegative (x0 + 4.0f, 0.0f, cellW - 6.0f, 12.0f)
                               : nonNegative (x0 + 2.0f, 0.0f, cellW - 4.0f, 12.0f);
        if (!clipTouches (g, area.getSmallestIntegerContainer()))
            continue;

        // The playing step comes first, then the steps within the pattern's length, then those
        // past it.
        if (playingHere && step == snapshot.step)
            g.setColour (colours.playingStep);
        else if (step < length)
            g.setColour (beat ? colours.beatStep : colours.step);
        else
            g.setColour (colours.pastLength);

        g.drawText (juce::String (step + 1), area, juce::Justification::centred, true);
    }
}

void StepGrid::paintNameKey (juce::Graphics& g, int drum, bool muted) const
{
    const auto& p = paletteInForce();
    const float rowH = cellHeight();
    // 16 is the number strip's 14 plus the 2 by which cell faces are inset, so a key lines up with
    // its row of cells. nameKeyArea repeats these figures and has to change with them.
    const float y = 16.0f + (float)drum * rowH;
    const float keyH = std::max (0.0f, rowH - 4.0f);

    if (!clipTouches (g, juce::Rectangle<float> (0.0f, y, 58.0f, keyH).getSmallestIntegerContainer()))
        return;

    // hoverStep is negative over the names column, so hovering a cell does not light the name of
    // its row.
    const bool lit = pressedRow == drum || (hoverStep < 0 && hoverRow == drum);
    drawKeyFace (g, {0.0f, y, 58.0f, keyH}, lit);
    // The name reads on the key's face, and on the flash over it while a hit lights it.
    const auto& colours = texts (p);
    auto name = (muted ? colours.mutedName : colours.name)[(size_t)lit];
    auto muteMark = colours.muteMark[(size_t)lit];

    const float flash = snapshot.flash[drum];
    if (flashShows (flash))
    {
        // A strong flash leans to c10 and covers more, a weak one to c11 and covers less: a level
        // of 0.5 mixes them evenly at an opacity of 0.25 + 0.25 = 0.5.
        const auto light = p.c11.interpolatedWith (p.c10, flash).withAlpha (alphaByte (0.25f + 0.5f * flash));
        g.setColour (light);
        // One unit inside the key on all sides, so the key's rim stays visible round the flash.
        g.fillRoundedRectangle ({1.0f, y + 1.0f, 56.0f, std::max (0.0f, rowH - 6.0f)}, 3.0f);
        // The flash fades tick by tick: what reads on it is worked out while it shows.
        const auto flashed = nameKeyFace (p, lit).overlaidWith (light);
        name = readableText (nameColour (p, muted), flashed, 14.0f);
        if (muted)
            muteMark = readableText (muteMarkColour (p), flashed, 10.0f);
    }

    g.setFont (sansFont (14.0f, 0.06f));
    g.setColour (name);
    g.drawFittedText (drumName (drum), {5, juce::roundToInt (y), 48, juce::roundToInt (keyH)},
                      juce::Justification::centredLeft, 1, 0.7f);

    if (muted)
    {
        g.setColour (muteMark);
        g.setFont (monoFont (10.0f, 0.04f));
        g.drawText ("M", juce::Rectangle<float> (4.0f, y, 50.0f, keyH), juce::Justification::centredRight, false);
    }
}

void StepGrid::paintCells (juce::Graphics& g, const Values& values, int drum, bool muted, int length,
                           bool playingHere) const
{
    const auto& p = paletteInForce();
    const float cellW = cellWidth(), cellH = cellHeight();
    const int hits = readMask (values[(size_t)hitMaskIndex (drum, editPattern)]);
    const int accents = readMask (values[(size_t)accentMaskIndex (drum, editPattern)]);

    for (int step = 0; step < numSteps; ++step)
    {
        const auto face = cellFace (step, (float)namesWidth + (float)step * cellW,
                                    (float)numbersHeight + (float)drum * cellH, cellW, cellH);
        // A repaint of a step's column or a name key leaves the other cells as they are.
        if (!clipTouches (g, face.expanded (1.0f).getSmallestIntegerContainer()))
            continue;

        const bool playing = playingHere && step == snapshot.step;
        const bool hovered = step == hoverStep && drum == hoverRow;
        const bool outside = step >= length;
        const int bit = 1 << step;
        // Bit n stands for step n, and an accent bit counts only together with its hit bit. With
        // hits 0011 and accents 0110, step 0 is on, step 1 is an accent and step 2 is off.
        const int state = (hits & bit) == 0 ? stepOff : ((accents & bit) != 0 ? stepAccent : stepOn);

        g.setColour (playing ? p.c4.brighter (0.12f) : p.c3);
        g.fillRoundedRectangle (face, 2.5f);

        g.setColour (hovered ? p.c8.withAlpha ((juce::uint8)0x99) : (outside ? p.c6 : p.c2));
        g.drawRoundedRectangle (face, 2.5f, 1.0f);

        if (state == stepOff)
            continue;

        const bool accent = state == stepAccent;
        auto mark = accent ? p.c10 : p.c12.withAlpha ((juce::uint8)0xb8);

        // Muting or lying past the length outweighs playing, so such marks stay faint even as the
        // playing column passes.
        if (muted || outside)
            mark = mark.withAlpha ((juce::uint8)0x40);
        else if (playing)
            mark = accent ? p.c12 : p.c10; // the playing column turns its marks over

        // The smaller inset makes an accent's mark larger than that of a plain step.
        const float inset = accent ? 2.0f : 3.5f;
        g.setColour (mark);
        g.fillRoundedRectangle (nonNegative (face.getX() + inset, face.getY() + inset, face.getWidth() - 2.0f * inset,
                                             face.getHeight() - 2.0f * inset),
                                1.5f);

        if (accent)
        {
            // A small notch in the face colour at the top of the mark, which tells an accent by
            // shape as well, even where the mark is faded.
            g.setColour (p.c3.withAlpha ((juce::uint8)0xcc));
            g.fillRect (juce::Rectangle<float> (face.getCentreX() - 1.0f, face.getY() + 3.0f, 2.0f, 4.0f));
        }
    }
}
} // namespace orvo::torven::ui
