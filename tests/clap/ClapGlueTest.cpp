// Drives the wrapper in-process around a recording processor, to see exactly what the host's events become.
#include "ClapTestHost.h"

#include "clap/ClapBlockMidi.h"
#include "clap/ClapPlugin.h"
#include "support/StubProcessor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

using namespace orvo::test;

namespace
{
// One message copied out of a block. The bytes are copied because the metadata points into a
// buffer that is only lent for the call, while the tests look at them after it.
struct RecordedMidi
{
    std::vector<uint8_t> bytes;
    int position = 0;
};

// Keeps what each block brought; allocating while recording is fine here, this is no real-time code.
class RecordingProcessor final : public StubProcessor
{
public:
    // A and B are created disabled, so a first block with six channels shows that the wrapper
    // switched them on, not the processor.
    RecordingProcessor()
        : StubProcessor (BusesProperties()
                                    .withOutput ("Main", juce::AudioChannelSet::stereo(), true)
                                    .withOutput ("A", juce::AudioChannelSet::stereo(), false)
                                    .withOutput ("B", juce::AudioChannelSet::stereo(), false))
    {
        // addParameter takes ownership and the members keep plain pointers. The order of these
        // calls sets the parameter index: MODE is second, so the tests find it at index 1. GAIN
        // runs from 0 to 10, so a plain 2.5 is 0.25 normalised and a mix-up of the two scales
        // shows.
        addParameter (gain = new juce::AudioParameterFloat (juce::ParameterID { "gain", 1 }, "GAIN", 0.0f, 10.0f, 1.0f));
        addParameter (mode = new juce::AudioParameterChoice (juce::ParameterID { "mode", 1 }, "MODE", { "A", "B", "C" }, 0));
        addParameter (toggle = new juce::AudioParameterBool (juce::ParameterID { "toggle", 1 }, "TOGGLE", false));
    }

    const juce::String getName() const override { return "RECORDER"; }
    void prepareToPlay (double rate, int) override { preparedRate = rate; }
    using StubProcessor::processBlock;

    // Records what the wrapper has prepared by the time of the call, then leaves marks in the
    // audio and, if asked, moves a parameter. The readings come first so that they show the state
    // the host's events left.
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override
    {
        // Only the last block is kept, so a test must look at it before it runs another.
        blockMidi.clear();

        for (const auto metadata : midi)
            blockMidi.push_back ({ { metadata.data, metadata.data + metadata.numBytes }, metadata.samplePosition });

        gainAtBlock = gain->get();
        modeAtBlock = mode->getIndex();
        channelsAtBlock = buffer.getNumChannels();
        // A missing play head and a play head without a position both end as an empty optional,
        // which is what the transport test checks for.
        position = getPlayHead() != nullptr ? getPlayHead()->getPosition() : juce::Optional<juce::AudioPlayHead::PositionInfo> {};

        // Only the first sample of each channel is written. The second sample then still shows
        // what the wrapper left in the buffer before the call.
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            buffer.getWritePointer (c)[0] = 0.5f;

        // Plays the part of a learned controller: the parameter moves from inside the block, so
        // the wrapper has to send the change out with the same process call. A negative value
        // means no move.
        if (learnValue >= 0.0f)
            gain->setValueNotifyingHost (gain->convertTo0to1 (learnValue));
    }

    // Accepts each extra bus as either stereo or disabled, independent of the others, so that the
    // wrapper can switch off port A and leave B on.
    bool isBusesLayoutSupported (const BusesLayout& layouts) const override
    {
        if (layouts.getMainOutputChannelSet() != juce::AudioChannelSet::stereo())
            return false;

        for (int bus = 1; bus < layouts.outputBuses.size(); ++bus)
            if (! layouts.outputBuses[bus].isDisabled() && layouts.outputBuses[bus] != juce::AudioChannelSet::stereo())
                return false;

        return true;
    }

    double getTailLengthSeconds() const override { return 0.5; }
    bool acceptsMidi() const override { return true; }

    // Five bytes with no closing zero, so the length of a saved stream is the wrapper's own header
    // plus exactly 5.
    void getStateInformation (juce::MemoryBlock& destination) override { destination.append ("hello", 5); }

