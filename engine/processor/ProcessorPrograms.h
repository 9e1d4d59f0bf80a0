// The factory presets as the host's program list.
#pragma once

#include <juce_core/juce_core.h>

namespace orvo::torven
{
// The number of factory presets, building the table on first use.
int factoryPresetCount();
// The name of factory preset index, or an empty text outside the table.
juce::String factoryPresetName (int index);
} // namespace orvo::torven
