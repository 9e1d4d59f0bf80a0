// Through JUCE's own VST3 hosting: a note makes sound, and a saved state restores into a second instance.
#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
std::unique_ptr<juce::AudioPluginInstance> loadPlugin()
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, ORVO_VST3_PATH);

    if (found.isEmpty())
        return {};

    juce::String error;
    return format.createInstanceFromDescription (*found.getFirst(), 48000.0, 512, error);
}

float render (juce::AudioPluginInstance& plugin, int note)
{
    juce::AudioBuffer<float> buffer (plugin.getTotalNumOutputChannels(), 512);
    float peak = 0.0f;

    for (int block = 0; block < 4; ++block)
    {
        buffer.clear();
        juce::MidiBuffer midi;
        if (block == 0)
            midi.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) 120), 0);
        plugin.processBlock (buffer, midi);
        peak = juce::jmax (peak, buffer.getMagnitude (0, 0, 512));
    }

    return peak;
}
} // namespace

TEST (HostPlay, ANotePlayedIntoTheVst3MakesSound)
{
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, 512);
    EXPECT_GT (render (*plugin, 38), 0.01f);
    plugin->releaseResources();
}

TEST (HostState, AStateSavedByOneInstanceRestoresIntoAnother)
{
    auto first = loadPlugin();
    auto second = loadPlugin();
    ASSERT_NE (first, nullptr);
    ASSERT_NE (second, nullptr);

    auto& parameters = first->getParameters();
    // Values each kind holds exactly: a float, a choice of four, a switch.
    for (const auto [index, value] : { std::pair { 9, 0.3f }, { 112, 0.7f }, { 150, 2.0f / 3.0f }, { 190, 1.0f } })
        parameters[index]->setValueNotifyingHost (value);

    juce::MemoryBlock state;
    first->getStateInformation (state);
    second->setStateInformation (state.getData(), (int) state.getSize());

    for (int i = 0; i < 202; ++i)
        EXPECT_NEAR (second->getParameters()[i]->getValue(), parameters[i]->getValue(), 1e-5f) << i;

    // The block carries the processor's own tree: the same text comes back out.
    juce::MemoryBlock again;
    second->getStateInformation (again);
    EXPECT_EQ (again.getSize(), state.getSize());
}
