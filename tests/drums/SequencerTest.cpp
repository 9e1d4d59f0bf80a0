// The step scheduler: exact onsets on the own clock, the host clock at every block size, jumps, RATE and tempo
// changes, LENGTH, ACCENT, the PLAY orders and the SONG.
#include <gtest/gtest.h>

#include "support/EngineRig.h"

#include <random>

namespace
{
using orvo::test::EngineRig;
using orvo::test::onsetSample;
using orvo::test::rateLengths;
using orvo::test::stepTimeOf;
namespace ix = orvo::torven::index;

// Sixteen plain hits fill the whole bar, so the list of hits can be compared one to one with the
// step grid: a skipped step leaves a gap and a doubled one an extra entry.
constexpr const char* everyStep = "xxxxxxxxxxxxxxxx";

// Song samples of every step a full-bar kick pattern should play in [0, endPpq).
std::vector<int64_t> expectedOnsets (double stepLength, double swing, double endPpq, double q)
{
    // The end is exclusive: a step lying exactly on endPpq belongs to the following block. With a
    // step length of 0.25, no swing and an end of 1.0, steps 0 to 3 are listed and step 4 is not.
    // The loop relies on step times growing with the index, because it stops at the first one past
    // the end.
    std::vector<int64_t> onsets;
    for (int64_t i = 0; stepTimeOf (i, stepLength, swing) < endPpq; ++i)
        onsets.push_back (onsetSample (stepTimeOf (i, stepLength, swing), q));
    return onsets;
}

// Counts the steps in [fromPpq, endPpq) on one grid. Because the start is inclusive and the end
// exclusive, adjoining segments can be added up without counting a shared edge twice.
int64_t stepsBefore (double stepLength, double swing, double fromPpq, double endPpq)
{
    int64_t count = 0;
    // Starts one index below the plain grid position as a margin for rounding and swing; the test
    // inside the loop drops what lies too early. From 0.3 to 1.0 with length 0.25 and no swing it
    // starts at index 0, rejects steps 0 and 1 and counts steps 2 and 3.
    for (int64_t i = (int64_t)std::floor (fromPpq / stepLength) - 1; stepTimeOf (i, stepLength, swing) < endPpq; ++i)
        if (stepTimeOf (i, stepLength, swing) >= fromPpq)
            ++count;
    return count;
}

std::vector<int64_t> samplesOf (const std::vector<orvo::test::ScheduledHit>& hits)
{
    // Keeps the order in which the engine reported the hits and does no sorting, so comparing the
    // result with an expected list also checks the order.
    std::vector<int64_t> samples;
    for (const auto& hit : hits)
        samples.push_back (hit.sample);
    return samples;
}

// ---------------------------------------------------------------------------------------------------------------
// Own clock

struct OwnClockCase
{
    double sampleRate;
    // Used twice: as the value of the RATE parameter and as the index into rateLengths, so it must
    // stay within 0 to 3.
    int rate;
    float swing;
    int blockSize;
};

class OwnClockOnsets : public ::testing::TestWithParam<OwnClockCase>
{
};

TEST_P (OwnClockOnsets, EveryStepSoundsAtItsExactSample)
{
    const auto c = GetParam();
    EngineRig rig (c.sampleRate);
    rig.value (ix::rate) = (float)c.rate;
    rig.value (ix::swing) = c.swing;
    rig.setPattern (0, 0, everyStep);

    const double bpm = 120.0;
    // The cast cuts off a partial block: at 44100 Hz with 512 samples, 344.5 becomes 344. The run
    // is then slightly shorter than four seconds, which does no harm because the expected list
    // ends where the engine says its last block ended.
    const int blocks = (int)(4.0 * c.sampleRate / c.blockSize); // four seconds
    for (int b = 0; b < blocks; ++b)
        rig.ownClock (c.blockSize, bpm);

    const double q = rig.quartersPerSample (bpm);
    const auto expected = expectedOnsets (rateLengths[c.rate], c.swing, rig.engine->lastBlockEndPpq, q);
    EXPECT_EQ (samplesOf (rig.hitsOf (0)), expected);
    // Two empty lists would compare equal, which is what an engine that never ran would give, as
    // its lastBlockEndPpq stays at -1. Stopping here also keeps front() from being called on an
    // empty vector.
    ASSERT_FALSE (expected.empty());
    EXPECT_EQ (expected.front(), 0) << "step 0 sounds at offset 0 of the first block after PLAY";
}

std::vector<OwnClockCase> ownClockCases()
{
    // Two sample rates, four rates and three swings make 24 cases. The finest rate runs in blocks
    // of 100 samples, so many blocks hold no step at all; the others use 512.
    std::vector<OwnClockCase> cases;
    for (double sr : {44100.0, 48000.0})
        for (int rate = 0; rate < 4; ++rate)
            for (float swing : {0.0f, 0.5f, 1.0f})
                cases.push_back ({sr, rate, swing, rate == 3 ? 100 : 512});
    return cases;
}

INSTANTIATE_TEST_SUITE_P (RatesSwingsRates, OwnClockOnsets, ::testing::ValuesIn (ownClockCases()));

TEST (OwnClock, SwingOneDelaysOddStepsByHalfAStepAndNeverPlaysTheBarBeforeAtTheStart)
{
    EngineRig rig;
    // Full swing puts odd steps half a step late. The last step of the bar before would therefore
    // lie 3000 samples ahead of the start, near enough for a late catch-up, and must stay silent.
    rig.value (ix::swing) = 1.0f;
    rig.setPattern (0, 0, everyStep);
    rig.ownClock (6000); // exactly one step of 1/16 at 120 BPM and 48 kHz

    const auto kicks = rig.hitsOf (0);
    ASSERT_EQ (kicks.size(), 1u) << "only step 0: the previous bar's last step lies exactly in the lookback";
    EXPECT_EQ (kicks[0].sample, 0);

    // The second block covers samples 6000 to 11999. Step 1 falls inside it at 9000, while step 2
    // at 12000 is left for the next block, so the total is two.
    rig.ownClock (6000);
    ASSERT_EQ (rig.hitsOf (0).size(), 2u);
    EXPECT_EQ (rig.hitsOf (0)[1].sample, 9000) << "odd step 1 at 1.5 steps";
}

TEST (OwnClock, LengthTwelveRestartsEveryTwelveSixteenthsAndNeverPlaysStepsTwelveToFifteen)
{
    EngineRig rig (44100.0);
    rig.value (ix::length) = 12.0f;
    rig.setPattern (0, 0, "x");
    // Hits stand only on steps 12 to 15, so a single one sounding would show that the pattern ran
    // past its length.
    rig.setPattern (1, 0, "............xxxx");
    for (int b = 0; b < 600; ++b)
        rig.ownClock (441);

    const double q = rig.quartersPerSample (120.0);
    std::vector<int64_t> expected;
    // Twelve sixteenths are 3 quarter notes, hence the stride. 600 blocks of 441 samples are 6
    // seconds, or 12 quarter notes at 120 BPM, so the kick is due at 0, 3, 6 and 9.
    for (double t = 0.0; t < rig.engine->lastBlockEndPpq; t += 3.0)
        expected.push_back (onsetSample (t, q));
    EXPECT_EQ (samplesOf (rig.hitsOf (0)), expected);
    EXPECT_TRUE (rig.hitsOf (1).empty());
}

TEST (OwnClock, StopKeepsThePositionAndTheNextStartBeginsAtStepZero)
{
    EngineRig rig;
    rig.setPattern (0, 0, everyStep);
    for (int b = 0; b < 10; ++b)
        rig.ownClock (1000);
    // 10000 samples are about 1.67 steps, so the clock stops between two steps. The position is
    // later compared for exact equality, which holds only if a stopped block leaves it untouched.
    const double stoppedAt = rig.engine->ownClockPpq;
    rig.ownClock (1000, 120.0, false);
    EXPECT_EQ (rig.engine->ownClockPpq, stoppedAt);
    EXPECT_EQ (rig.engine->currentStep, -1);

    rig.hits.clear();
    // Read before the call, because the rig moves blockStart on with each block. A clock that
    // resumed from the old position would not sound at this sample but at its next step, 2000
    // samples later.
    const int64_t restart = rig.blockStart;
    rig.ownClock (1000);
    ASSERT_FALSE (rig.hits.empty());
    EXPECT_EQ (rig.hits[0].sample, restart);
    EXPECT_EQ (rig.engine->currentStep, 0);
}

TEST (Sequencer, DoesNotRunWhenStoppedOrSwitchedOff)
{
    EngineRig rig;
    rig.setPattern (0, 0, everyStep);
    // One second at 120 BPM holds eight steps, so either block would give hits if its condition
    // were ignored: the first is stopped, the second has the sequencer switched off.
    rig.ownClock (48000, 120.0, false);
    rig.value (ix::seqOn) = 0.0f;
    rig.ownClock (48000);
    EXPECT_TRUE (rig.hits.empty());
    EXPECT_EQ (rig.engine->currentStep, -1);
    // With no running block the position and step index keep their "nothing played yet" values, so
    // a later start has no old step to measure against.
    EXPECT_EQ (rig.engine->lastBlockEndPpq, -1.0);
    EXPECT_EQ (rig.engine->lastStepIndex, DrumEngine::noStep);
}

// ---------------------------------------------------------------------------------------------------------------
// Host clock

struct RandomBlocksCase
{
    double sampleRate;
    double bpm;
    int rate;
    float swing;
    // Differs from case to case, so the cases see different block sequences, while a failing case
    // repeats the same sequence with the same standard library.
    unsigned seed;
};

class HostRandomBlocks : public ::testing::TestWithParam<RandomBlocksCase>
{
};

TEST_P (HostRandomBlocks, NoStepIsSkippedOrDoubledAtAnyBlockSize)
{
    const auto c = GetParam();
    EngineRig rig (c.sampleRate);
    rig.value (ix::rate) = (float)c.rate;
    rig.value (ix::swing) = c.swing;
    rig.setPattern (0, 0, everyStep);

    std::mt19937 random (c.seed);
    std::uniform_int_distribution<int> blockSize (1, 4096);
    int64_t hostSample = 0;
    // The last block may run beyond eight seconds, so the expected list is again cut at the
    // engine's own block end. The position comes from the integer sample count, which keeps
    // rounding errors from adding up over the blocks.
    while (hostSample < (int64_t)(8.0 * c.sampleRate))
    {
        const int n = blockSize (random);
        rig.hostFromSamples (n, c.bpm, hostSample);
        hostSample += n;
    }

    const double q = rig.quartersPerSample (c.bpm);
    const auto expected = expectedOnsets (rateLengths[c.rate], c.swing, rig.engine->lastBlockEndPpq, q);
    const auto played = samplesOf (rig.hitsOf (0));
    EXPECT_EQ (played, expected);
}

std::vector<RandomBlocksCase> randomBlocksCases()
{
    std::vector<RandomBlocksCase> cases;
    unsigned seed = 1;
    for (double sr : {44100.0, 48000.0})
        for (double bpm : {120.0, 97.3, 174.0})
            for (int rate = 0; rate < 4; ++rate)
                cases.push_back ({sr, bpm, rate, rate == 1 ? 1.0f : 0.5f * (float)(rate % 2), seed++});
    return cases;
}

INSTANTIATE_TEST_SUITE_P (Sizes, HostRandomBlocks, ::testing::ValuesIn (randomBlocksCases()));

// The host's tempo is not the one the engine counts with: the positions never match its estimate.
struct TempoMismatchCase
{
    const char* name;
    // A negative value makes the test report the real tempo at the start of the block, which the
    // ramp case uses: the report is right at the first sample and drifts off within the block.
    double reportedBpm; // what the transport says (0: no tempo)
    double startBpm;    // what the host really plays, ramping linearly to endBpm over the run
    double endBpm;
    // false where the host runs ahead of the engine's tempo: after a long block and a short one the gap can
    // exceed the lookback, and only "no replays" holds
    bool exactCount;
};

class HostTempoMismatch : public ::testing::TestWithParam<TempoMismatchCase>
{
};

TEST_P (HostTempoMismatch, NeverReplaysAStep)
{
    const auto c = GetParam();
    EngineRig rig;
    rig.setPattern (0, 0, everyStep);

    std::mt19937 random (7);
    std::uniform_int_distribution<int> blockSize (1, 4096);
    const double totalSamples = 10.0 * 48000.0;
    double ppq = 0.0;
    int64_t sample = 0;
    while (sample < (int64_t)totalSamples)
    {
        const int n = blockSize (random);
        const double bpm = c.startBpm + (c.endBpm - c.startBpm) * (double)sample / totalSamples;
        const double nextBpm = c.startBpm + (c.endBpm - c.startBpm) * (double)(sample + n) / totalSamples;
        rig.hostAt (n, c.reportedBpm < 0.0 ? bpm : c.reportedBpm, ppq);
        // Uses the mean of the tempi at both block edges, which is exact for a linear ramp. At a
        // steady 90 BPM, 4096 samples advance the position by 0.128 quarter notes.
        ppq += n * 0.5 * (bpm + nextBpm) / 60.0 / 48000.0; // the tempo changes inside the block
        sample += n;
    }

    const auto played = samplesOf (rig.hitsOf (0));
    // Checks only the order: hits sharing a sample pass here, and the count below is what limits
    // repeats.
    for (size_t k = 1; k < played.size(); ++k)
        ASSERT_LE (played[k - 1], played[k]);
    // Steps are counted on the default grid of 1/16 without swing, because this test sets neither
    // parameter. Position 0 is included, as the host starts there.
    const auto due = stepsBefore (0.25, 0.0, 0.0, rig.engine->lastBlockEndPpq);
    if (c.exactCount)
        EXPECT_EQ ((int64_t)played.size(), due);
    else
        EXPECT_LE ((int64_t)played.size(), due);
    // Keeps a nearly silent run from passing the "at most" comparison. Even the slowest case, 10
    // BPM over 10 seconds, covers about 1.67 quarter notes and so steps 0 to 6.
    EXPECT_GE (played.size(), 5u);
}

INSTANTIATE_TEST_SUITE_P (Tempi, HostTempoMismatch,
                          ::testing::Values (TempoMismatchCase{"belowTwenty", 10.0, 10.0, 10.0, true},
                                             TempoMismatchCase{"aboveMaximum", 2000.0, 2000.0, 2000.0, false},
                                             TempoMismatchCase{"noTempoSlowerHost", 0.0, 90.0, 90.0, true},
                                             TempoMismatchCase{"noTempoFasterHost", 0.0, 150.0, 150.0, false},
                                             TempoMismatchCase{"rampInsideBlocks", -1.0, 100.0, 160.0, true}),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

TEST (HostClock, RateChangesWhilePlayingNeitherSilenceNorDoubleSteps)
{
    EngineRig rig;
    rig.value (ix::swing) = 0.5f;
    rig.setPattern (0, 0, everyStep);

    std::mt19937 random (11);
    std::uniform_int_distribution<int> blockSize (1, 4096);
    std::uniform_int_distribution<int> rateChoice (0, 3);
    const double bpm = 128.0;
    const double q = rig.quartersPerSample (bpm);

    int64_t hostSample = 0;
    int64_t expected = 0;
    double segmentStart = 0.0;
    // The test never writes this first value to the engine, so it has to match the default of
    // RATE, which is 1/16.
    int rate = 2;
    for (int block = 0; block < 400; ++block)
    {
        const double p = (double)hostSample * q;
        // A new rate is drawn at blocks 22, 45 and so on up to 390, 17 draws in all. A draw that
        // repeats the current rate changes nothing and leaves the segment open.
        if (block % 23 == 22)
        {
            const int next = rateChoice (random);
            if (next != rate)
            {
                // Closes the segment on the old grid at the block edge and opens the next one
                // there on the new grid. A step exactly on the edge counts for the new rate; a
                // step of the new grid just before it is not counted, so the engine must not catch
                // it up.
                expected += stepsBefore (rateLengths[rate], 0.5, segmentStart, p);
                segmentStart = p;
                rate = next;
                rig.value (ix::rate) = (float)rate;
            }
        }
        const int n = blockSize (random);
        rig.hostFromSamples (n, bpm, hostSample);
        hostSample += n;
    }
    expected += stepsBefore (rateLengths[rate], 0.5, segmentStart, rig.engine->lastBlockEndPpq);

    const auto played = samplesOf (rig.hitsOf (0));
    EXPECT_EQ ((int64_t)played.size(), expected);
    for (size_t k = 1; k < played.size(); ++k)
        ASSERT_LT (played[k - 1], played[k]) << "hit " << k;
}

TEST (HostClock, RateChangeAtABlockEdgeKeepsPlayingOnTheNewGrid)
{
    EngineRig rig;
    rig.setPattern (0, 0, everyStep);
    rig.value (ix::rate) = 3.0f; // 1/32: many steps, so an old index would silence a coarser grid for long
    const double q = rig.quartersPerSample (120.0);
    for (int b = 0; b < 64; ++b)
        rig.hostFromSamples (750, 120.0, b * 750);
    // Counts hits of all drums but serves below as an index into the kicks, which works because
    // only the kick has a pattern. The 64 blocks are 2 quarter notes, giving 16 steps of 1/32.
    const size_t before = rig.hits.size();
    rig.value (ix::rate) = 0.0f; // 1/8
    for (int b = 64; b < 128; ++b)
        rig.hostFromSamples (750, 120.0, b * 750);

    const auto kicks = rig.hitsOf (0);
    ASSERT_GT (kicks.size(), before);
    // 64 blocks of 750 samples end at 2 quarter notes, where the first 1/8 step of the new grid sounds.
    EXPECT_EQ (before, 16u);
    EXPECT_EQ (kicks[before].sample, onsetSample (2.0, q));
    // The second half runs from 2 to 4 quarter notes, where 1/8 steps fall at 2.0, 2.5, 3.0 and
    // 3.5.
    EXPECT_EQ (kicks.size() - before, 4u);
}

TEST (HostClock, AJumpJustPastAStepStillPlaysItAtOffsetZero)
{
    struct JumpCase
    {
        double intoStep; // position after the step, in steps
        int blockSize;   // samples; 1/16 is 6000 samples at 120 BPM and 48 kHz
        bool sounds;
    };
    // A step that a jump landed behind is still played if it lies no further back than one block
    // span and no further than half a step. At 0.1 steps it is 600 samples back: a block of 800
    // reaches it, one of 300 does not. At 0.6 steps it is 3600 back, beyond the 3000 of half a
    // step, however long the block.
    const JumpCase cases[] = {
        {0.1, 1200, true},  // block spans 0.2 steps
        {0.1, 800, true},   // block spans 0.13 steps
        {0.1, 300, false},  // more than one block span back
        {0.5, 6000, true},  // exactly half a step back
        {0.6, 6000, false}, // more than half a step back
    };
    for (const auto& c : cases)
    {
        EngineRig rig;
        rig.setPattern (0, 0, everyStep);
        for (int b = 0; b < 4; ++b)
            rig.hostFromSamples (1000, 120.0, b * 1000);
        rig.hits.clear();
        rig.hostAt (c.blockSize, 120.0, (20.0 + c.intoStep) * 0.25);
        const auto kicks = rig.hitsOf (0);
        // Looking for just any hit would not do: the block of 6000 that starts 0.6 into step 20
        // also holds step 21, at offset 2400. Only a hit on the block's first sample is the late
        // step 20. The block size is subtracted because the rig has already moved on.
        const bool stepTwentySounded = !kicks.empty() && kicks[0].sample == rig.blockStart - c.blockSize;
        EXPECT_EQ (stepTwentySounded, c.sounds) << c.intoStep << " into the step, block " << c.blockSize;
    }
}

TEST (HostClock, ALoopBackReplaysTheLoopAndAStepBackOfLessThanABlockDoesNot)
{
    EngineRig rig;
    rig.setPattern (0, 0, everyStep);
    for (int b = 0; b < 48; ++b) // 4 quarter notes
        rig.hostFromSamples (2000, 120.0, b * 2000);
    EXPECT_EQ (rig.hitsOf (0).size(), 16u);

    rig.hits.clear();
    rig.hostAt (2000, 120.0, 0.0); // the loop restarts
    ASSERT_EQ (rig.hitsOf (0).size(), 1u);
    EXPECT_EQ (rig.hits[0].sample, rig.blockStart - 2000);

    rig.hits.clear();
    const double span = 2000 * rig.quartersPerSample (120.0);
    // The engine expects the position one span on and gets half of that. Step 0 then lies 1000
    // samples back, within reach of the catch-up after a jump, so silence shows that a step
    // already played is not caught up again.
    rig.hostAt (2000, 120.0, span - 0.5 * span); // half a block back: no replay of step 0
    EXPECT_TRUE (rig.hitsOf (0).empty());
}

TEST (HostClock, ANonFiniteOrAbsurdPositionCountsAsNotPlaying)
{
    for (double position : {std::nan (""), std::numeric_limits<double>::infinity(), -1.0e15, 1.0e300})
    {
        EngineRig rig;
        rig.setPattern (0, 0, everyStep);
        // A good block comes first, so that step 4 sounds and the engine holds a position. The -1
        // values below then prove a reset and not just an untouched start; the hit itself is
        // cleared away.
        rig.hostAt (512, 120.0, 1.0);
        rig.hits.clear();
        rig.hostAt (512, 120.0, position);
        EXPECT_TRUE (rig.hits.empty()) << position;
        EXPECT_EQ (rig.engine->currentStep, -1);
        EXPECT_EQ (rig.engine->lastBlockEndPpq, -1.0);
        // Position 2.0 is exactly step 8 and 512 samples are far shorter than a step, so one hit
        // is due.
        rig.hostAt (512, 120.0, 2.0);
        EXPECT_EQ (rig.hitsOf (0).size(), 1u) << "resyncs on the next sane position";
    }
}

// ---------------------------------------------------------------------------------------------------------------
// ACCENT, PLAY and SONG

TEST (Sequencer, AccentSetsThePlainStepsVelocity)
{
    for (float accent : {0.0f, 0.5f, 1.0f})
    {
        EngineRig rig;
        rig.value (ix::accent) = accent;
        rig.setPattern (0, 0, "xX");
        // 12000 samples hold exactly steps 0 and 1. The capital X stays at full velocity, while
        // the plain step drops with ACCENT: 1.0 at 0, 0.775 at 0.5 and 0.55 at 1.
        rig.ownClock (12000);
        const auto kicks = rig.hitsOf (0);
        ASSERT_EQ (kicks.size(), 2u);
        EXPECT_FLOAT_EQ (kicks[0].velocity, 1.0f - 0.45f * accent);
        EXPECT_FLOAT_EQ (kicks[1].velocity, 1.0f);
    }
}

// Pattern A marks KICK, B SNARE, C CLAP, D RIM on step 0 of a bar; returns the pattern each bar played
// ('-' for none), for bars starting at firstBar on a host clock.
std::string patternsOfBars (EngineRig& rig, int firstBar, int bars)
{
    // Each pattern gets its own drum on step 0, so the drum number of a bar's hit tells which
    // pattern played. A second call on the same rig should start at the bar where the first ended,
    // or the engine sees a jump.
    for (int p = 0; p < 4; ++p)
        rig.setPattern (p, p, "x");
    const double bpm = 120.0;
    const int64_t barSamples = 96000; // one bar of sixteen 1/16 steps
    std::string played;
    for (int bar = firstBar; bar < firstBar + bars; ++bar)
    {
        // Emptied for each bar, so a silent bar keeps its '-' and does not show the letter of the
        // bar before.
        rig.hits.clear();
        for (int b = 0; b < 4; ++b)
            rig.hostFromSamples (24000, bpm, bar * barSamples + b * 24000);
        char c = '-';
        for (const auto& hit : rig.hits)
            c = (char)('A' + hit.drum);
        played += c;
    }
    return played;
}

TEST (Sequencer, PlayOrdersPickThePatternOfEachBarIncludingNegativeBars)
{
    struct PlayCase
    {
        float play;
        const char* fromBarMinusFour; // bars -4 .. 7
    };
    // The character at position i stands for bar i - 4. For PLAY 2, even bars give A and odd ones
    // B, also below zero: bar -3 gives B. The values 7, 40 and -3 select no order and fall back to
    // A.
    const PlayCase cases[] = {
        {0.0f, "AAAAAAAAAAAA"},  {1.0f, "BBBBBBBBBBBB"},  {2.0f, "ABABABABABAB"}, {3.0f, "ABAAAAABAAAB"},
        {4.0f, "CCCCCCCCCCCC"},  {5.0f, "DDDDDDDDDDDD"},  {5.9f, "DDDDDDDDDDDD"}, {7.0f, "AAAAAAAAAAAA"},
        {40.0f, "AAAAAAAAAAAA"}, {-3.0f, "AAAAAAAAAAAA"},
    };
    for (const auto& c : cases)
    {
        EngineRig rig;
        rig.value (ix::play) = c.play;
        EXPECT_EQ (patternsOfBars (rig, -4, 12), c.fromBarMinusFour) << "PLAY " << c.play;
        EXPECT_FALSE (rig.engine->songEnded);
    }
}

TEST (Sequencer, SongPlaysItsSlotsAndLoopsOrEnds)
{
    for (bool loop : {true, false})
    {
        EngineRig rig;
        rig.value (ix::play) = 6.0f;
        rig.value (ix::songLength) = 2.0f;
        rig.value (ix::songLoop) = loop ? 1.0f : 0.0f;
        // Slot 0 plays A twice and slot 1 plays C once, so the song is three bars long: AAC. Slot
        // and repeat count from 0, which is why bar 2 reports slot 1, repeat 0.
        rig.value (ix::songPattern (0)) = 0.0f;
        rig.value (ix::songRepeats (0)) = 2.0f;
        rig.value (ix::songPattern (1)) = 2.0f;
        rig.value (ix::songRepeats (1)) = 1.0f;
        rig.value (ix::songPattern (2)) = 3.0f; // beyond SONG LENGTH: never played
        rig.value (ix::songRepeats (2)) = 4.0f;

        EXPECT_EQ (patternsOfBars (rig, 0, 3), "AAC");
        EXPECT_EQ (rig.engine->songSlot, 1);
        EXPECT_EQ (rig.engine->songRepeat, 0);

        // Goes on at bar 3 with the same rig. Looping, bars 3 to 6 are A, A, C and A again;
        // without the loop the song is over at bar 3 and the remaining bars are silent.
        const auto rest = patternsOfBars (rig, 3, 4);
        if (loop)
        {
            EXPECT_EQ (rest, "AACA");
            EXPECT_FALSE (rig.engine->songEnded);
        }
        else
        {
            EXPECT_EQ (rest, "----");
            EXPECT_TRUE (rig.engine->songEnded);
            EXPECT_EQ (rig.engine->currentStep, -1);
            EXPECT_EQ (rig.engine->currentPattern, 2) << "the last played pattern stays";
            EXPECT_TRUE (rig.engine->snapshot.songEnded);
            EXPECT_EQ (rig.engine->snapshot.step, -1);
            // The end of the song does not stop the transport: the snapshot still says running
            // while its step is -1, so a display must read both.
            EXPECT_TRUE (rig.engine->snapshot.running);

            rig.hostAt (512, 120.0, 0.0); // back to the start: the song plays again
            EXPECT_FALSE (rig.engine->songEnded);
            EXPECT_EQ (rig.engine->currentStep, 0);
        }
    }
}

TEST (Sequencer, SongReadsSlotsRoundedAndClampedAndNegativeBarsPlayTheFirstSlot)
{
    EngineRig rig;
    rig.value (ix::play) = 6.4f;
    rig.value (ix::songLength) = 0.2f;      // one slot
    rig.value (ix::songPattern (0)) = 7.0f; // D
    // Two repeats of the only slot fill bars 0 and 1, and bar 2 starts over at repeat 0. The test
    // does not set SONG LOOP, so it relies on looping being the default.
    rig.value (ix::songRepeats (0)) = 1.6f; // 2 repeats
    EXPECT_EQ (patternsOfBars (rig, -2, 5), "DDDDD");
    EXPECT_EQ (rig.engine->songRepeat, 0);
    EXPECT_EQ (rig.engine->songSlot, 0);
}
} // namespace
