// Through JUCE's own VST3 hosting: a note makes sound, and a saved state restores into a second instance.
#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include "host/LoadPlugin.h"

#include <map>

namespace
{
using orvo::test::loadPlugin;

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

TEST (HostState, ARestorePutsEverySwitchAndStepExactlyWhereTheStateHasIt)
{
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);
    auto& parameters = plugin->getParameters();

    const struct
    {
        int index;
        const char* name;
    } switches[] {
        { 0, "SEQUENCER" },    { 6, "PATTERN LOCK" },    { 149, "SONG LOOP" },  { 16, "KICK MUTE" },
        { 29, "SNARE MUTE" },  { 42, "CLAP MUTE" },      { 55, "RIM MUTE" },    { 68, "TOM MUTE" },
        { 81, "CLOSED HAT MUTE" }, { 94, "OPEN HAT MUTE" }, { 107, "METAL MUTE" }, { 190, "KICK SOLO" },
        { 191, "SNARE SOLO" }, { 192, "CLAP SOLO" },     { 193, "RIM SOLO" },   { 194, "TOM SOLO" },
        { 195, "CLOSED HAT SOLO" }, { 196, "OPEN HAT SOLO" }, { 197, "METAL SOLO" },
    };

    // The saved state: switches alternately on and off, every other stepped parameter on a step of its own.
    std::map<int, float> saved;

    for (size_t s = 0; s < std::size (switches); ++s)
    {
        ASSERT_EQ (parameters[switches[s].index]->getName (64), switches[s].name);
        saved[switches[s].index] = (float) (s % 2);
    }

    for (int i = 0; i < 202; ++i)
    {
        const auto steps = parameters[i]->getNumSteps();
        EXPECT_TRUE (steps != 2 || saved.count (i) == 1) << "a switch missing: " << parameters[i]->getName (64);

        if (saved.count (i) == 0 && steps > 2 && steps < juce::AudioProcessor::getDefaultNumParameterSteps())
            saved[i] = (float) ((i * 7) % steps) / (float) (steps - 1);
    }

    for (const auto& [index, value] : saved)
        parameters[index]->setValueNotifyingHost (value);

    juce::MemoryBlock state;
    plugin->getStateInformation (state);

    // A host leaves each one in between, on the same side or step: 0.27 reads as off, like 0.
    for (const auto& [index, value] : saved)
    {
        const auto step = 1.0f / (float) (parameters[index]->getNumSteps() - 1);
        parameters[index]->setValueNotifyingHost (value < 0.5f ? value + 0.27f * step : value - 0.27f * step);
    }

    plugin->setStateInformation (state.getData(), (int) state.getSize());

    for (const auto& [index, value] : saved)
        EXPECT_EQ (parameters[index]->getValue(), value) << parameters[index]->getName (64);
}
