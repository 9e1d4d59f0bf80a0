// Loads the built "ORVO TORVEN.clap" as a host would and checks what a host sees: descriptor, ports,
// parameters, processing, state and shutdown. Headless: the editor is only asked about, never created.
#include "ClapInstance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>

using namespace orvo::test;

TEST (ClapModule, ExportsTheEntryAndOneDescriptor)
{
    auto& module = ClapModule::get();
    ASSERT_NE (module.entry, nullptr) << module.error;
    ASSERT_NE (module.factory, nullptr);

    EXPECT_EQ (module.entry->clap_version.major, 1u);
    EXPECT_GE (module.entry->clap_version.minor, 2u);
    EXPECT_EQ (module.entry->get_factory ("clap.no-such-factory"), nullptr);
    ASSERT_EQ (module.factory->get_plugin_count (module.factory), 1u);
    EXPECT_EQ (module.factory->get_plugin_descriptor (module.factory, 1), nullptr);

    const auto* descriptor = module.factory->get_plugin_descriptor (module.factory, 0);
    ASSERT_NE (descriptor, nullptr);
    EXPECT_STREQ (descriptor->id, "com.brenvik.orvo-torven");
    EXPECT_STREQ (descriptor->name, "ORVO TORVEN");
    EXPECT_STREQ (descriptor->vendor, "Brenvik");
    EXPECT_STREQ (descriptor->version, "0.3.7");
    EXPECT_STREQ (descriptor->description, "Drum machine: eight synthesised drums and a simple sequencer");

    std::vector<std::string> features;
    for (auto* feature = descriptor->features; *feature != nullptr; ++feature)
        features.emplace_back (*feature);
    EXPECT_EQ (features, (std::vector<std::string> { "instrument", "drum-machine", "drum", "stereo" }));

    TestHost host;
    EXPECT_EQ (module.factory->create_plugin (module.factory, &host.host, "com.brenvik.other"), nullptr);
    EXPECT_EQ (module.factory->create_plugin (module.factory, nullptr, descriptor->id), nullptr);
}

TEST (ClapPlugin, OffersItsExtensionsAndJoinsTheHostLoop)
{
    Instance instance;
    ASSERT_NE (instance.plugin, nullptr);

    for (const auto* id : { CLAP_EXT_PARAMS, CLAP_EXT_AUDIO_PORTS, CLAP_EXT_AUDIO_PORTS_ACTIVATION,
                            CLAP_EXT_AUDIO_PORTS_ACTIVATION_COMPAT, CLAP_EXT_NOTE_PORTS, CLAP_EXT_STATE,
                            CLAP_EXT_LATENCY, CLAP_EXT_TAIL, CLAP_EXT_GUI, CLAP_EXT_TIMER_SUPPORT,
                            CLAP_EXT_POSIX_FD_SUPPORT })
        EXPECT_NE (instance.plugin->get_extension (instance.plugin, id), nullptr) << id;

    EXPECT_EQ (instance.plugin->get_extension (instance.plugin, "clap.no-such-extension"), nullptr);

    // The editor embeds into an x11 parent; nothing else is offered. Asking creates no window.
    const auto* gui = instance.extension<clap_plugin_gui_t> (CLAP_EXT_GUI);
    EXPECT_TRUE (gui->is_api_supported (instance.plugin, CLAP_WINDOW_API_X11, false));
    EXPECT_FALSE (gui->is_api_supported (instance.plugin, CLAP_WINDOW_API_X11, true));
    EXPECT_FALSE (gui->is_api_supported (instance.plugin, CLAP_WINDOW_API_WAYLAND, false));
    uint32_t width = 0, height = 0;
    EXPECT_FALSE (gui->get_size (instance.plugin, &width, &height)) << "no editor before create";

    // JUCE's message work runs on the host's timer and file descriptors, not a thread of the plug-in.
    EXPECT_EQ (instance.testHost.timers.size(), 1u);
    EXPECT_FALSE (instance.testHost.fds.empty());

    for (auto fd : instance.testHost.fds)
        instance.extension<clap_plugin_posix_fd_support_t> (CLAP_EXT_POSIX_FD_SUPPORT)->on_fd (instance.plugin, fd, CLAP_POSIX_FD_READ);

    instance.extension<clap_plugin_timer_support_t> (CLAP_EXT_TIMER_SUPPORT)->on_timer (instance.plugin, instance.testHost.timers[0]);

    EXPECT_EQ (instance.extension<clap_plugin_latency_t> (CLAP_EXT_LATENCY)->get (instance.plugin), 0u);
}

