// One audio block: the note map, the channel and program-change filter, learn and learned controllers,
// pad hits, the transport, the pad engine's transport and the routing of drums to their own buses.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "processor/ProcessorTestAccess.h"
#include "pad/PadEngine.h"
#include "support/TempHome.h"

namespace
{
using namespace orvo::torven;
using orvo::test::FakePlayHead;

// The cast picks JUCE's overload that takes a velocity of 0 to 127; its float overload takes 0 to
// 1 instead. A velocity of 0 gives a message that MIDI reads as a note off, which one test below
// relies on.
juce::MidiMessage noteOn (int channel, int note, int velocity)
{
    return juce::MidiMessage::noteOn (channel, note, (juce::uint8) velocity);
}

// Each test gets a fresh processor, writes its fields and atomics directly, runs blocks through
// the helpers and then reads back what the block left behind. State carries over from block to
// block within a test, so the order of the calls is part of what is tested.
class BlockProcessing : public orvo::test::TempHomeTest
{
protected:
    // The base class is constructed before the processor member, so whatever it sets up is in
    // place when the processor's constructor runs.
    BlockProcessing() { processor.prepareToPlay (48000.0, 512); }

    // Runs one block; without a play head the sequencer stands still, so the engine's events are ours alone.
    void run (juce::MidiBuffer& midi, int samples = 512)
    {
        // The buffer has one channel for each output of the current bus layout. It is cleared
        // because a new juce::AudioBuffer does not initialise its samples.
        juce::AudioBuffer<float> buffer (processor.getTotalNumOutputChannels(), samples);
        buffer.clear();
        // The block takes the MIDI buffer by reference and has to leave it empty, so a test that
        // reuses its buffer adds new events before the next run.
        processor.processBlock (buffer, midi);
        EXPECT_TRUE (midi.isEmpty()) << "the block sends no MIDI";
    }

    // The MIDI buffer is taken by value, so the caller's own copy is not emptied. The count
    // belongs to the block just run, and the events themselves are then read from incomingEvents,
    // from entry 0 up.
    int eventsOf (juce::MidiBuffer midi, int samples = 512)
    {
        run (midi, samples);
        return processor.drumEngine.eventCount;
    }

    // Sends one value per block, so a test of rising edges also shows that the previous value is
    // remembered from one block to the next.
    void controller (int channel, int number, int value)
    {
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::controllerEvent (channel, number, value), 0);
        run (midi);
    }

    OrvoTorvenProcessor processor;
};

TEST_F (BlockProcessing, NotesPlayTheirDrumsAtTheirPlaceAndVelocity)
{
    // Several notes share a drum, and drum 4 is played at six pitches around note 45: 41 is 5
    // semitones below it and 50 is 10 above. Notes 34 and 60 lie just outside the mapped range,
    // while 54 and 58 are gaps inside it.
    const struct
    {
        int note;
        int drum; // -1: nothing
        float semitones;
    } cases[] { { 35, 0, 0 },  { 36, 0, 0 },  { 37, 3, 0 }, { 38, 1, 0 }, { 39, 2, 0 },  { 40, 1, 0 },  { 41, 4, -5 },
                { 42, 5, 0 },  { 43, 4, -2 }, { 44, 5, 0 }, { 45, 4, 0 }, { 46, 6, 0 },  { 47, 4, 3 },  { 48, 4, 7 },
                { 49, 7, 0 },  { 50, 4, 10 }, { 51, 7, 0 }, { 53, 7, 0 }, { 54, -1, 0 }, { 55, 7, 0 }, { 58, -1, 0 },
                { 59, 7, 0 },  { 34, -1, 0 }, { 60, -1, 0 }, { 0, -1, 0 } };

    for (const auto& c : cases)
    {
        juce::MidiBuffer midi;
        // Offset 10 rather than 0, so an event that lost its place in the block would show.
        midi.addEvent (noteOn (1, c.note, 100), 10);
        const int count = eventsOf (midi);

        // With no event, entry 0 of incomingEvents says nothing about this note, so only the count
        // is checked.
        if (c.drum < 0)
        {
            EXPECT_EQ (count, 0) << c.note;
            continue;
        }

        // An assert rather than an expect, because the lines below read an entry that exists only
        // if the count is 1.
        ASSERT_EQ (count, 1) << c.note;
        const auto& event = processor.incomingEvents[0];
        EXPECT_EQ (event.sampleOffset, 10) << c.note;
        EXPECT_EQ (event.drum, c.drum) << c.note;
        EXPECT_FLOAT_EQ (event.velocity, 100.0f / 127.0f) << c.note;
        EXPECT_FLOAT_EQ (event.semitones, c.semitones) << c.note;
    }
}

