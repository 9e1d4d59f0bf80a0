// The rules a host built on the CLAP ABI relies on: ports active from creation, a state load that says when it took
// nothing, typed texts that are junk or not UTF-8 refused, no allocation on the first block of a new thread, and a hit
// that sounds however many controllers share its block.
#include "ClapInstance.h"

#include "support/counting/AllocationCounter.h"

#include <gtest/gtest.h>

#include <thread>

using namespace orvo::test;

namespace
{
// The adapter's stream: "OTVS", format 1 and the block's length, then the processor's block.
MemoryStream framedStream (const std::vector<uint8_t>& block)
{
    MemoryStream stream;
    const uint8_t header[16] { 'O', 'T', 'V', 'S', 1, 0, 0, 0 };
    stream.bytes.assign (header, header + 16);
    auto length = (uint64_t) block.size();

    for (int byte = 0; byte < 8; ++byte, length >>= 8)
        stream.bytes[8 + (size_t) byte] = (uint8_t) (length & 0xff);

    stream.bytes.insert (stream.bytes.end(), block.begin(), block.end());
    return stream;
}

// The processor's block: the framework's "VC2!" frame around an XML text and its closing zero.
std::vector<uint8_t> xmlBlock (const std::string& xml)
{
    std::vector<uint8_t> block { 'V', 'C', '2', '!' };
    const auto length = (uint32_t) xml.size();

    for (int byte = 0; byte < 4; ++byte)
        block.push_back ((uint8_t) (length >> (8 * byte)));

    block.insert (block.end(), xml.begin(), xml.end());
    block.push_back (0);
    return block;
}

// Any bytes behind the block's own "VC2!" header, as if they were its text.
std::vector<uint8_t> withBlockHeader (const std::vector<uint8_t>& bytes)
{
    auto block = xmlBlock (std::string (bytes.size(), ' '));
    std::copy (bytes.begin(), bytes.end(), block.begin() + 8);
    return block;
}

// The XML text inside a saved stream.
std::string xmlOf (const MemoryStream& saved)
{
    const auto* text = reinterpret_cast<const char*> (saved.bytes.data() + 16 + 8);
    return std::string (text, std::strlen (text));
}

std::string replaced (std::string text, const std::string& from, const std::string& to)
{
    const auto at = text.find (from);
    EXPECT_NE (at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace (at, from.size(), to);
}

std::vector<uint8_t> randomBytes (size_t count, uint32_t seed)
{
    std::vector<uint8_t> bytes (count);

    for (auto& byte : bytes)
    {
        seed = seed * 1664525u + 1013904223u;
        byte = (uint8_t) (seed >> 24);
    }

    return bytes;
}

MemoryStream savedState (const Instance& instance)
{
    MemoryStream saved;
    auto writer = saved.writer();
    EXPECT_TRUE (instance.extension<clap_plugin_state_t> (CLAP_EXT_STATE)->save (instance.plugin, &writer));
    return saved;
}

bool load (const Instance& instance, MemoryStream& stream)
{
    auto reader = stream.reader();
    return instance.extension<clap_plugin_state_t> (CLAP_EXT_STATE)->load (instance.plugin, &reader);
}
} // namespace

TEST (ClapHostRules, AStateRoutingADrumToItsOwnOutputPlaysThereWithoutAnyPortActivation)
{
    // The ABI starts every port active; a host that never calls set_active relies on that.
    Instance source;
    ASSERT_NE (source.plugin, nullptr);
    const auto kickOwnOutput = replaced (xmlOf (savedState (source)), "<OUTS own=\"0\"/>", "<OUTS own=\"1\"/>");

    const struct
    {
        const char* what;
        bool hostSwitchesKickPortOff;
    } cases[] { { "no activation call at all", false }, { "the KICK port switched off", true } };

    for (const auto& c : cases)
    {
        Instance instance;
        ASSERT_NE (instance.plugin, nullptr);
        auto stream = framedStream (xmlBlock (kickOwnOutput));
        ASSERT_TRUE (load (instance, stream)) << c.what;

        if (c.hostSwitchesKickPortOff)
            ASSERT_TRUE (instance.extension<clap_plugin_audio_ports_activation_t> (CLAP_EXT_AUDIO_PORTS_ACTIVATION)
                             ->set_active (instance.plugin, false, 1, false, 32));

        ASSERT_TRUE (instance.activate (48000.0, 256));
        OutputBuffers buffers (256);
        float mainPeak = 0.0f, kickPeak = 0.0f;

        for (int block = 0; block < 8; ++block)
        {
            EventList events;
            if (block == 0)
                events.add (makeNote (CLAP_EVENT_NOTE_ON, 0, 9, 36, 1.0));
            runBlock (instance.plugin, buffers, events, nullptr);
            mainPeak = std::max (mainPeak, buffers.peak (0));
            kickPeak = std::max (kickPeak, buffers.peak (1));
        }

        // A drum whose own port is off plays on the main output instead, so it is never lost.
        EXPECT_GT (c.hostSwitchesKickPortOff ? mainPeak : kickPeak, 1.0e-3f) << c.what;
        EXPECT_EQ (c.hostSwitchesKickPortOff ? kickPeak : mainPeak, 0.0f) << c.what;
    }
}

TEST (ClapHostRules, AStreamTheProcessorDoesNotTakeLoadsAsAFailureAndChangesNothing)
{
    Instance instance;
    ASSERT_NE (instance.plugin, nullptr);
    const auto tempo = paramsByName (instance).at ("TEMPO");
    setViaFlush (instance, tempo.id, 150.0);
    const auto before = savedState (instance);
    const auto xml = xmlOf (before);

    const struct
    {
        const char* what;
        std::vector<uint8_t> block;
    } cases[] {
        { "random bytes behind a valid frame", randomBytes (600, 7) },
        { "random bytes behind the block's own header", withBlockHeader (randomBytes (600, 11)) },
        { "another root", xmlBlock ("<OTHER_SYNTH><PARAM id=\"tempo\" value=\"90.0\"/></OTHER_SYNTH>") },
        { "truncated XML", xmlBlock (xml.substr (0, xml.size() / 2)) },
        { "not UTF-8 (a lead byte without its continuation)",
          xmlBlock (replaced (xml, "presetName=\"INIT\"", "presetName=\"\xE0" "A123\"")) },
        { "not UTF-8 (an overlong zero)", xmlBlock (replaced (xml, "presetName=\"INIT\"", "presetName=\"\xC0\x80\"")) },
        { "an empty block", {} },
    };

    for (const auto& c : cases)
    {
        auto stream = framedStream (c.block);
        EXPECT_FALSE (load (instance, stream)) << c.what;
        EXPECT_NEAR (valueOf (instance, tempo.id), 150.0, valueTolerance) << c.what;
        EXPECT_EQ (savedState (instance).bytes, before.bytes) << c.what;
    }

    // The instance still plays, and still takes a good state.
    ASSERT_TRUE (instance.activate (48000.0, 128));
    OutputBuffers buffers (128);
    EventList events;
    events.add (makeNote (CLAP_EVENT_NOTE_ON, 0, 9, 38, 1.0));
    EXPECT_EQ (runBlock (instance.plugin, buffers, events, nullptr), CLAP_PROCESS_CONTINUE);
    EXPECT_TRUE (buffers.allFinite());

    setViaFlush (instance, tempo.id, 90.0);
    auto good = before;
    EXPECT_TRUE (load (instance, good));
    EXPECT_NEAR (valueOf (instance, tempo.id), 150.0, valueTolerance);
}

TEST (ClapHostRules, TextThatIsJunkEmptyOrNotUtf8ReadsAsNoValue)
{
    Instance instance;
    ASSERT_NE (instance.plugin, nullptr);
    const auto* params = instance.extension<clap_plugin_params_t> (CLAP_EXT_PARAMS);
    const auto byName = paramsByName (instance);

    // One parameter of each kind and unit.
    const char* kinds[] { "SEQUENCER", "RATE", "LENGTH", "KICK STEPS A", "TEMPO", "KICK DECAY", "KICK PAN", "SWING",
                          "OUT", "WXYZ X" };
    const char* refused[] { "", "garbage", "on and on", "\xE0" "A123", "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80",
                            "\x80", "12\xFF" };

    for (const auto* kind : kinds)
    {
        for (const auto* text : refused)
        {
            double value = -12345.0;
            EXPECT_FALSE (params->text_to_value (instance.plugin, byName.at (kind).id, text, &value))
                << kind << " read '" << text << "' as " << value;
        }
    }

    // The value texts and the other forms a musician types keep reading.
    const struct
    {
        const char* kind;
        const char* text;
        double value;
    } read[] {
        { "SEQUENCER", "Off", 0.0 },   { "SEQUENCER", "on", 1.0 },      { "SEQUENCER", "0", 0.0 },
        { "SEQUENCER", "TRUE", 1.0 },  { "RATE", "1/32", 3.0 },         { "RATE", "1/8", 0.0 },
        { "LENGTH", " 12 ", 12.0 },    { "KICK STEPS A", "4369", 4369.0 }, { "TEMPO", "128", 128.0 },
        { "TEMPO", "95.5 bpm", 95.5 }, { "KICK DECAY", "1.5 s", 1500.0 }, { "KICK DECAY", "650", 650.0 },
        { "KICK PAN", "CENTER", 0.0 }, { "KICK PAN", "C", 0.0 },        { "KICK PAN", "12 L", -0.12 },
        { "SWING", "55%", 0.55 },      { "OUT", "+1.5 dB", 1.5 },       { "WXYZ X", "0.25", 0.25 },
        { "WXYZ X", "1e-1", 0.1 },      { "LENGTH", "4294967297", 16.0 }, { "LENGTH", "-4294967297", 1.0 },
        { "SEQUENCER", "4294967296", 1.0 },
    };

    for (const auto& r : read)
    {
        double value = std::nan ("");
        ASSERT_TRUE (params->text_to_value (instance.plugin, byName.at (r.kind).id, r.text, &value))
            << r.kind << " '" << r.text << "'";
        EXPECT_NEAR (value, r.value, 1.0e-3 * std::max (1.0, std::abs (r.value))) << r.kind << " '" << r.text << "'";
    }
}

TEST (ClapHostRules, TheFirstBlockOnEveryNewThreadAllocatesNothing)
{
    // The counter sees what it must catch, on a thread of its own too.
    long sanity = 0;
    std::thread ([&sanity]
                 {
                     const ScopedAllocationCounter counter;
                     ::operator delete (::operator new (sizeof (int)));
                     sanity = counter.count();
                 })
        .join();
    ASSERT_EQ (sanity, 1);

    Instance instance;
    ASSERT_NE (instance.plugin, nullptr);
    const auto tempo = paramsByName (instance).at ("TEMPO");
    ASSERT_TRUE (instance.activate (48000.0, 256));

    // Everything a block can bring: a parameter change, notes, MIDI and the transport; the host keeps what the
    // plug-in sends back in storage it owns, so nothing on the host's side allocates either.
    OutputBuffers buffers (256);
    EventList events;
    events.add (makeParamValue (0, tempo.id, 131.0));
    events.add (makeNote (CLAP_EVENT_NOTE_ON, 10, 9, 36, 0.9));
    events.add (makeMidi (20, 0x99, 42, 100));
    const auto transport = makeTransport (131.0, 4.0, true);
    const clap_output_events_t discard { nullptr,
                                         [] (const clap_output_events_t*, const clap_event_header_t*) { return true; } };

    clap_process_t process {};
    process.steady_time = -1;
    process.frames_count = 256;
    process.transport = &transport;
    process.audio_outputs = buffers.ports.data();
    process.audio_outputs_count = (uint32_t) buffers.ports.size();
    process.in_events = events.input();
    process.out_events = &discard;

    for (int thread = 0; thread < 3; ++thread)
    {
        long allocations = -1;
        clap_process_status status = CLAP_PROCESS_ERROR;

        std::thread ([&]
                     {
                         const ScopedAllocationCounter counter;
                         status = instance.plugin->process (instance.plugin, &process);
                         allocations = counter.count();
                     })
            .join();

        EXPECT_EQ (status, CLAP_PROCESS_CONTINUE) << "thread " << thread;
        EXPECT_EQ (allocations, 0) << "thread " << thread;
    }
}

// A hit shares its block with a flood of controllers (a host playing back dense automation): it still sounds, with
// the channel filter on and off, and the block allocates nothing.
TEST (ClapHostRules, AKickAfterAFloodOfControllersInItsBlockSoundsAndNothingAllocates)
{
    constexpr uint32_t frames = 256;

    for (const int controllers : { 2048, 6000 })
    {
        for (const int channel : { 0, 10 })
        {
            Instance instance;
            ASSERT_NE (instance.plugin, nullptr);

            if (channel != 0)
            {
                auto settings = framedStream (xmlBlock (replaced (xmlOf (savedState (instance)), "MIDI_SETTINGS channel=\"0\"",
                                                                  "MIDI_SETTINGS channel=\"" + std::to_string (channel) + "\"")));
                ASSERT_TRUE (load (instance, settings));
            }

            ASSERT_TRUE (instance.activate (48000.0, frames));

            EventList events;
            for (int i = 0; i < controllers; ++i)
                events.add (makeMidi ((uint32_t) (i * 250 / controllers), 0xB9, (uint8_t) (1 + i % 8), (uint8_t) (i % 128)));
            events.add (makeNote (CLAP_EVENT_NOTE_ON, 250, 9, 36, 0.9));

            // The host keeps what the plug-in sends back in storage it owns, so nothing on its side allocates.
            OutputBuffers buffers (frames);
            const clap_output_events_t discard { nullptr, [] (const clap_output_events_t*, const clap_event_header_t*)
                                                 { return true; } };
            clap_process_t process {};
            process.steady_time = -1;
            process.frames_count = frames;
            process.audio_outputs = buffers.ports.data();
            process.audio_outputs_count = (uint32_t) buffers.ports.size();
            process.in_events = events.input();
            process.out_events = &discard;

            long allocations = -1;
            {
                const ScopedAllocationCounter counter;
                EXPECT_EQ (instance.plugin->process (instance.plugin, &process), CLAP_PROCESS_CONTINUE);
                allocations = counter.count();
            }

            float peak = buffers.peak (0);
            const EventList none;

            for (int block = 0; block < 8; ++block)
            {
                runBlock (instance.plugin, buffers, none, nullptr);
                peak = std::max (peak, buffers.peak (0));
            }

            EXPECT_GT (peak, 0.1f) << controllers << " controllers, channel " << channel;
            EXPECT_EQ (allocations, 0) << controllers << " controllers, channel " << channel;
        }
    }
}
