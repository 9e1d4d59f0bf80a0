// The display's events that the window system has read but not handed to the windows yet.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace orvo::torven::ui
{
// On X11 the framework hands the display's events to its windows only when their connection has something new to
// read. A call that waits for the display's answer (where the focus is, whether a picture reached a window) reads
// the events that came before the answer too, and those then wait until the display sends something else, such as a
// pointer move: the area a closed dialog uncovered stays as it was until the pointer moves. A window's timer has the
// framework's reader hand on what waits.
struct HeldWindowEvents
{
    // How many events wait, read but not handed on: none without an X display.
    std::function<int()> count;
    // Has the framework's reader of the window's display hand on all that waits, now.
    std::function<void (juce::ComponentPeer&)> handOnNow;

    HeldWindowEvents();

    // When events wait, the framework hands them on to the windows now.
    void handOn (const juce::Component& window) const;
};
} // namespace orvo::torven::ui