    void setStateInformation (const void* data, int size) override
    {
        // The count goes up with each call, so a refused load that still reached the processor
        // would be noticed even if it brought the same bytes.
        restored.assign (static_cast<const char*> (data), (size_t) size);
        ++restoreCount;
    }

    // Owned by the processor's parameter list and valid only as long as the processor is.
    juce::AudioParameterFloat* gain = nullptr;
    juce::AudioParameterChoice* mode = nullptr;
    juce::AudioParameterBool* toggle = nullptr;

    std::vector<RecordedMidi> blockMidi;
    float gainAtBlock = 0.0f;
    int modeAtBlock = -1;
    int channelsAtBlock = 0;
    double preparedRate = 0.0;
    juce::Optional<juce::AudioPlayHead::PositionInfo> position;
    float learnValue = -1.0f;
    std::string restored;
    int restoreCount = 0;
};

const clap_plugin_descriptor_t testDescriptor { orvoClapVersion, "test.recorder", "RECORDER", "", "", "", "", "1", "", nullptr };

// Gives each test a new host, wrapper and recorder. A test that runs blocks calls activate()
// first, since that also fills the port buffers run() hands over; flushes and state work without
// it.
class ClapGlue : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The wrapper makes its processor through this factory and owns it. The plain pointer is
        // taken before ownership moves on, so recorder is null until the factory has run and
        // dangles once the wrapper is gone.
        wrapper = std::make_unique<orvo::clap::ClapPlugin> (testHost.host, testDescriptor, [this]
        {
            auto made = std::make_unique<RecordingProcessor>();
            recorder = made.get();
            return std::unique_ptr<juce::AudioProcessor> (std::move (made));
        });
        ASSERT_TRUE (wrapper->init());
    }

    void TearDown() override
    {
        // Runs after tests that never activated too, so deactivate() has to accept an inactive
        // wrapper. After the reset recorder must not be used.
        wrapper->deactivate();
        wrapper.reset();
    }

    clap_id idOf (const char* parameterId) const { return orvo::clap::paramIdFromString (parameterId); }

    // Processes one block of 64 frames. Without an out list the wrapper's events go to a local one
    // and are lost, so a test that wants to see them must pass its own.
    clap_process_status run (const EventList& events, const clap_event_transport_t* transport = nullptr,
                             OutputEvents* out = nullptr)
    {
        OutputEvents ignored;
        clap_process_t process {};
        process.frames_count = frames;
        process.transport = transport;
        process.audio_outputs = ports.data();
        process.audio_outputs_count = (uint32_t) ports.size();
        process.in_events = events.input();
        process.out_events = out != nullptr ? out->output() : ignored.output();
        return wrapper->process (process);
    }

    // Activates at 48 kHz and refills the host's buffers, so it can be called again after a
    // deactivation. A failed ASSERT here leaves only this helper, not the test that called it.
    void activate()
    {
        // The flag is up only during the call, which lets the test host tell a latency change
        // reported inside activate() from one reported elsewhere.
        testHost.activating = true;
        const auto activated = wrapper->activate (48000.0, 1, frames);
        testHost.activating = false;
        ASSERT_TRUE (activated);
        ASSERT_TRUE (wrapper->startProcessing());

        for (size_t p = 0; p < ports.size(); ++p)
        {
            // 0.75 is neither the recorder's 0.5 nor the 0.0 of a cleared buffer, so a sample's
            // value tells who wrote it last.
            samples[p * 2].assign (frames, 0.75f);
            samples[p * 2 + 1].assign (frames, 0.75f);
            pointers[p * 2] = samples[p * 2].data();
            pointers[p * 2 + 1] = samples[p * 2 + 1].data();
            // Port p uses channels 2p and 2p + 1: port 1 has samples[2] and samples[3]. Only
            // 32-bit buffers are given, and the constant mask starts at 0 so that a set bit must
            // come from the wrapper.
            ports[p] = { &pointers[p * 2], nullptr, 2, 0, 0 };
        }
    }

    static constexpr uint32_t frames = 64;
    TestHost testHost;
    RecordingProcessor* recorder = nullptr;
    std::unique_ptr<orvo::clap::ClapPlugin> wrapper;
    std::array<std::vector<float>, 6> samples;
    std::array<float*, 6> pointers {};
    std::array<clap_audio_buffer_t, 3> ports {};
};
} // namespace

