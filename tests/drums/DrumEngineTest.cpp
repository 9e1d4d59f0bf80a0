// The drum engine around the voices: gates, the block's event list, routing and pan, choke, the guard, reset.
#include <gtest/gtest.h>

#include "support/EngineRig.h"

#include <array>
#include <cstddef>
#include <new>

namespace
{
using orvo::test::EngineRig;
namespace ix = orvo::torven::index;

// Whole blocks are driven through an EngineRig, and the samples and the engine's own fields are
// compared with hand-worked values. A typical test sets knobs or patterns, renders with a stopped
// or playing transport and a list of hits, then reads the main buffer, the own outputs, or state
// such as gates, events, voices and snapshot. OwnOutputs supplies the channels for drums taken out
// of the main mix, and RoutedHit wraps one complete render so that routings can be compared sample
// by sample. Sample comparisons between rigs rely on fresh engines starting from the same noise
// state. Tests that need step 0 on a block's first sample render one stopped block before the
// playing one.
constexpr int kick = 0, snare = 1, tom = 4, closedHat = 5, openHat = 6;

// Sixteen own-output channels over a block: the left destinations of drums 0..7, then their right ones.
struct OwnOutputs
{
    std::array<std::vector<float>, 16> channels;
    // Null leaves a drum in the main mix, a left pointer alone asks for mono, and both ask for
    // stereo. The pointers aim into this object's own vectors, so a copy would still write to the
    // original's channels.
    std::array<float*, 16> pointers{};

