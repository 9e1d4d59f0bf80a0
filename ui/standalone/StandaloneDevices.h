// The standalone program's audio devices: the framework's window built with no device open, its ALSA device type
// taken over by one whose devices are never closed under their own thread nor on the window's (AsideClosingDevice),
// and the device the settings name opened with it, as the window would have opened it.
#pragma once

#include "ui/standalone/AsideClosingDevice.h"

#include <juce_audio_devices/juce_audio_devices.h>

namespace orvo::torven
{
// While it lives, the settings read as naming no device, so that the framework's window, built meanwhile, opens none
// with the framework's own ALSA type (no hook comes before it opens one, and closing that device again can hold the
// start for up to 2 s). The device setup is put back as it goes; nothing is written for it. Message thread.
class NoDeviceNamed final
{
public:
    explicit NoDeviceNamed (juce::PropertySet& settings);
    ~NoDeviceNamed();

private:
    juce::PropertySet& settings;
    const bool hadSetup;
    const juce::String setup;

    JUCE_DECLARE_NON_COPYABLE (NoDeviceNamed)
};

// Puts an AsideClosingDeviceType around a new ALSA device type in the place of the manager's own, under the same name
// (nothing when the manager has none), and opens the device the settings name as the framework's window does: the
// musician's choice the manager keeps (what the settings file gets) is the setup read, or none when there is none.
// The manager has no device open. Message thread.
void openDevicesClosingAside (juce::AudioDeviceManager& manager, const juce::PropertySet& settings, int inputs,
                              int outputs, DeviceClosing closing = {});
} // namespace orvo::torven
