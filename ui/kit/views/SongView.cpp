// The SONG view's edits and painting.
#include "ui/kit/views/SongView.h"

#include "engine/processor/OrvoTorvenProcessor.h"
#include "model/StepStorage.h"
#include "model/UndoNames.h"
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
    // Turns presses and wheel movement over sixteen equal columns into edits of the song's
    // parameters, and paints those parameters back. slotAt and zoneAt turn a point into a column
    // and a strip, and editSlot makes the change for mouse and wheel alike. Painting and the
    // status texts read the parameters afresh, while the position of the playing song comes from
    // snapshot. lastPatternEdit ties a click on a letter to the double click that may follow, so
    // that pickPattern can take the click back.
    constexpr int numSlots = 16;
    // The value of the play parameter that positionText takes to mean SONG.
    constexpr int playIsSong = 6;

    // Strip heights: slot numbers above the boxes, the status line below them.
    constexpr float numbersHeight = 16.0f;
    // paint uses the sum of the two strip heights, 16 + 22, as a plain 38, so a change to either
    // must be carried over there.
    constexpr float statusHeight = 22.0f;

    // Parameters are held as floats. The nearest whole number is taken first and then limited, so
    // a repeats value of 2.6 reads as 3 and one of 0.2 as 1.
    int rounded (const Values& values, int index, int low, int high)
    {
        return juce::jlimit (low, high, juce::roundToInt (values[(size_t)index]));
    }

    // A slot's face: the face colour, or the button colour, brighter, while the song plays it.
    juce::Colour slotFace (const SkinPalette& p, bool playing)
    {
        return playing ? p.c4.brighter (0.12f) : p.c3;
    }
} // namespace

SongView::SongView (OrvoTorvenProcessor& p) : processor (p) {}

SongView::~SongView() = default;

int SongView::slotAt (juce::Point<float> position) const
{
    // A sixteenth of the width, which has to agree with numSlots and with the column width in
    // paint. In a view 640 wide a column is 40, so x = 130 gives 3.25 and thus slot 3.
    const float colW = (float)getWidth() * 0.0625f;

    // A view without width would otherwise divide by zero below.
    if (colW <= 0.0f)
        return 0;

    // A point on or past the right edge would give 16 or more, and one left of the view a negative
    // slot; both land on the nearest real slot.
    return juce::jlimit (0, numSlots - 1, (int)(position.x / colW));
}

int SongView::zoneAt (juce::Point<float> position) const
{
    // Only the height of the point counts. At h = 138 the letters run from 16 to 78.88, the
    // repeats from there to 116, and the status line takes the rest.
    const float h = (float)getHeight();

    if (position.y < numbersHeight)
        return lengthZone;
    if (position.y < 0.68f * (h - statusHeight))
        return patternZone;
    if (position.y < h - statusHeight)
        return repeatsZone;
    return noZone;
}

//==============================================================================
void SongView::mouseDown (const juce::MouseEvent& e)
{
    // Right clicks belong to the editor's menus; the second press of a double click begun on a page that has
    // closed since picks no pattern.
    if (continuesAnotherClick (e, lastPress) || e.mods.isPopupMenu())
        return;

    const int slot = slotAt (e.position);
    const int zone = zoneAt (e.position);
    // Shift turns the step round for letters and repeats; the length strip ignores it.
    const int delta = e.mods.isShiftDown() ? -1 : 1;

    // The first press of a double click has already gone through editSlot as a plain click. On the
    // numbers and repeats, quick presses simply go on editing.
    if (zone == patternZone && e.getNumberOfClicks() > 1)
    {
        pickPattern (slot);
        return;
    }

    if (zone != noZone)
        editSlot (slot, zone, delta);
}

void SongView::pickPattern (int slot)
{
    // The first click of the double click stepped this letter; take that step back, but only while it is
    // still the last one: anything newer (or a click that changed nothing) must not be undone in its place.
    if (lastPatternEdit.isNotEmpty() && processor.undoManager.canUndo() &&
        processor.undoManager.getUndoDescription() == lastPatternEdit)
        processor.undo();

    // Cleared whether or not anything was undone, so a third quick press, which also ends up here,
    // cannot undo a second step.
    lastPatternEdit.clear();

    // The letter is read after the undo. A slot on B that the first click moved to C is back on B,
    // and 1 is handed on.
    if (onPickPattern)
        onPickPattern (
            juce::jlimit (0, 3, juce::roundToInt (processor.rawValues[(size_t)index::songPattern (slot)]->load())));
}

