// One instance of the loaded module with its test host, its output buffers and memory streams: what the tests
// of the CLAP module share.
#pragma once

#include "ClapTestHost.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace orvo::test
{
// Values travel through the framework's single-precision normalised form: plain values come back
// within a few parts per million, not bit for bit.
inline constexpr double valueTolerance = 1.0e-3;

// One created and initialised instance with its host.
struct Instance
{
    Instance()
    {
        auto& module = ClapModule::get();

        if (module.factory != nullptr)
            plugin = module.factory->create_plugin (module.factory, &testHost.host, "com.brenvik.orvo-torven");

        if (plugin != nullptr && ! plugin->init (plugin))
        {
            plugin->destroy (plugin);
            plugin = nullptr;
        }

        testHost.plugin = plugin;
    }

    ~Instance()
    {
        if (plugin == nullptr)
            return;

        if (processing)
            plugin->stop_processing (plugin);
        if (active)
            plugin->deactivate (plugin);

        plugin->destroy (plugin);
    }

    template <typename Extension>
    const Extension* extension (const char* id) const
    {
        return static_cast<const Extension*> (plugin->get_extension (plugin, id));
    }

    bool activate (double rate = 48000.0, uint32_t maxFrames = 512)
    {
        testHost.activating = true;
        active = plugin->activate (plugin, rate, 1, maxFrames);
        testHost.activating = false;
        processing = active && plugin->start_processing (plugin);
        return processing;
    }

    TestHost testHost;
    const clap_plugin_t* plugin = nullptr;
    bool active = false;
    bool processing = false;
};

// Nine stereo output ports' worth of buffers, refilled with garbage before each call.
struct OutputBuffers
{
    explicit OutputBuffers (uint32_t frameCount, uint32_t portCount = 9) : frames (frameCount)
    {
        samples.assign (portCount * 2, std::vector<float> (frames, 0.0f));
        pointers.resize (portCount * 2);
        ports.resize (portCount);

        for (uint32_t p = 0; p < portCount; ++p)
        {
            pointers[p * 2] = samples[p * 2].data();
            pointers[p * 2 + 1] = samples[p * 2 + 1].data();
            ports[p] = { &pointers[p * 2], nullptr, 2, 0, 0 };
        }
    }

    void fillWithGarbage()
    {
        for (auto& channel : samples)
            std::fill (channel.begin(), channel.end(), 0.75f);
    }

    float peak (uint32_t port) const
    {
        float result = 0.0f;

        for (auto c : { port * 2, port * 2 + 1 })
            for (auto s : samples[c])
                result = std::max (result, std::abs (s));

        return result;
    }

    bool allFinite() const
    {
        for (const auto& channel : samples)
            for (auto s : channel)
                if (! std::isfinite (s))
                    return false;

        return true;
    }

    uint32_t frames;
    std::vector<std::vector<float>> samples;
    std::vector<float*> pointers;
    std::vector<clap_audio_buffer_t> ports;
};

inline clap_process_status runBlock (const clap_plugin_t* plugin, OutputBuffers& buffers, const EventList& events,
                              const clap_event_transport_t* transport, OutputEvents* out = nullptr,
                              uint32_t frames = 0)
{
    OutputEvents ignored;
    clap_process_t process {};
    process.steady_time = -1;
    process.frames_count = frames > 0 ? frames : buffers.frames;
    process.transport = transport;
    process.audio_outputs = buffers.ports.data();
    process.audio_outputs_count = (uint32_t) buffers.ports.size();
    process.in_events = events.input();
    process.out_events = out != nullptr ? out->output() : ignored.output();
    return plugin->process (plugin, &process);
}

// Every parameter by its name, with its info.
inline std::map<std::string, clap_param_info_t> paramsByName (const Instance& instance)
{
    std::map<std::string, clap_param_info_t> result;
    const auto* params = instance.extension<clap_plugin_params_t> (CLAP_EXT_PARAMS);

    for (uint32_t i = 0; i < params->count (instance.plugin); ++i)
    {
        clap_param_info_t info {};
        params->get_info (instance.plugin, i, &info);
        result[info.name] = info;
    }

    return result;
}

inline double valueOf (const Instance& instance, clap_id id)
{
    double value = std::nan ("");
    instance.extension<clap_plugin_params_t> (CLAP_EXT_PARAMS)->get_value (instance.plugin, id, &value);
    return value;
}

inline void setViaFlush (const Instance& instance, clap_id id, double value)
{
    EventList events;
    events.add (makeParamValue (0, id, value));
    OutputEvents out;
    instance.extension<clap_plugin_params_t> (CLAP_EXT_PARAMS)->flush (instance.plugin, events.input(), out.output());
}

// A memory stream for the state extension; the read side can be cut short to imitate a broken project file.
struct MemoryStream
{
    std::vector<uint8_t> bytes;
    size_t readPosition = 0;
    size_t readLimit = SIZE_MAX;
    uint64_t chunk = 7; // odd chunk sizes make the adapter loop over partial reads and writes

    clap_ostream_t writer()
    {
        return { this, [] (const clap_ostream_t* s, const void* data, uint64_t size) -> int64_t
                 {
                     auto& self = *static_cast<MemoryStream*> (s->ctx);
                     const auto n = std::min (size, self.chunk);
                     const auto* from = static_cast<const uint8_t*> (data);
                     self.bytes.insert (self.bytes.end(), from, from + n);
                     return (int64_t) n;
                 } };
    }

    clap_istream_t reader()
    {
        readPosition = 0;
        return { this, [] (const clap_istream_t* s, void* data, uint64_t size) -> int64_t
                 {
                     auto& self = *static_cast<MemoryStream*> (s->ctx);
                     const auto end = std::min (self.bytes.size(), self.readLimit);
                     const auto n = std::min<uint64_t> ({ size, self.chunk, (uint64_t) (end - std::min (end, self.readPosition)) });
                     if (n > 0) // an empty stream's data pointer may be null
                         std::memcpy (data, self.bytes.data() + self.readPosition, n);
                     self.readPosition += n;
                     return (int64_t) n;
                 } };
    }
};
} // namespace orvo::test