TEST (ClapGui, TheEditorComesAtItsDesignSizeAndKeepsItsAspect)
{
    Instance instance;
    ASSERT_NE (instance.plugin, nullptr);
    const auto* gui = instance.extension<clap_plugin_gui_t> (CLAP_EXT_GUI);

    // Created without a parent window: the editor exists, nothing is shown.
    ASSERT_TRUE (gui->create (instance.plugin, CLAP_WINDOW_API_X11, false));
    uint32_t width = 0, height = 0;
    ASSERT_TRUE (gui->get_size (instance.plugin, &width, &height));
    EXPECT_EQ (width, 1000u);
    EXPECT_EQ (height, 864u);

    EXPECT_TRUE (gui->can_resize (instance.plugin));
    clap_gui_resize_hints_t hints {};
    ASSERT_TRUE (gui->get_resize_hints (instance.plugin, &hints));
    EXPECT_TRUE (hints.preserve_aspect_ratio);
    EXPECT_NEAR ((double) hints.aspect_ratio_width / hints.aspect_ratio_height, 1000.0 / 864.0, 0.001);

    // A size the host proposes comes back within the limits and at the aspect.
    width = 4000;
    height = 900;
    ASSERT_TRUE (gui->adjust_size (instance.plugin, &width, &height));
    EXPECT_LE (width, 1750u);
    EXPECT_NEAR ((double) width / height, 1000.0 / 864.0, 0.01);

    ASSERT_TRUE (gui->set_size (instance.plugin, 1150, 994));
    ASSERT_TRUE (gui->get_size (instance.plugin, &width, &height));
    EXPECT_EQ (width, 1150u);
    EXPECT_EQ (height, 994u);

    gui->destroy (instance.plugin);
    EXPECT_FALSE (gui->get_size (instance.plugin, &width, &height));
}

TEST (ClapPlugin, UnregistersFromTheHostLoopWhenDestroyed)
{
    TestHost* host = nullptr;
    {
        auto instance = std::make_unique<Instance>();
        ASSERT_NE (instance->plugin, nullptr);
        host = &instance->testHost;
        ASSERT_FALSE (host->fds.empty());

        // Destroy while the host object still lives, then look at what is left registered.
        instance->plugin->destroy (instance->plugin);
        instance->plugin = nullptr;
        EXPECT_TRUE (host->fds.empty());
        EXPECT_TRUE (host->timers.empty());
    }
}

TEST (ClapPorts, NineStereoOutputsNoInputAndOneNoteInput)
{
    Instance instance;
    ASSERT_NE (instance.plugin, nullptr);
    const auto* ports = instance.extension<clap_plugin_audio_ports_t> (CLAP_EXT_AUDIO_PORTS);

    EXPECT_EQ (ports->count (instance.plugin, true), 0u);
    ASSERT_EQ (ports->count (instance.plugin, false), 9u);

    const char* names[] = { "Main", "KICK", "SNARE", "CLAP", "RIM", "TOM", "CLOSED HAT", "OPEN HAT", "METAL" };

    for (uint32_t i = 0; i < 9; ++i)
    {
        clap_audio_port_info_t info {};
        ASSERT_TRUE (ports->get (instance.plugin, i, false, &info));
        EXPECT_EQ (info.id, i);
        EXPECT_STREQ (info.name, names[i]);
        EXPECT_EQ (info.channel_count, 2u);
        EXPECT_STREQ (info.port_type, CLAP_PORT_STEREO);
        EXPECT_EQ (info.flags, i == 0 ? (uint32_t) CLAP_AUDIO_PORT_IS_MAIN : 0u) << i;
        EXPECT_EQ (info.in_place_pair, CLAP_INVALID_ID);
    }

    clap_audio_port_info_t info {};
    EXPECT_FALSE (ports->get (instance.plugin, 9, false, &info));
    EXPECT_FALSE (ports->get (instance.plugin, 0, true, &info));

    const auto* notes = instance.extension<clap_plugin_note_ports_t> (CLAP_EXT_NOTE_PORTS);
    EXPECT_EQ (notes->count (instance.plugin, false), 0u);
    ASSERT_EQ (notes->count (instance.plugin, true), 1u);
    clap_note_port_info_t note {};
    ASSERT_TRUE (notes->get (instance.plugin, 0, true, &note));
    EXPECT_EQ (note.supported_dialects, (uint32_t) (CLAP_NOTE_DIALECT_CLAP | CLAP_NOTE_DIALECT_MIDI));
    EXPECT_EQ (note.preferred_dialect, (uint32_t) CLAP_NOTE_DIALECT_CLAP);
}