    explicit OwnOutputs (int numSamples)
    {
        for (auto& c : channels)
            c.assign ((size_t)numSamples, 0.0f);
    }
    // Drum d uses slots d and 8 + d, so the tom (4) gets channels 4 and 12.
    void stereo (int drum)
    {
        pointers[(size_t)drum] = channels[(size_t)drum].data();
        pointers[(size_t)(8 + drum)] = channels[(size_t)(8 + drum)].data();
    }
    // The right slot stays null, which makes the engine fold both pan gains into the left channel.
    void mono (int drum) { pointers[(size_t)drum] = channels[(size_t)drum].data(); }
    const std::vector<float>& left (int drum) const { return channels[(size_t)drum]; }
    const std::vector<float>& right (int drum) const { return channels[(size_t)(8 + drum)]; }
};

TransportInfo stopped()
{
    return {};
}

float peakOf (const float* samples, int n)
{
    float peak = 0.0f;
    for (int i = 0; i < n; ++i)
        peak = std::max (peak, std::abs (samples[i]));
    return peak;
}

// Sum of squares over [from, to), with `to` cut at the end of the vector. It is not divided by the
// length, so compare only ranges of equal length.
float energyOf (const std::vector<float>& samples, size_t from, size_t to)
{
    float energy = 0.0f;
    for (size_t i = from; i < to && i < samples.size(); ++i)
        energy += samples[i] * samples[i];
    return energy;
}

// ---------------------------------------------------------------------------------------------------------------
// Gates

TEST (Gates, SoloOverridesMuteAndClosedGatesScheduleNothing)
{
    struct GateCase
    {
        std::vector<int> muted;
        std::vector<int> soloed;
        std::vector<int> playing;
    };
    // In the last row drum 2 is both muted and soloed and still plays, while drum 3 stays silent
    // because it is not soloed.
    const GateCase cases[] = {
        {{}, {}, {0, 1, 2, 3, 4, 5, 6, 7}},
        {{1, 7}, {}, {0, 2, 3, 4, 5, 6}},
        {{}, {3}, {3}},
        {{2, 3}, {2, 5}, {2, 5}}, // MUTE is ignored while anything is soloed
    };
    for (const auto& c : cases)
    {
        EngineRig rig;
        for (int d = 0; d < 8; ++d)
            rig.setPattern (d, 0, "x");
        for (int d : c.muted)
            rig.value (ix::drum (d, ix::mute)) = 1.0f;
        for (int d : c.soloed)
            rig.value (ix::solo (d)) = 1.0f;
        // One block on the engine's own clock reaches step 0, the step where each pattern has its
        // hit.
        rig.ownClock (256);
        std::vector<int> played;
        for (const auto& hit : rig.hits)
            played.push_back (hit.drum);
        // The vectors compare in order, so simultaneous hits must also be listed once each, by
        // ascending drum number.
        EXPECT_EQ (played, c.playing);
    }
}

TEST (Gates, AMutedDrumsNoteRunsSilentlyButCountsAndFlashes)
{
    EngineRig rig;
    rig.value (ix::drum (kick, ix::mute)) = 1.0f;
    // The fields are sample offset, drum, velocity and semitones.
    const DrumEvent note{10, kick, 0.8f, 0.0f};
    rig.render (2048, stopped(), &note, 1);

    EXPECT_EQ (peakOf (rig.buffer.getReadPointer (0), 2048), 0.0f);
    EXPECT_EQ (peakOf (rig.buffer.getReadPointer (1), 2048), 0.0f);
    EXPECT_EQ (rig.engine->snapshot.hits[kick], 1);
    // The flash falls with a 180 ms time constant over the whole block, not from the hit's offset:
    // 0.8 x exp(-2048 / 8640) is about 0.631. Counting from sample 10 would differ by about
    // 0.0007, more than the tolerance.
    EXPECT_NEAR (rig.engine->snapshot.flash[kick], 0.8f * std::exp (-2048.0f / (0.18f * 48000.0f)), 1.0e-4f);
    // The level is taken after the gate and so reads 0, while the scope is fed before it.
    EXPECT_EQ (rig.engine->snapshot.level[kick], 0.0f);
    EXPECT_GT (rig.engine->snapshot.scope[kick].count, 0) << "the trace shows the hit before the gate";
}

TEST (Gates, ASoundingVoiceFadesOverMillisecondsWhileAnIdleOneJumps)
{
    EngineRig rig;
    // A long decay keeps the tom sounding through the test, so its level falls because of the gate
    // and not because the voice ended.
    rig.value (ix::drum (tom, ix::decay)) = 1500.0f;
    const DrumEvent note{0, tom, 1.0f, 0.0f};
    rig.render (256, stopped(), &note, 1);
    ASSERT_TRUE (rig.engine->voices[tom].active);

    rig.value (ix::drum (tom, ix::mute)) = 1.0f;
    rig.value (ix::drum (snare, ix::mute)) = 1.0f;
    rig.render (48, stopped()); // 1 ms of a 4 ms fade
    // With a 4 ms time constant the gate keeps exp(-48 / 192), about 0.78, after 48 samples, which
    // the two bounds enclose.
    const float level = rig.engine->gates[tom].level;
    EXPECT_GT (level, 0.7f);
    EXPECT_LT (level, 0.85f);
    // The snare was never hit, so there is no sound to click and its gate closes at once.
    EXPECT_EQ (rig.engine->gates[snare].level, 0.0f);

    // After 4144 samples in all, the exponential alone would still leave about 4e-10, so an exact
    // 0 needs the snap.
    rig.render (4096, stopped());
    EXPECT_EQ (rig.engine->gates[tom].level, 0.0f) << "snaps to exactly 0";
}

// ---------------------------------------------------------------------------------------------------------------
// The block's event list

TEST (Events, SequencerHitsComeFirstAtEqualOffsetsAndWinWhenTheListIsFull)
{
    EngineRig rig;
    for (int d = 0; d < 8; ++d)
        rig.setPattern (d, 0, "x");
    // Velocity 0.3 marks the incoming hits, so they can be told from the sequencer's in the merged
    // list.
    std::vector<DrumEvent> incoming (600, DrumEvent{0, snare, 0.3f, 0.0f});
    rig.ownClock (64); // warm: nothing due now
    rig.hits.clear();
    TransportInfo transport;
    transport.playing = false;
    // A stopped block first, so that the playing block after it is a transport start with step 0
    // at offset 0.
    rig.render (64, transport);
    transport.playing = true;
    rig.render (64, transport, incoming.data(), (int)incoming.size());

    // 608 hits compete for 512 places: the 8 from the sequencer and the first 504 incoming ones
    // stay, and 96 are dropped. The assertion also guards the indexed reads below.
    ASSERT_EQ (rig.engine->eventCount, 512);
    for (int d = 0; d < 8; ++d)
    {
        EXPECT_EQ (rig.engine->events[d].drum, d);
        // A plain "x" step is unaccented, so its velocity is lowered by the accent knob: an accent
        // of 0.5 would give 0.775.
        EXPECT_EQ (rig.engine->events[d].velocity, 1.0f - 0.45f * rig.value (ix::accent));
    }
    for (int e = 8; e < 512; ++e)
        ASSERT_EQ (rig.engine->events[e].velocity, 0.3f);
}

TEST (Events, IncomingHitsAreClampedFilteredAndSortedStably)
{
    EngineRig rig;
    rig.setPattern (kick, 0, "x");
    // Drums 8 and -1 lie outside 0..7 and are dropped. Offset -5 is clamped to 0 and 700 to 31,
    // the last sample of the block, so four incoming hits and the kick remain.
    std::vector<DrumEvent> incoming = {
        {0, snare, 0.1f, 0.0f}, {-5, tom, 0.2f, 0.0f},    {9, 8, 0.3f, 0.0f},
        {3, -1, 0.4f, 0.0f},    {0, openHat, 0.5f, 2.0f}, {700, closedHat, 0.6f, 0.0f},
    };
    rig.ownClock (64);
    TransportInfo transport; // the next start puts step 0 at offset 0 of a 32-sample block
    rig.render (32, transport);
    transport.playing = true;
    rig.render (32, transport, incoming.data(), (int)incoming.size());

    const auto& events = rig.engine->events;
    ASSERT_EQ (rig.engine->eventCount, 5);
    EXPECT_EQ (events[0].drum, kick) << "the sequencer first at equal offsets";
    EXPECT_EQ (events[1].drum, snare);
    // The tom arrived with offset -5 but stays behind the snare, so clamping has to come before
    // sorting; sorted on the raw offset it would have led the list.
    EXPECT_EQ (events[2].drum, tom);
    EXPECT_EQ (events[2].sampleOffset, 0);
    EXPECT_EQ (events[3].drum, openHat);
    EXPECT_EQ (events[3].semitones, 2.0f);
    EXPECT_EQ (events[4].drum, closedHat);
    EXPECT_EQ (events[4].sampleOffset, 31);
}

TEST (Events, AnEmptyBlockOnlyMarksTheBufferNotClear)
{
    EngineRig rig;
    rig.setPattern (kick, 0, "x");
    juce::AudioBuffer<float> empty (2, 0);
    // Clearing sets the buffer's cleared flag even with no samples, so the check below can see the
    // engine take it away.
    empty.clear();
    TransportInfo transport;
    transport.playing = true;
    rig.engine->render (rig.values.data(), empty, transport, nullptr, 0, nullptr);
    EXPECT_FALSE (empty.hasBeenCleared());
    EXPECT_EQ (rig.engine->eventCount, 0);
    // The transport went in as playing, yet the flag stays false: a block without samples must not
    // use up the transport start.
    EXPECT_FALSE (rig.engine->wasPlaying);
    EXPECT_EQ (rig.engine->lastBlockEndPpq, -1.0);
    EXPECT_EQ (rig.engine->snapshot.bpm, 120.0);
}

// ---------------------------------------------------------------------------------------------------------------
// Pan and routing

TEST (Routing, PanGainsFollowTheConstantPowerLaw)
{
    struct PanCase
    {
        float pan, level, left, right;
    };
    // Each side is level x root 2 x the cosine or sine of (pan + 1) x 45 degrees. The centre
    // therefore gives the plain level on both sides, and the squares add up to 2 x level squared
    // at any pan. Pan 0.5 at level 1 gives about 0.541 and 1.307; pans beyond -1 and 1 are
    // clamped.
    const float root2 = std::sqrt (2.0f);
    const PanCase cases[] = {
        {0.0f, 0.8f, 0.8f, 0.8f},
        {-1.0f, 0.5f, 0.5f * root2, 0.0f},
        {1.0f, 0.5f, 0.0f, 0.5f * root2},
        {-3.0f, 1.0f, root2, 0.0f},
        {7.0f, 1.0f, 0.0f, root2},
        {0.5f, 1.0f, root2 * std::cos (0.375f * 3.14159265f), root2 * std::sin (0.375f * 3.14159265f)},
    };
    for (const auto& c : cases)
    {
        EngineRig rig;
        rig.value (ix::drum (3, ix::pan)) = c.pan;
        rig.value (ix::drum (3, ix::level)) = c.level;
        // Called directly, without a render, because the gains are stored in the voices and can be
        // read from there.
        rig.engine->panGains (rig.values.data());
        EXPECT_NEAR (rig.engine->voices[3].gainLeft, c.left, 1.0e-6f) << c.pan;
        EXPECT_NEAR (rig.engine->voices[3].gainRight, c.right, 1.0e-6f) << c.pan;
    }
}

// One TOM hit rendered with the given routing; fresh engines make identical hits.
struct RoutedHit
{
    EngineRig rig;
    // The length must cover the 2048 samples rendered below, as the engine writes straight into
    // these channels.
    OwnOutputs outs{2048};

