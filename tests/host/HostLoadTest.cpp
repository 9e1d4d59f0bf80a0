// Loads the built VST3 bundle through JUCE's own VST3 hosting, as a host would.
#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
// Scans the bundle at ORVO_VST3_PATH and instantiates the first plug-in type found, at 48 kHz with
// 512-sample blocks. The caller owns the instance and gets the scanned description through the
// reference. The result is null when the scan finds nothing or creation fails, so both tests
// assert on it before use.
std::unique_ptr<juce::AudioPluginInstance> loadVst3 (juce::PluginDescription& description)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, ORVO_VST3_PATH);

    if (found.isEmpty())
        return {};

    // Copied, because found owns its descriptions and deletes them on return.
    description = *found.getFirst();
    juce::String error;
    auto instance = format.createInstanceFromDescription (description, 48000.0, 512, error);
    EXPECT_TRUE (error.isEmpty()) << error;
    return instance;
}
} // namespace

TEST (HostLoad, Vst3BundleLoadsWithItsParametersAndBuses)
{
    juce::PluginDescription description;
    auto plugin = loadVst3 (description);
    ASSERT_NE (plugin, nullptr) << "no plug-in found in " << ORVO_VST3_PATH;

    EXPECT_EQ (description.name, "ORVO TORVEN");
    EXPECT_EQ (description.manufacturerName, "Brenvik");
    EXPECT_EQ (description.version, "0.3.7");
    EXPECT_TRUE (description.isInstrument);
    EXPECT_TRUE (description.category.contains ("Drum")) << description.category;

    // The wrapper adds its own controller parameters after ours.
    const auto& parameters = plugin->getParameters();
    // Fatal, since the reads below go up to index 201; a minimum, so the wrapper's extra
    // parameters don't fail it.
    ASSERT_GE (parameters.size(), 202);
    EXPECT_EQ (parameters[0]->getName (64), "SEQUENCER");
    EXPECT_EQ (parameters[7]->getName (64), "TEMPO");
    EXPECT_EQ (parameters[115]->getName (64), "OUT");
    EXPECT_EQ (parameters[198]->getName (64), "WXYZ X");
    EXPECT_EQ (parameters[201]->getName (64), "WXYZ W");

    EXPECT_EQ (plugin->getBusCount (true), 0);
    // Main plus eight named outputs; fatal because the loop indexes all nine.
    ASSERT_EQ (plugin->getBusCount (false), 9);
    const juce::StringArray busNames { "Main", "KICK", "SNARE", "CLAP", "RIM", "TOM", "CLOSED HAT", "OPEN HAT", "METAL" };

    for (int bus = 0; bus < 9; ++bus)
    {
        const auto* output = plugin->getBus (false, bus);
        ASSERT_NE (output, nullptr);
        EXPECT_EQ (output->getName(), busNames[bus]);
        // The default layout is checked, not the current one, so a disabled bus passes too.
        EXPECT_EQ (output->getDefaultLayout(), juce::AudioChannelSet::stereo()) << bus;
    }

    EXPECT_TRUE (plugin->getBus (false, 0)->isEnabled());
    EXPECT_TRUE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());
}

TEST (HostLoad, Vst3RendersABlockOfFiniteAudio)
{
    juce::PluginDescription description;
    auto plugin = loadVst3 (description);
    ASSERT_NE (plugin, nullptr);

    plugin->prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (plugin->getTotalNumOutputChannels(), 512);
    juce::MidiBuffer midi;
    // At sample 0 the note has the whole block, about 10.7 ms, to sound. The cast selects the
    // 0..127 velocity overload over the float one.
    midi.addEvent (juce::MidiMessage::noteOn (10, 36, (juce::uint8) 100), 0);
    plugin->processBlock (buffer, midi);
    plugin->releaseResources();

    // Silence passes too: this catches only NaN and infinity, stopping at the first.
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            ASSERT_TRUE (std::isfinite (buffer.getSample (channel, i)));
}
