// THE BELLOWS: tilt, HEAT, PRESS, OUT, the DC blocker, the non-finite check and the write to the main output.
#include <gtest/gtest.h>

#include "engine/drums/Bellows.h"
#include "engine/drums/DrumEngine.h"
#include "model/ParamSpec.h"

#include <cmath>
#include <complex>
#include <memory>
#include <vector>

namespace
{
using namespace orvo::torven;

// One second is 48000 samples. The loop lengths, the filter formulas and the expected time
// constants below are derived from this rate, so they move together if it changes.
constexpr double sampleRate = 48000.0;
constexpr double twoPi = 6.283185307179586476925286766559;

// The tests fill this by position, so the field order matters: {0, 0, 1, -24} means TONE 1 and OUT
// -24 dB. Reordering the fields would still compile but would turn the wrong knobs.
struct Settings
{
    float heat = 0.0f, press = 0.0f, tone = 0.0f, outDb = 0.0f;
};

std::vector<float> valuesFor (const Settings& s)
{
    // beginBlock gets a bare pointer with no length, so the array has the full parameter count
    // even though only four entries are set; the rest stay 0.
    std::vector<float> values (numParams, 0.0f);
    values[index::heat] = s.heat;
    values[index::press] = s.press;
    values[index::tilt] = s.tone;
    values[index::output] = s.outDb;
    return values;
}

// The knobs are read after prepare and reset, as one block's start. The temporary vector lives
// only until the end of the beginBlock call. OUT is not jumped to its target here: its gain still
// starts near 1 and ramps while samples are processed.
Bellows preparedBellows (const Settings& s)
{
    Bellows bellows;
    bellows.prepare (sampleRate);
    bellows.reset();
    bellows.beginBlock (valuesFor (s).data());
    return bellows;
}

// Runs a mono sine through both sides and returns the output's largest magnitude over the last quarter second.
float settledSinePeak (Bellows& bellows, double frequency, float amplitude)
{
    // One second is run and only samples 36000 to 47999 are measured. By then the DC blocker (time
    // constant about 1528 samples) and OUT's ramp (960 samples) have settled.
    const int total = (int)sampleRate;
    float peak = 0.0f;
    for (int i = 0; i < total; ++i)
    {
        float left = amplitude * (float)std::sin (twoPi * frequency * i / sampleRate);
        // process works in place, so both sides are refilled for each sample. They are equal,
        // which is why reading the left one is enough.
        float right = left;
        EXPECT_TRUE (bellows.process (left, right));
        if (i >= total * 3 / 4)
            peak = std::max (peak, std::abs (left));
    }
    return peak;
}

// The chain's exact response to a sine: the tilt around the trapezoidal low-pass, then the 5 Hz DC blocker.
double chainGain (double tone, double frequency)
{
    using C = std::complex<double>;
    // The tangent pre-warps the cutoff, so the trapezoidal filter turns over at exactly 700 Hz; g
    // is about 0.0458 at 48 kHz.
    const double g = std::tan (3.14159265358979323846 * 700.0 / sampleRate);
    const double k = 1.0 / 0.707;
    const C zInv = std::exp (C (0.0, -twoPi * frequency / sampleRate));
    const C plus = 1.0 + zInv, minus = 1.0 - zInv;
    // This is g² / (s² + g k s + g²) with s = minus / plus, multiplied through by plus² so that
    // nothing is divided by plus, which vanishes at half the sample rate.
    const C low = g * g * plus * plus / (minus * minus + g * k * minus * plus + g * g * plus * plus);
    const double lowGain = std::pow (10.0, -5.0 * tone / 20.0), highGain = std::pow (10.0, 5.0 * tone / 20.0);
    const double pole = 1.0 - twoPi * 5.0 / sampleRate;
    const C dcBlock = minus / (1.0 - pole * zInv);
    // The high band is the input minus the low band. At TONE 0 both gains are 1, the bands add up
    // to the input again, and only the DC blocker's response is left.
    return std::abs ((lowGain * low + highGain * (1.0 - low)) * dcBlock);
}

TEST (Bellows, TiltLiftsOneSideOfSevenHundredHertzAndLowersTheOther)
{
    struct Case
    {
        float tone;
        double frequency;
        float gain;
    };
    // +-5 dB: x0.562 and x1.778. At 50 Hz the low-pass's phase lets a little of the high band through,
    // so the low side lands about 0.25 dB short of the full 5 dB.
    const Case cases[] = {
        {1.0f, 50.0, 0.5623f}, {1.0f, 10000.0, 1.7783f}, {-1.0f, 50.0, 1.7783f}, {-1.0f, 10000.0, 0.5623f},
        {0.0f, 50.0, 1.0f},    {0.0f, 10000.0, 1.0f},    {0.5f, 700.0, 1.0f},
    };
    for (const auto& c : cases)
    {
        auto bellows = preparedBellows ({0.0f, 0.0f, c.tone, 0.0f});
        const float amplitude = 0.1f;
        const float gain = settledSinePeak (bellows, c.frequency, amplitude) / amplitude;
        // The exact response is the real check; the table's rounded gain only scales the tolerance
        // here.
        EXPECT_NEAR (gain, chainGain (c.tone, c.frequency), 0.003 * c.gain)
            << "TONE " << c.tone << " at " << c.frequency;
        // At the corner the bands are out of phase, so the table's 1.0 is no real gain there. With
        // TONE 0.5 the low band is -0.707j, the sum is 0.750 x (-0.707j) + 1.334 x (1 + 0.707j),
        // and its size is about 1.40, or 2.9 dB. Only the exact formula can judge that row.
        if (c.frequency != 700.0)
        {
            EXPECT_NEAR (20.0f * std::log10 (gain / c.gain), 0.0f, 0.3f) << "TONE " << c.tone << " at " << c.frequency;
        }
    }
}

TEST (Bellows, EveryBlockTakesTheKnobsAsTheyAreNow)
{
    auto bellows = preparedBellows ({});
    // Several blocks with unchanged knobs come first, so the new TONE has to be picked up by a
    // Bellows already in use, not just by the first block after a reset.
    for (int block = 0; block < 3; ++block)
        bellows.beginBlock (valuesFor ({}).data());
    bellows.beginBlock (valuesFor ({0.0f, 0.0f, 1.0f, 0.0f}).data());
    EXPECT_NEAR (settledSinePeak (bellows, 10000.0, 0.1f) / 0.1f, chainGain (1.0, 10000.0), 0.005);
    bellows.beginBlock (valuesFor ({0.0f, 0.0f, 1.0f, -24.0f}).data());
    // The returned peak is not needed. The call runs one second of samples, about 50 of OUT's time
    // constants, so that the gain read next has arrived.
    settledSinePeak (bellows, 10000.0, 0.1f);
    EXPECT_NEAR (bellows.outputGain(), std::pow (10.0f, -24.0f / 20.0f), 1e-5f);
}

TEST (Bellows, ToneBeyondItsRangeIsClamped)
{
    auto atOne = preparedBellows ({0.0f, 0.0f, 1.0f, 0.0f});
    auto beyond = preparedBellows ({0.0f, 0.0f, 3.0f, 0.0f});
    // Both start from the same state and get the same input, so a TONE of 3 that is held at 1
    // gives the same peak.
    EXPECT_FLOAT_EQ (settledSinePeak (beyond, 10000.0, 0.1f), settledSinePeak (atOne, 10000.0, 0.1f));
}

TEST (Bellows, HeatZeroLeavesTheMixToTheDcBlockerAlone)
{
    auto bellows = preparedBellows ({});
    const float pole = (float)(1.0 - twoPi * 5.0 / sampleRate);
    // Both memories start at 0, as after a reset. The first output is therefore the input itself,
    // 0.3; the second is 0.3547 - 0.3 + 0.99935 x 0.3, about 0.3545.
    float inMemory = 0.0f, outMemory = 0.0f;
    for (int i = 0; i < 4800; ++i)
    {
        // Loud enough that any saturation would show.
        const float x = 0.95f * (float)std::sin (twoPi * 440.0 * i / sampleRate) + 0.3f;
        // The right side gets the mirrored signal, so a memory shared between the sides, or any
        // leak from one to the other, would break one of the two comparisons.
        float left = x, right = -x;
        ASSERT_TRUE (bellows.process (left, right));
        const float expected = x - inMemory + pole * outMemory;
        inMemory = x;
        outMemory = expected;
        ASSERT_NEAR (left, expected, 1e-5f) << "sample " << i;
        ASSERT_NEAR (right, -expected, 1e-5f) << "sample " << i;
    }
}

TEST (Bellows, HeatSaturatesFullyFromPointTwo)
{
    struct Case
    {
        float heat;
        float amplitude;
    };
    const Case cases[] = {{0.2f, 0.9f}, {0.5f, 0.9f}, {1.0f, 0.5f}};
    for (const auto& c : cases)
    {
        auto bellows = preparedBellows ({c.heat, 0.0f, 0.0f, 0.0f});
        // HEAT 0.2 gives a drive of 2.2, and an amplitude of 0.9 then peaks at tanh (1.98) / sqrt
        // (2.2), about 0.649. At 1000 Hz a cycle is 48 samples, so a sample falls on the input's
        // crest.
        const float drive = 1.0f + 6.0f * c.heat;
        const float expected = std::tanh (drive * c.amplitude) / std::sqrt (drive);
        EXPECT_NEAR (settledSinePeak (bellows, 1000.0, c.amplitude), expected, 0.01f) << "HEAT " << c.heat;
    }

    // Below 0.2 only part of the saturated signal is mixed in.
    auto partial = preparedBellows ({0.1f, 0.0f, 0.0f, 0.0f});
    const float drive = 1.6f;
    const float saturated = std::tanh (drive * 0.9f) / std::sqrt (drive);
    // HEAT 0.1 is half of 0.2, so dry and saturated are mixed equally: (0.9 + 0.707) / 2, about
    // 0.803. Peaks can be mixed like this because the saturation has no memory and both crests
    // fall on the same sample.
    EXPECT_NEAR (settledSinePeak (partial, 1000.0, 0.9f), 0.9f + 0.5f * (saturated - 0.9f), 0.01f);
}

TEST (Bellows, HeatsTanhMatchesTheLibrarys)
{
    float worst = 0.0f;
    // Counting in integers covers -20 to 20 in steps of 0.0001 without adding up rounding errors.
    for (int i = -200000; i <= 200000; ++i)
    {
        const float x = (float)i * 1e-4f;
        worst = std::max (worst, std::abs (Bellows::tanhOf (x) - std::tanh (x)));
    }
    EXPECT_LT (worst, 2e-7f);
    // The sweep stops at 20, so the infinities are checked apart from it. NaN must stay NaN and
    // not come out as an ordinary number.
    EXPECT_EQ (Bellows::tanhOf (INFINITY), 1.0f);
    EXPECT_EQ (Bellows::tanhOf (-INFINITY), -1.0f);
    EXPECT_TRUE (std::isnan (Bellows::tanhOf (std::nanf (""))));
    EXPECT_EQ (Bellows::tanhOf (0.0f), 0.0f);
}

TEST (Bellows, PressZeroIsABypassWithNoGainReduction)
{
    // A PRESS as small as 0.001 must count as off too. The comparisons below are exact, so even a
    // trace of compression on this full-scale input would fail.
    for (float press : {0.0f, 0.001f})
    {
        auto bellows = preparedBellows ({0.0f, press, 0.0f, 0.0f});
        for (int i = 0; i < 4800; ++i)
        {
            float left = 1.0f, right = 1.0f;
            bellows.process (left, right);
        }
        EXPECT_EQ (bellows.gainReduction(), 0.0f) << "PRESS " << press;
        EXPECT_EQ (bellows.compressorGain(), 1.0f) << "PRESS " << press;
    }
}

TEST (Bellows, PressOneSettlesOnAFullScaleSignal)
{
    auto bellows = preparedBellows ({0.0f, 1.0f, 0.0f, 0.0f});
    float left = 0.0f, right = 0.0f;
    for (int i = 0; i < (int)sampleRate; ++i)
    {
        left = 1.0f;
        // The sides are opposite, so their sum is 0. The level reaches 0 dB only if it is taken
        // from magnitudes.
        right = -1.0f;
        ASSERT_TRUE (bellows.process (left, right));
    }
    // Threshold -24 dB, ratio 7.5: a 0 dB level comes down by 24 x (1 - 1/7.5) dB, then 9 dB of make-up.
    const float settled = std::pow (10.0f, -24.0f * (1.0f - 1.0f / 7.5f) / 20.0f);
    // 24 x (1 - 1/7.5) is 20.8 dB, a gain of about 0.0912 and a reduction of about 0.909. The
    // make-up gain is in neither reading.
    EXPECT_NEAR (bellows.compressorGain(), settled, 1e-4f);
    EXPECT_NEAR (bellows.gainReduction(), 1.0f - settled, 1e-4f);

    // A new block starts its gain reduction from the current gain, not from the old block's largest.
    bellows.beginBlock (valuesFor ({0.0f, 1.0f, 0.0f, 0.0f}).data());
    // No sample of the new block has been processed yet, so the reading is 0.
    EXPECT_EQ (bellows.gainReduction(), 0.0f);
}

TEST (Bellows, PressFollowsAHitAndReleases)
{
    auto bellows = preparedBellows ({0.0f, 0.5f, 0.0f, 0.0f});
    float largestReduction = 0.0f;
    for (int i = 0; i < 2400; ++i)
    {
        float left = 0.8f, right = 0.8f;
        bellows.process (left, right);
        largestReduction = std::max (largestReduction, 1.0f - bellows.compressorGain());
    }
    EXPECT_GT (largestReduction, 0.3f);
    // No new block has begun since the setup, so the reading must hold the largest reduction of
    // all these samples, not the latest one.
    EXPECT_FLOAT_EQ (bellows.gainReduction(), largestReduction);
    for (int i = 0; i < (int)sampleRate * 2; ++i)
    {
        float left = 0.0f, right = 0.0f;
        bellows.process (left, right);
    }
    // The release is read from the current gain, because gainReduction keeps the block's largest
    // value and would not fall during the silence.
    EXPECT_NEAR (bellows.compressorGain(), 1.0f, 1e-3f);
}

TEST (Bellows, OutRampsOverTwentyMillisecondsAndSurvivesAReset)
{
    auto bellows = preparedBellows ({0.0f, 0.0f, 0.0f, -24.0f});
    const float target = std::pow (10.0f, -24.0f / 20.0f);
    const int twentyMs = (int)(0.02 * sampleRate);
    for (int i = 0; i < (int)sampleRate; ++i)
    {
        float left = 0.0f, right = 0.0f;
        bellows.process (left, right);
        if (i == 0)
        {
            EXPECT_GT (bellows.outputGain(), 0.99f) << "no jump on the first sample";
        }
        // Sample 959 is the 960th step. The gain should have gone from 1 towards 0.0631 by 63 %,
        // to about 0.408.
        if (i == twentyMs - 1) // one time constant: 63 % of the way
        {
            EXPECT_NEAR (bellows.outputGain(), 1.0f + (target - 1.0f) * (1.0f - std::exp (-1.0f)), 0.002f);
        }
    }
    EXPECT_NEAR (bellows.outputGain(), target, 1e-5f);

    // The reset must leave the smoothed OUT gain where it is. Going back to 1 would make the next
    // samples 24 dB too loud until the ramp had run again.
    bellows.reset();
    EXPECT_NEAR (bellows.outputGain(), target, 1e-5f);
}

TEST (Bellows, DcOffsetDecaysWithTheFiveHertzPole)
{
    auto bellows = preparedBellows ({});
    // 48000 / 31.416 rounds to 1528 samples. The first sample passes whole, and the 1528 after it
    // each multiply the output by the pole, which leaves 0.5 / e, about 0.184.
    const int timeConstant = (int)std::lround (sampleRate / (twoPi * 5.0));
    float left = 0.0f;
    for (int i = 0; i <= timeConstant; ++i)
    {
        left = 0.5f;
        float right = 0.5f;
        bellows.process (left, right);
        if (i == 0)
        {
            EXPECT_FLOAT_EQ (left, 0.5f);
        }
    }
    EXPECT_NEAR (left, 0.5f * std::exp (-1.0f), 0.002f);
}

TEST (Bellows, NonFiniteResultsAreReported)
{
    const float inputs[] = {std::nanf (""), INFINITY, -INFINITY};
    for (float bad : inputs)
    {
        auto bellows = preparedBellows ({0.5f, 0.5f, 0.5f, 0.0f});
        // Only the right side is bad, so a check that looked at the left input alone would miss
        // it.
        float left = 0.1f, right = bad;
        EXPECT_FALSE (bellows.process (left, right)) << bad;

        // Filters and the level follower feed on their own past, so a NaN in them would never
        // fade. Finite output after this shows that reset clears that state.
        bellows.reset();
        left = 0.1f;
        right = 0.1f;
        EXPECT_TRUE (bellows.process (left, right)) << "after reset " << bad;
        EXPECT_TRUE (std::isfinite (left) && std::isfinite (right));
    }
}

TEST (Bellows, WritesStereoOrTheAverageToAMonoMainAndTracksThePeak)
{
    auto bellows = preparedBellows ({});
    float left[2] = {}, right[2] = {};
    bellows.writeSample (left, right, 1, 0.25f, -0.75f);
    EXPECT_EQ (left[1], 0.25f);
    EXPECT_EQ (right[1], -0.75f);
    EXPECT_EQ (bellows.blockPeak(), 0.75f);

    float mono[2] = {};
    // A null right pointer means a mono main: (0.5 - 0.9) / 2 is -0.2. No block has begun in
    // between, so the peak rises from 0.75 to 0.9.
    bellows.writeSample (mono, nullptr, 0, 0.5f, -0.9f);
    EXPECT_FLOAT_EQ (mono[0], -0.2f);
    EXPECT_FLOAT_EQ (bellows.blockPeak(), 0.9f) << "the mono peak still takes the larger side";

    bellows.beginBlock (valuesFor ({}).data());
    EXPECT_EQ (bellows.blockPeak(), 0.0f);
}

TEST (Bellows, SilencingClearsTheMainBufferAndEveryOwnOutput)
{
    const int n = 32;
    juce::AudioBuffer<float> buffer (2, n);
    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (c), 0.5f, n);

