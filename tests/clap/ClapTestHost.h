// A minimal host written against our own ABI declarations: loads the module, records what the plug-in asks of it.
#pragma once

#include "clap/ClapAbi.h"

#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace orvo::test
{
// The loaded module; one per test process, since JUCE inside it lives until the module is unloaded.
struct ClapModule
{
    void* handle = nullptr;
    const clap_plugin_entry_t* entry = nullptr;
    const clap_plugin_factory_t* factory = nullptr;
    std::string error;

    static ClapModule& get();
    void unload();
};

// The host side of one plug-in instance: what it registered, rescanned and requested.
struct TestHost
{
    TestHost();

    clap_host_t host {};
    std::vector<int> fds;
    std::vector<clap_id> timers;
    uint32_t rescanFlags = 0;
    int rescanCalls = 0;
    int flushRequests = 0;
    int callbackRequests = 0;
    int restartRequests = 0;

    // The host's state extension: each mark_dirty marks the project modified. It is a main-thread call: the thread
    // that made the host is its main thread.
    int dirtyMarks = 0;
    int dirtyMarksOffMainThread = 0;
    std::thread::id mainThread = std::this_thread::get_id();

    // The ABI allows latency->changed only while the plug-in is being activated; tests set the flag around activate.
    bool activating = false;
    int latencyChanges = 0;
    int latencyChangesOutsideActivate = 0;

    // A project host's own copy of the values (empty: a host that keeps none). A values rescan reads every value
    // into it, and each one that differs is an edit that marks the project modified. Restoring a project, the host
    // loads the state and then writes back the values it saved itself; until it has, its copy is stale, so a values
    // rescan in between is counted as a fault (and still dirties the project, as it does in such a host).
    const clap_plugin_t* plugin = nullptr;
    std::map<clap_id, double> heldValues;
    bool restoring = false;
    int rescansWhileRestoring = 0;
    int projectEdits = 0;

    // Every parameter at its default, as a host holds them for a plug-in it has just created.
    void holdDefaults();

    static TestHost& of (const clap_host_t* host) { return *static_cast<TestHost*> (host->host_data); }
};

// Input events for one call, each stored as its raw bytes so records of any size fit.
class EventList
{
public:
    EventList();

    template <typename Event>
    void add (const Event& event)
    {
        const auto* bytes = reinterpret_cast<const uint8_t*> (&event);
        storage.emplace_back (bytes, bytes + sizeof (Event));
    }

    void addRaw (std::vector<uint8_t> bytes) { storage.push_back (std::move (bytes)); }

    const clap_input_events_t* input() const { return &in; }

private:
    std::vector<std::vector<uint8_t>> storage;
    clap_input_events_t in {};
};

// What the plug-in pushed back in one call.
class OutputEvents
{
public:
    OutputEvents();

    // The push of this number (1 for the first) is refused, as by a host whose queue is full for a moment.
    int refusedPush = 0;
    int pushes = 0;

    const clap_output_events_t* output() const { return &out; }
    const std::vector<std::vector<uint8_t>>& events() const { return storage; }

    template <typename Event>
    const Event& as (size_t index) const { return *reinterpret_cast<const Event*> (storage[index].data()); }
    const clap_event_header_t& header (size_t index) const { return as<clap_event_header_t> (index); }

private:
    std::vector<std::vector<uint8_t>> storage;
    clap_output_events_t out {};
};

clap_event_note_t makeNote (uint16_t type, uint32_t time, int16_t channel, int16_t key, double velocity);
clap_event_midi_t makeMidi (uint32_t time, uint8_t status, uint8_t data1, uint8_t data2);
clap_event_param_value_t makeParamValue (uint32_t time, clap_id id, double value);
clap_event_transport_t makeTransport (double bpm, double beats, bool playing);
} // namespace orvo::test
