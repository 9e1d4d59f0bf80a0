// The standalone program's audio and MIDI device dialog, reachable from the MIDI menu.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace orvo::torven::ui
{
// True when the processor runs in the standalone program and its device holder exists.
bool standalonePortsAvailable (const juce::AudioProcessor& processor);

// Opens the device dialog; does nothing without a device holder.
void openStandalonePorts();

// False only when the standalone program's device holder has no audio device open with an output; true
// without a holder (a plug-in, where the host plays), since there is nothing to say then.
bool standaloneOutputOpen();
} // namespace orvo::torven::ui