TEST (ClapPorts, DrumOutputsSwitchOnlyWhileInactive)
{
    Instance instance;
    ASSERT_NE (instance.plugin, nullptr);
    const auto* activation = instance.extension<clap_plugin_audio_ports_activation_t> (CLAP_EXT_AUDIO_PORTS_ACTIVATION);

    EXPECT_FALSE (activation->can_activate_while_processing (instance.plugin));
    EXPECT_TRUE (activation->set_active (instance.plugin, false, 1, true, 32));
    EXPECT_TRUE (activation->set_active (instance.plugin, false, 8, true, 0));
    EXPECT_FALSE (activation->set_active (instance.plugin, false, 9, true, 32)) << "no such port";
    EXPECT_FALSE (activation->set_active (instance.plugin, true, 0, true, 32)) << "no inputs";
    EXPECT_FALSE (activation->set_active (instance.plugin, false, 2, true, 64)) << "single precision only";

    ASSERT_TRUE (instance.activate());
    EXPECT_FALSE (activation->set_active (instance.plugin, false, 2, true, 32)) << "not while active";
}

TEST (ClapParams, ThePlugInsParametersWithStableIdsRangesAndFlags)
{
    Instance instance;
    ASSERT_NE (instance.plugin, nullptr);
    const auto* params = instance.extension<clap_plugin_params_t> (CLAP_EXT_PARAMS);
    const auto count = params->count (instance.plugin);
    ASSERT_GE (count, 202u);

    std::map<clap_id, std::string> ids;

    for (uint32_t i = 0; i < count; ++i)
    {
        clap_param_info_t info {};
        ASSERT_TRUE (params->get_info (instance.plugin, i, &info));
        EXPECT_NE (info.id, CLAP_INVALID_ID);
        EXPECT_TRUE (ids.emplace (info.id, info.name).second) << "duplicate id for " << info.name;
        EXPECT_LT (info.min_value, info.max_value) << info.name;
        EXPECT_GE (info.default_value, info.min_value) << info.name;
        EXPECT_LE (info.default_value, info.max_value) << info.name;
        EXPECT_NE (info.flags & CLAP_PARAM_IS_AUTOMATABLE, 0u) << info.name;

        if ((info.flags & CLAP_PARAM_IS_ENUM) != 0)
            EXPECT_NE (info.flags & CLAP_PARAM_IS_STEPPED, 0u) << info.name;

        double value = 0;
        ASSERT_TRUE (params->get_value (instance.plugin, info.id, &value));
        EXPECT_DOUBLE_EQ (value, info.default_value) << info.name;
    }

    clap_param_info_t info {};
    EXPECT_FALSE (params->get_info (instance.plugin, count, &info));

    // The ids are a pure function of the parameters' id strings: saved automation depends on them never moving.
    const auto byName = paramsByName (instance);
    EXPECT_EQ (byName.at ("SEQUENCER").id, 2761705637u);
    EXPECT_EQ (byName.at ("TEMPO").id, 330216824u);
    EXPECT_EQ (byName.at ("WXYZ X").id, 2489341686u);

    const auto& tempo = byName.at ("TEMPO");
    EXPECT_EQ (tempo.min_value, 40.0);
    EXPECT_EQ (tempo.max_value, 240.0);
    EXPECT_NEAR (tempo.default_value, 122.0, valueTolerance);
    EXPECT_EQ (tempo.flags & CLAP_PARAM_IS_STEPPED, 0u);

    const auto& sequencer = byName.at ("SEQUENCER"); // an on/off switch
    EXPECT_EQ (sequencer.min_value, 0.0);
    EXPECT_EQ (sequencer.max_value, 1.0);
    EXPECT_EQ (sequencer.default_value, 1.0);
    EXPECT_NE (sequencer.flags & CLAP_PARAM_IS_STEPPED, 0u);

    // A second instance sees the same ids.
    Instance other;
    ASSERT_NE (other.plugin, nullptr);
    EXPECT_EQ (paramsByName (other).at ("TEMPO").id, tempo.id);

    double value = 0;
    EXPECT_FALSE (params->get_value (instance.plugin, 12345u, &value));
}

