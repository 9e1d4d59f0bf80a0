// The built VST3, loaded as a host loads it, through JUCE's own VST3 hosting.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace orvo::test
{
// Null when the module cannot be found or instantiated.
inline std::unique_ptr<juce::AudioPluginInstance> loadPlugin (int blockSize = 512)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, ORVO_VST3_PATH);

    if (found.isEmpty())
        return {};

    juce::String error;
    return format.createInstanceFromDescription (*found.getFirst(), 48000.0, blockSize, error);
}
} // namespace orvo::test
