// Where a block meets the drum engine and the pad engine.
#include "engine/processor/OrvoTorvenProcessor.h"

#include "pad/PadEngine.h"

void OrvoTorvenProcessor::publishPadTransport (const TransportInfo& transport)
{
    // The pad follows the song position only in a host that supplies one and plays. readTransport has already put
    // an unusable tempo or position back to its default.
    padEngine->bpm.store (transport.bpm, std::memory_order_release);
    padEngine->ppq.store (transport.ppqPosition, std::memory_order_release);
    padEngine->playing.store (transport.playing && transport.hostSynced, std::memory_order_release);
}

void OrvoTorvenProcessor::renderBlock (juce::AudioBuffer<float>& buffer, int mainChannels, const TransportInfo& transport,
                                       int eventCount)
{
    // Refers to the main bus's channels only; fewer than 32 channels need no heap.
    juce::AudioBuffer<float> main (buffer.getArrayOfWritePointers(), mainChannels, buffer.getNumSamples());
    drumEngine.render (blockValues.data(), main, transport, incomingEvents.data(), eventCount, drumOutputs.data());
}
