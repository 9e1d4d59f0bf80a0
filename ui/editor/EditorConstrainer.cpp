// The editor's limits, with the screen's edge for the length of a corner drag.
#include "ui/editor/EditorConstrainer.h"

#include "ui/editor/EditorGeometry.h"

namespace orvo::torven
{
EditorConstrainer::EditorConstrainer()
{
    setSizeLimits (geometry::minimumWidth, geometry::minimumHeight, geometry::maximumWidth, geometry::maximumHeight);
    setFixedAspectRatio ((double)geometry::designWidth / (double)geometry::designHeight);
}

void EditorConstrainer::resizeStart()
{
    // The window stands still while its corner is dragged: its room is known from the press on.
    dragLimit = largestSizeOnScreen != nullptr ? largestSizeOnScreen() : std::nullopt;
}

void EditorConstrainer::resizeEnd()
{
    dragLimit.reset();
}

void EditorConstrainer::checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                                     const juce::Rectangle<int>& limits, bool isStretchingTop, bool isStretchingLeft,
                                     bool isStretchingBottom, bool isStretchingRight)
{
    juce::ComponentBoundsConstrainer::checkBounds (bounds, previousBounds, limits, isStretchingTop, isStretchingLeft,
                                                   isStretchingBottom, isStretchingRight);

    if (dragLimit && (bounds.getWidth() > dragLimit->x || bounds.getHeight() > dragLimit->y))
        bounds.setSize (dragLimit->x, dragLimit->y);
}
} // namespace orvo::torven
