// Where a dialog opens on the screen.
#pragma once

#include "ui/commands/DialogOpener.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvo::torven::ui
{
// Where a dialog of a size opens: centred over its opener's window, moved and, where larger, shrunk so that it lies
// with the window manager's frame around it in the user area of the screen (its keys at its bottom edge stay on the
// screen). The frame is the opener's window's, at least room for a title bar and a border.
juce::Rectangle<int> dialogBoundsOver (juce::Rectangle<int> openerWindow, juce::Point<int> size,
                                       juce::Rectangle<int> userArea, juce::BorderSize<int> frame);

// Puts a dialog over the window of the component that opened it (see DialogOpener), kept on the screen.
void placeOverOpener (juce::Component& dialog, const DialogOpener& opener, juce::Point<int> size);
} // namespace orvo::torven::ui