    RoutedHit (float pan, int routing) // 0 main, 1 stereo own output, 2 mono own output
    {
        rig.value (ix::drum (tom, ix::pan)) = pan;
        rig.value (ix::drum (tom, ix::level)) = 0.7f;
        // Routing 0 matches neither test, so all pointers stay null and the tom goes to the main
        // mix.
        if (routing == 1)
            outs.stereo (tom);
        if (routing == 2)
            outs.mono (tom);
        const DrumEvent note{5, tom, 1.0f, 0.0f};
        rig.render (2048, stopped(), &note, 1, outs.pointers.data());
    }
    const float* main (int channel) const { return rig.buffer.getReadPointer (channel); }
};

TEST (Routing, MainMixStereoAndMonoOwnOutputs)
{
    const RoutedHit toMain (-1.0f, 0);
    EXPECT_GT (peakOf (toMain.main (0), 2048), 0.01f);
    EXPECT_EQ (peakOf (toMain.main (1), 2048), 0.0f) << "hard left: nothing on the right";

    const RoutedHit stereo (0.5f, 1);
    EXPECT_EQ (peakOf (stereo.main (0), 2048), 0.0f) << "an own output takes the drum out of the main mix";
    EXPECT_EQ (peakOf (stereo.main (1), 2048), 0.0f);
    const float gl = stereo.rig.engine->voices[tom].gainLeft, gr = stereo.rig.engine->voices[tom].gainRight;
    // A second engine can be compared with the first because both start from the same noise state
    // and so play the same hit.
    const RoutedHit mono (0.5f, 2);
    EXPECT_EQ (peakOf (mono.main (0), 2048), 0.0f);
    EXPECT_GT (peakOf (stereo.outs.left (tom).data(), 2048), 0.01f);
    for (size_t i = 0; i < 2048; ++i)
    {
        // Dividing by the left gain recovers the sample before panning, which needs a pan short of
        // hard right. Here the gains are about 0.379 and 0.915, so the mono output carries the
        // sample times their mean, 0.647.
        const float s = stereo.outs.left (tom)[i] / gl;
        ASSERT_NEAR (stereo.outs.right (tom)[i], s * gr, 1.0e-6f);
        ASSERT_NEAR (mono.outs.left (tom)[i], s * (gl + gr) * 0.5f, 1.0e-6f);
    }
    // This channel was never handed to the engine, so it must still hold the zeros it was built
    // with.
    EXPECT_EQ (energyOf (mono.outs.right (tom), 0, 2048), 0.0f);
}

TEST (Routing, ANonFiniteSampleSilencesTheBlockEverywhereAndResets)
{
    EngineRig rig;
    OwnOutputs outs (1024);
    outs.stereo (tom);
    outs.stereo (snare);
    // The NaN gets into the tom's voice at its hit, so the block goes bad at sample 100 after the
    // snare has already been sounding.
    rig.value (ix::drum (tom, ix::tune)) = std::numeric_limits<float>::quiet_NaN();
    rig.setPattern (kick, 0, "x");
    // Old content in the snare's channel proves that the guard overwrites own outputs with
    // silence, rather than just not adding to them.
    std::fill (outs.channels[snare].begin(), outs.channels[snare].end(), 0.25f);

    TransportInfo transport;
    transport.playing = true;
    const DrumEvent notes[] = {{0, snare, 1.0f, 0.0f}, {100, tom, 1.0f, 0.0f}};
    rig.render (1024, transport, notes, 2, outs.pointers.data());

    EXPECT_EQ (peakOf (rig.buffer.getReadPointer (0), 1024), 0.0f);
    EXPECT_TRUE (rig.buffer.hasBeenCleared());
    for (const auto& channel : outs.channels)
        EXPECT_EQ (energyOf (channel, 0, channel.size()), 0.0f);
    for (const auto& voice : rig.engine->voices)
        EXPECT_FALSE (voice.active);
    EXPECT_EQ (rig.engine->lastBlockEndPpq, -1.0);
    EXPECT_EQ (rig.engine->snapshot.hits[snare], 0) << "a block cut short publishes nothing";

    rig.value (ix::drum (tom, ix::tune)) = 120.0f;
    // No notes are passed this time, so sound in the main mix has to come from the kick's pattern
    // being scheduled again after the reset.
    rig.render (1024, transport);
    EXPECT_GT (peakOf (rig.buffer.getReadPointer (0), 1024), 0.0f) << "the next block plays normally";
}

// ---------------------------------------------------------------------------------------------------------------
// Choke

TEST (Choke, AClosedHatFadesASoundingOpenHatWithinMilliseconds)
{
    auto openHatEnergy = [] (bool closedHatHit)
    {
        EngineRig rig;
        rig.value (ix::drum (openHat, ix::decay)) = 1500.0f;
        OwnOutputs outs (8192);
        // Each hat gets its own channels, so the closed hat's sound cannot add to the open hat's
        // measured energy.
        outs.stereo (openHat);
        outs.stereo (closedHat);
        std::vector<DrumEvent> notes{{0, openHat, 1.0f, 0.0f}};
        if (closedHatHit)
            notes.push_back ({2000, closedHat, 1.0f, 0.0f});
        rig.render (8192, stopped(), notes.data(), (int)notes.size(), outs.pointers.data());
        EXPECT_EQ (rig.engine->voices[openHat].choked, closedHatHit);
        return energyOf (outs.left (openHat), 2000 + 960, 8192); // from 20 ms after the choke
    };
    const float free = openHatEnergy (false);
    const float choked = openHatEnergy (true);
    EXPECT_GT (free, 0.0f);
    // Measuring starts 20 ms, or five 4 ms time constants, after the choke. The amplitude is then
    // down to e^-5 and the energy to e^-10, about 4.5e-5, and both keep falling, which leaves room
    // under the limit.
    EXPECT_LT (choked, free * 1.0e-4f);
}

TEST (Choke, AnOpenHatHitClearsItsOwnChoke)
{
    EngineRig rig;
    rig.value (ix::drum (openHat, ix::decay)) = 1500.0f;
    // All three hits fall inside one 64-sample block, so the choke must be set and cleared in
    // event order within a single render.
    const DrumEvent notes[] = {{0, openHat, 1.0f, 0.0f}, {10, closedHat, 1.0f, 0.0f}, {20, openHat, 1.0f, 0.0f}};
    rig.render (64, stopped(), notes, 3);
    EXPECT_FALSE (rig.engine->voices[openHat].choked);
    EXPECT_TRUE (rig.engine->voices[openHat].active);
    EXPECT_EQ (rig.engine->voices[openHat].chokeLevel, 1.0f);
}

// ---------------------------------------------------------------------------------------------------------------
// Construction, reset and the shared noise

TEST (Engine, AFreshEnginesFirstHitDrawsTheKnownJitter)
{
    EngineRig rig;
    EXPECT_EQ (rig.engine->noiseState, 0x2545F491u);
    const float tune = rig.value (ix::drum (kick, ix::tune));
    const float decay = rig.value (ix::drum (kick, ix::decay));
    const DrumEvent note{0, kick, 1.0f, 0.0f};
    // A one-sample block keeps the count of noise draws to the three worked out below.
    rig.render (1, stopped(), &note, 1);

    // The first three xorshift32 states after 0x2545F491: two jitter draws at the hit, one noise draw of the
    // kick's circuit in its first sample.
    const float r1 = (float)(-517687750.0 / 2147483648.0);
    // A draw is the 32-bit state read as a signed number over 2^31. The two are about -0.241 and
    // -0.909, so the pitch is scaled by 0.99928 and the decay by 0.98181.
    const float r2 = (float)(-1952811861.0 / 2147483648.0);
    EXPECT_FLOAT_EQ (rig.engine->voices[kick].pitch, tune * (1.0f + 0.003f * r1));
    // This is the state after exactly three draws, so an added or missing draw in the hit or in
    // the kick's first sample shows up here.
    EXPECT_EQ (rig.engine->noiseState, 0x64E1B3ACu);
    EXPECT_FLOAT_EQ (rig.engine->voices[kick].decay, decay * 0.001f * (1.0f + 0.02f * r2)) << "box 9 keeps it";
}

TEST (Engine, EveryVoiceFieldStartsAtZeroAndResetMakesItIdle)
{
    // Built over garbage the way the engine's array builds it (default-initialised), every field must be 0.
    alignas (DrumVoice) unsigned char memory[sizeof (DrumVoice)];
    // A non-zero fill makes any field without an initialiser visible, where fresh memory might
    // happen to hold zeros.
    std::fill (std::begin (memory), std::end (memory), (unsigned char)0xA5);
    // No parentheses after the type: value-initialisation could zero the memory first and hide a
    // missing initialiser.
    const auto* fresh = new (memory) DrumVoice;
    struct Field
    {
        const char* name;
        size_t offset, size;
    };
// Fields are checked by name, offset and size, because padding bytes between them keep the fill
// pattern. A new field is covered only once it is added to the list.
#define ORVO_FIELD(f)                                                                                                  \
    Field                                                                                                              \
    {                                                                                                                  \
#f, offsetof(DrumVoice, f), sizeof(DrumVoice::f)                                                               \
    }
    const Field fields[] = {
        ORVO_FIELD (active),        ORVO_FIELD (time),          ORVO_FIELD (velocity),    ORVO_FIELD (pitch),
        ORVO_FIELD (decay),         ORVO_FIELD (tone),          ORVO_FIELD (shapeA),      ORVO_FIELD (shapeB),
        ORVO_FIELD (bendDepth),     ORVO_FIELD (bendTime),      ORVO_FIELD (noiseTime),   ORVO_FIELD (driveGain),
        ORVO_FIELD (driveNorm),     ORVO_FIELD (phase),         ORVO_FIELD (increment),   ORVO_FIELD (filterA),
        ORVO_FIELD (filterB),       ORVO_FIELD (filterC),       ORVO_FIELD (chokeLevel),  ORVO_FIELD (choked),
        ORVO_FIELD (tail),          ORVO_FIELD (lastOutput),    ORVO_FIELD (peak),        ORVO_FIELD (flash),
        ORVO_FIELD (hits),          ORVO_FIELD (model),         ORVO_FIELD (clickBoost),  ORVO_FIELD (subAmount),
        ORVO_FIELD (partialAmount), ORVO_FIELD (boxLevel),      ORVO_FIELD (sweepOn),     ORVO_FIELD (sweepEnd),
        ORVO_FIELD (sweepTime),     ORVO_FIELD (sweepCounter),  ORVO_FIELD (sweepFilter), ORVO_FIELD (crushBits),
        ORVO_FIELD (crushRate),     ORVO_FIELD (crushPhase),    ORVO_FIELD (crushHeld),   ORVO_FIELD (subPhase),
        ORVO_FIELD (partialPhase1), ORVO_FIELD (partialPhase2), ORVO_FIELD (gainLeft),    ORVO_FIELD (gainRight),
    };
#undef ORVO_FIELD
    const auto* bytes = reinterpret_cast<const unsigned char*> (fresh);
    for (const auto& field : fields)
        for (size_t b = 0; b < field.size; ++b)
            EXPECT_EQ (bytes[field.offset + b], 0) << field.name;
    // Placement new on a local buffer has no matching delete, so the destructor is called by hand.
    fresh->~DrumVoice();

    EngineRig rig;
    const DrumEvent note{0, kick, 1.0f, 0.0f};
    rig.render (64, stopped(), &note, 1);
    rig.engine->reset();
    const auto& voice = rig.engine->voices[kick];
    EXPECT_FALSE (voice.active);
    // Reset goes beyond the zeros left by construction: the choke gain must be 1, or the voice
    // would be silenced, and the box becomes 9.
    EXPECT_EQ (voice.chokeLevel, 1.0f);
    EXPECT_EQ (voice.model, 9);
    EXPECT_EQ (voice.tail, 0.0f);
    EXPECT_EQ (voice.hits, 1) << "hit counters survive a reset";
}

TEST (Engine, PrepareSetsTheRateAndGateSmoothingButKeepsClockAndNoise)
{
    // NaN fails the `rate > 0.0` test just as 0 and -1 do, so all three fall back to 48000.
    for (double rate : {44100.0, 0.0, -1.0, std::nan ("")})
    {
        EngineRig rig;
        rig.engine->ownClockPpq = 3.5;
        rig.engine->noiseState = 12345u;
        rig.engine->prepare (rate);
        const double expected = rate > 0.0 ? rate : 48000.0;
        EXPECT_EQ (rig.engine->sampleRate, expected);
        // A one-pole step with a 4 ms time constant: at 48000 Hz it is 1 - exp(-1 / 192), about
        // 0.0052 per sample.
        EXPECT_FLOAT_EQ (rig.engine->gates[2].coefficient, (float)(1.0 - std::exp (-1.0 / (0.004 * expected))));
        EXPECT_EQ (rig.engine->ownClockPpq, 3.5);
        EXPECT_EQ (rig.engine->noiseState, 12345u);
    }
}
} // namespace

