// The module's exported entry: the factory with the one plug-in it makes, and that plug-in's descriptor.
#include "clap/ClapAbi.h"
#include "clap/ClapPlugin.h"

#include <cstring>

namespace
{
const char* const features[] = { "instrument", "drum-machine", "drum", "stereo", nullptr };

const clap_plugin_descriptor_t descriptor {
    orvoClapVersion,
    "com.brenvik.orvo-torven",
    "ORVO TORVEN",
    "Brenvik",
    "",
    "",
    "",
    "0.3.7",
    "Drum machine: eight synthesised drums and a simple sequencer",
    features,
};

uint32_t pluginCount (const clap_plugin_factory_t*) { return 1; }

const clap_plugin_descriptor_t* pluginDescriptor (const clap_plugin_factory_t*, uint32_t index)
{
    return index == 0 ? &descriptor : nullptr;
}

const clap_plugin_t* createPlugin (const clap_plugin_factory_t*, const clap_host_t* host, const char* pluginId)
{
    if (host == nullptr || pluginId == nullptr || std::strcmp (pluginId, descriptor.id) != 0
        || host->clap_version.major < 1)
        return nullptr;

    // The processor itself is made in init, on the host's main thread, once JUCE runs there.
    try
    {
        auto* wrapper = new orvo::clap::ClapPlugin (
            *host, descriptor, [] { return std::unique_ptr<juce::AudioProcessor> (createPluginFilter()); });
        return wrapper->clapPlugin();
    }
    catch (...)
    {
        return nullptr;
    }
}

const clap_plugin_factory_t pluginFactory { pluginCount, pluginDescriptor, createPlugin };

bool entryInit (const char*) { return true; }

void entryDeinit() {}

const void* entryFactory (const char* factoryId)
{
    return factoryId != nullptr && std::strcmp (factoryId, CLAP_PLUGIN_FACTORY_ID) == 0 ? &pluginFactory : nullptr;
}
} // namespace

extern "C" ORVO_CLAP_EXPORT const clap_plugin_entry_t clap_entry { orvoClapVersion, entryInit, entryDeinit, entryFactory };