    std::vector<float> own (2 * n, 0.7f);
    // Drum d has its left output at slot d and its right at 8 + d. The slots left null here must
    // be skipped.
    float* outputs[16] = {};
    outputs[3] = own.data();         // drum 3 left
    outputs[8 + 3] = own.data() + n; // drum 3 right

    Bellows::silenceBlock (buffer, outputs, n);
    EXPECT_TRUE (buffer.hasBeenCleared());
    EXPECT_EQ (buffer.getMagnitude (0, n), 0.0f);
    for (float s : own)
        ASSERT_EQ (s, 0.0f);
}
// The chain inside the engine: the guard, the main output write and the snapshot's gain reduction.
struct EngineMasterFixture : ::testing::Test
{
    static constexpr int blockSize = 256;

    std::unique_ptr<DrumEngine> engine = std::make_unique<DrumEngine>();
    // The parentheses matter: with braces the count would be taken as the vector's single element.
    std::vector<float> values = std::vector<float> (numParams);
    TransportInfo transport;
    juce::AudioBuffer<float> main{2, blockSize};
    std::vector<float> snareOwn = std::vector<float> (2 * blockSize);
    float* drumOutputs[16] = {};

    void SetUp() override
    {
        engine->prepare (sampleRate);
        defaultValues (values.data());
        transport.playing = true;
        transport.bpm = 120.0;
        // Only drum 1 has outputs of its own; the other slots stay null.
        drumOutputs[1] = snareOwn.data();
        drumOutputs[8 + 1] = snareOwn.data() + blockSize;
    }