// Two engines get the same hits, one in blocks of 1000 samples and one a sample at a time. Their
// outputs are then brought into the same order and compared exactly.
TEST (Engine, LongBlocksGiveTheSampleBySampleResult)
{
    // Short decays end voices inside a block, one after another, while others draw noise beside them: rendered in
    // long blocks, every sample and the noise state after them must match one-sample blocks, so no work done once
    // per block or per span may change what a voice plays or the order of the noise draws.
    constexpr int total = 6000;
    std::vector<DrumEvent> hits;
    // The first wave starts the drums 7 samples apart, at 3 to 52. The second runs in reverse
    // order from 2500 to 3291, so it spans two blocks.
    for (int d = 0; d < 8; ++d)
        hits.push_back ({7 * d + 3, d, 0.4f + 0.07f * (float)d, 0.0f});
    for (int d = 7; d >= 0; --d)
        hits.push_back ({2500 + 113 * (7 - d), d, 0.9f, 0.0f});

    auto setUp = [] (EngineRig& rig)
    {
        // Decays run from 5 to 68 ms, or 240 to 3264 samples, so the voices end at different
        // places.
        for (int d = 0; d < 8; ++d)
            rig.value (ix::drum (d, ix::decay)) = 5.0f + 9.0f * (float)d; // ms
    };
    EngineRig longBlocks, single;
    setUp (longBlocks);
    setUp (single);

    std::vector<float> longOut, singleOut;
    // `total` must stay a multiple of 1000, because each block is rendered and read in full.
    for (int start = 0; start < total; start += 1000)
    {
        std::vector<DrumEvent> inBlock;
        for (auto e : hits)
            if (e.sampleOffset >= start && e.sampleOffset < start + 1000)
                inBlock.push_back ({e.sampleOffset - start, e.drum, e.velocity, e.semitones});
        longBlocks.render (1000, stopped(), inBlock.data(), (int)inBlock.size());
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < 1000; ++i)
                longOut.push_back (longBlocks.buffer.getSample (c, i));
    }
    for (int i = 0; i < total; ++i)
    {
        std::vector<DrumEvent> now;
        for (auto e : hits)
            if (e.sampleOffset == i)
                now.push_back ({0, e.drum, e.velocity, e.semitones});
        single.render (1, stopped(), now.data(), (int)now.size());
        singleOut.push_back (single.buffer.getSample (0, 0));
        singleOut.push_back (single.buffer.getSample (1, 0));
    }
    // The block-wise order is left block, right block; put the single samples the same way.
    std::vector<float> singleOrdered;
    // singleOut alternates left and right, so sample i of channel c sits at 2i + c. The right
    // sample at i = 1000 moves from index 2001 to 3000.
    for (int start = 0; start < total; start += 1000)
        for (int c = 0; c < 2; ++c)
            for (int i = start; i < start + 1000; ++i)
                singleOrdered.push_back (singleOut[(size_t)(2 * i + c)]);

    ASSERT_EQ (longOut.size(), singleOrdered.size());
    // Exact equality, since even a rounding difference would mean that block length affects the
    // arithmetic.
    for (size_t i = 0; i < longOut.size(); ++i)
        ASSERT_EQ (longOut[i], singleOrdered[i]) << "at " << i;
    // Catches extra or missing draws that left no trace in the samples.
    EXPECT_EQ (longBlocks.engine->noiseState, single.engine->noiseState);
    // Two silent engines would also match, so the test demands some sound.
    EXPECT_NE (peakOf (longOut.data(), (int)longOut.size()), 0.0f);
}