TEST_F (BlockProcessing, OnlyRealNoteOnsPlayAndTheirPlaceStaysInTheBlock)
{
    // Three messages that must not play: a note off, a note on with velocity 0, and a note on cut
    // short.
    juce::MidiBuffer silent;
    silent.addEvent (juce::MidiMessage::noteOff (1, 36), 0);
    silent.addEvent (noteOn (1, 36, 0), 0);
    const juce::uint8 shortNote[] { 0x90, 36 };
    // A length of 2 leaves out the velocity byte. The block has to drop the message rather than
    // read a third byte that is not there.
    silent.addEvent (shortNote, 2, 0);
    EXPECT_EQ (eventsOf (silent), 0);

    juce::MidiBuffer late;
    late.addEvent (noteOn (1, 36, 100), 700);
    ASSERT_EQ (eventsOf (late), 1);
    // Sample 700 lies past the end of a 512-sample block. The hit is moved to the last sample,
    // 511, rather than lost.
    EXPECT_EQ (processor.incomingEvents[0].sampleOffset, 511);

    // A data byte of 128 or more is read by its low seven bits and indexes nothing past the tables.
    juce::MidiBuffer malformed;
    // 36 + 128 is 164, whose low seven bits are 36 again, so drum 0 plays. In the same way 200
    // becomes 72, a velocity of 72 / 127 or about 0.57.
    const juce::uint8 bytes[] { 0x90, 36 + 128, 200 };
    malformed.addEvent (bytes, 3, 5);
    ASSERT_EQ (eventsOf (malformed), 1);
    EXPECT_EQ (processor.incomingEvents[0].drum, 0);
    EXPECT_FLOAT_EQ (processor.incomingEvents[0].velocity, 72.0f / 127.0f);
}

TEST_F (BlockProcessing, ChannelAndProgramChangeFilter)
{
    // Channels are counted from 1 here, as in JUCE. Of the two notes below, only the one on
    // channel 10 passes, so entry 0 must hold note 38's drum 1 and not note 36's drum 0.
    processor.midiChannel = 10;
    juce::MidiBuffer midi;
    midi.addEvent (noteOn (1, 36, 100), 0);
    midi.addEvent (noteOn (10, 38, 100), 1);
    midi.addEvent (juce::MidiMessage::programChange (1, 4), 2);
    ASSERT_EQ (eventsOf (midi), 1);
    EXPECT_EQ (processor.incomingEvents[0].drum, 1);
    // A pendingProgram of -1 means that no program is waiting.
    EXPECT_EQ (processor.midiMap->pendingProgram.load(), -1) << "channel 1 is filtered out";

    midi.clear();
    midi.addEvent (juce::MidiMessage::programChange (10, 4), 0);
    run (midi);
    // The exchange reads the program and puts -1 back, so the later check for -1 cannot be met by
    // a leftover 4.
    EXPECT_EQ (processor.midiMap->pendingProgram.exchange (-1), 4);

    // 0 lets the channels through unfiltered. The program changes below can then be held back only
    // by the switch on the next line, and the note on channel 3 at the end plays.
    processor.midiChannel = 0;
    processor.programChangeEnabled = false;
    for (const int channel : { 1, 10, 16 })
    {
        midi.clear();
        midi.addEvent (juce::MidiMessage::programChange (channel, 7), 0);
        run (midi);
    }
    EXPECT_EQ (processor.midiMap->pendingProgram.load(), -1);

    processor.programChangeEnabled = true;
    midi.clear();
    midi.addEvent (noteOn (3, 36, 100), 0);
    EXPECT_EQ (eventsOf (midi), 1);
}