TEST_F (ClapGlue, NotesAndMidiArriveAsMidiAtTheirSamples)
{
    activate();
    EventList events;
    // Channel 9 goes into the low half of the status byte, giving 0x99, and the velocity is scaled
    // by 127, giving 100.
    events.add (makeNote (CLAP_EVENT_NOTE_ON, 10, 9, 36, 100.0 / 127.0));
    // A note-on with velocity 0 means note-off in MIDI, so the softest hit has to become velocity
    // 1 to remain a note-on.
    events.add (makeNote (CLAP_EVENT_NOTE_ON, 11, 0, 38, 0.0));
    events.add (makeNote (CLAP_EVENT_NOTE_OFF, 12, 9, 36, 0.0));
    events.add (makeMidi (20, 0xB3, 7, 64));
    // A program change has one data byte, so the third byte given here must not arrive: two bytes
    // are expected.
    events.add (makeMidi (30, 0xC0, 5, 0));
    events.add (makeMidi (31, 0xF0, 1, 2));                         // a sysex start carries no whole message
    events.add (makeNote (CLAP_EVENT_NOTE_ON, 40, 0, -1, 1.0));      // no key
    events.add (makeNote (CLAP_EVENT_NOTE_CHOKE, 41, 0, 36, 1.0));   // nothing to choke in MIDI
    // The block has 64 frames, so sample 5000 is clamped to 63 and the note is kept.
    events.add (makeNote (CLAP_EVENT_NOTE_ON, 5000, 0, 42, 1.0));    // past the end: the last sample
    ASSERT_EQ (run (events), CLAP_PROCESS_CONTINUE);

    const std::vector<std::pair<std::vector<uint8_t>, int>> expected {
        { { 0x99, 36, 100 }, 10 }, { { 0x90, 38, 1 }, 11 }, { { 0x89, 36, 0 }, 12 },
        { { 0xB3, 7, 64 }, 20 },   { { 0xC0, 5 }, 30 },     { { 0x90, 42, 127 }, (int) frames - 1 },
    };

    // The size is asserted before the loop indexes blockMidi. It also proves that the sysex start,
    // the note without a key and the choke left nothing behind.
    ASSERT_EQ (recorder->blockMidi.size(), expected.size());

    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ (recorder->blockMidi[i].bytes, expected[i].first) << i;
        EXPECT_EQ (recorder->blockMidi[i].position, expected[i].second) << i;
    }
}

