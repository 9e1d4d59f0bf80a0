// One audio block: parameter snapshot, MIDI filter, learn and controllers, transport, notes, pad hits,
// own-output routing and the drum engine's render.
#include "engine/processor/OrvoTorvenProcessor.h"

#include "engine/processor/NoteMap.h"
#include "engine/processor/TransportCheck.h"

using namespace orvo::torven;

namespace
{
// Serves both passes over the buffer in processBlock. Channel 0 lets all channels through; 1 to 16
// must be one more than the status byte's low four bits, so channel 10 takes 0x99 but not 0x98.
bool passesFilter (const juce::MidiMessageMetadata& event, int channel, bool programChanges)
{
    if (event.numBytes < 1)
        return false;

    const int status = event.data[0];

    // System messages have no channel in their low bits, so the channel test below would misread
    // them.
    if (status >= 0xf0)
        return true;

    return (channel == 0 || (status & 0x0f) == channel - 1) && (programChanges || (status & 0xf0) != 0xc0);
}

// A choice or whole number with just two steps counts too, so a controller toggles it instead of
// scaling it.
bool isTwoState (const juce::RangedAudioParameter& parameter)
{
    return parameter.isBoolean() || parameter.getNumSteps() == 2;
}
} // namespace

// A learn in progress takes the event first; otherwise the slot's link leads to an action or a
// parameter. Learned slots and actions are only left in the map here, and timerCallback carries
// them out on the message thread.
void OrvoTorvenProcessor::handleController (int status, int controller, int value)
{
    auto& map = *midiMap;
    // One slot per channel and controller: status 0xb1 with controller 7 gives 1 * 128 + 7 = 135,
    // which timerCallback splits again with / and %.
    const int slot = (status & 0x0f) * 128 + controller;
    // Read before it is overwritten, because the edge test below compares the two.
    const int previous = map.lastValue[(size_t) slot];
    map.lastValue[(size_t) slot] = (std::uint8_t) value;

    if (const int target = map.learnTarget.load(); target >= 0)
    {
        map.forget (target);
        // Links hold the target plus one, so 0 means unlinked, and learned holds the slot plus one
        // likewise. The link goes in before learned, since timerCallback reads the link as soon as
        // it sees a learned slot.
        map.links[(size_t) slot].store (target + 1);
        map.learned.store (slot + 1);
        map.learnTarget.store (-1);
        return;
    }

    const int link = map.links[(size_t) slot].load();

    if (link == 0)
        return;

    const int target = link - 1;
    // Values 20, 70, 127 fire once, at 70; the controller must fall below 64 before it can fire
    // again.
    const bool risingEdge = previous < 64 && value >= 64;

    if (target >= firstMidiAction)
    {
        // Holds a single action: a second one before the next timer tick replaces the first.
        if (risingEdge)
            map.pendingAction.store (target - firstMidiAction);

        return;
    }

    if (target >= (int) map.targets.size() || map.targets[(size_t) target] == nullptr)
        return;

    auto& parameter = *map.targets[(size_t) target];

    if (isTwoState (parameter))
    {
        if (risingEdge)
            parameter.setValueNotifyingHost (parameter.getValue() >= 0.5f ? 0.0f : 1.0f);
    }
    else
    {
        parameter.setValueNotifyingHost ((float) value / 127.0f);
    }
}

// Needs blockValues already filled for this block, because the standalone tempo comes from there.
TransportInfo OrvoTorvenProcessor::readTransport() const
{
    TransportInfo transport;
    const bool standalone = wrapperType == wrapperType_Standalone;
    transport.hostSynced = ! standalone;
    transport.playing = false;
    transport.bpm = hostTransport::defaultBpm;
    transport.ppqPosition = 0.0;
    transport.timeSigNumerator = 4;
    bool hasPosition = false;

    // A value the host reports but that cannot be used counts as not reported: the default stands.
    if (auto* head = getPlayHead())
    {
        if (const auto position = head->getPosition())
        {
            if (const auto bpm = position->getBpm(); bpm && hostTransport::isUsableTempo (*bpm))
                transport.bpm = *bpm;

            if (const auto ppq = position->getPpqPosition(); ppq && hostTransport::isUsablePosition (*ppq))
            {
                transport.ppqPosition = *ppq;
                hasPosition = true;
            }

            if (const auto signature = position->getTimeSignature();
                signature && hostTransport::isUsableNumerator (signature->numerator))
                transport.timeSigNumerator = signature->numerator;

            transport.playing = position->getIsPlaying();
        }
    }

    if (standalone)
    {
        const double tempo = blockValues[index::tempo];
        transport.bpm = hostTransport::isUsableTempo (tempo) ? tempo : hostTransport::defaultBpm;
        transport.playing = standalonePlaying.load();
    }
    else if (! hasPosition)
    {
        // A host that reports playing but gives no usable song position counts as stopped, as
        // there is no position to follow.
        transport.playing = false;
    }

    return transport;
}

