// The minimal host: module loading, host callbacks that record, and event lists.
#include "ClapTestHost.h"

#include <algorithm>
#include <cstring>
#include <dlfcn.h>

namespace orvo::test
{
// The module is loaded once, on the first call, and every later call returns the same object. A
// failed load is kept too: error holds the reason and factory stays null, so a caller must check
// factory before creating an instance.
ClapModule& ClapModule::get()
{
    static ClapModule module = []
    {
        ClapModule loaded;
        // RTLD_NOW resolves all functions at load, so a missing symbol fails here with a message
        // rather than in the middle of a test. RTLD_LOCAL keeps the module's symbols out of the
        // lookup for libraries loaded later.
        loaded.handle = ::dlopen (ORVO_CLAP_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);

        if (loaded.handle == nullptr)
        {
            loaded.error = ::dlerror();
            return loaded;
        }

        loaded.entry = static_cast<const clap_plugin_entry_t*> (::dlsym (loaded.handle, "clap_entry"));

        if (loaded.entry == nullptr || ! loaded.entry->init (ORVO_CLAP_MODULE_PATH))
        {
            loaded.error = "no clap_entry, or its init failed";
            // Clearing entry keeps unload() from calling deinit after an init that failed, while
            // handle stays set so the library is still closed.
            loaded.entry = nullptr;
            return loaded;
        }

        loaded.factory = static_cast<const clap_plugin_factory_t*> (loaded.entry->get_factory (CLAP_PLUGIN_FACTORY_ID));
        return loaded;
    }();

    return module;
}

// Deinit must come before dlclose, since its code lives in the library. Instances have to be
// destroyed earlier for the same reason. The cleared pointers make a second call do nothing.
void ClapModule::unload()
{
    if (entry != nullptr)
        entry->deinit();

    if (handle != nullptr)
        ::dlclose (handle);

    entry = nullptr;
    factory = nullptr;
    handle = nullptr;
}

namespace
{
    // Gives null when no plugin is attached yet, as during an instance's own init, so callers then
    // skip the parameter work.
    const clap_plugin_params_t* pluginParams (const clap_plugin_t* plugin)
    {
        return plugin != nullptr ? static_cast<const clap_plugin_params_t*> (plugin->get_extension (plugin, CLAP_EXT_PARAMS))
                                 : nullptr;
    }

    void rescanParams (const clap_host_t* host, clap_param_rescan_flags flags)
    {
        auto& self = TestHost::of (host);
        // Flags pile up over several calls until a test resets them, so a test can ask whether a
        // values rescan came at any time since.
        self.rescanFlags |= flags;
        ++self.rescanCalls;

        if ((flags & CLAP_PARAM_RESCAN_VALUES) == 0)
            return;

        if (self.restoring)
            ++self.rescansWhileRestoring;

        // Hosts keep single-precision copies and compare them exactly.
        if (const auto* params = pluginParams (self.plugin))
        {
            for (auto& [id, held] : self.heldValues)
            {
                double value = 0.0;

                // Both sides are narrowed to float first, so a held 0.8 and a returned
                // 0.8000000001 are equal, while 0.80001 counts as an edit.
                if (params->get_value (self.plugin, id, &value) && (float) value != (float) held)
                {
                    // Keeping the new value means one change is counted once, however many rescans
                    // follow.
                    held = value;
                    ++self.projectEdits;
                }
            }
        }
    }

    void clearParam (const clap_host_t*, clap_id, clap_param_clear_flags) {}
    void requestFlush (const clap_host_t* host) { ++TestHost::of (host).flushRequests; }

    const clap_host_params_t hostParams { rescanParams, clearParam, requestFlush };

    // The period is ignored and nothing fires by itself: a test walks timers and calls the plugin
    // when it wants a tick.
    bool registerTimer (const clap_host_t* host, uint32_t, clap_id* id)
    {
        auto& self = TestHost::of (host);
        *id = (clap_id) (100 + self.timers.size());
        self.timers.push_back (*id);
        return true;
    }