TEST_F (BlockProcessing, TooManyHitsKeepTheFirst512AndConsumeThePadHits)
{
    // 600 notes are more than a block takes. Their offsets wrap at 512, so samples 0 to 87 get two
    // notes each and the others one.
    juce::MidiBuffer midi;
    for (int i = 0; i < 600; ++i)
        midi.addEvent (noteOn (1, 38, 90), i % 512);
    for (auto& hit : processor.padHits)
        hit = 0.8f;

    EXPECT_EQ (eventsOf (midi), maxDrumEvents);
    // The pad hits are taken even when the notes have filled the list. Left standing, they would
    // sound late, in some following block.
    for (auto& hit : processor.padHits)
        EXPECT_EQ (hit.load(), 0.0f);
}

TEST_F (BlockProcessing, PadHitsPlayOnceAtTheBlockStartButWaitOutAnEmptyBlock)
{
    // The index is the drum and the value its velocity; 0 means no hit is waiting.
    processor.padHits[2] = 0.8f;
    processor.padHits[6] = 1.0f;

    juce::MidiBuffer none;
    // A block of no samples has no place to put a hit, so the hits have to stay for the next block
    // that has some.
    run (none, 0);
    EXPECT_FLOAT_EQ (processor.padHits[2].load(), 0.8f);

    // No MIDI comes in, so both events are pad hits. They arrive in drum order, 2 before 6.
    ASSERT_EQ (eventsOf (none), 2);
    EXPECT_EQ (processor.incomingEvents[0].drum, 2);
    EXPECT_FLOAT_EQ (processor.incomingEvents[0].velocity, 0.8f);
    EXPECT_EQ (processor.incomingEvents[1].drum, 6);
    EXPECT_EQ (processor.incomingEvents[1].sampleOffset, 0);
    EXPECT_EQ (eventsOf (none), 0) << "taken exactly once";
}

TEST_F (BlockProcessing, ALearnBindsTheFirstControllerWithoutMovingItsTarget)
{
    auto& map = *processor.midiMap;
    // This index serves both as the place in tableParameters and as the target number the MIDI map
    // stores.
    const int kickDecay = index::drum (0, index::decay);
    const float before = processor.tableParameters[(size_t) kickDecay]->getValue();

    // Setting a target arms the learn; -1 means that none is armed.
    map.learnTarget = kickDecay;
    // The value 0 is telling: if the controller that is being learned were applied as well, it
    // would pull the decay to the bottom of its travel.
    controller (3, 74, 0);
    // Slots run by channel, 128 controllers to each, with channels counted from 0: channel 3,
    // controller 74 is 2 * 128 + 74 = 330.
    const int slot = 2 * 128 + 74;
    // A link holds its target plus one, so that 0 can mean no link; learned holds the slot plus
    // one in the same way, here 331.
    EXPECT_EQ (map.links[(size_t) slot].load(), kickDecay + 1);
    EXPECT_EQ (map.learned.load(), slot + 1);
    EXPECT_EQ (map.learnTarget.load(), -1);
    EXPECT_EQ (processor.tableParameters[(size_t) kickDecay]->getValue(), before);

    // A second controller learned to the same target replaces the first.
    map.learnTarget = kickDecay;
    controller (1, 7, 100);
    // A target has one controller at most: binding slot 7 has to empty slot 330.
    EXPECT_EQ (map.links[(size_t) slot].load(), 0);
    EXPECT_EQ (map.links[7].load(), kickDecay + 1);

    // Then it follows the controller over the normalised travel.
    for (const int value : { 127, 0, 64 })
    {
        controller (1, 7, value);
        EXPECT_FLOAT_EQ (processor.tableParameters[(size_t) kickDecay]->getValue(), (float) value / 127.0f) << value;
    }
}

