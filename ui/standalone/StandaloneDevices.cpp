// The framework's window kept from opening a device, and the device opened through a type that closes it aside.
#include "ui/standalone/StandaloneDevices.h"

namespace orvo::torven
{
namespace
{
    // Where the framework's window keeps the device setup in its settings.
    constexpr const char* setupKey = "audioSetup";

    std::unique_ptr<juce::AudioIODeviceType> newAlsaType()
    {
        return std::unique_ptr<juce::AudioIODeviceType> (juce::AudioIODeviceType::createAudioIODeviceType_ALSA());
    }

    juce::AudioIODeviceType* frameworksAlsaType (juce::AudioDeviceManager& manager)
    {
        const auto probe = newAlsaType();
        for (auto* type : manager.getAvailableDeviceTypes())
            if (probe != nullptr && type->getTypeName() == probe->getTypeName())
                return type;
        return nullptr;
    }
} // namespace

NoDeviceNamed::NoDeviceNamed (juce::PropertySet& settingsToHide)
    : settings (settingsToHide), hadSetup (settings.getAllProperties().containsKey (setupKey)),
      setup (settings.getAllProperties()[setupKey])
{
    // A setup of no output and no input: the manager opens nothing, and falls back to no default. The entries are
    // changed directly, so that no save is asked for.
    settings.getAllProperties().set (setupKey, "<DEVICESETUP audioOutputDeviceName=\"\" audioInputDeviceName=\"\"/>");
}

NoDeviceNamed::~NoDeviceNamed()
{
    if (hadSetup)
        settings.getAllProperties().set (setupKey, setup);
    else
        settings.getAllProperties().remove (setupKey);
}

void openDevicesClosingAside (juce::AudioDeviceManager& manager, const juce::PropertySet& settings, int inputs,
                              int outputs, DeviceClosing closing)
{
    // The old type goes before the new one is made: each silences ALSA's error messages as it is made, and lets them
    // through again as it goes.
    if (auto* frameworks = frameworksAlsaType (manager))
    {
        manager.removeAudioDeviceType (frameworks);
        auto ours = std::make_unique<AsideClosingDeviceType> (newAlsaType(), std::move (closing));
        ours->scanForDevices();
        manager.addAudioDeviceType (std::move (ours));
    }

    // As the framework's window opens it (StandalonePluginHolder::reloadAudioDeviceState); without a setup read, the
    // choice the hidden one left is dropped too.
    const auto saved = settings.getXmlValue (setupKey);
    if (saved != nullptr && saved->hasTagName ("DEVICESETUP"))
        manager.initialise (inputs, outputs, saved.get(), true);
    else
        manager.initialiseWithDefaultDevices (inputs, outputs);
}
} // namespace orvo::torven