TEST (ClapParams, ValueTextsReadBackToTheirValues)
{
    Instance instance;
    ASSERT_NE (instance.plugin, nullptr);
    const auto* params = instance.extension<clap_plugin_params_t> (CLAP_EXT_PARAMS);

    for (uint32_t i = 0; i < params->count (instance.plugin); ++i)
    {
        clap_param_info_t info {};
        params->get_info (instance.plugin, i, &info);
        const auto span = info.max_value - info.min_value;

        for (auto value : { info.min_value, info.default_value, info.max_value })
        {
            char text[CLAP_NAME_SIZE] {};
            ASSERT_TRUE (params->value_to_text (instance.plugin, info.id, value, text, sizeof (text))) << info.name;
            EXPECT_GT (std::strlen (text), 0u) << info.name;

            double back = std::nan ("");
            ASSERT_TRUE (params->text_to_value (instance.plugin, info.id, text, &back)) << info.name << " '" << text << "'";
            // The texts are rounded for display: back within a hundredth of the range is the same value.
            EXPECT_NEAR (back, value, span * 0.01 + 1e-9) << info.name << " '" << text << "'";
        }
    }

    const auto tempo = paramsByName (instance).at ("TEMPO");
    char text[CLAP_NAME_SIZE] {};
    ASSERT_TRUE (params->value_to_text (instance.plugin, tempo.id, 122.0, text, sizeof (text)));
    EXPECT_STREQ (text, "122.0 BPM");

    // A tiny buffer gets a cut, terminated text; unknown ids and broken values are refused.
    char tiny[4] { 'x', 'x', 'x', 'x' };
    ASSERT_TRUE (params->value_to_text (instance.plugin, tempo.id, 122.0, tiny, sizeof (tiny)));
    EXPECT_LT (std::strlen (tiny), sizeof (tiny));
    EXPECT_FALSE (params->value_to_text (instance.plugin, 12345u, 1.0, text, sizeof (text)));
    EXPECT_FALSE (params->value_to_text (instance.plugin, tempo.id, std::nan (""), text, sizeof (text)));
    double value = 0;
    EXPECT_FALSE (params->text_to_value (instance.plugin, 12345u, "1", &value));
    EXPECT_FALSE (params->text_to_value (instance.plugin, tempo.id, nullptr, &value));
}

