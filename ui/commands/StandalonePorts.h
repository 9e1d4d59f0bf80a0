// The standalone program's audio and MIDI device dialog, reachable from the MIDI menu.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace orvo::torven::ui
{
// True when the processor runs in the standalone program and its device holder exists.
bool standalonePortsAvailable (const juce::AudioProcessor& processor);

// Opens the device dialog; does nothing without a device holder.
void openStandalonePorts();
} // namespace orvo::torven::ui