    bool unregisterTimer (const clap_host_t* host, clap_id id)
    {
        auto& timers = TestHost::of (host).timers;
        const auto found = std::find (timers.begin(), timers.end(), id);

        if (found == timers.end())
            return false;

        timers.erase (found);
        return true;
    }

    const clap_host_timer_support_t hostTimers { registerTimer, unregisterTimer };

    // Descriptors are only recorded, never polled.
    bool registerFd (const clap_host_t* host, int fd, clap_posix_fd_flags_t)
    {
        TestHost::of (host).fds.push_back (fd);
        return true;
    }

    bool modifyFd (const clap_host_t*, int, clap_posix_fd_flags_t) { return true; }

    bool unregisterFd (const clap_host_t* host, int fd)
    {
        auto& fds = TestHost::of (host).fds;
        const auto found = std::find (fds.begin(), fds.end(), fd);

        if (found == fds.end())
            return false;

        fds.erase (found);
        return true;
    }

    const clap_host_posix_fd_support_t hostFds { registerFd, modifyFd, unregisterFd };

    void latencyChanged (const clap_host_t* host)
    {
        auto& self = TestHost::of (host);
        ++self.latencyChanges;

        // CLAP lets the latency change only during activation, so a test raises activating around
        // its activate call and any change reported outside it is counted apart.
        if (! self.activating)
            ++self.latencyChangesOutsideActivate;
    }

    const clap_host_latency_t hostLatency { latencyChanged };

    void markDirty (const clap_host_t* host)
    {
        auto& self = TestHost::of (host);
        ++self.dirtyMarks;

        // Marking the state dirty is a main-thread call in CLAP. A call from another thread is
        // counted in both counters.
        if (std::this_thread::get_id() != self.mainThread)
            ++self.dirtyMarksOffMainThread;
    }

    const clap_host_state_t hostState { markDirty };

    // The tables handed out are constants that outlive every host object; state is found through
    // the host pointer instead. Any other id gets null, which tells the plugin that the extension
    // is absent.
    const void* hostExtension (const clap_host_t*, const char* id)
    {
        if (std::strcmp (id, CLAP_EXT_PARAMS) == 0)
            return &hostParams;
        if (std::strcmp (id, CLAP_EXT_TIMER_SUPPORT) == 0)
            return &hostTimers;
        if (std::strcmp (id, CLAP_EXT_POSIX_FD_SUPPORT) == 0)
            return &hostFds;
        if (std::strcmp (id, CLAP_EXT_LATENCY) == 0)
            return &hostLatency;
        if (std::strcmp (id, CLAP_EXT_STATE) == 0)
            return &hostState;
        return nullptr;
    }