TEST (ClapProcess, ANoteWithTransportRendersFiniteAudioAndParameterEventsApply)
{
    Instance instance;
    ASSERT_NE (instance.plugin, nullptr);
    const auto tempo = paramsByName (instance).at ("TEMPO");
    ASSERT_TRUE (instance.activate (48000.0, 512));

    OutputBuffers buffers (512);
    buffers.fillWithGarbage();
    EventList events;
    events.add (makeParamValue (0, tempo.id, 128.0));
    events.add (makeNote (CLAP_EVENT_NOTE_ON, 10, 9, 36, 100.0 / 127.0));
    events.add (makeMidi (20, 0x99, 38, 90));
    events.add (makeNote (CLAP_EVENT_NOTE_OFF, 300, 9, 36, 0.0));
    const auto transport = makeTransport (128.0, 16.5, true);

    EXPECT_EQ (runBlock (instance.plugin, buffers, events, &transport), CLAP_PROCESS_CONTINUE);
    EXPECT_TRUE (buffers.allFinite());
    EXPECT_NEAR (valueOf (instance, tempo.id), 128.0, valueTolerance);

    // Every drum plays on the main output until the routing sends one elsewhere: the drum outputs are silent.
    for (uint32_t port = 1; port < 9; ++port)
        EXPECT_EQ (buffers.peak (port), 0.0f) << port;

    // A drum machine: the kick of the first block sounds on the main output within the next few blocks.
    float peak = buffers.peak (0);
    EventList none;

    for (int block = 0; block < 8; ++block)
    {
        runBlock (instance.plugin, buffers, none, nullptr);
        ASSERT_TRUE (buffers.allFinite());
        peak = std::max (peak, buffers.peak (0));
    }

    EXPECT_GT (peak, 1.0e-4f);
}

TEST (ClapProcess, HostMistakesAreSkippedNotFollowed)
{
    Instance instance;
    ASSERT_NE (instance.plugin, nullptr);
    const auto tempo = paramsByName (instance).at ("TEMPO");
    ASSERT_TRUE (instance.activate (44100.0, 256));

    OutputBuffers buffers (256);
    EventList events;

    auto shortNote = makeNote (CLAP_EVENT_NOTE_ON, 0, 0, 36, 1.0);
    shortNote.header.size = 8; // shorter than any record
    events.add (shortNote);

    auto foreign = makeParamValue (0, tempo.id, 200.0);
    foreign.header.space_id = 7; // another event space
    events.add (foreign);

    auto unknown = makeNote (0, 0, 0, 36, 1.0);
    unknown.header.type = 99;
    events.add (unknown);

    events.add (makeNote (CLAP_EVENT_NOTE_ON, 100000, 0, 36, 1.0)); // past the block's end
    events.add (makeNote (CLAP_EVENT_NOTE_ON, 0, -1, 200, 1.0));    // no such key
    events.add (makeNote (CLAP_EVENT_NOTE_ON, 0, 0, 36, std::nan ("")));
    events.add (makeMidi (0, 0x12, 0, 0));                          // a stray data byte
    events.add (makeParamValue (0, 12345u, 1.0));                    // no such parameter
    events.add (makeParamValue (0, tempo.id, 9999.0));               // clamped to the range
    events.add (makeParamValue (0, tempo.id, std::nan ("")));        // ignored

    EXPECT_EQ (runBlock (instance.plugin, buffers, events, nullptr), CLAP_PROCESS_CONTINUE);
    EXPECT_TRUE (buffers.allFinite());
    EXPECT_NEAR (valueOf (instance, tempo.id), 240.0, valueTolerance);

    // More frames than the host announced at activation: refused, and the outputs are silent.
    OutputBuffers tooLong (1024);
    tooLong.fillWithGarbage();
    EXPECT_EQ (runBlock (instance.plugin, tooLong, EventList {}, nullptr, nullptr, 1024), CLAP_PROCESS_ERROR);
    EXPECT_EQ (tooLong.peak (0), 0.0f);

    // Fewer ports than the plug-in has, and ports without buffers, are survived.
    OutputBuffers onePort (256, 1);
    EXPECT_EQ (runBlock (instance.plugin, onePort, EventList {}, nullptr), CLAP_PROCESS_CONTINUE);
    onePort.ports[0].data32 = nullptr;
    EXPECT_EQ (runBlock (instance.plugin, onePort, EventList {}, nullptr), CLAP_PROCESS_CONTINUE);
}