TEST_F (BlockProcessing, TwoStateTargetsToggleOnRisingEdgesOnly)
{
    const int mute = index::drum (0, index::mute);
    // Slot 5 is controller 5 on channel 1. Storing the link directly skips the learn, so the first
    // value sent already acts.
    processor.midiMap->links[5].store (mute + 1);
    auto* parameter = processor.tableParameters[(size_t) mute];

    // The switch flips when the value goes from below 64 to 64 or more. 127 turns the mute on;
    // 127, 100 and 70 stay high and change nothing; 30 only readies the next edge; 64 then turns
    // it off. Following the value itself would give a different result at 30 and at 64.
    const struct
    {
        int value;
        bool on;
    } sequence[] { { 127, true }, { 127, true }, { 100, true }, { 70, true }, { 30, true }, { 64, false }, { 0, false } };

    for (const auto& step : sequence)
    {
        controller (1, 5, step.value);
        EXPECT_EQ (parameter->getValue() >= 0.5f, step.on) << step.value;
    }
}

TEST_F (BlockProcessing, ActionsQueueOnARisingEdge)
{
    // Actions share the target numbers with parameters, starting at firstMidiAction. The last 1 is
    // the offset that keeps 0 free for no link.
    processor.midiMap->links[20].store (firstMidiAction + actionPlayStop + 1);
    controller (1, 20, 63);
    EXPECT_EQ (processor.midiMap->pendingAction.load(), -1);
    controller (1, 20, 64);
    // The exchange empties the queue, so the next check shows that 127, coming after 64 with no
    // fall between them, queues nothing new.
    EXPECT_EQ (processor.midiMap->pendingAction.exchange (-1), actionPlayStop);
    controller (1, 20, 127);
    EXPECT_EQ (processor.midiMap->pendingAction.load(), -1);

    // A link past every target does nothing.
    processor.midiMap->links[21].store (500);
    controller (1, 21, 127);
    EXPECT_EQ (processor.midiMap->pendingAction.load(), -1);
}

TEST_F (BlockProcessing, HostTransportAndThePadsShareOfIt)
{
    FakePlayHead head;
    processor.setPlayHead (&head);
    head.info.setBpm (128.0);
    head.info.setPpqPosition (16.5);
    head.info.setTimeSignature (juce::AudioPlayHead::TimeSignature { 7, 8 });
    head.info.setIsPlaying (true);

    juce::MidiBuffer midi;
    run (midi);
    // Reads the transport from the play head directly, while the pad engine's atomics checked
    // below were set by the block.
    auto t = ProcessorTestAccess::readTransport (processor);
    EXPECT_TRUE (t.hostSynced && t.playing);
    EXPECT_DOUBLE_EQ (t.bpm, 128.0);
    EXPECT_DOUBLE_EQ (t.ppqPosition, 16.5);
    EXPECT_EQ (t.timeSigNumerator, 7);
    EXPECT_DOUBLE_EQ (processor.padEngine->bpm.load(), 128.0);
    EXPECT_DOUBLE_EQ (processor.padEngine->ppq.load(), 16.5);
    EXPECT_TRUE (processor.padEngine->playing.load());

    // No song position: the host's play flag does not count.
    head.info.setPpqPosition ({});
    head.info.setBpm (0.5);
    run (midi);
    t = ProcessorTestAccess::readTransport (processor);
    EXPECT_FALSE (t.playing);
    EXPECT_FALSE (processor.padEngine->playing.load());
    EXPECT_DOUBLE_EQ (processor.padEngine->bpm.load(), 120.0) << "a tempo of 1 or less is not used";

    // The head now reports no position at all. No block runs after this, so only the transport is
    // checked: it falls back to 120 BPM, stopped, with 4 beats to the bar.
    head.hasPosition = false;
    t = ProcessorTestAccess::readTransport (processor);
    EXPECT_FALSE (t.playing);
    EXPECT_DOUBLE_EQ (t.bpm, 120.0);
    EXPECT_EQ (t.timeSigNumerator, 4);
    // The head is local to the test while the processor belongs to the fixture and outlives it, so
    // the pointer is withdrawn before the head goes.
    processor.setPlayHead (nullptr);
}