// Dense automation: thousands of controllers, note-ons among and after them, and a few events a careless host sends
// out of time order. Note-ons and other messages each fill their own room, so no number of controllers takes a
// note's place; what is kept arrives exactly as the framework's own insertion would order it.
TEST_F (ClapGlue, AFloodOfControllersNeverTakesANotesPlaceAndKeepsTheFrameworksOrder)
{
    using orvo::clap::BlockMidi;
    activate();

    // Both counts exceed their room, by 1000 and by 50, so each kind overflows in the same block.
    constexpr int controllers = BlockMidi::mostOtherMessages + 1000;
    constexpr int noteOns = BlockMidi::mostNoteOns + 50;
    EventList events;
    juce::MidiBuffer expected;
    int keptNotes = 0, keptOthers = 0;

    // Sends an event to the wrapper and models what should survive: the first ones of each kind in
    // order of arrival, up to that kind's room. The survivors go through addEvent, which sorts by
    // position and puts an event behind those already at the same sample.
    const auto add = [&] (const auto& event, std::vector<uint8_t> bytes, int position, bool noteOn)
    {
        events.add (event);
        auto& kept = noteOn ? keptNotes : keptOthers;

        if (kept < (noteOn ? BlockMidi::mostNoteOns : BlockMidi::mostOtherMessages))
        {
            ++kept;
            expected.addEvent (bytes.data(), (int) bytes.size(), position);
        }
    };

    for (int i = 0, notes = 0; i < controllers; ++i)
    {
        // Spreads the controllers over samples 0 to 59 with many on each sample, so the order
        // among equal times is tested as well.
        const auto time = (uint32_t) (i * 60 / controllers);
        add (makeMidi (time, 0xB0, 7, (uint8_t) (i % 128)), { 0xB0, 7, (uint8_t) (i % 128) }, (int) time, false);

        if (i % 2 == 0 && notes < noteOns)
        {
            ++notes;
            add (makeNote (CLAP_EVENT_NOTE_ON, time, 9, 36, 1.0), { 0x99, 36, 127 }, (int) time, true);
        }

        // Sent halfway, when the times are near 30, so it has to be moved back among the messages
        // at sample 3, behind those that arrived there earlier.
        if (i == controllers / 2)
            add (makeMidi (3, 0xC0, 5, 0), { 0xC0, 5 }, 3, false); // out of order
    }

    add (makeNote (CLAP_EVENT_NOTE_ON, 61, 9, 38, 1.0), { 0x99, 38, 127 }, 61, true);
    // More than mostOtherMessages others came before it, so it is dropped although its time is the
    // earliest: arrival decides what is kept, not time.
    add (makeMidi (0, 0xB0, 8, 1), { 0xB0, 8, 1 }, 0, false); // out of order, at the very start
    ASSERT_EQ (run (events), CLAP_PROCESS_CONTINUE);

    // Confirms that both rooms were really filled; otherwise the comparison below would say
    // nothing about the limits.
    EXPECT_EQ (keptNotes, BlockMidi::mostNoteOns);
    EXPECT_EQ (keptOthers, BlockMidi::mostOtherMessages);
    ASSERT_EQ (recorder->blockMidi.size(), (size_t) expected.getNumEvents());

    size_t i = 0;
    for (const auto metadata : expected)
    {
        const auto& got = recorder->blockMidi[i++];
        ASSERT_EQ (got.bytes, std::vector<uint8_t> (metadata.data, metadata.data + metadata.numBytes)) << i;
        ASSERT_EQ (got.position, metadata.samplePosition) << i;
    }

    // The next block starts empty, and a note that follows a flood of its own block is heard.
    EventList afterFlood;
    // 3000 controllers fit into their room, so with the note 3001 messages are expected, and
    // nothing of the earlier flood.
    for (int c = 0; c < 3000; ++c)
        afterFlood.add (makeMidi (0, 0xB0, 7, 1));
    afterFlood.add (makeNote (CLAP_EVENT_NOTE_ON, 1, 9, 42, 1.0));
    ASSERT_EQ (run (afterFlood), CLAP_PROCESS_CONTINUE);
    ASSERT_EQ (recorder->blockMidi.size(), 3001u);
    EXPECT_EQ (recorder->blockMidi.back().bytes, (std::vector<uint8_t> { 0x99, 42, 127 }));
}

TEST_F (ClapGlue, ParameterEventsApplyBeforeTheBlockInPlainValues)
{
    activate();
    EventList events;
    events.add (makeParamValue (50, idOf ("gain"), 5.0)); // late in the block, still heard from its start
    // MODE has the steps 0, 1 and 2, so 1.6 rounds to 2 where cutting off the fraction would give
    // 1.
    events.add (makeParamValue (0, idOf ("mode"), 1.6));  // stepped: the nearest step
    ASSERT_EQ (run (events), CLAP_PROCESS_CONTINUE);

    EXPECT_FLOAT_EQ (recorder->gainAtBlock, 5.0f);
    EXPECT_EQ (recorder->modeAtBlock, 2);

    clap_param_info_t info {};
    ASSERT_TRUE (wrapper->paramInfo (1, info));
    EXPECT_STREQ (info.name, "MODE");
    EXPECT_EQ (info.flags & (CLAP_PARAM_IS_STEPPED | CLAP_PARAM_IS_ENUM), (uint32_t) (CLAP_PARAM_IS_STEPPED | CLAP_PARAM_IS_ENUM));
    EXPECT_EQ (info.max_value, 2.0);

    // The cookie is the fast path, and a wrong cookie falls back to the id.
    auto withCookie = makeParamValue (0, idOf ("gain"), 7.0);
    withCookie.cookie = info.cookie; // MODE's cookie with GAIN's id
    EventList cookieEvents;
    cookieEvents.add (withCookie);
    run (cookieEvents);
    // This is the telling check: had the cookie won over the id, GAIN would still be at 5.0, while
    // MODE was already at its highest step.
    EXPECT_FLOAT_EQ (recorder->gainAtBlock, 7.0f);
    EXPECT_EQ (recorder->modeAtBlock, 2);
}