TEST (ClapProcess, DrumOutputsTheHostSwitchesOffAreClearedAndMarkedSilent)
{
    Instance instance;
    ASSERT_NE (instance.plugin, nullptr);
    const auto* activation = instance.extension<clap_plugin_audio_ports_activation_t> (CLAP_EXT_AUDIO_PORTS_ACTIVATION);
    ASSERT_TRUE (activation->set_active (instance.plugin, false, 2, false, 32));
    ASSERT_TRUE (instance.activate (48000.0, 128));

    OutputBuffers buffers (128);
    buffers.fillWithGarbage();
    EventList events;
    events.add (makeNote (CLAP_EVENT_NOTE_ON, 0, 9, 36, 1.0));
    EXPECT_EQ (runBlock (instance.plugin, buffers, events, nullptr), CLAP_PROCESS_CONTINUE);

    // The active KICK port is the processor's to write (no constant mark); the SNARE port is cleared and marked.
    EXPECT_EQ (buffers.ports[1].constant_mask, 0u);
    EXPECT_EQ (buffers.peak (2), 0.0f);
    EXPECT_EQ (buffers.ports[2].constant_mask, 3u);
    EXPECT_TRUE (buffers.allFinite());

    instance.plugin->reset (instance.plugin);
    EXPECT_EQ (runBlock (instance.plugin, buffers, EventList {}, nullptr), CLAP_PROCESS_CONTINUE);
}

TEST (ClapState, SavesAndLoadsTheProcessorsBlockWhole)
{
    Instance instance;
    ASSERT_NE (instance.plugin, nullptr);
    const auto* state = instance.extension<clap_plugin_state_t> (CLAP_EXT_STATE);
    const auto tempo = paramsByName (instance).at ("TEMPO");

    setViaFlush (instance, tempo.id, 150.0);
    ASSERT_NEAR (valueOf (instance, tempo.id), 150.0, valueTolerance);

    MemoryStream saved;
    auto writer = saved.writer();
    ASSERT_TRUE (state->save (instance.plugin, &writer));
    ASSERT_GE (saved.bytes.size(), 16u);
    EXPECT_EQ (std::memcmp (saved.bytes.data(), "OTVS", 4), 0);

    setViaFlush (instance, tempo.id, 90.0);

    // Every stream that ends before the frame does is refused and changes nothing.
    for (size_t cut : { size_t (0), size_t (3), size_t (15), saved.bytes.size() - 1 })
    {
        if (cut >= saved.bytes.size())
            continue;

        saved.readLimit = cut;
        auto reader = saved.reader();
        EXPECT_FALSE (state->load (instance.plugin, &reader)) << "cut at " << cut;
        EXPECT_NEAR (valueOf (instance, tempo.id), 90.0, valueTolerance) << "cut at " << cut;
    }

    MemoryStream garbage;
    garbage.bytes.assign (64, 0x5A);
    auto garbageReader = garbage.reader();
    EXPECT_FALSE (state->load (instance.plugin, &garbageReader));

    // The whole stream loads, and the host is told to read the values again from the callback it is asked for.
    saved.readLimit = SIZE_MAX;
    instance.testHost.rescanFlags = 0;
    instance.testHost.callbackRequests = 0;
    auto reader = saved.reader();
    ASSERT_TRUE (state->load (instance.plugin, &reader));
    EXPECT_GT (instance.testHost.callbackRequests, 0);
    instance.plugin->on_main_thread (instance.plugin);
    EXPECT_NE (instance.testHost.rescanFlags & CLAP_PARAM_RESCAN_VALUES, 0u);

    EXPECT_NEAR (valueOf (instance, tempo.id), 150.0, valueTolerance);

    // And into a fresh instance, as a host restoring a project does.
    Instance restored;
    ASSERT_NE (restored.plugin, nullptr);
    auto freshReader = saved.reader();
    ASSERT_TRUE (restored.extension<clap_plugin_state_t> (CLAP_EXT_STATE)->load (restored.plugin, &freshReader));
    EXPECT_NEAR (valueOf (restored, tempo.id), 150.0, valueTolerance);
}

