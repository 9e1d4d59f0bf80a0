// One process call: host events into MIDI and parameter values, host buffers onto the processor's buses, changes back out.
#include "clap/ClapPlugin.h"

#include <cmath>

namespace orvo::clap
{
namespace
{
    template <typename Event>
    const Event* eventAs (const clap_event_header_t& header) noexcept
    {
        // A host that sends a shorter record than the type promises gets it skipped, not read past its end.
        return header.size >= sizeof (Event) ? reinterpret_cast<const Event*> (&header) : nullptr;
    }

    void clearChannel (float* channel, uint32_t frames) noexcept
    {
        if (channel != nullptr)
            juce::FloatVectorOperations::clear (channel, (int) frames);
    }
} // namespace

clap_process_status ClapPlugin::process (const clap_process_t& block)
{
    const ScopedThreadMark audioCall (calls.audioCall);

    if (! active || processor == nullptr)
        return CLAP_PROCESS_ERROR;

    const auto frames = block.frames_count;

    if (frames > maxFramesPerBlock)
    {
        silenceOutputs (block);
        return CLAP_PROCESS_ERROR;
    }

    midi.clear();
    handleInputEvents (block.in_events, frames);
    noteHostCallAfterLoad();
    playHead.update (block.transport, sampleRate);

    if (frames > 0)
    {
        // Each enabled bus of the processor takes its channels from the host port of the same index;
        // a port that is off, missing or short renders into scratch and stays silent for the host.
        int channel = 0;

        for (int bus = 0; bus < processor->getBusCount (false); ++bus)
        {
            const auto* outputBus = processor->getBus (false, bus);

            if (outputBus == nullptr || ! outputBus->isEnabled())
                continue;

            const auto* port = (uint32_t) bus < block.audio_outputs_count && block.audio_outputs != nullptr
                                   ? &block.audio_outputs[bus]
                                   : nullptr;
            const bool hostTakesIt = port != nullptr && (size_t) bus < portActive.size() && portActive[(size_t) bus]
                                     && port->data32 != nullptr;

            for (int c = 0; c < outputBus->getNumberOfChannels() && (size_t) channel < channelPointers.size(); ++c)
            {
                float* destination = hostTakesIt && (uint32_t) c < port->channel_count ? port->data32[c] : nullptr;

                if (destination == nullptr)
                    destination = scratch.getWritePointer (channel);

                clearChannel (destination, frames);
                channelPointers[(size_t) channel++] = destination;
            }
        }

        juce::AudioBuffer<float> buffer (channelPointers.data(), channel, (int) frames);

        {
            const juce::ScopedLock callbackLock (processor->getCallbackLock());

            if (! processor->isSuspended())
                processor->processBlock (buffer, midi.buffer());
        }

        silenceOutputs (block);
    }

    drainOutgoing (block.out_events);
    return CLAP_PROCESS_CONTINUE;
}

// Clears every host channel the processor did not render into, and marks which ones hold silence.
void ClapPlugin::silenceOutputs (const clap_process_t& block) const
{
    if (block.audio_outputs == nullptr)
        return;

    for (uint32_t portIndex = 0; portIndex < block.audio_outputs_count; ++portIndex)
    {
        auto& port = block.audio_outputs[portIndex];

        if (port.data32 == nullptr)
            continue;

        const auto* bus = processor->getBus (false, (int) portIndex);
        const bool rendered = active && block.frames_count <= maxFramesPerBlock && portIndex < portActive.size()
                              && portActive[portIndex] && bus != nullptr && bus->isEnabled();
        const auto renderedChannels = rendered ? (uint32_t) bus->getNumberOfChannels() : 0u;
        port.constant_mask = 0;

        for (uint32_t c = renderedChannels; c < port.channel_count; ++c)
        {
            clearChannel (port.data32[c], block.frames_count);

            if (c < 64)
                port.constant_mask |= uint64_t (1) << c;
        }
    }
}

void ClapPlugin::handleInputEvents (const clap_input_events_t* in, uint32_t frames)
{
    if (in == nullptr || in->size == nullptr || in->get == nullptr)
        return;

    const auto lastSample = frames > 0 ? (int) frames - 1 : 0;
    const auto count = in->size (in);

    for (uint32_t i = 0; i < count; ++i)
    {
        const auto* header = in->get (in, i);

        if (header == nullptr || header->space_id != CLAP_CORE_EVENT_SPACE_ID)
            continue;

        const auto position = juce::jlimit (0, lastSample, (int) juce::jmin (header->time, (uint32_t) INT32_MAX));

        switch (header->type)
        {
            case CLAP_EVENT_NOTE_ON:
            case CLAP_EVENT_NOTE_OFF:
                if (const auto* note = eventAs<clap_event_note_t> (*header))
                    addNoteEvent (*note, position);
                break;

            case CLAP_EVENT_MIDI:
                if (const auto* message = eventAs<clap_event_midi_t> (*header))
                    addMidiEvent (*message, position);
                break;

            // The processor reads its values once per block, so every value of the block applies before it.
            case CLAP_EVENT_PARAM_VALUE:
                if (const auto* value = eventAs<clap_event_param_value_t> (*header))
                    applyParamValue (*value);
                break;

            default:
                break; // chokes, expressions, modulation, sysex, MIDI 2 and unknown types play no part here
        }
    }
}

void ClapPlugin::addNoteEvent (const clap_event_note_t& note, int samplePosition)
{
    if (note.key < 0 || note.key > 127 || note.channel > 15 || ! std::isfinite (note.velocity))
        return;

    // A wildcard channel on a note is malformed; treat it as the first channel rather than lose the note.
    const auto channel = juce::jmax (0, (int) note.channel);
    const auto velocityByte = juce::roundToInt (juce::jlimit (0.0, 1.0, note.velocity) * 127.0);
    juce::uint8 bytes[3];

    if (note.header.type == CLAP_EVENT_NOTE_ON)
    {
        // A note-on with velocity 0 is a real note here, not a note-off, so it keeps the smallest velocity.
        bytes[0] = (juce::uint8) (0x90 | channel);
        bytes[2] = (juce::uint8) juce::jlimit (1, 127, velocityByte);
    }
    else
    {
        bytes[0] = (juce::uint8) (0x80 | channel);
        bytes[2] = (juce::uint8) juce::jlimit (0, 127, velocityByte);
    }

    bytes[1] = (juce::uint8) note.key;
    midi.add (bytes, 3, samplePosition);
}

void ClapPlugin::addMidiEvent (const clap_event_midi_t& event, int samplePosition)
{
    const auto status = event.data[0];

    // Running status, stray data bytes and the start of a system-exclusive message carry no whole message.
    if (status < 0x80 || status == 0xF0 || status == 0xF7)
        return;

    const auto length = juce::jlimit (1, 3, juce::MidiMessage::getMessageLengthFromFirstByte (status));
    juce::uint8 bytes[3] { status, (juce::uint8) (event.data[1] & 0x7F), (juce::uint8) (event.data[2] & 0x7F) };
    midi.add (bytes, length, samplePosition);
}
} // namespace orvo::clap