    void render (juce::AudioBuffer<float>& buffer)
    {
        // Each block starts with cleared own outputs, so nothing of an earlier block can be
        // mistaken for this one's.
        std::fill (snareOwn.begin(), snareOwn.end(), 0.0f);
        engine->render (values.data(), buffer, transport, nullptr, 0, drumOutputs);
    }

    bool anyVoiceActive() const
    {
        for (const auto& voice : engine->voices)
            if (voice.active)
                return true;
        return false;
    }
};

TEST_F (EngineMasterFixture, ANonFiniteVoiceSampleSilencesThatBlockOnly)
{
    for (int b = 0; b < 8; ++b) // half a bar of the default pattern
        render (main);
    ASSERT_TRUE (anyVoiceActive());
    const int hitsBefore = engine->snapshot.hits[0];
    const float masterBefore = engine->snapshot.masterLevel;
    ASSERT_GT (masterBefore, 0.0f);

    engine->voices[0].tail = std::nanf (""); // a voice whose output has gone bad
    // The engine is called directly, not through the helper, because the helper would zero these
    // buffers itself. Starting from 0.5, they can end at 0 only if the engine silences them.
    std::fill (snareOwn.begin(), snareOwn.end(), 0.5f);
    engine->render (values.data(), main, transport, nullptr, 0, drumOutputs);

    EXPECT_TRUE (main.hasBeenCleared());
    EXPECT_EQ (main.getMagnitude (0, blockSize), 0.0f);
    for (float s : snareOwn)
        ASSERT_EQ (s, 0.0f) << "own outputs are silenced too";
    EXPECT_FALSE (anyVoiceActive());
    EXPECT_EQ (engine->snapshot.masterLevel, masterBefore) << "nothing is published for the cut block";
    EXPECT_EQ (engine->snapshot.hits[0], hitsBefore);

    // The next blocks play on from the sequencer's resynced position: one bar at 120 BPM.
    float loudest = 0.0f;
    // This is 375 blocks, or two seconds: four beats at 120 BPM, enough for the pattern to trigger
    // drum 0 again.
    for (int b = 0; b < 2 * (int)sampleRate / blockSize; ++b)
    {
        render (main);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                ASSERT_TRUE (std::isfinite (main.getSample (c, i)));
        loudest = std::max (loudest, main.getMagnitude (0, blockSize));
    }
    EXPECT_GT (loudest, 0.05f);
    EXPECT_GT (engine->snapshot.hits[0], hitsBefore);
}