// A project host reopening a session: it creates the plug-in and holds its defaults, activates it, loads the saved
// state and writes back the values it saved itself (into its copy at once, into the plug-in with the next block).
// Only then does its main loop run: the callback the plug-in asked for, blocks and the plug-in's timers. A values
// rescan that finds a difference, or a value event sent back, is an edit that marks the project modified.
TEST (ClapState, AReopenedSessionStaysUnmodifiedAndAHostKeepingValuesLearnsTheRestoredOnes)
{
    // The session: the plug-in's state with values away from the defaults, and the host's own copy of every value,
    // stored as text with six significant digits as such hosts keep them.
    Instance source;
    ASSERT_NE (source.plugin, nullptr);
    const auto byName = paramsByName (source);
    const std::pair<const char*, double> edits[] { { "TEMPO", 150.0 },   { "KICK TUNE", 66.3465347 }, { "KICK DECAY", 1234.5 },
                                                   { "KICK PAN", -0.37 }, { "SWING", 0.5731 },        { "SEQUENCER", 0.0 },
                                                   { "RATE", 2.0 } };

    for (const auto& [name, value] : edits)
        setViaFlush (source, byName.at (name).id, value);

    MemoryStream saved;
    auto writer = saved.writer();
    ASSERT_TRUE (source.extension<clap_plugin_state_t> (CLAP_EXT_STATE)->save (source.plugin, &writer));
    std::map<clap_id, double> savedValues;

    for (const auto& [name, info] : byName)
    {
        char text[32];
        std::snprintf (text, sizeof (text), "%g", (float) valueOf (source, info.id));
        savedValues[info.id] = std::strtof (text, nullptr);
    }

    enum class Writes
    {
        everyValue,
        tempoOnly,
        nothing
    };

    const auto tempo = byName.at ("TEMPO").id;
    const struct
    {
        const char* what;
        Writes writes;
    } cases[] { { "a host that writes back every value it saved", Writes::everyValue },
                { "a host that writes back one value (its automation of TEMPO)", Writes::tempoOnly },
                { "a host that keeps a copy but saved no values", Writes::nothing } };

    for (const auto& c : cases)
    {
        Instance reopened;
        ASSERT_NE (reopened.plugin, nullptr);
        auto& host = reopened.testHost;
        host.holdDefaults();
        ASSERT_TRUE (reopened.activate (48000.0, 256));

        host.restoring = true;
        auto reader = saved.reader();
        ASSERT_TRUE (reopened.extension<clap_plugin_state_t> (CLAP_EXT_STATE)->load (reopened.plugin, &reader)) << c.what;
        EventList hostWrites;

        for (const auto& [id, value] : savedValues)
        {
            if (c.writes == Writes::everyValue || (c.writes == Writes::tempoOnly && id == tempo))
            {
                host.heldValues[id] = value;
                hostWrites.add (makeParamValue (0, id, value));
            }
        }

        host.restoring = false;

        // The callback runs first, before the block that carries the host's writes: the order hardest on the host.
        const auto* timers = reopened.extension<clap_plugin_timer_support_t> (CLAP_EXT_TIMER_SUPPORT);
        const EventList none;
        OutputBuffers buffers (256);
        OutputEvents sent;

        for (int tick = 0; tick < 20; ++tick)
        {
            if (std::exchange (host.callbackRequests, 0) > 0)
                reopened.plugin->on_main_thread (reopened.plugin);

            runBlock (reopened.plugin, buffers, tick == 0 ? hostWrites : none, nullptr, &sent);

            for (auto timer : host.timers)
                timers->on_timer (reopened.plugin, timer);

            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        }

        EXPECT_EQ (host.rescansWhileRestoring, 0) << c.what;

        for (size_t i = 0; i < sent.events().size(); ++i)
            EXPECT_NE (sent.header (i).type, CLAP_EVENT_PARAM_VALUE) << c.what;

        if (c.writes == Writes::everyValue)
            EXPECT_EQ (host.projectEdits, 0) << c.what;
        else
            EXPECT_NE (host.rescanFlags & CLAP_PARAM_RESCAN_VALUES, 0u) << c.what << ": the host must learn the other values";

        // Either way the host ends up holding the values the plug-in plays.
        for (const auto& [name, info] : byName)
        {
            const auto playing = valueOf (reopened, info.id);
            EXPECT_NEAR (host.heldValues.at (info.id), playing, 1.0e-5 * std::max (1.0, std::abs (playing))) << c.what << ": " << name;
        }
    }
}

