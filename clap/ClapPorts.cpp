// The ports group: audio ports taken from the processor's buses, their activation, and the one note input.
#include "clap/ClapPlugin.h"

#include "clap/ClapExtensions.h"

#include <cstring>

namespace orvo::clap
{
namespace
{
    void copyName (char (&destination)[CLAP_NAME_SIZE], const juce::String& name)
    {
        name.copyToUTF8 (destination, sizeof (destination));
    }

    // The channel count a port shows: a bus that is off still offers its default layout to turn on.
    int portChannels (const juce::AudioProcessor::Bus& bus)
    {
        const auto current = bus.getNumberOfChannels();
        return current > 0 ? current : bus.getDefaultLayout().size();
    }
} // namespace

uint32_t ClapPlugin::audioPortCount (bool isInput) const noexcept
{
    if (processor == nullptr)
        return 0;

    return (uint32_t) juce::jmin ((int) maxAudioPorts, processor->getBusCount (isInput));
}

bool ClapPlugin::audioPortInfo (uint32_t index, bool isInput, clap_audio_port_info_t& info) const
{
    if (index >= audioPortCount (isInput))
        return false;

    const auto* bus = processor->getBus (isInput, (int) index);

    if (bus == nullptr)
        return false;

    const auto channels = portChannels (*bus);
    info = {};
    info.id = index;
    copyName (info.name, bus->getName());
    info.flags = index == 0 ? CLAP_AUDIO_PORT_IS_MAIN : 0u;
    info.channel_count = (uint32_t) channels;
    info.port_type = channels == 2 ? CLAP_PORT_STEREO : channels == 1 ? CLAP_PORT_MONO : nullptr;
    info.in_place_pair = CLAP_INVALID_ID;
    return true;
}

bool ClapPlugin::setAudioPortActive (bool isInput, uint32_t index, bool shouldBeActive, uint32_t sampleSize)
{
    // Ports switch only while inactive, and only with single-precision buffers (the ports offer nothing else).
    if (active || isInput || index >= audioPortCount (false) || index >= portActive.size() || sampleSize == 64)
        return false;

    portActive[index] = shouldBeActive;
    return true;
}

// Gives the processor the layout the host asked for: a drum output the host switched on becomes an enabled
// bus; the processor's routing mask then decides which drums play there. A layout the processor refuses
// falls back to the main output alone.
void ClapPlugin::applyBusLayout()
{
    if (processor == nullptr)
        return;

    auto layout = processor->getBusesLayout();

    for (int bus = 0; bus < layout.outputBuses.size(); ++bus)
    {
        const auto* outputBus = processor->getBus (false, bus);
        const bool wanted = bus == 0 || ((size_t) bus < portActive.size() && portActive[(size_t) bus]);
        layout.outputBuses.getReference (bus) = wanted && outputBus != nullptr ? outputBus->getDefaultLayout()
                                                                               : juce::AudioChannelSet::disabled();
    }

    for (auto& input : layout.inputBuses)
        input = juce::AudioChannelSet::disabled();

    if (processor->setBusesLayout (layout))
        return;

    for (int bus = 1; bus < layout.outputBuses.size(); ++bus)
        layout.outputBuses.getReference (bus) = juce::AudioChannelSet::disabled();

    processor->setBusesLayout (layout);
}

uint32_t ClapPlugin::notePortCount (bool isInput) const noexcept
{
    return isInput && processor != nullptr && processor->acceptsMidi() ? 1u : 0u;
}

bool ClapPlugin::notePortInfo (uint32_t index, bool isInput, clap_note_port_info_t& info) const
{
    if (index >= notePortCount (isInput))
        return false;

    info = {};
    info.id = 0;
    info.supported_dialects = CLAP_NOTE_DIALECT_CLAP | CLAP_NOTE_DIALECT_MIDI;
    info.preferred_dialect = CLAP_NOTE_DIALECT_CLAP;
    copyName (info.name, "MIDI In");
    return true;
}

const clap_plugin_audio_ports_t audioPortsExtension {
    [] (const clap_plugin_t* p, bool isInput) { return ClapPlugin::from (p)->audioPortCount (isInput); },
    [] (const clap_plugin_t* p, uint32_t index, bool isInput, clap_audio_port_info_t* info)
    { return info != nullptr && ClapPlugin::from (p)->audioPortInfo (index, isInput, *info); },
};

const clap_plugin_audio_ports_activation_t audioPortsActivationExtension {
    [] (const clap_plugin_t*) { return false; },
    [] (const clap_plugin_t* p, bool isInput, uint32_t index, bool isActive, uint32_t sampleSize)
    { return ClapPlugin::from (p)->setAudioPortActive (isInput, index, isActive, sampleSize); },
};

const clap_plugin_note_ports_t notePortsExtension {
    [] (const clap_plugin_t* p, bool isInput) { return ClapPlugin::from (p)->notePortCount (isInput); },
    [] (const clap_plugin_t* p, uint32_t index, bool isInput, clap_note_port_info_t* info)
    { return info != nullptr && ClapPlugin::from (p)->notePortInfo (index, isInput, *info); },
};
} // namespace orvo::clap
