// Through JUCE's own VST3 hosting: a host's parameter value that is no number or lies off 0..1 is never kept by
// the plug-in, neither in its parameters nor in the state it hands the host back.
#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include "host/LoadPlugin.h"

#include <cmath>
#include <limits>

namespace
{
using orvo::test::loadPlugin;

// The plug-in's own block sits base64 encoded inside the host's XML document.
std::unique_ptr<juce::XmlElement> pluginStateOf (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock hostBlock, inner;
    plugin.getStateInformation (hostBlock);

    if (auto xml = juce::AudioProcessor::getXmlFromBinary (hostBlock.getData(), (int) hostBlock.getSize()))
        if (auto* component = xml->getChildByName ("IComponent"))
            inner.fromBase64Encoding (component->getAllSubText());

    return juce::AudioProcessor::getXmlFromBinary (inner.getData(), (int) inner.getSize());
}

// The value text the plug-in saved for a parameter id.
juce::String savedValue (juce::AudioPluginInstance& plugin, const juce::String& id)
{
    if (auto state = pluginStateOf (plugin))
        if (auto* param = state->getChildByAttribute ("id", id))
            return param->getStringAttribute ("value");

    return "(no state)";
}

// The host's change reaches the plug-in through a block (its parameter queue) and, when the host saves, through
// the edit controller.
void deliver (juce::AudioPluginInstance& plugin, juce::AudioProcessorParameter& parameter, float value)
{
    parameter.setValue (value);
    juce::AudioBuffer<float> buffer (plugin.getTotalNumOutputChannels(), 64);
    juce::MidiBuffer midi;
    plugin.processBlock (buffer, midi);
}
} // namespace

TEST (HostParameterValues, AValueThatIsNoNumberOrOffTheRangeIsNeverKept)
{
    auto plugin = loadPlugin (64);
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, 64);
    auto& parameters = plugin->getParameters();

    // One parameter of each kind, by its place in the host's list (the table's order, then the pad axes).
    const struct
    {
        int index;
        const char* id;
    } kinds[] { { 0, "seqOn" }, { 1, "rate" }, { 3, "length" }, { 9, "kickDecay" }, { 198, "padX" } };

    constexpr float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        const char* what;
        float value;
        int becomes; // -1: the value before, 0: the bottom, 1: the top
    } values[] { { "NaN", nan, -1 }, { "+inf", inf, 1 }, { "-inf", -inf, 0 }, { "1.5", 1.5f, 1 },
                 { "-0.5", -0.5f, 0 }, { "1e30", 1.0e30f, 1 }, { "-1e30", -1.0e30f, 0 } };

    for (const auto& kind : kinds)
    {
        auto& parameter = *parameters[kind.index];

        deliver (*plugin, parameter, 0.0f);
        const auto bottom = savedValue (*plugin, kind.id);
        deliver (*plugin, parameter, 1.0f);
        const auto top = savedValue (*plugin, kind.id);
        ASSERT_NE (bottom, top) << kind.id;

        for (const auto& v : values)
        {
            SCOPED_TRACE (juce::String (kind.id) + " set to " + v.what);
            deliver (*plugin, parameter, 1.0f);
            deliver (*plugin, parameter, v.value);
            const auto saved = savedValue (*plugin, kind.id);
            EXPECT_EQ (saved, v.becomes == 0 ? bottom : top);

            // Restored from that state, the host reads a value on the parameter's range back.
            juce::MemoryBlock state;
            plugin->getStateInformation (state);
            plugin->setStateInformation (state.getData(), (int) state.getSize());
            const float readBack = parameter.getValue();
            EXPECT_TRUE (readBack >= 0.0f && readBack <= 1.0f) << readBack;
        }
    }

    plugin->releaseResources();
}