void SongView::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    const int slot = slotAt (e.position);
    const int zone = zoneAt (e.position);

    // Leaving before the sum below means that wheel movement over the numbers or the status line
    // is not gathered.
    if (zone != patternZone && zone != repeatsZone)
        return;

    // Small movements add up across events: a deltaY of 0.1 adds 0.6, so the second such event
    // reaches 1.2 and makes a step. Movement the other way takes from the sum.
    wheelTotal += wheel.deltaY * 6.0f;

    // One event makes at most one step, however far the wheel went.
    if (std::abs (wheelTotal) < 1.0f)
        return;

    const int delta = wheelTotal > 0.0f ? 1 : -1;
    // The part beyond a whole step is dropped, not carried over, so 1.2 goes back to 0 and not to
    // 0.2.
    wheelTotal = 0.0f;
    editSlot (slot, zone, delta);
}

void SongView::editSlot (int slot, int zone, int delta)
{
    slot = juce::jlimit (0, numSlots - 1, slot);
    // Any new edit ends the claim of the last letter click; a letter edit sets it again at the
    // end.
    lastPatternEdit.clear();

    Values values;
    processor.readCurrentValues (values.data());

    if (zone == lengthZone)
    {
        // The clicked slot becomes the last of the song: slot index 3 gives a song of 4 slots.
        processor.setSongSlots (slot + 1);

        if (onStatus)
            onStatus ("SONG  |  " + juce::String (slot + 1) + (slot == 0 ? " SLOT" : " SLOTS") +
                      "  |  UNDO TAKES IT BACK");
        return;
    }

    if (zone != patternZone && zone != repeatsZone)
        return;

    // Editing a slot past the end of the song first makes it the song's last slot, as a step of its own.
    if (std::max (1, juce::roundToInt (values[index::songLength])) <= slot)
        processor.setSongSlots (slot + 1);

    int pattern = juce::roundToInt (values[(size_t)index::songPattern (slot)]);
    int repeats = juce::roundToInt (values[(size_t)index::songRepeats (slot)]);

    // Letters wrap round, and the added 16 keeps the sum positive for the remainder: A stepped
    // back is (0 - 1 + 16) % 4 = 3, which is D. Repeats stop at 1 and 16 instead.
    if (zone == patternZone)
        pattern = (pattern + delta + 16) % 4;
    else
        repeats = juce::jlimit (1, 16, repeats + delta);

    // Both values are written below, so the one this edit did not touch is brought into range as
    // well.
    pattern = juce::jlimit (0, 3, pattern);
    repeats = juce::jlimit (1, 16, repeats);

    // Read again because setSongSlots may have changed the length since the first read. The whole
    // set is applied below, and the older copy would write the former length back.
    processor.readCurrentValues (values.data());
    values[(size_t)index::songPattern (slot)] = (float)pattern;
    values[(size_t)index::songRepeats (slot)] = (float)repeats;

    const auto letter = patternLetter (pattern);
    const auto name =
        transactionName ("SONG " + juce::String (slot + 1) + "  " + letter + " x " + juce::String (repeats));
    processor.applyValues (values.data(), name);

    // pickPattern compares this with the undo manager's description, so it has to be the very name
    // given to applyValues.
    if (zone == patternZone)
        lastPatternEdit = name;

    if (onStatus)
        onStatus ("SONG " + juce::String (slot + 1) + "  |  " + letter + " x " + juce::String (repeats));
}

