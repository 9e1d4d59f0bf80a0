// Sending a key typed into one of our windows on to the window another program embeds it in.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvo::torven::ui
{
// Sends the key press the display reported to the component's window, which the window is handling now, on to the
// window it is embedded in, as a press and a release of the same key with the same modifiers (the key as it was
// typed). Only while the window holds the X keyboard focus: a key that the host itself sent to the window (as hosts
// that embed by the XEMBED protocol do) is not sent back to it. A click in the window gives it the focus, so the keys
// the host would take (its transport's SPACE, its save) arrive here. False when nothing was sent: no display, no key
// from the display being handled in the window, the window without the focus or without a parent below the screen's
// root, or the parent gone.
bool handKeyToHostWindow (const juce::Component& embedded);
} // namespace orvo::torven::ui