TEST_F (ClapGlue, TransportBecomesThePlayHeadAndNoTransportMeansNoPosition)
{
    activate();
    auto transport = makeTransport (128.0, 16.5, true);
    run (EventList {}, &transport);

    ASSERT_TRUE (recorder->position.hasValue());
    EXPECT_EQ (*recorder->position->getBpm(), 128.0);
    EXPECT_EQ (*recorder->position->getPpqPosition(), 16.5);
    EXPECT_TRUE (recorder->position->getIsPlaying());
    EXPECT_EQ (recorder->position->getTimeSignature()->numerator, 4);

    transport = makeTransport (90.0, 2.0, false);
    run (EventList {}, &transport);
    ASSERT_TRUE (recorder->position.hasValue());
    EXPECT_FALSE (recorder->position->getIsPlaying());

    // The block before had a position, so this also shows that an old one is not carried over.
    run (EventList {}, nullptr);
    EXPECT_FALSE (recorder->position.hasValue());
}

TEST_F (ClapGlue, PortsStartActiveAndOnlyThoseSwitchedOffStaySilent)
{
    activate();
    run (EventList {});
    EXPECT_EQ (recorder->channelsAtBlock, 6) << "every port is active from creation";
    EXPECT_TRUE (recorder->getBus (false, 1)->isEnabled());
    EXPECT_EQ (ports[1].constant_mask, 0u);
    // samples[2] is the left channel of port 1.
    EXPECT_EQ (samples[2][0], 0.5f) << "port A's buffers are the processor's bus A";

    wrapper->stopProcessing();
    wrapper->deactivate();
    // The arguments are output side, port 1, off, 32-bit samples. The wrapper is deactivated first
    // because the switch changes the bus layout the processor is prepared with.
    ASSERT_TRUE (wrapper->setAudioPortActive (false, 1, false, 32));
    // Refills the buffers with 0.75, so the zeros and halves checked below cannot be left over
    // from the first run.
    activate();
    run (EventList {});

    EXPECT_EQ (recorder->channelsAtBlock, 4);
    EXPECT_FALSE (recorder->getBus (false, 1)->isEnabled());
    EXPECT_TRUE (recorder->getBus (false, 2)->isEnabled());
    // With A off, B moves up to channels 2 and 3 of the processor's buffer, yet it must still land
    // in the host's port 2, whose left channel is samples[4].
    EXPECT_EQ (samples[4][0], 0.5f) << "port B's buffers are the processor's bus B";
    EXPECT_EQ (samples[4][1], 0.0f) << "cleared before the processor wrote";
    EXPECT_EQ (ports[2].constant_mask, 0u);
    EXPECT_EQ (samples[2][0], 0.0f);
    // Bits 0 and 1 are set, one for each channel: the silent port is reported as constant.
    EXPECT_EQ (ports[1].constant_mask, 3u);
}

TEST_F (ClapGlue, EditorGesturesAndValuesReachTheHostButHostChangesDoNotEcho)
{
    // The wrapper is not active here, so no process call could carry these changes and it has to
    // ask the host for a flush.
    recorder->gain->beginChangeGesture();
    recorder->gain->setValueNotifyingHost (recorder->gain->convertTo0to1 (2.5f));
    recorder->gain->endChangeGesture();
    EXPECT_GE (testHost.flushRequests, 1);

    EventList hostChange;
    hostChange.add (makeParamValue (0, idOf ("toggle"), 1.0));
    OutputEvents out;
    wrapper->flushParams (hostChange.input(), out.output());

    EXPECT_TRUE (recorder->toggle->get());
    ASSERT_EQ (out.events().size(), 3u) << "the host's own change does not come back";
    EXPECT_EQ (out.header (0).type, CLAP_EVENT_PARAM_GESTURE_BEGIN);
    EXPECT_EQ (out.header (1).type, CLAP_EVENT_PARAM_VALUE);
    EXPECT_EQ (out.header (2).type, CLAP_EVENT_PARAM_GESTURE_END);
    EXPECT_EQ (out.as<clap_event_param_gesture_t> (0).param_id, idOf ("gain"));
    // The host gets the plain value 2.5, not the normalised 0.25.
    EXPECT_DOUBLE_EQ (out.as<clap_event_param_value_t> (1).value, 2.5);
    EXPECT_EQ (out.header (1).flags & CLAP_EVENT_DONT_RECORD, 0u);
}

