// The standalone program's audio and MIDI device dialog, reachable from the MIDI menu, and its device manager.
#pragma once

#include <juce_audio_devices/juce_audio_devices.h>
#include <juce_audio_processors/juce_audio_processors.h>

namespace orvo::torven::ui
{
// True when the processor runs in the standalone program and its device holder exists.
bool standalonePortsAvailable (const juce::AudioProcessor& processor);

// Opens the device dialog over the opener's window; does nothing without a device holder. The opener takes the
// keyboard back when it closes.
void openStandalonePorts (juce::Component& opener);

// The standalone program's device manager, or nullptr without a device holder (a plug-in, where the host plays).
juce::AudioDeviceManager* standaloneDeviceManager();
} // namespace orvo::torven::ui
