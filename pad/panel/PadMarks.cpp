// The places of the pad's marks, labels and readout.
#include "pad/panel/PadMarks.h"

#include <array>

namespace orvo::pad::marks
{
namespace
{
    // Clearance kept around the gauges and around each area handed to readoutArea. Rectangles that
    // merely touch do not intersect, so a distance of exactly 2 passes.
    constexpr float gap = 2.0f;
} // namespace

juce::Rectangle<int> labelBox (juce::Rectangle<int> padArea)
{
    // A pad under 24 pixels across gives an empty box, not a negative size; labelArea then cuts
    // its text to nothing.
    const int w = std::max (0, padArea.getWidth() - 24), h = std::max (0, padArea.getHeight() - 24);
    return {padArea.getX() + 12, padArea.getY() + 12, w, h};
}

juce::Rectangle<float> cornerBox (juce::Rectangle<int> padArea)
{
    // The inset stops at half the pad's size: a pad 10 wide loses 5 on each side and collapses
    // onto its centre line instead of starting past it.
    return padArea.toFloat().reduced (std::min (8.0f, padArea.getWidth() / 2.0f), std::min (8.0f, padArea.getHeight() / 2.0f));
}

juce::Rectangle<float> ringBounds (juce::Point<float> dot)
{
    // A stroke is centred on its radius, so half its width lies outside: 16 + 1.75 = 17.75, a
    // square of 35.5.
    const float reach = ringRadius + valueStroke / 2.0f;
    return juce::Rectangle<float> (2.0f * reach, 2.0f * reach).withCentre (dot);
}

juce::Rectangle<float> letterBox (juce::Point<float> dot, bool right)
{
    const float x = right ? dot.x + letterOffset : dot.x - letterOffset;
    return juce::Rectangle<float> (letterWidth, letterHeight).withCentre ({x, dot.y});
}

juce::Rectangle<float> labelArea (juce::Rectangle<int> labelBox, float width, float height, juce::Justification corner)
{
    const auto box = labelBox.toFloat();
    // Cut to the box before the position is worked out, so a long text aligned right or bottom
    // cannot start outside the box.
    const float w = std::min (width, box.getWidth()), h = std::min (height, box.getHeight());
    const float x = corner.testFlags (juce::Justification::right) ? box.getRight() - w : box.getX();
    const float y = corner.testFlags (juce::Justification::bottom) ? box.getBottom() - h : box.getY();
    return {x, y, w, h};
}

juce::Rectangle<float> gaugeBounds (juce::Point<float> dot)
{
    // One rectangle, so the empty space above and below the letters counts as covered too: for a
    // dot at (100, 50) it runs from 70 to 130 across and from 32.25 to 67.75 down.
    return ringBounds (dot).getUnion (letterBox (dot, true)).getUnion (letterBox (dot, false));
}

juce::Rectangle<float> axisLabelArea (juce::Rectangle<int> labelBox, float width, float height,
                                      juce::Justification corner, juce::Rectangle<float> gauges)
{
    const auto box = labelBox.toFloat();
    const auto mine = labelArea (labelBox, width, height, corner);
    const auto clear = gauges.expanded (gap);
    if (!mine.intersects (clear))
        return mine;

    const bool leftFirst = corner.testFlags (juce::Justification::left);
    const auto other = labelArea (labelBox, width, height,
                                  (leftFirst ? juce::Justification::right : juce::Justification::left)
                                      | (corner.getOnlyVerticalFlags()));
    if (!other.intersects (clear))
        return other;

    // Beside the gauges on the row, shortened; a stretch narrower than this holds too little of the label to read.
    constexpr float shortest = 30.0f;
    // With a box from 12 to 212, a label 120 wide and the dot at 112, the widened gauges cover 80
    // to 144: the label hits them at either end, and 68 is left on each side.
    const juce::Rectangle<float> leftStretch (box.getX(), mine.getY(), std::max (0.0f, clear.getX() - box.getX()),
                                              mine.getHeight());
    const juce::Rectangle<float> rightStretch (clear.getRight(), mine.getY(),
                                               std::max (0.0f, box.getRight() - clear.getRight()), mine.getHeight());
    // Its own side wins even when the other stretch is longer. The shortened label keeps to the
    // outer end of its row.
    for (const auto& stretch : leftFirst ? std::array{leftStretch, rightStretch} : std::array{rightStretch, leftStretch})
        if (stretch.getWidth() >= shortest)
            return stretch == leftStretch ? stretch.withWidth (std::min (mine.getWidth(), stretch.getWidth()))
                                          : stretch.withTrimmedLeft (std::max (0.0f, stretch.getWidth() - mine.getWidth()));
    // No room anywhere on the row: the label overlaps the gauges in its own corner rather than
    // vanish.
    return mine;
}

juce::Rectangle<float> readoutArea (juce::Rectangle<int> labelBox, juce::Point<float> dot, float width, float height,
                                    const std::vector<juce::Rectangle<float>>& clearOf)
{
    const auto box = labelBox.toFloat();
    const float w = std::min (width, box.getWidth());
    const bool rightHalf = dot.x > box.getCentreX();

    const auto place = [&] (bool onTheRight, bool above)
    {
        const float x = onTheRight ? dot.x + readoutBeside : dot.x - readoutBeside - w;
        const float middle = above ? dot.y - readoutAbove : dot.y + readoutAbove;
        // Only x is held in the box here. The shift may push the text onto the gauges, and y may
        // leave the box; fits turns down both.
        return juce::Rectangle<float> (juce::jlimit (box.getX(), std::max (box.getX(), box.getRight() - w), x),
                                       middle - height / 2.0f, w, height);
    };
    const auto fits = [&] (juce::Rectangle<float> r)
    {
        if (r.getY() < box.getY() || r.getBottom() > box.getBottom())
            return false;
        for (const auto& other : clearOf)
            if (r.intersects (other.expanded (gap)))
                return false;
        return true;
    };

    const bool towardsMiddle = !rightHalf;
    // With a box from 12 to 212 both ways, a dot at (100, 100) and a text of 80 by 16, the first
    // try spans 126 to 206 across and 64 to 80 down.
    for (const bool side : {towardsMiddle, !towardsMiddle})
        for (const bool above : {true, false})
            if (const auto r = place (side, above); fits (r))
                return r;

    // The fallback may overlap the areas given. A text taller than the box starts at its top and
    // runs out below.
    const auto first = place (towardsMiddle, true);
    return first.withY (juce::jlimit (box.getY(), std::max (box.getY(), box.getBottom() - height), first.getY()));
}
} // namespace orvo::pad::marks
