// Through JUCE's own VST3 hosting, the plug-in opens the instrument's editor at its design size.
//
// JUCE's host side embeds a plug-in view through an X window of its own (never mapped here), so this binary
// needs an X server; ctest runs it under xvfb-run. Nothing is put on a desktop.
#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include "host/LoadPlugin.h"

#include <cstdlib>

using orvo::test::loadPlugin;

TEST (HostEditor, Vst3OpensItsOwnEditorAtItsDesignSize)
{
    auto plugin = loadPlugin();
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (plugin->hasEditor());

    for (int opening = 0; opening < 3; ++opening)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        EXPECT_EQ (editor->getWidth(), 1000) << "not JUCE's generic editor";
        EXPECT_EQ (editor->getHeight(), 864);
    }

    // Closing the editor leaves the instrument playing.
    plugin->prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (plugin->getTotalNumOutputChannels(), 512);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 38, (juce::uint8)120), 0);
    plugin->processBlock (buffer, midi);
    EXPECT_GT (buffer.getMagnitude (0, 0, 512), 0.01f);
    plugin->releaseResources();
}

int main (int argc, char** argv)
{
    // A temporary HOME keeps the editor's settings file out of the real one; DISPLAY stays as xvfb-run set it.
    auto home = juce::File::createTempFile ("orvo-host-editor");
    home.createDirectory();
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    ::unsetenv ("XDG_CONFIG_HOME");
    ::unsetenv ("XDG_MUSIC_DIR");

    ::testing::InitGoogleTest (&argc, argv);
    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juce;
        result = RUN_ALL_TESTS();
    }
    home.deleteRecursively();
    return result;
}
