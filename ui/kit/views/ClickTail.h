// Telling a view's own double click from the tail of a click that began on something now gone.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvo::torven::ui
{
// Whether a press is a further click of a multiple click whose earlier press this view never got: a page that
// closed on the release of the first click (THE BOXES) leaves the second press of a double click to whatever lies
// under it. lastPress is the view's record of its own presses; every press updates it.
inline bool continuesAnotherClick (const juce::MouseEvent& e, juce::Time& lastPress)
{
    const bool sinceOwnPress =
        (e.mouseDownTime - lastPress).inMilliseconds() <= juce::MouseEvent::getDoubleClickTimeout();
    lastPress = e.mouseDownTime;
    return e.getNumberOfClicks() > 1 && !sinceOwnPress;
}
} // namespace orvo::torven::ui
