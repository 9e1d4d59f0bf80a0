// The voice's building blocks (filter, noise, oscillators, envelopes), the hit, the output stage and the tail.
#include <gtest/gtest.h>

#include "engine/drums/BoxCharacter.h"
#include "engine/drums/CircuitEnvelopes.h"
#include "engine/drums/DrumCircuits.h"
#include "engine/dsp/Envelopes.h"
#include "engine/dsp/FastExp2.h"
#include "engine/dsp/FastTanh.h"
#include "engine/dsp/Noise.h"
#include "engine/dsp/Oscillators.h"
#include "support/EngineRig.h"

namespace
{
using orvo::test::EngineRig;
using orvo::test::nextSample;
namespace ix = orvo::torven::index;

// Indices into engine.voices and into the meters' scope rings, so a voice and its trace share one
// number.
constexpr int kick = 0, snare = 1, clap = 2, tom = 4, openHat = 6;

// ---------------------------------------------------------------------------------------------------------------
// Primitives

TEST (Noise, XorshiftFromTheEnginesSeedGivesTheKnownSequence)
{
    uint32_t state = 0x2545F491u;
    const uint32_t states[] = {0xE124B63Au, 0x8B9A74ABu, 0x64E1B3ACu, 0x00174626u};
    // The same states read as signed 32-bit numbers: 0xE124B63A is 3777279546, less 2^32 is
    // -517687750. Dividing by 2^31 then maps the draw onto -1 to 1.
    const double draws[] = {-517687750.0, -1952811861.0, 1692513196.0, 1525286.0};
    for (int k = 0; k < 4; ++k)
    {
        const float n = orvo::dsp::noiseDraw (state);
        EXPECT_EQ (state, states[k]);
        EXPECT_EQ (n, (float)(draws[k] / 2147483648.0));
    }

    // Each extreme starts at the opposite end of the range, so the first draw replaces it.
    float lowest = 1.0f, highest = -1.0f;
    for (int k = 0; k < 200000; ++k)
    {
        const float n = orvo::dsp::noiseDraw (state);
        lowest = std::min (lowest, n);
        highest = std::max (highest, n);
    }
    EXPECT_GE (lowest, -1.0f);
    EXPECT_LT (lowest, -0.999f);
    // Exactly 1 must be allowed: the largest signed state, 2147483647, divided by 2^31 rounds up
    // to 1.0f when narrowed to float.
    EXPECT_LE (highest, 1.0f);
    EXPECT_GT (highest, 0.999f);
}

TEST (Svf, CoefficientsFollowTheTangentWithAFloorAndACeiling)
{
    struct CoefficientCase
    {
        float cutoff;
        double expectedCutoff;
    };
    // At 48 kHz the cutoff is held between 10 Hz and 21600 Hz, 0.45 of the sample rate. Unclamped,
    // 30000 Hz would put the tangent's argument past a quarter turn and -100 Hz would put it below
    // zero, and g would be negative in both cases.
    const CoefficientCase cases[] = {{1000.0f, 1000.0}, {5.0f, 10.0}, {-100.0f, 10.0}, {30000.0f, 21600.0}};
    for (const auto& c : cases)
    {
        Svf filter;
        filter.setCoefficients (c.cutoff, 1.0f / 0.707f, 48000.0);
        const float g = (float)std::tan (3.14159265358979 * c.expectedCutoff / 48000.0);
        EXPECT_FLOAT_EQ (filter.g, g) << c.cutoff;
        // k is read back from the filter, so these three lines check how a1, a2 and a3 build on
        // each other from g and k.
        EXPECT_FLOAT_EQ (filter.a1, 1.0f / (1.0f + g * (g + filter.k)));
        EXPECT_FLOAT_EQ (filter.a2, g * filter.a1);
        EXPECT_FLOAT_EQ (filter.a3, g * filter.a2);
    }
}

TEST (Svf, LowBandAndHighOutputsHaveTheirGains)
{
    const double sr = 48000.0;
    // Measures the steady gain at one frequency as the largest output for a unit input. Each call
    // builds a new filter, so no state carries over from the previous measurement.
    auto gainAt = [sr] (double frequency, int output)
    {
        Svf filter;
        filter.setCoefficients (1000.0f, 1.0f / 0.707f, sr);
        double phase = 0.0;
        float peak = 0.0f;
        for (int i = 0; i < 48000; ++i)
        {
            // A sine at 0 Hz would never leave its starting phase and would feed in silence, so DC
            // is a constant 1 instead.
            const float in = frequency == 0.0 ? 1.0f : orvo::dsp::sineStep (phase, frequency, sr);
            const auto out = filter.process (in);
            const float y = output == 0 ? out.low : output == 1 ? out.band : out.high;
            // The first half second is left out, because the filter's start-up transient could
            // exceed the settled level.
            if (i > 24000)
                peak = std::max (peak, std::abs (y));
        }
        return peak;
    };
    EXPECT_NEAR (gainAt (0.0, 0), 1.0f, 1.0e-4f);  // low-pass passes DC
    EXPECT_NEAR (gainAt (0.0, 2), 0.0f, 1.0e-4f);  // high-pass blocks it
    EXPECT_NEAR (gainAt (1000.0, 1), 1.0f, 0.01f); // normalised band-pass: 1 at the centre
    // 12 kHz is 12 times the cutoff, and a two-pole slope falls with the square of that ratio:
    // about 1/144, or 0.007, well under the limit.
    EXPECT_LT (gainAt (12000.0, 0), 0.02f);        // 12 dB per octave above the cutoff
    EXPECT_NEAR (gainAt (12000.0, 2), 1.0f, 0.02f);
}

TEST (Oscillators, SineAdvancesThenReadsAndWraps)
{
    double phase = 0.0;
    // The phase moves by 12000 / 48000 = 0.25 first, and the sine of a quarter cycle is 1. Reading
    // before the advance would give 0.
    EXPECT_FLOAT_EQ (orvo::dsp::sineStep (phase, 12000.0, 48000.0), 1.0f);
    EXPECT_DOUBLE_EQ (phase, 0.25);
    // 0.9 plus 9600 / 48000 is 1.1, which must wrap to 0.1. The tolerance absorbs the rounding of
    // the subtraction.
    phase = 0.9;
    orvo::dsp::sineStep (phase, 9600.0, 48000.0);
    EXPECT_NEAR (phase, 0.1, 1.0e-12);
}

TEST (FastExp2, MatchesTheLibraryFarBelowAFloatStep)
{
    // The bends reach 0..10 octaves. Both sides of each whole number matter, since the fraction's polynomial is at
    // its ends there.
    double worst = 0.0;
    // The step is slightly less than 2^-10, so the fractions tested shift from one octave to the
    // next instead of repeating the same binary fractions.
    for (double y = -30.0; y <= 12.0; y += 0.0009765625 * 0.999)
        worst = std::max (worst, std::abs (orvo::dsp::fastExp2 (y) / std::exp2 (y) - 1.0));
    EXPECT_LT (worst, 1.0e-12);
    for (const double y : {-3.0, 0.0, 1.0, 5.0}) // whole numbers, where the floor turns over
        EXPECT_NEAR (orvo::dsp::fastExp2 (y), std::exp2 (y), 1.0e-12 * std::exp2 (y)) << y;
}

TEST (Oscillators, SquareIsFlatAwayFromItsEdgesAndZeroOnThem)
{
    struct SquareCase
    {
        // Unsigned overflow does the wrapping, so the phase needs no explicit range check. The
        // falling edge is at 0x80000000, half a cycle.
        uint32_t phase; // 2^32 is a whole cycle
        float expected;
    };
    orvo::dsp::SquareOscillator square;
    square.setStep (0.01);
    // A quarter and three quarters of a cycle lie on the flat levels, the next two phases are
    // exactly on the edges, and the last two are one count before an edge, where the smoothed
    // value is already almost 0.
    const SquareCase cases[] = {{0x40000000u, 1.0f}, {0xC0000000u, -1.0f}, {0u, 0.0f}, {0x80000000u, 0.0f},
                                {0xFFFFFFFFu, 0.0f}, {0x7FFFFFFFu, 0.0f}};
    for (const auto& c : cases)
    {
        square.phase = c.phase;
        EXPECT_NEAR (square.next(), c.expected, 1.0e-5f) << c.phase;
        EXPECT_EQ (square.phase, c.phase + square.step) << "the value uses the phase before the advance";
    }

    // Within a step of an edge the value moves smoothly between the levels; a step further it is flat again.
    square.phase = 0x80000000u - square.step / 2u;
    // Half a step before the falling edge the smoothing takes off (1 - 0.5)^2 = 0.25, leaving 0.75
    // of the upper level.
    EXPECT_NEAR (square.next(), 0.75f, 1.0e-4f);
    // One count beyond the smoothed span no correction applies, hence the exact comparison with
    // -1.
    square.phase = 0x80000000u + square.step + 1u;
    EXPECT_EQ (square.next(), -1.0f);

    square.phase = 0u;
    double sum = 0.0;
    float peak = 0.0f;
    for (int i = 0; i < 7000; ++i) // 70 periods of a square with a step of 0.01
    {
        const float v = square.next();
        sum += v;
        peak = std::max (peak, std::abs (v));
    }
    // Whole periods are needed here: a partial one would leave part of a half cycle in the sum and
    // shift the mean.
    EXPECT_NEAR (sum / 7000.0, 0.0, 1.0e-3);
    EXPECT_LE (peak, 1.0f);

    // A step of a quarter cycle or more corrects at every phase instead of overflowing the edge test.
    square.setStep (0.3);
    for (int i = 0; i < 100; ++i)
        EXPECT_LE (std::abs (square.next()), 1.0f);
}

TEST (Envelopes, DecayFallsSixtyDecibelsAtItsTimeAndTheAttackTakesPointFourMilliseconds)
{
    // A new tracker for every call makes each result depend only on the time and decay passed in,
    // not on an earlier evaluation.
    const auto decayEnvelope = [] (double time, float decaySeconds)
    {
        orvo::dsp::ExpDecay tracker;
        return orvo::drums::decayEnvelope (tracker, time, decaySeconds, 1.0 / 48000.0);
    };
    // At the decay time the exponent is -6.9, a level of about 0.001, which is very nearly -60 dB.
    EXPECT_FLOAT_EQ (decayEnvelope (0.5, 0.5f), std::exp (-6.9f));
    EXPECT_FLOAT_EQ (decayEnvelope (0.001, 0.0f), std::exp (-6.9f)) << "decays below 1 ms count as 1 ms";
    EXPECT_FLOAT_EQ (decayEnvelope (0.0, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ (orvo::dsp::attackRamp (0.0), 0.0f);
    // The ramp is halfway up at 0.2 ms of its 0.4 ms, and it stays at 1 once it is complete.
    EXPECT_FLOAT_EQ (orvo::dsp::attackRamp (0.0002), 0.5f);
    EXPECT_FLOAT_EQ (orvo::dsp::attackRamp (0.01), 1.0f);
}

// ---------------------------------------------------------------------------------------------------------------
// The hit

TEST (Hit, ClampsVelocityAndModelAndResetsTheVoice)
{
    struct HitCase
    {
        float velocity, model;
        float expectedVelocity;
        int expectedModel;
    };
    // Velocity is limited to 0..1 and NaN becomes 0. The model is rounded to the nearest whole
    // number, so 4.6 gives 5 and 0.4 gives 0, then limited to 0..9.
    const HitCase cases[] = {
        {0.6f, 9.0f, 0.6f, 9},  {1.7f, 4.6f, 1.0f, 5},           {-0.2f, -3.0f, 0.0f, 0},
        {0.5f, 12.0f, 0.5f, 9}, {std::nanf (""), 0.4f, 0.0f, 0},
    };
    for (const auto& c : cases)
    {
        EngineRig rig;
        rig.value (ix::model (clap)) = c.model;
        auto& voice = rig.engine->voices[clap];
        // The voice is dirtied as if an earlier hit had been choked long into its sound, so the
        // zeros expected below can only come from the reset in startHit.
        voice.phase[1] = 0.7;
        voice.squares[3].phase = 12345u;
        voice.time = 3.0;
        voice.choked = true;
        voice.chokeLevel = 0.2f;
        voice.filterB.ic1eq = 0.4f;
        // The last member of the hit is a transposition in semitones; 0 leaves the tuning alone.
        rig.engine->startHit ({0, clap, c.velocity, 0.0f}, rig.values.data());
        EXPECT_EQ (voice.velocity, c.expectedVelocity);
        EXPECT_EQ (voice.flash, c.expectedVelocity);
        EXPECT_EQ (voice.model, c.expectedModel);
        EXPECT_EQ (voice.hits, 1);
        EXPECT_TRUE (voice.active);
        EXPECT_FALSE (voice.choked);
        EXPECT_EQ (voice.chokeLevel, 1.0f);
        EXPECT_EQ (voice.time, 0.0);
        EXPECT_EQ (voice.phase[1], 0.0);
        EXPECT_EQ (voice.squares[3].phase, 0u);
        EXPECT_EQ (voice.filterB.ic1eq, 0.0f);
        EXPECT_EQ (rig.engine->meters.scopeRings[clap].trace.triggers, 1);
    }
}

TEST (Hit, SemitonesAndTheHotBoxesDrive)
{
    struct DriveCase
    {
        int model;
        float drive, expectedDrive;
    };
    // Models 1 and 6 end up with more drive than the parameter asks for: 0 becomes 0.12 on model
    // 1, while on model 6 the sum stops at 1. Models 9 and 5 keep the parameter as it is.
    const DriveCase cases[] = {{9, 0.0f, 0.0f}, {1, 0.0f, 0.12f}, {6, 0.95f, 1.0f}, {5, 0.3f, 0.3f}};
    for (const auto& c : cases)
    {
        EngineRig rig;
        rig.value (ix::model (tom)) = (float)c.model;
        rig.value (ix::drum (tom, ix::drive)) = c.drive;
        auto& voice = rig.engine->voices[tom];
        rig.engine->startHit ({0, tom, 1.0f, 12.0f}, rig.values.data());
        // The gain grows with the square of the drive: 0.3 gives 1 + 14 x 0.09 = 2.26, and full
        // drive gives 15.
        const float gain = 1.0f + 14.0f * c.expectedDrive * c.expectedDrive;
        EXPECT_FLOAT_EQ (voice.driveGain, gain) << c.model;
        // Dividing by tanh (gain) brings a full-scale input back to full scale after saturation,
        // so more drive does not lower the peak.
        EXPECT_FLOAT_EQ (voice.driveNorm, 1.0f / std::tanh (gain));
        // Twelve semitones are an octave, so the pitch must be twice the tuning parameter, within
        // one percent.
        EXPECT_NEAR (voice.pitch, 2.0f * rig.value (ix::drum (tom, ix::tune)), 0.01f * voice.pitch);
    }
}

// ---------------------------------------------------------------------------------------------------------------
// The output stage, against the circuit run by hand in the stage's order

struct StageCase
{
    int drum, model;
    float drive, velocity;
};

class OutputStage : public ::testing::TestWithParam<StageCase>
{
};

TEST_P (OutputStage, RunsDriveBodyFilterBoxAndVelocityInOrder)
{
    const auto c = GetParam();
    EngineRig rig;
    rig.value (ix::model (c.drum)) = (float)c.model;
    rig.value (ix::drum (c.drum, ix::drive)) = c.drive;
    auto& engine = *rig.engine;
    auto& voice = engine.voices[c.drum];
    engine.startHit ({0, c.drum, c.velocity, 0.0f}, rig.values.data());

    // The copy is taken after startHit, so both voices begin from the same state. The noise state
    // is copied as well: drawing from the engine's own would advance it twice per sample.
    DrumVoice byHand = voice;
    uint32_t noise = engine.noiseState;
    const double sr = engine.sampleRate;
    for (int i = 0; i < 2000; ++i)
    {
        const auto circuit = orvo::drums::runCircuit (byHand, c.drum, sr, noise);
        float x = circuit.x;
        float envelope = circuit.envelope;
        // The saturated signal is blended in gradually: a gain of 1 gives none, 1.14 gives 0.28,
        // and 1.5 or more replaces the dry signal entirely.
        const float mix = std::min (2.0f * (byHand.driveGain - 1.0f), 1.0f);
        if (mix > 0.0f)
            x = x + mix * (orvo::dsp::fastTanh (byHand.driveGain * x) * byHand.driveNorm - x);
        if (c.drum == kick || c.drum == tom)
            x = byHand.filterA.lowPass (x);
        if (c.model != 9)
            x = orvo::drums::boxStage (byHand, c.drum, x, envelope, sr);
        // The velocity curve is applied last, so it scales the level without changing how hard the
        // drive is hit. Velocity 0.5 gives about 0.435.
        const float expected = x * std::pow (c.velocity, 1.2f);
        // Time advances after the sample is computed, so the first sample is taken at time 0.
        byHand.time += 1.0 / sr;

        // The match is exact, so the order of the float operations above matters too. It stops at
        // the first difference because filter and oscillator state would carry that difference
        // into later samples.
        ASSERT_EQ (nextSample (engine, c.drum), expected) << "sample " << i;
    }
    // Equal noise states show that the engine drew exactly as many random numbers as the circuit
    // run by hand.
    EXPECT_EQ (engine.noiseState, noise);
}

// The snare on model 9 bypasses both filterA and the box, the clap goes through the box alone, and
// the kick and tom go through both.
INSTANTIATE_TEST_SUITE_P (Cases, OutputStage,
                          ::testing::Values (StageCase{snare, 9, 0.0f, 1.0f}, StageCase{snare, 9, 0.3f, 0.5f},
                                             StageCase{kick, 5, 0.1f, 0.8f}, StageCase{clap, 1, 0.0f, 1.0f},
                                             StageCase{tom, 3, 0.05f, 0.7f}));

TEST (OutputStage, DriveZeroPassesTheCircuitUnchanged)
{
    EngineRig rig;
    rig.value (ix::drum (snare, ix::drive)) = 0.0f;
    auto& voice = rig.engine->voices[snare];
    // Full velocity makes the velocity factor 1 and the snare skips filterA. The model stays at
    // the rig's default, which this comparison relies on to add nothing.
    rig.engine->startHit ({0, snare, 1.0f, 0.0f}, rig.values.data());
    DrumVoice byHand = voice;
    uint32_t noise = rig.engine->noiseState;
    for (int i = 0; i < 500; ++i)
    {
        const float x = orvo::drums::runCircuit (byHand, snare, 48000.0, noise).x;
        byHand.time += 1.0 / 48000.0;
        ASSERT_EQ (nextSample (*rig.engine, snare), x);
    }
}

TEST (OutputStage, AVoiceEndsAtTwelveSecondsWhateverItsEnvelope)
{
    EngineRig rig;
    // With so long a decay the envelope is still near 1 at twelve seconds, so only the time limit
    // can end the voice.
    rig.value (ix::drum (tom, ix::decay)) = 1.0e9f;
    auto& voice = rig.engine->voices[tom];
    rig.engine->startHit ({0, tom, 1.0f, 0.0f}, rig.values.data());
    // One sample at 48 kHz adds about 0.00002 s, so this call ends just short of twelve seconds.
    voice.time = 11.9999;
    nextSample (*rig.engine, tom);
    EXPECT_TRUE (voice.active);
    voice.time = 12.00001;
    nextSample (*rig.engine, tom);
    EXPECT_FALSE (voice.active);
}

// ---------------------------------------------------------------------------------------------------------------
// Restart tail

TEST (Tail, ARestartDoesNotJumpAndTheOldSoundFadesInAboutOnePointFiveMilliseconds)
{
    EngineRig rig;
    auto& engine = *rig.engine;
    auto& voice = engine.voices[tom];
    engine.startHit ({0, tom, 1.0f, 0.0f}, rig.values.data());
    float previous = 0.0f, peak = 0.0f;
    for (int i = 0; i < 300; ++i)
    {
        previous = nextSample (engine, tom);
        peak = std::max (peak, std::abs (previous));
    }
    // The restart has to interrupt an audible sample; near a zero crossing the checks below would
    // prove nothing.
    ASSERT_GT (std::abs (previous), 0.05f);

    engine.startHit ({0, tom, 1.0f, 0.0f}, rig.values.data());
    // The first hit left no tail, so the whole of the last output becomes the new one.
    EXPECT_EQ (voice.tail, previous);
    const float first = nextSample (engine, tom);
    EXPECT_LT (std::abs (first - previous), 0.05f * peak);
    // A time constant is 72 samples, 1.5 ms at 48 kHz. With the sample already taken that makes
    // 504, and e^-7 is about 0.0009, just inside the limit below.
    for (int i = 1; i < 72 * 7; ++i) // seven time constants
        nextSample (engine, tom);
    EXPECT_LT (std::abs (voice.tail), 0.001f * std::abs (previous) + 0.00001f);
}

TEST (Tail, TwoHitsOnOneSampleCountTwiceAndCarryTheOldSoundOnce)
{
    EngineRig rig;
    auto& engine = *rig.engine;
    auto& voice = engine.voices[snare];
    engine.startHit ({0, snare, 1.0f, 0.0f}, rig.values.data());
    for (int i = 0; i < 200; ++i)
        nextSample (engine, snare);
    // What is heard at this moment: the remaining tail plus the voice's own last sample.
    const float sounding = voice.tail + voice.lastOutput;

    engine.startHit ({0, snare, 1.0f, 0.0f}, rig.values.data());
    engine.startHit ({0, snare, 0.5f, 0.0f}, rig.values.data());
    EXPECT_EQ (voice.hits, 3);
    // No sample is rendered between the two hits, so the second must find nothing more to carry
    // over; adding the last output again would double the old sound.
    EXPECT_EQ (voice.tail, sounding);
    EXPECT_EQ (voice.velocity, 0.5f) << "the second hit of the sample is the one heard";
}

TEST (Tail, AHitOnAnIdleVoiceKeepsItsFadingTail)
{
    EngineRig rig;
    auto& voice = rig.engine->voices[openHat];
    voice.active = false;
    voice.tail = 0.3f;
    // A stale last output on an inactive voice must not be added, or the tail would jump from 0.3
    // to 0.5.
    voice.lastOutput = 0.2f;
    rig.engine->startHit ({0, openHat, 1.0f, 0.0f}, rig.values.data());
    EXPECT_EQ (voice.tail, 0.3f);
}
} // namespace