// Fills drumOutputs with left pointers at 0 to 7 and right pointers at 8 to 15, null where a drum
// has no output of its own, and returns the main bus's channel count.
int OrvoTorvenProcessor::routeOwnOutputs (juce::AudioBuffer<float>& buffer)
{
    drumOutputs.fill (nullptr);
    const int own = ownOutputs.load();
    const int numBuses = getBusCount (false);
    const int numSamples = buffer.getNumSamples();
    int channelsBefore = numBuses > 0 ? getChannelCountOfBus (false, 0) : 0;

    for (int k = 1; k < juce::jmin (numBuses, 9); ++k)
    {
        const auto* bus = getBus (false, k);

        if (bus == nullptr)
            continue;

        const int first = channelsBefore;
        const int count = bus->isEnabled() ? bus->getNumberOfChannels() : 0;
        // Counted before the bus can be skipped, so later buses keep their place: with a stereo
        // main bus and stereo bus 1, bus 2 starts at channel 4.
        channelsBefore += count;

        if (count <= 0 || first + count > buffer.getNumChannels())
            continue;

        // Cleared even when no drum is routed here, or the bus would put out whatever the buffer
        // held on entry.
        for (int c = 0; c < count; ++c)
            buffer.clear (first + c, 0, numSamples);

        // Bit 0 stands for bus 1: a value of 5 routes buses 1 and 3.
        if ((own >> (k - 1)) & 1)
        {
            drumOutputs[(size_t) (k - 1)] = buffer.getWritePointer (first);
            drumOutputs[(size_t) (8 + k - 1)] = count >= 2 ? buffer.getWritePointer (first + 1) : nullptr;
        }
    }

    return numBuses > 0 ? getChannelCountOfBus (false, 0) : 0;
}

void OrvoTorvenProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages)
{
    juce::ScopedNoDenormals noDenormals;
    parameterGuard.announceRepairs();

    // Taken before the controllers are handled, so a parameter moved by a controller in this block
    // reaches blockValues in the next one.
    for (size_t i = 0; i < blockValues.size(); ++i)
        blockValues[i] = rawValues[i]->load();

    // The channel and program-change filter is applied where the events are read rather than by copying those that
    // pass: a copy costs the square of their number (the framework's buffer finds each new event's place from its
    // start) and may outgrow its storage on the audio thread.
    const int channel = midiChannel.load();
    const bool programChanges = programChangeEnabled.load();

    // Data bytes are masked to seven bits so that a malformed byte never indexes past a table.
    for (const auto event : midiMessages)
    {
        if (event.numBytes < 2 || ! passesFilter (event, channel, programChanges))
            continue;

        const int status = event.data[0];

        if ((status & 0xf0) == 0xb0 && event.numBytes >= 3)
            handleController (status, event.data[1] & 0x7f, event.data[2] & 0x7f);
        else if ((status & 0xf0) == 0xc0)
            midiMap->pendingProgram.store (event.data[1] & 0x7f);
    }

    const auto transport = readTransport();
    publishPadTransport (transport);

    const int numSamples = buffer.getNumSamples();
    // Kept at 0 for an empty block, so the clamp of the offsets below never gets an upper limit of
    // -1.
    const int lastSample = juce::jmax (numSamples - 1, 0);
    int count = 0;

    for (const auto event : midiMessages)
    {
        if (count >= maxDrumEvents)
            break;

        if (event.numBytes < 3 || (event.data[0] & 0xf0) != 0x90 || ! passesFilter (event, channel, programChanges))
            continue;

        const int note = event.data[1] & 0x7f;
        const int velocity = event.data[2] & 0x7f;

        // A note-on with velocity 0 is a note-off in MIDI.
        if (velocity == 0 || ! noteMap::plays (note))
            continue;

        auto& hit = incomingEvents[(size_t) count++];
        hit.sampleOffset = juce::jlimit (0, lastSample, event.samplePosition);
        hit.drum = noteMap::drums[(size_t) (note - noteMap::firstNote)];
        hit.velocity = (float) velocity * (1.0f / 127.0f);
        hit.semitones = noteMap::semitones[(size_t) (note - noteMap::firstNote)];
    }

    // An empty block cannot play a hit; leave the auditions for the next one.
    if (numSamples > 0)
    {
        for (int d = 0; d < numDrums; ++d)
        {
            // The exchange takes the hit and resets it in one step, so an audition plays once.
            const float velocity = padHits[(size_t) d].exchange (0.0f);

            if (velocity > 0.0f && count < maxDrumEvents)
                incomingEvents[(size_t) count++] = { 0, d, velocity, 0.0f };
        }
    }

    // Routing comes before rendering because it clears the extra buses and sets the pointers the
    // engine writes to.
    const int mainChannels = juce::jmin (routeOwnOutputs (buffer), buffer.getNumChannels());
    renderBlock (buffer, mainChannels, transport, count);

    midiMessages.clear();
}
