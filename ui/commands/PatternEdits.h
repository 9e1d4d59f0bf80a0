// The COPY menu of THE PATTERN; BEAT, CLEAR and COPY themselves are operations of the editor.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvo::torven::ui
{
// The three patterns other than source under their own ids: pattern i (0 A to 3 D) is item i + 1.
juce::PopupMenu buildCopyMenu (int source);
} // namespace orvo::torven::ui