TEST_F (BlockProcessing, AHostileTransportReadsAsNoneAndDriveStaysOnThePad)
{
    // What the host reports, and what the block and the pad take from it: a tempo, position or time signature
    // that is not finite or not in a sane range is taken as not reported.
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The first four values are what the host reports, the last four what must be taken from it. A
    // refused tempo reads as 120 and a refused numerator as 4, and playback goes on. A refused
    // position reads as 0 and stops playback as well, since there is no place in the song to play
    // from.
    const struct
    {
        const char* what;
        double bpm, ppq;
        int numerator;
        double takenBpm, takenPpq;
        bool playing;
        int takenNumerator;
    } rows[] {
        { "sane", 128.0, 16.5, 7, 128.0, 16.5, true, 7 },
        { "tempo +inf", inf, 16.5, 4, 120.0, 16.5, true, 4 },
        { "tempo -inf", -inf, 16.5, 4, 120.0, 16.5, true, 4 },
        { "tempo NaN", nan, 16.5, 4, 120.0, 16.5, true, 4 },
        { "tempo 1e308", 1.0e308, 16.5, 4, 120.0, 16.5, true, 4 },
        { "tempo just over the top", 1000.5, 16.5, 4, 120.0, 16.5, true, 4 },
        { "tempo at the top", 1000.0, 16.5, 4, 1000.0, 16.5, true, 4 },
        { "tempo 1 or less", 1.0, 16.5, 4, 120.0, 16.5, true, 4 },
        { "position +1e300", 128.0, 1.0e300, 4, 128.0, 0.0, false, 4 },
        { "position -1e300", 128.0, -1.0e300, 4, 128.0, 0.0, false, 4 },
        { "position 1e308", 128.0, 1.0e308, 4, 128.0, 0.0, false, 4 },
        { "position +inf", 128.0, inf, 4, 128.0, 0.0, false, 4 },
        { "position NaN", 128.0, nan, 4, 128.0, 0.0, false, 4 },
        { "position far before the song", 128.0, -2.0e9, 4, 128.0, 0.0, false, 4 },
        { "position before the song", 128.0, -3.5, 4, 128.0, -3.5, true, 4 },
        { "everything at once", -inf, nan, -5, 120.0, 0.0, false, 4 },
        { "no beats to the bar", 128.0, 16.5, 0, 128.0, 16.5, true, 4 },
        { "a huge numerator", 128.0, 16.5, 1 << 30, 128.0, 16.5, true, 4 },
        { "sane again", 90.0, 3.25, 3, 90.0, 3.25, true, 3 },
    };

    FakePlayHead head;
    processor.setPlayHead (&head);
    auto& pad = *processor.padEngine;
    pad.setDrive (true);
    juce::MidiBuffer midi;

    // The rows run again for each of the 6 shapes at both rates, on one processor. A bad value
    // that stuck in the pad's state would therefore show in later rows, and the last row checks
    // that sane values are taken again.
    for (int shape = 0; shape < 6; ++shape)
    {
        pad.setPadProperty ("shape", shape);

        for (const bool rateIsShortest : { true, false })
        {
            pad.setPadProperty ("rate", rateIsShortest ? 0 : 5);

            for (const auto& row : rows)
            {
                SCOPED_TRACE (juce::String (row.what) + ", shape " + juce::String (shape));
                head.info.setBpm (row.bpm);
                head.info.setPpqPosition (row.ppq);
                head.info.setTimeSignature (juce::AudioPlayHead::TimeSignature { row.numerator, 4 });
                // The host says it plays in each row, so a row that expects no playback gets it
                // from the position alone.
                head.info.setIsPlaying (true);
                run (midi);

                const auto t = ProcessorTestAccess::readTransport (processor);
                // Compared exactly: an accepted value must pass through unchanged, and a refused
                // one must be the default itself.
                EXPECT_EQ (t.bpm, row.takenBpm);
                EXPECT_EQ (t.ppqPosition, row.takenPpq);
                EXPECT_EQ (t.playing, row.playing);
                EXPECT_EQ (t.timeSigNumerator, row.takenNumerator);
                EXPECT_EQ (pad.bpm.load(), row.takenBpm);
                EXPECT_EQ (pad.ppq.load(), row.takenPpq);
                EXPECT_EQ (pad.playing.load(), row.playing);

                // DRIVE moves X and Y on the pad's ticks, on its own clock or the song's: no parameter ever reads
                // a value that is not a number, nor one off its range.
                for (int tick = 0; tick < 3; ++tick)
                    pad.timerCallback();

                for (auto* parameter : processor.getParameters())
                {
                    const float value = parameter->getValue();
                    // A comparison with NaN is false, so this range test catches NaN as well as
                    // values outside 0 to 1.
                    ASSERT_TRUE (value >= 0.0f && value <= 1.0f) << parameter->getName (40) << " reads " << value;
                }
            }
        }
    }

    processor.setPlayHead (nullptr);
}

