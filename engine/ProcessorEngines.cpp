// Where a block meets the drum engine and the pad engine.
#include "engine/OrvoTorvenProcessor.h"

void OrvoTorvenProcessor::publishPadTransport (const TransportInfo&) {}

void OrvoTorvenProcessor::renderBlock (juce::AudioBuffer<float>& buffer, int mainChannels, const TransportInfo&, int)
{
    for (int c = 0; c < mainChannels; ++c)
        buffer.clear (c, 0, buffer.getNumSamples());
}
