// Appending a block's MIDI in time order without the framework's walk from the start for every event.
#include "clap/ClapBlockMidi.h"

namespace orvo::clap
{
namespace
{
    // The framework keeps each event as its sample position, its size and up to three bytes of a message.
    constexpr int largestEventBytes = (int) (sizeof (juce::int32) + sizeof (juce::uint16)) + 3;

    bool isNoteOn (const juce::uint8* bytes, int size) noexcept
    {
        return size >= 3 && (bytes[0] & 0xf0) == 0x90 && bytes[2] != 0;
    }
} // namespace

void BlockMidi::prepare()
{
    events.ensureSize ((size_t) ((mostNoteOns + mostOtherMessages) * largestEventBytes));
    single.ensureSize ((size_t) largestEventBytes);
    clear();
}

void BlockMidi::clear() noexcept
{
    events.clear();
    lastPosition = 0;
    noteOns = 0;
    otherMessages = 0;
}

bool BlockMidi::add (const juce::uint8* bytes, int size, int samplePosition) noexcept
{
    const bool noteOn = isNoteOn (bytes, size);
    auto& used = noteOn ? noteOns : otherMessages;

    if (used >= (noteOn ? mostNoteOns : mostOtherMessages))
        return false;

    ++used;

    // A buffer's storage holds its events one after another in time order, so an event at or after the last one
    // goes at the end: exactly where the framework's own insertion would put it, without walking there.
    if (events.isEmpty() || samplePosition >= lastPosition)
    {
        single.clear();
        single.addEvent (bytes, size, samplePosition);
        events.data.addArray (single.data.begin(), single.data.size());
        lastPosition = samplePosition;
    }
    else
    {
        events.addEvent (bytes, size, samplePosition);
    }

    return true;
}
} // namespace orvo::clap