TEST_F (BlockProcessing, ARateTheEngineIsNotMadeForPlaysSilenceNeverAnUnboundedOutput)
{
    // Every drum on every box, hit hard, at rates from a few Hz (where the filters' coefficients blow up) to far
    // above any host's.
    const double rates[] { 1.0, 2.0, 5.0, 7.0, 10.0, 12.0, 15.0, 20.0, 100.0, 4000.0, 7999.0, 8000.0, 48000.0, 768000.0,
                           768001.0, 1.0e7, 1.0e9 };
    // One note for each drum, in the order 0 to 7 by the note map tested above.
    const int notes[] { 36, 38, 39, 37, 45, 42, 46, 49 };

    for (const double rate : rates)
    {
        SCOPED_TRACE (rate);
        processor.prepareToPlay (rate, 64);
        // Both ends are included. The rates 7999 and 768001 in the table lie just outside them.
        const bool supported = rate >= 8000.0 && rate <= 768000.0;
        float peak = 0.0f;
        bool finite = true;

        for (int box = 0; box < 10; ++box)
        {
            // Starts from the current values and changes only the model of each drum, so the boxes
            // are compared with the other settings alike.
            auto v = orvo::test::currentValues (processor);
            for (int d = 0; d < numDrums; ++d)
                v[(size_t) index::model (d)] = (float) box;
            processor.applyValues (v.data(), transactionName ("BOX"));

            for (const int note : notes)
            {
                // 40 blocks of 64 samples are 2560 samples, about 53 ms at 48 kHz. The note comes
                // in the first block and the others let it ring on.
                for (int block = 0; block < 40; ++block)
                {
                    juce::AudioBuffer<float> buffer (processor.getTotalNumOutputChannels(), 64);
                    buffer.clear();
                    juce::MidiBuffer midi;
                    if (block == 0)
                        midi.addEvent (noteOn (1, note, 127), 0);
                    processor.processBlock (buffer, midi);

                    for (int c = 0; c < buffer.getNumChannels(); ++c)
                        for (int i = 0; i < buffer.getNumSamples(); ++i)
                        {
                            const float sample = buffer.getSample (c, i);
                            finite = finite && std::isfinite (sample);
                            // Samples that are not finite are left out of the peak, as the flag
                            // above already records them and stays false from then on.
                            peak = std::isfinite (sample) ? juce::jmax (peak, std::abs (sample)) : peak;
                        }
                }
            }
        }

        EXPECT_TRUE (finite);
        if (supported)
        {
            // The lower bound keeps a silent engine from passing at a supported rate; the upper
            // one bounds the output over all boxes and drums.
            EXPECT_GT (peak, 0.05f);
            EXPECT_LT (peak, 4.0f);
        }
        else
        {
            // Exactly zero: an unsupported rate gives true silence, not merely a quiet output.
            EXPECT_EQ (peak, 0.0f);
        }
    }
}

