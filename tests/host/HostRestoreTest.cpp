// Through JUCE's own VST3 hosting: restoring a state is not an edit. The plug-in writes no automation for what the
// restore changed: no parameter reaches the host as an edit, and no gesture begins, while the plug-in's own
// timers run on after it; nor does it mark the project modified, which a change of the user's to what only the state
// holds does.
#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include "host/LoadPlugin.h"

#include <atomic>
#include <cmath>
#include <functional>
#include <thread>

namespace
{
using orvo::test::loadPlugin;

// Counts what reaches the host from any thread: the plug-in's edits arrive on its own message thread.
struct EditCounter final : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { edits += counting ? 1 : 0; }
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { gestures += counting ? 1 : 0; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override { gestureEnds += counting ? 1 : 0; }
    // The framework's hosting reports the plug-in's dirty flag (setDirty) as a change of non-parameter state.
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
    {
        dirtyMarks += counting && details.nonParameterStateChanged ? 1 : 0;
    }

    std::atomic<bool> counting { false };
    std::atomic<int> edits { 0 }, gestures { 0 }, gestureEnds { 0 }, dirtyMarks { 0 };
};

// Waits for what the plug-in's own message thread does. The limit only keeps a plug-in that never does it from
// hanging the run: machines differ, so it is far beyond any tick.
bool waitUntil (const std::function<bool()>& done)
{
    const auto limit = juce::Time::getMillisecondCounter() + 30000;

    while (! done())
    {
        if (juce::Time::getMillisecondCounter() > limit)
            return false;

        juce::Thread::sleep (2);
    }

    return true;
}
} // namespace

TEST (HostRestore, ARestoreWritesNoAutomation)
{
    auto source = loadPlugin();
    auto plugin = loadPlugin();
    ASSERT_NE (source, nullptr);
    ASSERT_NE (plugin, nullptr);

    // Two pad axes away from their defaults. The source's pad follows them on its own message thread, as it follows
    // any host automation: X moves KICK DECAY to 0.9. The host keeps a copy of what the pad sent from that thread,
    // to hand back to the plug-in at its next flush of values; set before then, KICK DECAY would go back to 0.9
    // when the state is taken. So the pad's burst is left to end, and one state taken to hand that copy back,
    // before the host sets the values of its own.
    EditCounter sourceEvents;
    source->addListener (&sourceEvents);
    sourceEvents.counting = true;

    for (const auto [index, value] : { std::pair { 198, 0.9f }, { 199, 0.15f } })
        source->getParameters()[index]->setValueNotifyingHost (value);

    ASSERT_TRUE (waitUntil ([&] { return sourceEvents.gestureEnds.load() >= 2; })) << "the source's pad never followed X and Y";
    EXPECT_NEAR (source->getParameters()[9]->getValue(), 0.9f, 1e-5f);
    source->removeListener (&sourceEvents);

    juce::MemoryBlock handedBack;
    source->getStateInformation (handedBack);

    // A float, a choice and a switch away from their defaults.
    for (const auto [index, value] : { std::pair { 9, 0.3f }, { 150, 2.0f / 3.0f }, { 190, 1.0f } })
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
    EXPECT_EQ (counter.dirtyMarks.load(), 0);
    EXPECT_NEAR (plugin->getParameters()[198]->getValue(), 0.9f, 1e-5f);
    EXPECT_NEAR (plugin->getParameters()[9]->getValue(), 0.3f, 1e-5f);

    // The counter does hear an edit.
    plugin->getParameters()[9]->setValueNotifyingHost (0.6f);
    EXPECT_GE (counter.edits.load(), 1);
    plugin->removeListener (&counter);
}

// The held preset name is saved with the project, and no parameter shows it. A program change from the user's
// controller changes it and marks the project modified, once; the host's own program change, its values and a state
// it restores mark nothing.
TEST (HostRestore, OnlyTheUsersChangeOfWhatTheStateAloneHoldsMarksTheProject)
{
    auto source = loadPlugin();
    auto plugin = loadPlugin();
    ASSERT_NE (source, nullptr);
    ASSERT_NE (plugin, nullptr);

    source->setCurrentProgram (2);
    juce::MemoryBlock state;
    source->getStateInformation (state);
    plugin->prepareToPlay (48000.0, 512);

    EditCounter counter;
    plugin->addListener (&counter);
    counter.counting = true;

    juce::AudioBuffer<float> buffer (plugin->getTotalNumOutputChannels(), 512);
    const auto play = [&] (juce::MidiBuffer midi, int blocks)
    {
        for (int block = 0; block < blocks; ++block)
        {
            plugin->processBlock (buffer, midi);
            midi.clear();
            juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        }
    };

    plugin->setStateInformation (state.getData(), (int) state.getSize());
    plugin->setCurrentProgram (4);
    plugin->getParameters()[9]->setValueNotifyingHost (0.6f);
    play ({}, 40);
    EXPECT_EQ (counter.dirtyMarks.load(), 0) << "the host's own actions";

    juce::MidiBuffer programChange;
    programChange.addEvent (juce::MidiMessage::programChange (1, 5), 0);
    play (programChange, 1);
    ASSERT_TRUE (waitUntil ([&] { return counter.dirtyMarks.load() > 0; })) << "a program change from a controller";
    play ({}, 20);
    EXPECT_EQ (counter.dirtyMarks.load(), 1);
    plugin->removeListener (&counter);
}
