// The factory presets as the host's program list, and loading one as an undo step.
#include "engine/OrvoTorvenProcessor.h"

#include "engine/ProcessorPrograms.h"

namespace orvo::torven
{
// The factory table is not part of this build yet: no programs beyond the current sound.
int factoryPresetCount() { return 0; }
juce::String factoryPresetName (int) { return {}; }
} // namespace orvo::torven

void OrvoTorvenProcessor::loadFactoryPreset (int) {}