TEST (BlockProcessingStandalone, RunsOnItsOwnClockAtTempo)
{
    // Declared before the processor so that it is destroyed after it.
    orvo::test::ScopedTempHome home;
    // A JUCE processor takes its wrapper type at construction, so both settings have to be made
    // before it exists. They are put back right after, as they are shared state that would
    // otherwise reach processors made later.
    juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_Standalone;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
    OrvoTorvenProcessor processor;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_Undefined;
    ASSERT_EQ (processor.wrapperType, juce::AudioProcessor::wrapperType_Standalone);

    auto v = orvo::test::currentValues (processor);
    v[index::tempo] = 140.0f;
    processor.applyValues (v.data(), transactionName ("TEMPO"));
    processor.standalonePlaying = true;

    FakePlayHead head;
    // The device's play head disagrees with the processor on purpose: 90 BPM against 140, stopped
    // against playing. The checks below then show which source each value came from.
    head.info.setBpm (90.0);
    head.info.setPpqPosition (3.0);
    head.info.setIsPlaying (false);
    processor.setPlayHead (&head);
    processor.prepareToPlay (48000.0, 512);

    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    processor.processBlock (buffer, midi);
    const auto t = ProcessorTestAccess::readTransport (processor);
    EXPECT_FALSE (t.hostSynced);
    EXPECT_TRUE (t.playing);
    EXPECT_NEAR (t.bpm, 140.0, 1e-3);
    // The position still comes from the play head, although tempo and play state are the
    // processor's own.
    EXPECT_DOUBLE_EQ (t.ppqPosition, 3.0);
    // The pad gets the standalone tempo but is not told that a song plays.
    EXPECT_FALSE (processor.padEngine->playing.load());
    EXPECT_NEAR (processor.padEngine->bpm.load(), 140.0, 1e-3);
    processor.setPlayHead (nullptr);
}

// Tests which channel each drum writes to. In drumOutputs, entry d is a drum's left or only
// channel and entry d + 8 its right; a null pointer means the drum has no output of its own and
// goes to the main mix.
class OwnOutputRouting : public BlockProcessing
{
protected:
    // Enables buses 1 to 8 as given (an empty set leaves the bus off) and returns the block's buffer.
    juce::AudioBuffer<float> layout (std::vector<juce::AudioChannelSet> drums)
    {
        // Starts from the present layout so that bus 0, the main mix, stays as it is.
        auto buses = processor.getBusesLayout();
        for (size_t k = 0; k < 8; ++k)
            buses.outputBuses.getReference ((int) k + 1) = k < drums.size() ? drums[k] : juce::AudioChannelSet::disabled();
        EXPECT_TRUE (processor.setBusesLayout (buses));
        processor.prepareToPlay (48000.0, 512);

        juce::AudioBuffer<float> buffer (processor.getTotalNumOutputChannels(), 512);
        // Filled with 1 rather than cleared, so a channel the block forgets to clear is seen at
        // once.
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (c), 1.0f, 512);
        return buffer;
    }

    // Sends no notes, so a bus that is not silent afterwards still holds its fill.
    void render (juce::AudioBuffer<float>& buffer)
    {
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
    }
};

