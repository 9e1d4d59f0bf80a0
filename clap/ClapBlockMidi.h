// The MIDI of one process call, gathered from the host's events in time order at a cost that grows with their number.
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace orvo::clap
{
// The framework's MidiBuffer finds each new event's place by walking every event before it, so a block of thousands
// of events would cost their square. Events that come in time order, as the host must send them, are appended in
// place; one out of order still goes where the framework puts it. Storage is sized before processing starts, and a
// note-on has room of its own: no flood of controllers can take the place of a hit.
class BlockMidi
{
public:
    static constexpr int mostNoteOns = 2048;
    static constexpr int mostOtherMessages = 4096;

    // Sizes the storage for the most events one block may bring. Not on the audio thread.
    void prepare();

    void clear() noexcept;

    // Adds a message of one to three bytes at its sample position; false when its kind has no room left.
    bool add (const juce::uint8* bytes, int size, int samplePosition) noexcept;

    juce::MidiBuffer& buffer() noexcept { return events; }

private:
    juce::MidiBuffer events;
    juce::MidiBuffer single; // one event, laid out as the framework lays out each event of a buffer
    int lastPosition = 0;
    int noteOns = 0;
    int otherMessages = 0;
};
} // namespace orvo::clap