// A control may begin and end a gesture with no change between (a knob clicked and let go); the host hears a gesture
// only around a value, each begin and end once, however the events fall into its calls.
TEST_F (ClapGlue, AGestureReachesTheHostOnlyAroundAValue)
{
    // b, v, e: a gesture's begin, a value, its end at the processor; |: the host's flush; a digit: that push of the
    // next flush is refused.
    const struct
    {
        const char* what;
        const char* script;
        // The digit counts pushes from 1. In "2bve||" the first flush delivers the begin and has
        // its value refused; the second delivers the value and the end, so together they read
        // "bve", with nothing lost, doubled or out of order.
        const char* sent;
    } cases[] {
        { "a click that moved nothing", "be|", "" },
        { "a drag", "bvve|", "bvve" },
        { "a drag over three calls", "b|v|e|", "bve" },
        { "a click over two calls", "b|e|", "" },
        { "a value alone", "v|", "v" },
        { "an end with nothing begun", "e|", "" },
        { "a begin inside a gesture", "bbve|", "bve" },
        { "an end after the end", "bvee|", "bve" },
        { "the begin refused", "1bve||", "bve" },
        { "the value after the begin refused", "2bve||", "bve" },
        { "the end refused", "3bve||", "bve" },
        { "two gestures, one empty", "bebve|", "bve" },
    };

    // The cases share one wrapper, so a gesture left open or an event left waiting by one case
    // would show up in the next.
    for (const auto& c : cases)
    {
        std::string sent;
        int refused = 0;

        for (const char step : std::string (c.script))
        {
            if (step == 'b')
                recorder->gain->beginChangeGesture();
            else if (step == 'v')
                recorder->gain->setValueNotifyingHost (recorder->gain->get() > 5.0f ? 0.25f : 0.75f);
            else if (step == 'e')
                recorder->gain->endChangeGesture();
            else if (step == '|')
            {
                OutputEvents out;
                // The refusal holds for one flush only; 0 refuses nothing, so the next flush can
                // deliver what was held back.
                out.refusedPush = std::exchange (refused, 0);
                wrapper->flushParams (nullptr, out.output());

                for (size_t i = 0; i < out.events().size(); ++i)
                {
                    // Values are read through the gesture type too: in both event structs the
                    // parameter id comes directly after the header.
                    EXPECT_EQ (out.as<clap_event_param_gesture_t> (i).param_id, idOf ("gain")) << c.what;
                    const auto type = out.header (i).type;
                    sent += type == CLAP_EVENT_PARAM_GESTURE_BEGIN ? 'b' : type == CLAP_EVENT_PARAM_VALUE ? 'v' : 'e';
                }
            }
            else
                refused = step - '0';
        }

        EXPECT_EQ (sent, c.sent) << c.what;
    }
}

TEST_F (ClapGlue, ALearnedControllerMovingAParameterIsSentUnrecorded)
{
    activate();
    recorder->learnValue = 4.0f;
    // Taken after activation, so only requests made during the block count.
    const auto requestsBefore = testHost.flushRequests;
    OutputEvents out;
    run (EventList {}, nullptr, &out);

    EXPECT_EQ (testHost.flushRequests, requestsBefore) << "no flush request from inside process";
    // A single event: the value goes out without a gesture around it, as the processor began none.
    ASSERT_EQ (out.events().size(), 1u);
    EXPECT_EQ (out.header (0).type, CLAP_EVENT_PARAM_VALUE);
    EXPECT_NE (out.header (0).flags & CLAP_EVENT_DONT_RECORD, 0u);
    EXPECT_DOUBLE_EQ (out.as<clap_event_param_value_t> (0).value, 4.0);
}

