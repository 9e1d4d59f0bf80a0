// Proves that a block allocates nothing, also with a MIDI filter, learned controllers and hundreds of notes:
// global operator new is replaced in this binary and counts the calls made while processBlock runs.
#include <gtest/gtest.h>

#include "engine/processor/OrvoTorvenProcessor.h"
#include "pad/PadEngine.h"
#include "support/TempHome.h"

#include "support/counting/AllocationCounter.h"

namespace
{
// A block's worth of MIDI: notes on two channels, controllers, a program change.
void fill (juce::MidiBuffer& midi, int block)
{
    midi.clear();
    for (int i = 0; i < 300; ++i)
        midi.addEvent (juce::MidiMessage::noteOn (i % 2 == 0 ? 10 : 1, 35 + (i + block) % 25, (juce::uint8) (1 + i % 127)), i);
    for (int i = 0; i < 40; ++i)
        midi.addEvent (juce::MidiMessage::controllerEvent (10, 1 + i % 4, (i * 13 + block) % 128), i * 10);
    midi.addEvent (juce::MidiMessage::programChange (10, 3), 100);
}

class BlockAllocation : public orvo::test::TempHomeTest
{
};

TEST_F (BlockAllocation, MidiHeavyBlocksAllocateNothing)
{
    using namespace orvo::torven;

    // The counter sees what it must catch.
    {
        orvo::test::ScopedAllocationCounter counter;
        ::operator delete (::operator new (sizeof (int)));
        ASSERT_EQ (counter.count(), 1);
    }

    OrvoTorvenProcessor processor;
    auto buses = processor.getBusesLayout();
    for (int k = 1; k < 9; ++k)
        buses.outputBuses.getReference (k) = juce::AudioChannelSet::stereo();
    ASSERT_TRUE (processor.setBusesLayout (buses));
    processor.prepareToPlay (48000.0, 512);

    processor.ownOutputs = 0x55;
    processor.midiMap->links[9 * 128 + 1] = index::drum (0, index::decay) + 1; // continuous
    processor.midiMap->links[9 * 128 + 2] = index::drum (1, index::mute) + 1;  // two-state
    processor.midiMap->links[9 * 128 + 3] = firstMidiAction + actionPlayA + 1;  // action

    juce::AudioBuffer<float> buffer (processor.getTotalNumOutputChannels(), 512);
    juce::MidiBuffer midi;
    midi.ensureSize (16384);

    for (const int channel : { 0, 10 })
    {
        processor.midiChannel = channel;

        for (int block = 0; block < 20; ++block)
        {
            fill (midi, block);
            processor.padHits[(size_t) (block % 8)] = 0.7f;

            if (block == 5)
                processor.midiMap->learnTarget = index::heat;

            orvo::test::ScopedAllocationCounter counter;
            processor.processBlock (buffer, midi);
            EXPECT_EQ (counter.count(), 0) << "channel " << channel << " block " << block;
        }
    }
}

TEST_F (BlockAllocation, ControllerLearnedToAPadAxisAllocatesNothing)
{
    using namespace orvo::torven;

    OrvoTorvenProcessor processor;
    processor.prepareToPlay (48000.0, 512);

    // The controller moves X in the block: the pad hears of it on the audio thread.
    processor.midiMap->links[9 * 128 + 4] = numParams + 1;
    ASSERT_NE (processor.padEngine, nullptr);

    juce::AudioBuffer<float> buffer (processor.getTotalNumOutputChannels(), 512);
    juce::MidiBuffer midi;
    midi.ensureSize (1024);

    for (int block = 0; block < 4; ++block)
    {
        midi.clear();
        for (int i = 0; i < 8; ++i)
            midi.addEvent (juce::MidiMessage::controllerEvent (10, 4, (block * 8 + i) * 3 % 128), i * 60);

        orvo::test::ScopedAllocationCounter counter;
        processor.processBlock (buffer, midi);
        EXPECT_EQ (counter.count(), 0) << "block " << block;
    }
    EXPECT_TRUE (processor.padEngine->axisChanged[0].load());
}
} // namespace
