// orvo_host_input_bench: what the host's input costs on this machine. Blocks of 256 frames at 48 kHz carrying from 256
// to 8192 controllers in time order and a kick after them, through the CLAP adapter (which fills the block's MIDI
// itself) and through the processor alone (as in the VST3 plug-in and the standalone program, where the framework
// fills it), with the channel filter off and on; and host texts of up to 1 MB read back as values by the CLAP
// adapter. Prints one table each; HOME is a temporary folder, so no user file is touched. An optional argument sets
// the longest text in bytes (1048576 when absent).
#include "clap/ClapPlugin.h"
#include "engine/processor/OrvoTorvenProcessor.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
constexpr uint32_t frames = 256;
constexpr double sampleRate = 48000.0;

double nowMs() { return juce::Time::getMillisecondCounterHiRes(); }

// A host that asks nothing and offers nothing.
clap_host_t silentHost()
{
    clap_host_t host {};
    host.clap_version = orvoClapVersion;
    host.name = "bench";
    host.vendor = "bench";
    host.version = "1";
    host.get_extension = [] (const clap_host_t*, const char*) -> const void* { return nullptr; };
    host.request_restart = [] (const clap_host_t*) {};
    host.request_process = [] (const clap_host_t*) {};
    host.request_callback = [] (const clap_host_t*) {};
    return host;
}

const clap_plugin_descriptor_t descriptor { orvoClapVersion, "bench.orvo", "ORVO", "", "", "", "", "1", "", nullptr };

// The host's input events of one block, in time order.
struct Events
{
    std::vector<clap_event_midi_t> controllers;
    clap_event_note_t kick {};
    clap_input_events_t list {};

    explicit Events (int count)
    {
        for (int i = 0; i < count; ++i)
        {
            clap_event_midi_t event {};
            event.header = { sizeof (event), (uint32_t) (i * 250 / count), CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_MIDI, 0 };
            event.data[0] = 0xB9;
            event.data[1] = (uint8_t) (1 + i % 8);
            event.data[2] = (uint8_t) (i % 128);
            controllers.push_back (event);
        }

        kick.header = { sizeof (kick), 250, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_NOTE_ON, 0 };
        kick.note_id = -1;
        kick.channel = 9;
        kick.key = 36;
        kick.velocity = 0.9;

        list.ctx = this;
        list.size = [] (const clap_input_events_t* in) { return (uint32_t) static_cast<Events*> (in->ctx)->controllers.size() + 1; };
        list.get = [] (const clap_input_events_t* in, uint32_t index) -> const clap_event_header_t*
        {
            auto& self = *static_cast<Events*> (in->ctx);
            return index < self.controllers.size() ? &self.controllers[index].header : &self.kick.header;
        };
    }

    // The same events as the framework's VST3 wrapper hands them to the processor.
    void fill (juce::MidiBuffer& midi) const
    {
        midi.clear();

        for (const auto& event : controllers)
            midi.addEvent (event.data, 3, (int) event.header.time);

        midi.addEvent (juce::MidiMessage::noteOn (10, 36, (juce::uint8) 114), (int) kick.header.time);
    }
};

struct MidiCosts
{
    double clap = 0.0, processorAlone = 0.0, frameworkFill = 0.0;
    float peak = 0.0f; // of the main output over the block and the next ones: the kick was heard
};

constexpr int blocksPerMeasure = 20;

