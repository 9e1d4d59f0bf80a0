// The wrapper's lifecycle: creation, init, activation, the processing flags, extensions and main-thread work.
#include "clap/ClapPlugin.h"

#include "clap/ClapEditorHost.h"
#include "clap/ClapExtensions.h"
#include "clap/ClapHostLoop.h"
#include "engine/processor/HostQueries.h"

#include <cmath>
#include <cstring>

namespace orvo::clap
{
namespace
{
    void destroyPlugin (const clap_plugin_t* plugin) { delete ClapPlugin::from (plugin); }

    clap_process_status processBlock (const clap_plugin_t* plugin, const clap_process_t* process)
    {
        return process != nullptr ? ClapPlugin::from (plugin)->process (*process) : CLAP_PROCESS_ERROR;
    }

    // Only this many samples per block are accepted from a host, to keep scratch memory bounded.
    constexpr uint32_t largestBlock = 1u << 20;
} // namespace

ClapPlugin::ClapPlugin (const clap_host_t& hostToUse, const clap_plugin_descriptor_t& descriptor,
                        ProcessorFactory factory)
    : host (hostToUse), makeProcessor (std::move (factory))
{
    plugin.desc = &descriptor;
    plugin.plugin_data = this;
    plugin.init = [] (const clap_plugin_t* p) { return ClapPlugin::from (p)->init(); };
    plugin.destroy = destroyPlugin;
    plugin.activate = [] (const clap_plugin_t* p, double rate, uint32_t minFrames, uint32_t maxFrames)
    { return ClapPlugin::from (p)->activate (rate, minFrames, maxFrames); };
    plugin.deactivate = [] (const clap_plugin_t* p) { ClapPlugin::from (p)->deactivate(); };
    plugin.start_processing = [] (const clap_plugin_t* p) { return ClapPlugin::from (p)->startProcessing(); };
    plugin.stop_processing = [] (const clap_plugin_t* p) { ClapPlugin::from (p)->stopProcessing(); };
    plugin.reset = [] (const clap_plugin_t* p) { ClapPlugin::from (p)->reset(); };
    plugin.process = processBlock;
    plugin.get_extension = [] (const clap_plugin_t* p, const char* id) { return ClapPlugin::from (p)->extension (id); };
    plugin.on_main_thread = [] (const clap_plugin_t* p) { ClapPlugin::from (p)->onMainThread(); };

    // Every port starts active: a host that never uses port activation treats them all as active, and a state
    // that routes drums to their own outputs must reach them there.
    portActive.fill (true);
}

ClapPlugin::~ClapPlugin()
{
    if (active)
        deactivate();

    editorHost.reset();

    if (processor != nullptr)
        processor->removeListener (this);

    hostLoop.reset();
    processor.reset();
}

ClapPlugin* ClapPlugin::from (const clap_plugin_t* plugin) noexcept
{
    return static_cast<ClapPlugin*> (plugin->plugin_data);
}

bool ClapPlugin::init()
{
    if (processor != nullptr)
        return true;

    // The host's main thread is the thread that runs JUCE's message work from here on.
    if (auto* messageManager = juce::MessageManager::getInstance(); ! messageManager->isThisTheMessageThread())
        messageManager->setCurrentThreadAsMessageThread();

    processor = makeProcessor();

    if (processor == nullptr)
        return false;

    buildParamTable();
    loadRescan.prepare (paramEntries.size());
    gestures.prepare (paramEntries.size());
    applyBusLayout();
    processor->setPlayHead (&playHead);
    processor->addListener (this);

    hostLoop = std::make_unique<HostEventLoop> (*this);
    hostLoop->attach();
    return true;
}

bool ClapPlugin::activate (double rate, uint32_t, uint32_t maxFrames)
{
    if (active || processor == nullptr || ! std::isfinite (rate) || rate <= 0.0 || maxFrames == 0
        || maxFrames > largestBlock)
        return false;

    // A rate the processor cannot play is refused, so the host says so instead of running it silent.
    if (const auto* queries = dynamic_cast<const orvo::torven::HostQueries*> (processor.get());
        queries != nullptr && ! queries->playsAtSampleRate (rate))
        return false;

    applyBusLayout();

    sampleRate = rate;
    maxFramesPerBlock = maxFrames;

    // Every buffer process can need is sized here, so the audio thread never allocates.
    const auto totalChannels = juce::jmax (1, processor->getTotalNumOutputChannels());
    scratch.setSize (totalChannels, (int) maxFrames, false, true, false);
    channelPointers.assign ((size_t) totalChannels, nullptr);
    midi.prepare();

    processor->setRateAndBufferSizeDetails (rate, (int) maxFrames);
    processor->setPlayHead (&playHead);
    processor->prepareToPlay (rate, (int) maxFrames);
    active = true;
    reportLatencyChange();
    return true;
}

void ClapPlugin::deactivate()
{
    if (! active)
        return;

    processing = false;
    processor->releaseResources();
    active = false;
}

bool ClapPlugin::startProcessing()
{
    processing = active;
    return active;
}

void ClapPlugin::stopProcessing() { processing = false; }

void ClapPlugin::reset()
{
    if (active)
        processor->reset();
}

const void* ClapPlugin::extension (const char* id) const noexcept
{
    if (id == nullptr)
        return nullptr;

    const auto is = [id] (const char* name) { return std::strcmp (id, name) == 0; };

    if (is (CLAP_EXT_PARAMS))
        return &paramsExtension;
    if (is (CLAP_EXT_AUDIO_PORTS))
        return &audioPortsExtension;
    if (is (CLAP_EXT_AUDIO_PORTS_ACTIVATION) || is (CLAP_EXT_AUDIO_PORTS_ACTIVATION_COMPAT))
        return &audioPortsActivationExtension;
    if (is (CLAP_EXT_NOTE_PORTS))
        return &notePortsExtension;
    if (is (CLAP_EXT_STATE))
        return &stateExtension;
    if (is (CLAP_EXT_LATENCY))
        return &latencyExtension;
    if (is (CLAP_EXT_TAIL))
        return &tailExtension;
    if (is (CLAP_EXT_GUI))
        return processor != nullptr && processor->hasEditor() ? &guiExtension : nullptr;
    if (is (CLAP_EXT_TIMER_SUPPORT))
        return &timerSupportExtension;
    if (is (CLAP_EXT_POSIX_FD_SUPPORT))
        return &posixFdSupportExtension;

    return nullptr;
}

void ClapPlugin::onMainThread()
{
    if (hostLoop != nullptr)
        hostLoop->onMainThread();

    auto flags = pendingRescan.exchange (0);

    if (loadRescan.rescanDue (active))
        flags |= CLAP_PARAM_RESCAN_VALUES | CLAP_PARAM_RESCAN_TEXT;

    if (flags != 0)
        if (const auto* params = hostExtension<clap_host_params_t> (CLAP_EXT_PARAMS); params != nullptr && params->rescan != nullptr)
            params->rescan (&host, flags);

    if (pendingDirty.exchange (false))
        markProjectDirty();

    // The host hears of a new latency only inside activate: an active instance asks for a restart, an inactive
    // one tells the host when it is next activated.
    if (pendingLatencyChange.exchange (false) && active && latencySamples() != reportedLatency
        && host.request_restart != nullptr)
        host.request_restart (&host);
}

void ClapPlugin::noteHostCallAfterLoad() noexcept
{
    // The host allows this call from any thread, its audio thread included.
    if (loadRescan.hostCalledAfterLoad() && host.request_callback != nullptr)
        host.request_callback (&host);
}

void ClapPlugin::reportLatencyChange()
{
    pendingLatencyChange = false;
    const auto latency = latencySamples();

    if (latency == reportedLatency)
        return;

    reportedLatency = latency;

    if (const auto* hostLatency = hostExtension<clap_host_latency_t> (CLAP_EXT_LATENCY);
        hostLatency != nullptr && hostLatency->changed != nullptr)
        hostLatency->changed (&host);
}

void ClapPlugin::audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details)
{
    uint32_t flags = 0;

    if (details.parameterInfoChanged)
        flags |= CLAP_PARAM_RESCAN_INFO | CLAP_PARAM_RESCAN_TEXT;
    if (details.programChanged)
        flags |= CLAP_PARAM_RESCAN_VALUES | CLAP_PARAM_RESCAN_TEXT;

    if (flags != 0)
        pendingRescan.fetch_or (flags);
    if (details.latencyChanged)
        pendingLatencyChange = true;

    // Rescans are main-thread calls; this may run anywhere, so the host calls back later.
    if ((flags != 0 || details.latencyChanged) && host.request_callback != nullptr)
        host.request_callback (&host);

    // What the host itself changed (a state it loads, values it writes) is no edit of its project.
    if (details.nonParameterStateChanged && ! calls.applyingHostChange())
    {
        if (juce::MessageManager::existsAndIsCurrentThread())
        {
            markProjectDirty();
        }
        else
        {
            pendingDirty = true;

            if (host.request_callback != nullptr)
                host.request_callback (&host);
        }
    }
}

void ClapPlugin::markProjectDirty()
{
    if (const auto* state = hostExtension<clap_host_state_t> (CLAP_EXT_STATE); state != nullptr && state->mark_dirty != nullptr)
        state->mark_dirty (&host);
}
} // namespace orvo::clap
