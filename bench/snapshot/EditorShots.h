// The whole editor, painted offscreen at the smallest, the design and the largest scale.
#pragma once

#include <juce_core/juce_core.h>

namespace orvo::snapshot
{
// Writes editor_<look>_<percent>.png into the folder for every skin and a few box palettes, with the default
// pattern playing standalone for a moment so the scopes, meter and playing step show. Returns the number of files
// written, or -1 when one could not be written.
int paintEditorShots (const juce::File& folder);
} // namespace orvo::snapshot