// A host that keeps the plug-in active but has stopped processing calls neither process nor a flush of its own.
// After it loads a state, the plug-in asks it for a flush, and the host learns the restored values on its main loop
// alone: a flush when asked, the callbacks asked for and the timers.
TEST (ClapState, AnActiveHostThatProcessesNothingLearnsTheRestoredValues)
{
    Instance source;
    ASSERT_NE (source.plugin, nullptr);
    const auto tempo = paramsByName (source).at ("TEMPO");
    setViaFlush (source, tempo.id, 150.0);
    MemoryStream saved;
    auto writer = saved.writer();
    ASSERT_TRUE (source.extension<clap_plugin_state_t> (CLAP_EXT_STATE)->save (source.plugin, &writer));

    Instance idle;
    ASSERT_NE (idle.plugin, nullptr);
    ASSERT_TRUE (idle.activate (48000.0, 256));
    idle.plugin->stop_processing (idle.plugin);
    idle.processing = false;
    auto& host = idle.testHost;
    host.holdDefaults();

    auto reader = saved.reader();
    ASSERT_TRUE (idle.extension<clap_plugin_state_t> (CLAP_EXT_STATE)->load (idle.plugin, &reader));

    const auto* params = idle.extension<clap_plugin_params_t> (CLAP_EXT_PARAMS);
    const auto* timers = idle.extension<clap_plugin_timer_support_t> (CLAP_EXT_TIMER_SUPPORT);

    for (int tick = 0; tick < 20; ++tick)
    {
        if (std::exchange (host.flushRequests, 0) > 0)
        {
            OutputEvents out;
            params->flush (idle.plugin, EventList {}.input(), out.output());
        }

        if (std::exchange (host.callbackRequests, 0) > 0)
            idle.plugin->on_main_thread (idle.plugin);

        for (auto timer : host.timers)
            timers->on_timer (idle.plugin, timer);

        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    }

    EXPECT_NE (host.rescanFlags & CLAP_PARAM_RESCAN_VALUES, 0u);
    EXPECT_NEAR (host.heldValues.at (tempo.id), 150.0, valueTolerance);
}

TEST (ClapLifecycle, ActivatesAgainAfterDeactivationAndShutsDownCleanly)
{
    Instance instance;
    ASSERT_NE (instance.plugin, nullptr);

    EXPECT_FALSE (instance.plugin->activate (instance.plugin, 0.0, 1, 512)) << "no sample rate";
    EXPECT_FALSE (instance.plugin->activate (instance.plugin, 48000.0, 1, 0)) << "no block size";

    // Only at a rate the drums play at, so a host can say it will not run instead of running silent.
    for (const double rate : { 0.5, 11.0, 7999.0, 768001.0, 1.0e6, 1.0e12 })
    {
        const bool activated = instance.plugin->activate (instance.plugin, rate, 1, 512);
        EXPECT_FALSE (activated) << rate << " Hz";

        if (activated)
            instance.plugin->deactivate (instance.plugin);
    }

    for (const double rate : { 8000.0, 768000.0 })
    {
        EXPECT_TRUE (instance.plugin->activate (instance.plugin, rate, 1, 512)) << rate << " Hz";
        instance.plugin->deactivate (instance.plugin);
    }

    ASSERT_TRUE (instance.activate (44100.0, 64));
    const auto tail = instance.extension<clap_plugin_tail_t> (CLAP_EXT_TAIL)->get (instance.plugin);
    EXPECT_LT (tail, (uint32_t) INT32_MAX);
    instance.plugin->stop_processing (instance.plugin);
    instance.plugin->deactivate (instance.plugin);

    ASSERT_TRUE (instance.activate (96000.0, 2048));
    OutputBuffers buffers (2048);
    EXPECT_EQ (runBlock (instance.plugin, buffers, EventList {}, nullptr), CLAP_PROCESS_CONTINUE);

    // Several instances live side by side, each with its own values.
    Instance second;
    ASSERT_NE (second.plugin, nullptr);
    const auto tempo = paramsByName (second).at ("TEMPO");
    setViaFlush (second, tempo.id, 99.0);
    EXPECT_NEAR (valueOf (second, tempo.id), 99.0, valueTolerance);
    EXPECT_NEAR (valueOf (instance, tempo.id), 122.0, valueTolerance);
}