TEST_F (OwnOutputRouting, RoutedDrumsGetTheirBusesAndOtherBusesStaySilent)
{
    const auto stereo = juce::AudioChannelSet::stereo();
    // One bit for each drum: 5 is binary 101, which routes drums 0 and 2.
    processor.ownOutputs = 5;
    auto buffer = layout ({ stereo, stereo, stereo });
    // The main mix takes channels 0 and 1, then each stereo bus takes two more: 2 and 3 for drum
    // 0, 4 and 5 for drum 1, 6 and 7 for drum 2.
    ASSERT_EQ (buffer.getNumChannels(), 8);
    render (buffer);

    EXPECT_EQ (processor.drumOutputs[0], buffer.getWritePointer (2));
    EXPECT_EQ (processor.drumOutputs[8], buffer.getWritePointer (3));
    EXPECT_EQ (processor.drumOutputs[2], buffer.getWritePointer (6));
    EXPECT_EQ (processor.drumOutputs[10], buffer.getWritePointer (7));
    for (const int d : { 1, 3, 4, 5, 6, 7 })
        EXPECT_EQ (processor.drumOutputs[(size_t) d], nullptr) << d;
    // Drum 1 has a bus here but its bit is not set, so nothing is written there and the fill of 1
    // must be gone.
    EXPECT_EQ (buffer.getMagnitude (4, 0, 512), 0.0f) << "bus 2 is cleared";
    EXPECT_EQ (buffer.getMagnitude (5, 0, 512), 0.0f);

    // With bus 2 off, bus 3 starts at channel 4.
    buffer = layout ({ stereo, {}, stereo });
    ASSERT_EQ (buffer.getNumChannels(), 6);
    render (buffer);
    EXPECT_EQ (processor.drumOutputs[0], buffer.getWritePointer (2));
    EXPECT_EQ (processor.drumOutputs[2], buffer.getWritePointer (4));
    EXPECT_EQ (processor.drumOutputs[1], nullptr);
}

TEST_F (OwnOutputRouting, MonoBusesAndMissingChannelsFallBackSafely)
{
    // All eight drums ask for their own output but only bus 1 exists, so drums 1 to 7 must stay in
    // the main mix.
    processor.ownOutputs = 0xff;
    auto buffer = layout ({ juce::AudioChannelSet::mono() });
    render (buffer);
    EXPECT_EQ (processor.drumOutputs[0], buffer.getWritePointer (2));
    // A mono bus has no right channel, and the null entry says so.
    EXPECT_EQ (processor.drumOutputs[8], nullptr);
    for (int d = 1; d < 8; ++d)
        EXPECT_EQ (processor.drumOutputs[(size_t) d], nullptr);

    // A buffer shorter than the layout: the drum falls back to the main mix.
    layout ({ juce::AudioChannelSet::stereo() });
    // The layout needs 4 channels and this buffer has 3. Channel 2 is there but its partner is
    // not, so drum 0 gives up the whole pair rather than writing half of it.
    juce::AudioBuffer<float> narrow (3, 512);
    render (narrow);
    EXPECT_EQ (processor.drumOutputs[0], nullptr);

    // A mono main bus renders into its one channel.
    auto buses = processor.getBusesLayout();
    buses.outputBuses.getReference (0) = juce::AudioChannelSet::mono();
    for (int k = 1; k < 9; ++k)
        buses.outputBuses.getReference (k) = juce::AudioChannelSet::disabled();
    ASSERT_TRUE (processor.setBusesLayout (buses));
    juce::AudioBuffer<float> mono (1, 512);
    juce::MidiBuffer midi;
    midi.addEvent (noteOn (1, 36, 127), 0);
    processor.processBlock (mono, midi);
    EXPECT_GT (mono.getMagnitude (0, 0, 512), 0.0f);
}

TEST_F (OwnOutputRouting, ANoteSoundsInTheMainMix)
{
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    midi.addEvent (noteOn (1, 36, 127), 0);
    processor.processBlock (buffer, midi);
    // The block is about 10.7 ms long at 48 kHz, so the note has to be heard in the same block it
    // arrives in, on both channels.
    EXPECT_GT (buffer.getMagnitude (0, 0, 512), 0.01f);
    EXPECT_GT (buffer.getMagnitude (1, 0, 512), 0.01f);
}
} // namespace