    void requestNothing (const clap_host_t*) {}
    // Only counts the request: the plugin's main-thread callback runs when a test calls it, not
    // from here.
    void requestCallback (const clap_host_t* host) { ++TestHost::of (host).callbackRequests; }
    void requestRestart (const clap_host_t* host) { ++TestHost::of (host).restartRequests; }
} // namespace

TestHost::TestHost()
{
    host.clap_version = orvoClapVersion;
    // The callbacks are plain functions and find their object through this pointer, so a TestHost
    // must stay at its address while a plugin holds it.
    host.host_data = this;
    host.name = "orvo test host";
    host.vendor = "Brenvik";
    host.url = "";
    host.version = "1.0";
    host.get_extension = hostExtension;
    host.request_restart = requestRestart;
    host.request_process = requestNothing;
    host.request_callback = requestCallback;
}

// Fills the host's own copies that rescanParams compares against. It needs plugin to be set;
// without it the map ends up empty and no rescan can count an edit.
void TestHost::holdDefaults()
{
    heldValues.clear();

    if (const auto* params = pluginParams (plugin))
    {
        for (uint32_t i = 0; i < params->count (plugin); ++i)
        {
            clap_param_info_t info {};

            if (params->get_info (plugin, i, &info))
                heldValues[info.id] = info.default_value;
        }
    }
}

EventList::EventList()
{
    // These lambdas capture nothing, as they must become C function pointers, so the list reaches
    // them through ctx and must not move while in use.
    in.ctx = this;
    in.size = [] (const clap_input_events_t* list)
    { return (uint32_t) static_cast<const EventList*> (list->ctx)->storage.size(); };
    in.get = [] (const clap_input_events_t* list, uint32_t index) -> const clap_event_header_t*
    {
        const auto& events = static_cast<const EventList*> (list->ctx)->storage;
        return index < events.size() ? reinterpret_cast<const clap_event_header_t*> (events[index].data()) : nullptr;
    };
}

OutputEvents::OutputEvents()
{
    out.ctx = this;
    out.try_push = [] (const clap_output_events_t* list, const clap_event_header_t* event)
    {
        auto& self = *static_cast<OutputEvents*> (list->ctx);

        // The count goes up before the comparison and includes refused pushes, so refusedPush is
        // counted from one: with 3, two events are stored, the third is refused and the fourth is
        // stored again.
        if (++self.pushes == self.refusedPush)
            return false;

        const auto* bytes = reinterpret_cast<const uint8_t*> (event);
        // Copies as many bytes as the header states, so the whole event is kept even if the plugin
        // built it on its stack.
        self.storage.emplace_back (bytes, bytes + event->size);
        return true;
    };
}

clap_event_note_t makeNote (uint16_t type, uint32_t time, int16_t channel, int16_t key, double velocity)
{
    clap_event_note_t note {};
    note.header = { sizeof (note), time, CLAP_CORE_EVENT_SPACE_ID, type, 0 };
    // In CLAP, -1 means no particular note id, so the note is matched by port, channel and key.
    note.note_id = -1;
    note.port_index = 0;
    note.channel = channel;
    note.key = key;
    note.velocity = velocity;
    return note;
}

clap_event_midi_t makeMidi (uint32_t time, uint8_t status, uint8_t data1, uint8_t data2)
{
    clap_event_midi_t midi {};
    midi.header = { sizeof (midi), time, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_MIDI, 0 };
    midi.port_index = 0;
    midi.data[0] = status;
    midi.data[1] = data1;
    midi.data[2] = data2;
    return midi;
}

clap_event_param_value_t makeParamValue (uint32_t time, clap_id id, double value)
{
    clap_event_param_value_t event {};
    event.header = { sizeof (event), time, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_PARAM_VALUE, 0 };
    event.param_id = id;
    // With -1 for note, port, channel and key, the value addresses the parameter as a whole rather
    // than one voice.
    event.note_id = -1;
    event.port_index = -1;
    event.channel = -1;
    event.key = -1;
    event.value = value;
    return event;
}

clap_event_transport_t makeTransport (double bpm, double beats, bool playing)
{
    clap_event_transport_t transport {};
    transport.header = { sizeof (transport), 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_TRANSPORT, 0 };
    // The seconds timeline is not flagged, so its zero position is not to be read as a real one. A
    // stopped transport still carries tempo, beats and signature.
    transport.flags = CLAP_TRANSPORT_HAS_TEMPO | CLAP_TRANSPORT_HAS_BEATS_TIMELINE | CLAP_TRANSPORT_HAS_TIME_SIGNATURE
                      | (playing ? (uint32_t) CLAP_TRANSPORT_IS_PLAYING : 0u);
    // Beats are fixed-point with 31 fractional bits: 1.5 beats becomes 1.5 * 2^31 = 3221225472.
    transport.song_pos_beats = (clap_beattime) (beats * (double) CLAP_BEATTIME_FACTOR);
    transport.tempo = bpm;
    transport.tsig_num = 4;
    transport.tsig_denom = 4;
    return transport;
}
} // namespace orvo::test