//==============================================================================
SongView::Texts SongView::textsFor (const SkinPalette& p)
{
    // What lies past the song is drawn in the song's own colours faded as far as they still read, so it stays the
    // quieter of the two.
    const auto plate = grounds::panel (p);
    const auto letterHeight = titleFont (24.0f).getHeight();
    const auto faded = [] (juce::Colour c) { return c.withAlpha ((juce::uint8)0); };

    Texts texts;
    for (const bool playing : {false, true})
        for (const bool inSong : {false, true})
        {
            // The letter and repeats stand on this face, which is brighter while playing, so their
            // colours are worked out separately for both faces.
            const auto face = slotFace (p, playing);
            const auto at = [&] (auto& table) -> juce::Colour& { return table[(size_t)playing][(size_t)inSong]; };
            // Playing comes before being in the song here, while for the letter below being
            // outside the song comes first. A playing slot past the song's end thus has a lit
            // number over a faded letter.
            at (texts.number) = readableText (playing ? p.c10 : (inSong ? p.c7 : faded (p.c7)), plate, 10.0f);
            at (texts.letter) = readableText (
                !inSong ? faded (p.c12) : (playing ? p.c10 : p.c12.withAlpha ((juce::uint8)0xe6)), face, letterHeight);
            at (texts.repeats) =
                readableText (inSong ? p.c12.withAlpha ((juce::uint8)0xbf) : faded (p.c12), face, 14.0f);
        }
    texts.status = readableText (p.c7, plate, 10.0f);
    return texts;
}

void SongView::paint (juce::Graphics& g)
{
    // No background: the editor's content shows through.
    const auto& p = paletteInForce();
    Values values;
    processor.readCurrentValues (values.data());

    const float w = (float)getWidth(), h = (float)getHeight();
    const int songLength = rounded (values, index::songLength, 1, numSlots);
    // A song that has ended marks no slot, even while the snapshot still says it is running.
    const bool songPlays = snapshot.running && snapshot.songMode && !snapshot.songEnded;
    const float colW = w * 0.0625f;
    const float boxH = std::max (0.0f, h - 38.0f);
    // The letter takes the upper 62 percent of the box. At h = 138 the box is 100 high, the
    // divider lies at 78, and 38 remain for the repeats and pips.
    const float divY = numbersHeight + 0.62f * boxH;
    const float lowerH = std::max (0.0f, numbersHeight + boxH - divY);
    const auto letterFont = titleFont (24.0f);
    const auto& colours = texts (p);

    for (int i = 0; i < numSlots; ++i)
    {
        const float x = (float)i * colW + 2.0f;
        const float iw = colW - 4.0f;

        // The columns are equally wide, so if one has no room none has; the end marker and status
        // line are still painted.
        if (iw <= 0.0f)
            break;

        const bool inSong = i < songLength;
        const bool playing = songPlays && snapshot.songSlot == i;
        const int pattern = rounded (values, index::songPattern (i), 0, 3);
        const int repeats = rounded (values, index::songRepeats (i), 1, 16);

        g.setFont (monoFont (10.0f, 0.04f));
        g.setColour (colours.number[(size_t)playing][(size_t)inSong]);
        g.drawText (juce::String (i + 1), juce::Rectangle<float> (x, 0.0f, iw, 14.0f), juce::Justification::centred,
                    true);

        const juce::Rectangle<float> box (x, numbersHeight, iw, boxH);
        g.setColour (slotFace (p, playing));
        g.fillRoundedRectangle (box, 3.0f);
        g.setColour (playing ? p.c10 : (inSong ? p.c2 : p.c6));
        g.drawRoundedRectangle (box, 3.0f, playing ? 1.4f : 1.0f);

        g.setFont (letterFont);
        g.setColour (colours.letter[(size_t)playing][(size_t)inSong]);
        g.drawText (patternLetter (pattern), juce::Rectangle<float> (x, numbersHeight, iw, 0.62f * boxH),
                    juce::Justification::centred, false);

        // The divider is inset by 4 at both ends and needs more than 8 to have any length.
        if (iw > 8.0f)
        {
            g.setColour (inSong ? p.c6 : p.c6.withAlpha ((juce::uint8)0x66));
            g.fillRect (juce::Rectangle<float> (x + 4.0f, (float)juce::roundToInt (divY), iw - 8.0f, 1.0f));
        }

        g.setFont (sansFont (14.0f, 0.06f));
        g.setColour (colours.repeats[(size_t)playing][(size_t)inSong]);
        // The lowest 8 are left to the pips, whose centres lie 6 above the bottom of the box.
        g.drawText ("x " + juce::String (repeats), nonNegative (x, divY, iw, lowerH - 8.0f),
                    juce::Justification::centred, false);

        if (inSong)
            paintPips (g, x, iw, numbersHeight + boxH - 6.0f, std::min (repeats, 8), playing);
    }

    g.setColour (p.c10.withAlpha ((juce::uint8)0xcc));
    // The end marker straddles the boundary after the last slot: with 4 slots of 40 it covers 159
    // to 161. It comes after the loop so that it lies over the boxes.
    g.fillRect (nonNegative ((float)songLength * colW - 1.0f, numbersHeight, 2.0f, h - 38.0f));

    paintStatus (g);
}