MidiCosts measureMidi (int controllers, int channel)
{
    MidiCosts costs;
    Events events (controllers);
    const auto host = silentHost();
    clap_event_transport_t* noTransport = nullptr;
    const clap_output_events_t discard { nullptr, [] (const clap_output_events_t*, const clap_event_header_t*) { return true; } };

    // Through the CLAP adapter.
    {
        orvo::clap::ClapPlugin wrapper (host, descriptor, [] { return std::unique_ptr<juce::AudioProcessor> (new OrvoTorvenProcessor()); });
        wrapper.init();
        dynamic_cast<OrvoTorvenProcessor&> (*wrapper.getProcessor()).midiChannel = channel;
        wrapper.activate (sampleRate, 1, frames);
        wrapper.startProcessing();

        std::vector<std::vector<float>> samples (18, std::vector<float> (frames));
        std::vector<float*> pointers;
        for (auto& s : samples)
            pointers.push_back (s.data());
        std::vector<clap_audio_buffer_t> ports;
        for (size_t p = 0; p < 9; ++p)
            ports.push_back ({ &pointers[p * 2], nullptr, 2, 0, 0 });

        const clap_input_events_t noEvents { nullptr, [] (const clap_input_events_t*) { return 0u; },
                                             [] (const clap_input_events_t*, uint32_t) -> const clap_event_header_t* { return nullptr; } };
        clap_process_t process {};
        process.steady_time = -1;
        process.frames_count = frames;
        process.transport = noTransport;
        process.audio_outputs = ports.data();
        process.audio_outputs_count = (uint32_t) ports.size();
        process.out_events = &discard;

        // The first block carries the kick: its sound is looked for in it and the quiet blocks after it.
        for (int block = 0; block < blocksPerMeasure; ++block)
        {
            process.in_events = &events.list;
            const auto start = nowMs();
            wrapper.process (process);
            costs.clap += nowMs() - start;

            process.in_events = &noEvents;
            for (int quiet = 0; quiet < 4; ++quiet)
            {
                wrapper.process (process);
                if (block == 0)
                    for (int c = 0; c < 2; ++c)
                        for (auto s : samples[(size_t) c])
                            costs.peak = std::max (costs.peak, std::abs (s));
            }
        }

        costs.clap /= blocksPerMeasure;
        wrapper.stopProcessing();
        wrapper.deactivate();
    }

    // The processor alone, with the framework's buffer as a VST3 host's events fill it.
    {
        OrvoTorvenProcessor processor;
        processor.midiChannel = channel;
        processor.prepareToPlay (sampleRate, (int) frames);
        juce::AudioBuffer<float> buffer (processor.getTotalNumOutputChannels(), (int) frames);
        juce::MidiBuffer midi;
        midi.ensureSize (64 * 1024);

        for (int block = 0; block < blocksPerMeasure; ++block)
        {
            const auto fillStart = nowMs();
            events.fill (midi);
            const auto start = nowMs();
            costs.frameworkFill += start - fillStart;
            processor.processBlock (buffer, midi);
            costs.processorAlone += nowMs() - start;
        }

        costs.frameworkFill /= blocksPerMeasure;
        costs.processorAlone /= blocksPerMeasure;
    }

    return costs;
}

void benchMidi()
{
    std::printf ("\nDense MIDI: ms per block of %u frames at %.0f Hz (budget %.2f ms); a kick after the controllers\n",
                 frames, sampleRate, 1000.0 * frames / sampleRate);
    std::printf ("%12s %8s %12s %12s %12s %12s\n", "controllers", "channel", "CLAP", "processor", "framework", "kick peak");
    std::printf ("%12s %8s %12s %12s %12s %12s\n", "", "", "adapter", "alone", "fill (VST3)", "(CLAP)");

    for (const int controllers : { 256, 512, 1024, 2048, 4096, 8192 })
        for (const int channel : { 0, 10 })
        {
            const auto costs = measureMidi (controllers, channel);
            std::printf ("%12d %8s %12.3f %12.3f %12.3f %12.3f\n", controllers, channel == 0 ? "OMNI" : "10", costs.clap,
                         costs.processorAlone, costs.frameworkFill, costs.peak);
        }
}

void benchTexts (size_t longest)
{
    std::printf ("\nHost texts read back as values through the CLAP adapter: ms per text\n");
    std::printf ("%12s %14s %14s %14s\n", "bytes", "TEMPO digits", "LENGTH digits", "SWING junk+%");

    const auto host = silentHost();
    orvo::clap::ClapPlugin wrapper (host, descriptor, [] { return std::unique_ptr<juce::AudioProcessor> (new OrvoTorvenProcessor()); });
    wrapper.init();
    const auto& parameters = wrapper.getProcessor()->getParameters();
    const auto idOf = [&parameters] (const char* id)
    {
        for (auto* p : parameters)
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p); ranged != nullptr && ranged->getParameterID() == id)
                return orvo::clap::paramIdFromString (id);
        return (clap_id) CLAP_INVALID_ID;
    };

    const auto timeText = [&wrapper] (clap_id id, const std::string& text)
    {
        double value = 0.0;
        const auto start = nowMs();
        wrapper.textToValue (id, text.c_str(), value);
        return nowMs() - start;
    };

    for (size_t bytes = 1024; bytes <= longest; bytes *= 4)
    {
        const std::string digits (bytes, '9');
        const std::string junk = std::string (bytes - 3, 'x') + "55%";
        std::printf ("%12zu %14.3f %14.3f %14.3f\n", bytes, timeText (idOf ("tempo"), digits), timeText (idOf ("length"), digits),
                     timeText (idOf ("swing"), junk));
    }
}
} // namespace

int main (int argc, char** argv)
{
    const auto longest = argc > 1 ? (size_t) std::atoll (argv[1]) : (size_t) 1 << 20;
    juce::ScopedJuceInitialiser_GUI gui;

    // Every file the processors write goes into a temporary home.
    const auto home = juce::File::createTempFile ("orvo-host-input-bench");
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);

    benchMidi();
    benchTexts (longest);

    home.deleteRecursively();
    return 0;
}
