// The RANDOM dock and the RESET panel over the whole editor.
#pragma once

#include <juce_core/juce_core.h>

class OrvoTorvenEditor;

namespace orvo::snapshot
{
// Writes editor_<look>_random.png (the dock as it opens), _rolled.png (after a roll, with ORIGINAL),
// _original.png (the original shown, BACK TO RANDOM lit) and _reset.png (the RESET panel after a reset) at the
// editor's size, and leaves every dock closed. Returns the number of files written, or -1 when one failed.
int paintDockShots (OrvoTorvenEditor& editor, const juce::File& folder, const juce::String& look);
} // namespace orvo::snapshot