void SongView::paintPips (juce::Graphics& g, float x, float iw, float centreY, int count, bool playing) const
{
    const auto& p = paletteInForce();
    const int n = juce::jlimit (1, 8, count);
    // Pips sit 5 apart at most and closer in a narrow box: eight pips in a width of 36 get (36 -
    // 8) / 8 = 3.5.
    const float spacing = juce::jlimit (0.0f, 5.0f, (iw - 8.0f) / (float)n);
    const float firstX = x + iw / 2.0f - (float)(n - 1) * spacing / 2.0f;
    // songRepeat counts from 0, so the pass under way is lit too: a value of 2 lights three pips.
    // From the eighth pass on, all eight are lit.
    const int passesPlayed = std::min (snapshot.songRepeat, 7);
    constexpr float diameter = 2.6f;

    for (int k = 0; k < n; ++k)
    {
        g.setColour (playing && k <= passesPlayed ? p.c10 : p.c13.withAlpha ((juce::uint8)0x99));
        g.fillEllipse (firstX + (float)k * spacing - diameter / 2.0f, centreY - diameter / 2.0f, diameter, diameter);
    }
}

juce::String SongView::summaryText() const
{
    Values values;
    processor.readCurrentValues (values.data());

    const int songLength = rounded (values, index::songLength, 1, numSlots);
    int passes = 0;
    for (int i = 0; i < songLength; ++i)
        passes += rounded (values, index::songRepeats (i), 1, 16);

    // One pattern length holds for all slots, so the steps are length times passes: repeats of 4
    // and 2 at length 16 make 6 times round and 96 steps.
    const int length = rounded (values, index::length, 1, 16);
    const bool loop = values[index::songLoop] >= 0.5f;

    return juce::String (songLength) + (juce::roundToInt (values[index::songLength]) < 2 ? " SLOT, " : " SLOTS, ") +
           juce::String (passes) + " TIMES ROUND (" + juce::String (length * passes) + " STEPS), " +
           (loop ? "THEN FROM THE TOP" : "THEN SILENCE");
}

juce::String SongView::positionText() const
{
    Values values;
    processor.readCurrentValues (values.data());

    if (snapshot.running && snapshot.songMode)
    {
        if (snapshot.songEnded)
            return "THE SONG HAS ENDED";

        // Limited so that the lookup of the repeats stays within the sixteen slots.
        const int slot = juce::jlimit (0, numSlots - 1, snapshot.songSlot);
        // The letter and pass come from the snapshot, the total from the parameters, so an edit of
        // the repeats shows at once. Slot 2, pattern 1, pass 0 and 4 repeats read "SLOT 3  B  1 OF
        // 4".
        return "SLOT " + juce::String (snapshot.songSlot + 1) + "  " + patternLetter (snapshot.pattern) + "  " +
               juce::String (snapshot.songRepeat + 1) + " OF " +
               juce::String (juce::roundToInt (values[(size_t)index::songRepeats (slot)]));
    }

    if (juce::roundToInt (values[index::play]) != playIsSong)
        return "PLAY IS NOT ON SONG: SET PLAY TO SONG TO HEAR IT";

    // PLAY is on SONG but the snapshot shows no song running, so there is nothing to report.
    return {};
}

void SongView::paintStatus (juce::Graphics& g) const
{
    const float w = (float)getWidth(), h = (float)getHeight();
    // The texts take the lowest 16 of the status strip, or the whole height of a view shorter than
    // that.
    const auto area = juce::Rectangle<float> (0.0f, h - std::min (h, 16.0f), w, std::min (h, 16.0f));

    g.setFont (monoFont (10.0f, 0.04f));
    g.setColour (texts (paletteInForce()).status);
    g.drawText (summaryText(), area, juce::Justification::centredLeft, true);
    g.drawText (positionText(), area, juce::Justification::centredRight, true);
}
} // namespace orvo::torven::ui
