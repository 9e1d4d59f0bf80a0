// The scope bank's layout, drawing and standard fill.
#include "ui/kit/views/ScopeBank.h"

#include "ui/kit/look/Drawing.h"
#include "ui/kit/views/ViewGeometry.h"

#include <cmath>

namespace orvo::scope
{
namespace
{
    using orvo::torven::ui::alphaByte;

    // The trace's written columns, whatever a damaged record claims.
    int validColumns (const ScopeTrace& trace)
    {
        return juce::jlimit (0, orvo::torven::scopePoints, (int)trace.count);
    }

    // A colour's own alpha scaled by a factor, rounded, at most 255.
    juce::Colour scaledAlpha (juce::Colour colour, float factor)
    {
        // An alpha of 200 with factor 0.45 gives 90.
        return colour.withAlpha ((juce::uint8)std::min (255, juce::roundToInt ((float)colour.getAlpha() * factor)));
    }

    // Rows of one cell, from the bank's height.
    struct Rows
    {
        float nameH, labelTop, labelH, traceTop, traceH;
    };

    // Space goes to the name first, then the label, and the trace gets what is left. At height 60
    // the name takes 3 to 15, the trace 17 to 44 and the label 46 to 57; at height 20 the label
    // shrinks to 2 and the trace to 0.
    Rows rowsFor (float h)
    {
        const float inner = std::max (0.0f, h - 6.0f);
        const float nameH = std::min (inner, 12.0f);
        const float rest = inner - nameH;
        const float labelH = std::min (rest, 11.0f);
        return {nameH, inner + 3.0f - labelH, labelH, 5.0f + nameH, std::max (0.0f, rest - labelH - 4.0f)};
    }

