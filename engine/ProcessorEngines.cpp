// Where a block meets the drum engine and the pad engine.
#include "engine/OrvoTorvenProcessor.h"

void OrvoTorvenProcessor::publishPadTransport (const TransportInfo&) {}

void OrvoTorvenProcessor::renderBlock (juce::AudioBuffer<float>& buffer, int mainChannels, const TransportInfo& transport,
                                       int eventCount)
{
    // Refers to the main bus's channels only; fewer than 32 channels need no heap.
    juce::AudioBuffer<float> main (buffer.getArrayOfWritePointers(), mainChannels, buffer.getNumSamples());
    drumEngine.render (blockValues.data(), main, transport, incomingEvents.data(), eventCount, drumOutputs.data());
}