TEST_F (ClapGlue, StateTravelsFramedAndACutStreamChangesNothing)
{
    std::vector<uint8_t> bytes;
    // The stream's callback is a plain function pointer and the lambda can capture nothing, so the
    // target vector travels in ctx.
    clap_ostream_t writer { &bytes, [] (const clap_ostream_t* s, const void* data, uint64_t size) -> int64_t
                            {
                                auto& target = *static_cast<std::vector<uint8_t>*> (s->ctx);
                                target.insert (target.end(), (const uint8_t*) data, (const uint8_t*) data + size);
                                return (int64_t) size;
                            } };
    ASSERT_TRUE (wrapper->saveState (writer));
    ASSERT_EQ (bytes.size(), 16u + 5u);

    struct Reader
    {
        const std::vector<uint8_t>* bytes;
        size_t limit;
        size_t position = 0;
    };

    const auto load = [this, &bytes] (size_t limit)
    {
        Reader reader { &bytes, limit };
        clap_istream_t stream { &reader, [] (const clap_istream_t* s, void* data, uint64_t size) -> int64_t
                                {
                                    auto& r = *static_cast<Reader*> (s->ctx);
                                    // Gives at most what is left before the limit. At the limit
                                    // this is 0, which a CLAP stream reads as its end, so a cut
                                    // file is imitated without copying the bytes.
                                    const auto n = std::min<uint64_t> (size, r.limit - r.position);
                                    std::memcpy (data, r.bytes->data() + r.position, n);
                                    r.position += n;
                                    return (int64_t) n;
                                } };
        return wrapper->loadState (stream);
    };

    // Cuts at 0 to 20 of the 21 bytes, so the stream ends inside the 16-byte header as well as
    // inside the processor's 5 bytes.
    for (size_t cut = 0; cut < bytes.size(); ++cut)
        EXPECT_FALSE (load (cut)) << cut;

    EXPECT_EQ (recorder->restoreCount, 0);
    // Gives a wrongly queued rescan the chance to run before the count is checked.
    wrapper->onMainThread();
    EXPECT_EQ (testHost.rescanCalls, 0) << "a refused load has nothing for the host to read again";
    ASSERT_TRUE (load (bytes.size()));
    EXPECT_EQ (recorder->restoreCount, 1);
    EXPECT_EQ (recorder->restored, "hello");

    // The host reads the values again from the callback it is asked for, never from inside its own load call.
    EXPECT_EQ (testHost.rescanCalls, 0);
    EXPECT_GT (testHost.callbackRequests, 0);
    wrapper->onMainThread();
    EXPECT_NE (testHost.rescanFlags & CLAP_PARAM_RESCAN_VALUES, 0u);
}

TEST_F (ClapGlue, TailFollowsTheProcessorAtTheActiveRate)
{
    activate();
    // 0.5 seconds at the 48000 Hz given to activate().
    EXPECT_EQ (wrapper->tailSamples(), 24000u);
    EXPECT_EQ (wrapper->latencySamples(), 0u);
}

TEST_F (ClapGlue, TheHostHearsOfANewLatencyOnlyInsideActivate)
{
    // Changed while inactive: nothing now, the host hears of it when it next activates.
    recorder->setLatencySamples (32);
    wrapper->onMainThread();
    EXPECT_EQ (testHost.latencyChanges, 0);

    activate();
    EXPECT_EQ (testHost.latencyChanges, 1);
    EXPECT_EQ (wrapper->latencySamples(), 32u);

    // Changed while active: the host is asked for a restart, and hears of the latency inside that activation.
    recorder->setLatencySamples (64);
    // The change is only noted by the setter; the wrapper acts on it in this main-thread callback,
    // where an active plug-in may only ask for a restart.
    wrapper->onMainThread();
    EXPECT_EQ (testHost.restartRequests, 1);
    EXPECT_EQ (testHost.latencyChanges, 1);

    wrapper->stopProcessing();
    wrapper->deactivate();
    // The wrapper compares with what the host was last told: 64 against 32 is reported here, while
    // the activation after it finds 64 again and stays quiet.
    activate();
    EXPECT_EQ (testHost.latencyChanges, 2);

    // An activation with the latency the host already knows tells it nothing.
    wrapper->stopProcessing();
    wrapper->deactivate();
    activate();
    EXPECT_EQ (testHost.latencyChanges, 2);
    // Covers the whole test: both reports were made while activate() was running.
    EXPECT_EQ (testHost.latencyChangesOutsideActivate, 0);
}
