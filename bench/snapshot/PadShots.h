// The ORVO PAD's panel over the editor, in every skin.
#pragma once

#include <juce_core/juce_core.h>

namespace orvo::snapshot
{
// Writes pad_<look>_<state>.png into the folder: AXES with a trail, CORNERS, the pad OFF, DRIVE in each shape,
// the TEMPLATES menu and the save dialog. Returns the number of files written, or -1 when one could not be written.
int paintPadShots (const juce::File& folder);
} // namespace orvo::snapshot