TEST_F (EngineMasterFixture, AMonoMainGetsTheAverageOfBothSides)
{
    // The second engine keeps its own voices and sequencer. Both get the same values and transport
    // for every block, which keeps them in step so that samples can be compared.
    auto monoEngine = std::make_unique<DrumEngine>();
    monoEngine->prepare (sampleRate);
    values[index::drum (0, index::pan)] = -1.0f; // KICK hard left, so the sides differ
    values[index::drum (1, index::pan)] = 0.8f;
    // Both engines are handed this same array, so without the nulls they would write to the same
    // snare buffers.
    drumOutputs[1] = drumOutputs[9] = nullptr;

    juce::AudioBuffer<float> mono (1, blockSize);
    for (int b = 0; b < 12; ++b)
    {
        render (main);
        monoEngine->render (values.data(), mono, transport, nullptr, 0, drumOutputs);
        for (int i = 0; i < blockSize; ++i)
            ASSERT_FLOAT_EQ (mono.getSample (0, i), (main.getSample (0, i) + main.getSample (1, i)) * 0.5f)
                << "block " << b << " sample " << i;
    }
    // Two silent outputs would also match, so the last block must hold some sound.
    EXPECT_GT (main.getMagnitude (0, blockSize) + main.getMagnitude (1, blockSize), 0.0f);
}

TEST_F (EngineMasterFixture, TheSnapshotReportsGainReductionOnlyWithPress)
{
    values[index::press] = 0.0f;
    for (int b = 0; b < 16; ++b)
    {
        render (main);
        ASSERT_EQ (engine->snapshot.gainReduction, 0.0f);
    }
    // The zero reductions above mean something only if sound was passing through.
    EXPECT_GT (engine->snapshot.masterLevel, 0.0f);

    values[index::press] = 1.0f;
    float largest = 0.0f;
    for (int b = 0; b < 16; ++b)
    {
        render (main);
        // The reduction changes with the hits, so the largest of the 16 blocks is judged, not
        // whichever block comes last.
        largest = std::max (largest, engine->snapshot.gainReduction);
    }
    EXPECT_GT (largest, 0.1f);
}
} // namespace
