// Through JUCE's own VST3 hosting: restoring a state is not an edit. The plug-in writes no automation for what the
// restore changed: no parameter reaches the host as an edit, and no gesture begins, while the plug-in's own
// timers run on after it.
#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include "host/LoadPlugin.h"

#include <atomic>
#include <thread>

namespace
{
using orvo::test::loadPlugin;

// Counts what reaches the host from any thread: the plug-in's edits arrive on its own message thread.
struct EditCounter final : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { edits += counting ? 1 : 0; }
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { gestures += counting ? 1 : 0; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    std::atomic<bool> counting { false };
    std::atomic<int> edits { 0 }, gestures { 0 };
};
} // namespace

TEST (HostRestore, ARestoreWritesNoAutomation)
{
    auto source = loadPlugin();
    auto plugin = loadPlugin();
    ASSERT_NE (source, nullptr);
    ASSERT_NE (plugin, nullptr);

    // A float, a choice, a switch and two pad axes away from their defaults.
    for (const auto [index, value] : { std::pair { 9, 0.3f }, { 150, 2.0f / 3.0f }, { 190, 1.0f }, { 198, 0.9f }, { 199, 0.15f } })
        source->getParameters()[index]->setValueNotifyingHost (value);

    juce::MemoryBlock state;
    source->getStateInformation (state);

    EditCounter counter;
    plugin->addListener (&counter);

    // The host's own reading of the restored values, inside the call, is not an edit; everything after it would be.
    plugin->setStateInformation (state.getData(), (int) state.getSize());
    counter.counting = true;

    juce::AudioBuffer<float> buffer (plugin->getTotalNumOutputChannels(), 512);
    juce::MidiBuffer midi;

    for (int block = 0; block < 40; ++block)
    {
        plugin->processBlock (buffer, midi);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    }

    EXPECT_EQ (counter.edits.load(), 0);
    EXPECT_EQ (counter.gestures.load(), 0);
    EXPECT_NEAR (plugin->getParameters()[198]->getValue(), 0.9f, 1e-5f);
    EXPECT_NEAR (plugin->getParameters()[9]->getValue(), 0.3f, 1e-5f);

    // The counter does hear an edit.
    plugin->getParameters()[9]->setValueNotifyingHost (0.6f);
    EXPECT_GE (counter.edits.load(), 1);
    plugin->removeListener (&counter);
}