    void drawGrid (juce::Graphics& g, juce::Colour colour, juce::Rectangle<float> area)
    {
        const float ax = area.getX(), ay = area.getY(), tw = area.getWidth(), traceH = area.getHeight();
        g.setColour (colour);

        // Vertical quarter lines, dotted: one pixel drawn in every three.
        for (const float fraction : {0.25f, 0.5f, 0.75f})
            for (float y = ay; y < ay + traceH; y += 3.0f)
                g.fillRect (juce::Rectangle<float> (ax + tw * fraction, y, 0.7f, 1.0f));

        // The solid middle line is the zero level, at the same height drawTrace() centres its
        // values on.
        g.fillRect (juce::Rectangle<float> (ax, ay + traceH * 0.5f, tw, 0.7f));

        g.setColour (scaledAlpha (colour, 0.55f));
        for (const float fraction : {0.25f, 0.75f})
            for (float x = ax; x < ax + tw; x += 3.0f)
                g.fillRect (juce::Rectangle<float> (x, ay + traceH * fraction, 1.0f, 0.7f));
    }
} // namespace

Bank::Bank() = default;

Bank::~Bank() = default;

float Bank::cellWidth() const
{
    const int n = cellCount;
    // Eight cells in 842 pixels leave 842 - 42 = 800, so 100 each. The lower limit of 1 avoids
    // dividing by zero when there are no cells. A bank narrower than its gaps gives a negative
    // width, which paint() checks for.
    return ((float)getWidth() - (float)gap * (float)(n - 1)) / (float)std::max (n, 1);
}

juce::Rectangle<float> Bank::cellBounds (int i) const
{
    const float cw = cellWidth();
    // With cells 100 wide, cell 3 starts at 3 * 106 = 318. Edges may be fractional, so repaint and
    // clip tests round outwards.
    return {(float)i * (cw + (float)gap), 0.0f, cw, (float)getHeight()};
}

int Bank::cellAt (juce::Point<float> position) const
{
    // A rectangle includes its left edge but not its right one: with cells 100 wide, x 103 falls
    // in the gap and gives -1, and x 106 gives cell 1.
    for (int i = 0; i < cellCount; ++i)
        if (cellBounds (i).contains (position))
            return i;

    return -1;
}

juce::String Bank::peakLabel (float peak)
{
    // The limit equals -100 dB, and it keeps zero away from the logarithm. A peak of 0.5 is -6.02
    // dB, rounds to -60 tenths and reads "PK -6.0 dB".
    if (peak < 0.00001f)
        return "PK -INF dB";
    // Rounded to the tenth shown first, so a peak just under full scale reads 0.0, never -0.0.
    double tenths = std::round (std::max (-100.0, 20.0 * std::log10 ((double)peak)) * 10.0);
    // Negative zero compares equal to zero, so this assignment drops its sign.
    if (tenths == 0.0)
        tenths = 0.0;
    return "PK " + juce::String (tenths / 10.0, 1) + " dB";
}

juce::String Bank::windowLabel (float windowMs)
{
    return juce::String (juce::roundToInt (windowMs)) + " ms";
}

float Bank::sharedGain (int i) const
{
    if (!juce::isPositiveAndBelow (i, (int)maxCells))
        return 0.0f;

    float loudest = cells[i].trace.peak;
    // The count is a public field, so it is limited to the depth of the history before it serves
    // as an index bound.
    for (int k = 0; k < juce::jlimit (0, (int)historyDepth, historyCount[i]); ++k)
        loudest = std::max (loudest, history[i][k].peak);

    // A loudest peak of 0.45 gives a gain of 2. The floor of 0.002 prevents a division by zero for
    // silence and caps the gain at 450. One gain for all traces of the cell keeps older hits
    // comparable in height with the current one.
    return 0.9f / std::max (loudest, 0.002f);
}

//==============================================================================
void Bank::mouseDown (const juce::MouseEvent& e)
{
    // Every button plays the drum, the right one too.
    if (cellCount < 1)
        return;

    const int i = cellAt (e.position);

    // A press in a gap has index -1 and does nothing.
    if (i >= 0 && onClick)
        onClick (i);
}

void Bank::paint (juce::Graphics& g)
{
    if (!getStyle || cellCount <= 0)
        return;

    const auto style = getStyle();
    // cellCount is public and could exceed the arrays, so the loop is held to their size.
    const int n = std::min (cellCount, (int)maxCells);
    const float cw = cellWidth();
    const float h = (float)getHeight();

    // Cells narrower than their own margins have no room for anything.
    if (cw <= 0.0f)
        return;

    const auto rows = rowsFor (h);
    // Six pixels of margin on each side.
    const float tw = std::max (0.0f, cw - 12.0f);

    for (int i = 0; i < n; ++i)
    {
        const auto& cell = cells[i];
        const auto bounds = cellBounds (i);

        // The owner repaints single cells: stroking the others' traces would only be thrown away.
        if (!orvo::torven::clipTouches (g, bounds.getSmallestIntegerContainer()))
            continue;

        const float x = bounds.getX();
        const auto textRow = juce::Rectangle<float> (x + 6.0f, 3.0f, tw, rows.nameH);
        const auto traceArea = juce::Rectangle<float> (x + 6.0f, rows.traceTop, tw, rows.traceH);

        g.setColour (style.face);
        g.fillRoundedRectangle (bounds, 2.5f);
        // The outline moves up to 80 % of the way to the trace colour. takeCells() has already
        // taken 0.08 off a new flash, so after it the strongest mix is 0.8 * 0.92, about 0.74.
        g.setColour (style.outline.interpolatedWith (style.trace, 0.8f * flashLevel[i]));
        // The half pixel inset keeps the one pixel stroke inside the cell, which matters because
        // cells are repainted singly.
        g.drawRoundedRectangle (orvo::torven::ui::nonNegative (x + 0.5f, 0.5f, cw - 1.0f, h - 1.0f), 2.5f, 1.0f);

        g.setFont (style.nameFont);
        g.setColour (cell.dim ? style.dimText : style.text);
        g.drawText (cell.name, textRow, juce::Justification::centredLeft, true);

        // The label takes what the name leaves of the row, so that a long label shortens instead of running
        // over the name.
        const float nameWidth = style.nameFont.getStringWidthFloat (cell.name);
        g.setFont (style.labelFont);
        g.setColour (style.dimText);
        g.drawText (cell.dim ? juce::String ("MUTE") : cell.sub,
                    textRow.withTrimmedLeft (std::min (textRow.getWidth(), nameWidth + 6.0f)),
                    juce::Justification::centredRight, true);

        drawGrid (g, style.grid, traceArea);

        const int older = juce::jlimit (0, (int)historyDepth, historyCount[i]);
        const float gain = sharedGain (i);
        const float faintness = cell.dim ? 0.35f : 1.0f;

        // Oldest first, so newer traces lie on top. The alphas are 0.10, 0.16 and 0.22 from oldest
        // to newest, times 0.35 in a dim cell.
        for (int k = older - 1; k >= 0; --k)
            drawTrace (g, history[i][k], traceArea, gain,
                       style.trace.withAlpha (alphaByte ((0.22f - 0.06f * (float)k) * faintness)), false);

        // A hit whose columns are not all written yet is still being recorded.
        const bool live = cell.trace.count < orvo::torven::scopePoints && cell.trace.triggers > 0;
        drawTrace (g, cell.trace, traceArea, gain, style.trace.withAlpha (alphaByte (faintness)), live);

        const auto labelRow = juce::Rectangle<float> (x + 6.0f, rows.labelTop, tw, rows.labelH);
        g.setFont (style.labelFont);
        g.setColour (style.dimText);

        if (cell.trace.triggers <= 0)
        {
            g.drawText ("NO HIT YET", labelRow, juce::Justification::centredLeft, true);
        }
        else
        {
            g.drawText (peakLabel (cell.trace.peak), labelRow, juce::Justification::centredLeft, true);
            g.drawText (windowLabel (cell.trace.windowMs), labelRow, juce::Justification::centredRight, true);
        }
    }
}

void Bank::drawTrace (juce::Graphics& g, const ScopeTrace& trace, juce::Rectangle<float> area, float gain,
                      juce::Colour colour, bool live)
{
    const int n = validColumns (trace);

    if (n < 1)
        return;

    // Dividing by one less than the number of columns puts the first column's centre on the left
    // edge and the last one's on the right edge; their bars reach half a column beyond.
    const float colW = area.getWidth() / (float)(orvo::torven::scopePoints - 1);
    const float halfH = area.getHeight() * 0.5f;
    const float cy = area.getY() + halfH;
    // Values beyond full scale after the gain stick to the area's edge.
    const auto yOf = [&] (float v) { return cy - juce::jlimit (-1.0f, 1.0f, v * gain) * halfH; };

    g.setColour (scaledAlpha (colour, 0.45f));
    for (int c = 0; c < n; ++c)
    {
        // y grows downwards, so the column's maximum is the top of its bar.
        const float top = yOf (trace.max[c]);
        // The minimum height of 0.8 keeps a flat column visible, and the extra 0.4 of width
        // overlaps the next bar so no seam shows.
        g.fillRect (juce::Rectangle<float> (area.getX() + (float)c * colW - colW / 2.0f, top, colW + 0.4f,
                                            std::max (0.8f, yOf (trace.min[c]) - top)));
    }

    juce::Path upper, lower;
    for (int c = 0; c < n; ++c)
    {
        const float x = area.getX() + (float)c * colW;
        if (c == 0)
        {
            upper.startNewSubPath (x, yOf (trace.max[c]));
            lower.startNewSubPath (x, yOf (trace.min[c]));
        }
        else
        {
            upper.lineTo (x, yOf (trace.max[c]));
            lower.lineTo (x, yOf (trace.min[c]));
        }
    }

    // The envelopes are stroked over the bars at the colour's full alpha, where the bars have 45 %
    // of it.
    g.setColour (colour);
    g.strokePath (upper, juce::PathStrokeType (1.0f));
    g.strokePath (lower, juce::PathStrokeType (1.0f));

    if (live)
    {
        g.setColour (colour.brighter (0.6f));
        // The dot sits on the zero line at the last written column, whatever the value there.
        g.fillEllipse (area.getX() + (float)(n - 1) * colW - 2.0f, cy - 2.0f, 4.0f, 4.0f);
    }
}

//==============================================================================
bool Bank::takeCells (const Cell (&newCells)[maxCells])
{
    // A new number of cells moves every cell: all of them are repainted.
    const bool relaidOut = cellCount != maxCells;
    cellCount = maxCells;
    bool changed[maxCells]{};

    for (int d = 0; d < maxCells; ++d)
    {
        auto& stored = cells[d];
        const auto& fresh = newCells[d];

        // Any difference counts as a new hit, so a counter that went back to a lower number does
        // too.
        if (fresh.trace.triggers != stored.trace.triggers)
        {
            // A trace of four columns or fewer was cut short by the next hit: not worth keeping.
            if (stored.trace.count > 4)
            {
                // Shifted from the oldest end, since the other order would copy one trace into
                // every slot. The fourth trace back drops out.
                history[d][2] = history[d][1];
                history[d][1] = history[d][0];
                history[d][0] = stored.trace;
                historyCount[d] = std::min (historyCount[d] + 1, (int)historyDepth);
            }

            flashLevel[d] = 1.0f;
            changed[d] = true;
        }

        // The column count grows while a hit is recorded, which is what keeps a live cell
        // repainting.
        if (fresh.name != stored.name || fresh.sub != stored.sub || fresh.dim != stored.dim ||
            fresh.trace.count != stored.trace.count)
            changed[d] = true;

        // Only now may the old cell go: the comparisons and the history copy above still needed
        // it.
        stored = fresh;

        // A new flash falls in the same call, from 1 to 0.92, and is out after 13 calls. The step
        // that reaches 0 also marks the cell, so the last of the highlight is painted away.
        if (flashLevel[d] > 0.0f)
        {
            flashLevel[d] = std::max (0.0f, flashLevel[d] - 0.08f);
            changed[d] = true;
        }
    }

    if (relaidOut)
    {
        repaint();
        return true;
    }

    // Each cell draws only inside its own bounds: repaint just the ones that changed.
    bool any = false;
    for (int d = 0; d < maxCells; ++d)
        if (changed[d])
        {
            // Rounded outwards to whole pixels, the same rectangle paint() tests against the clip.
            repaint (cellBounds (d).getSmallestIntegerContainer());
            any = true;
        }

    return any;
}
} // namespace orvo::scope
