// Scope rings, peak meters, flash, master meter and the one-try publish of the scope snapshot.
#include <gtest/gtest.h>

#include "engine/drums/Meters.h"
#include "engine/drums/ScopeSnapshot.h"
#include "model/ParamSpec.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <thread>
#include <vector>

namespace
{
using namespace orvo::torven;

TEST (ScopeSnapshot, TraceLayoutIsTheEditorsContract)
{
    // Two arrays of 128 floats take 1024 bytes and five four-byte fields take 20. The absence of
    // padding is also what lets the tests below compare traces with memcmp.
    EXPECT_EQ (sizeof (ScopeTrace), 1044u);
    EXPECT_TRUE (std::is_trivially_copyable_v<ScopeTrace>);
    EXPECT_EQ (offsetof (ScopeTrace, min), 0u);
    EXPECT_EQ (offsetof (ScopeTrace, max), 512u);
    EXPECT_EQ (offsetof (ScopeTrace, count), 1024u);
    EXPECT_EQ (offsetof (ScopeTrace, triggers), 1028u);
    EXPECT_EQ (offsetof (ScopeTrace, windowMs), 1032u);
    EXPECT_EQ (offsetof (ScopeTrace, peak), 1036u);
    EXPECT_EQ (offsetof (ScopeTrace, velocity), 1040u);
}

TEST (ScopeSnapshot, StartsAsTheEditorExpectsBeforeAnyPublish)
{
    const ScopeSnapshot snapshot;
    // -1 stands for no current step, the same value the sequencer readout gives when stopped.
    EXPECT_EQ (snapshot.step, -1);
    EXPECT_EQ (snapshot.length, 16);
    EXPECT_EQ (snapshot.bpm, 120.0);
    EXPECT_FALSE (snapshot.running);
    EXPECT_EQ (snapshot.gainReduction, 0.0f);
    for (const auto& trace : snapshot.scope)
    {
        EXPECT_EQ (trace.count, 0);
        EXPECT_EQ (trace.triggers, 0);
        EXPECT_EQ (trace.max[127], 0.0f);
    }
}

TEST (ScopeRing, WindowAndDecimationFollowTheDecay)
{
    struct Case
    {
        float decay;
        double sampleRate;
        float windowMs;
        int decimation;
    };
    // The decimation is the window in samples divided by 128 points and rounded down: 60 ms at 48
    // kHz is 2880 samples, 22.5 per point, so 22. At 1 kHz the same window is only 60 samples,
    // which would round down to 0 without the minimum of 1.
    const Case cases[] = {
        {0.02f, 48000.0, 60.0f, 22},   // 1.3 x 20 ms is below the 60 ms floor
        {2.0f, 48000.0, 1000.0f, 375}, // capped at one second
        {0.5f, 48000.0, 650.0f, 243},  // 1.3 x decay
        {0.5f, 96000.0, 650.0f, 487},  {0.3f, 44100.0, 390.0f, 134},
        {0.02f, 1000.0, 60.0f, 1}, // fewer samples than points: at least one per point
    };
    for (const auto& c : cases)
    {
        ScopeRing ring;
        ring.start (c.decay, 0.8f, c.sampleRate);
        EXPECT_NEAR (ring.trace.windowMs, c.windowMs, 1e-3f) << c.decay << " s at " << c.sampleRate;
        EXPECT_EQ (ring.decimation, c.decimation) << c.decay << " s at " << c.sampleRate;
        EXPECT_EQ (ring.trace.velocity, 0.8f);
        EXPECT_TRUE (ring.recording);
    }
}

TEST (ScopeRing, FillsPointsFromMinAndMaxThenStopsAfter128)
{
    ScopeRing ring;
    ring.start (0.02f, 1.0f, 48000.0); // 22 samples per point
    ASSERT_EQ (ring.decimation, 22);

    // Point p spans samples 22p .. 22p + 21; sample j of it is (j - 10) * (p + 1) / 100.
    for (int p = 0; p < 130; ++p)
        for (int j = 0; j < 22; ++j)
            ring.record ((float)(j - 10) * (float)(p + 1) / 100.0f);

    EXPECT_FALSE (ring.recording);
    EXPECT_EQ (ring.trace.count, 128);
    EXPECT_FLOAT_EQ (ring.trace.min[0], -0.1f);
    EXPECT_FLOAT_EQ (ring.trace.max[0], 0.11f);
    EXPECT_FLOAT_EQ (ring.trace.min[127], -12.8f);
    EXPECT_FLOAT_EQ (ring.trace.max[127], 14.08f);
    EXPECT_FLOAT_EQ (ring.trace.peak, 14.08f) << "samples after the last point are not recorded";
}

TEST (ScopeRing, ASecondHitRestartsTheTraceAndCountsATrigger)
{
    ScopeRing ring;
    ring.start (0.5f, 1.0f, 48000.0);
    // Five complete points and three samples of a sixth, so the restart has a partly gathered
    // point to discard.
    for (int i = 0; i < ring.decimation * 5 + 3; ++i)
        ring.record (0.5f);
    ASSERT_EQ (ring.trace.count, 5);

    ring.start (0.02f, 0.4f, 48000.0);
    EXPECT_EQ (ring.trace.count, 0);
    // The trigger count is the one value here that survives a restart, which lets a reader notice
    // a new hit even when the trace looks the same.
    EXPECT_EQ (ring.trace.triggers, 2);
    EXPECT_EQ (ring.trace.peak, 0.0f);
    EXPECT_EQ (ring.trace.max[0], 0.0f);
    // Samples left over from the old hit would otherwise count towards the new trace's first
    // point.
    EXPECT_EQ (ring.gathered, 0);

    // Incrementing a signed integer past its maximum is undefined in C++, so the counter must not
    // rely on a plain signed increment to wrap.
    ring.trace.triggers = INT32_MAX;
    ring.start (0.02f, 0.4f, 48000.0);
    EXPECT_EQ (ring.trace.triggers, INT32_MIN) << "the trigger counter wraps";
}

TEST (ScopeRing, IgnoresNonFiniteSamples)
{
    ScopeRing ring;
    // The 60 ms floor is 60 samples at this rate, fewer than 128 points, so each sample completes
    // a point and can be checked by its index.
    ring.start (0.02f, 1.0f, 1000.0); // one sample per point
    ring.record (0.25f);
    ring.record (std::nanf (""));
    ring.record (INFINITY);
    ring.record (-0.5f);
    ASSERT_EQ (ring.trace.count, 4) << "a non-finite sample still takes its place in time";
    // The peak comes from the magnitude of -0.5. An infinity let through would have stayed the
    // peak until the next hit.
    EXPECT_EQ (ring.trace.peak, 0.5f);
    for (int p : {1, 2})
    {
        EXPECT_EQ (ring.trace.min[p], 0.0f);
        EXPECT_EQ (ring.trace.max[p], 0.0f);
    }
    EXPECT_EQ (ring.trace.min[3], -0.5f);
}

TEST (ScopeRing, RunsRecordWhatSampleBySampleRecords)
{
    // Runs of every length across point boundaries, with non-finite samples and silences among them, until the
    // ring has filled its points and stopped.
    ScopeRing bySample, byRun;
    // 1.3 x 0.5 s is 1950 samples at 3 kHz; divided by 128 and rounded down, that is 15.
    bySample.start (0.5f, 1.0f, 3000.0); // 15 samples per point, 1920 in all
    byRun.start (0.5f, 1.0f, 3000.0);
    std::vector<float> samples;
    // More samples than the ring can hold, so some run must cross the moment it stops. The growing
    // amplitude keeps raising the peak, and a NaN comes every 97 samples.
    for (int i = 0; samples.size() < 2100; ++i)
        samples.push_back (i % 97 == 5 ? std::nanf ("") : std::sin (0.37f * (float)i) * (1.0f + 0.01f * (float)i));

    size_t at = 0;
    // Lengths cycle from 1 to 29, on both sides of the 15 samples in a point, so runs start and
    // end at varying places within a point and some cross more than one boundary.
    for (int length = 1; at < samples.size(); length = length % 29 + 1)
    {
        const int n = (int)std::min ((size_t)length, samples.size() - at);
        // Lengths 7, 14, 21 and 28 become silence. Both rings get zeros in place of the samples at
        // those positions, so they stay in step.
        if (length % 7 == 0)
        {
            byRun.recordSilence (n);
            for (int k = 0; k < n; ++k)
                bySample.record (0.0f);
        }
        else
        {
            byRun.recordRun (samples.data() + at, n);
            for (int k = 0; k < n; ++k)
                bySample.record (samples[at + (size_t)k]);
        }
        at += (size_t)n;
    }
    EXPECT_FALSE (byRun.recording);
    EXPECT_EQ (std::memcmp (&byRun.trace, &bySample.trace, sizeof (ScopeTrace)), 0);
    // The count of samples in the unfinished point lies outside the trace, so memcmp does not
    // cover it.
    EXPECT_EQ (byRun.gathered, bySample.gathered);
}

TEST (ScopeRing, IdleUntilTheFirstHit)
{
    ScopeRing ring;
    // Recording begins only with start, so sound before any hit leaves the trace empty.
    ring.record (0.7f);
    EXPECT_EQ (ring.trace.count, 0);
    EXPECT_EQ (ring.trace.peak, 0.0f);
}

TEST (Meters, DrumPeakFallsAndIgnoresNonFiniteSamples)
{
    Meters meters;
    meters.prepare (48000.0);
    const float fall = meters.peakFall();
    // A time constant of 80 ms, expressed as the factor for one sample.
    EXPECT_FLOAT_EQ (fall, (float)std::exp (-1.0 / (0.08 * 48000.0)));

    float peak = 0.0f;
    Meters::meterSample (peak, -0.5f, 1.0f, 0.6f, fall);
    // 0.5 x (1 + 0.6) / 2 = 0.4; the sign of the sample does not matter.
    EXPECT_FLOAT_EQ (peak, 0.4f) << "scaled by the mean of the pan gains";

    // A bad sample counts as silence and the meter simply falls. A stored infinity would never
    // decay, since multiplying it by the fall leaves it infinite.
    for (float bad : {std::nanf (""), INFINITY})
    {
        float meter = 0.4f;
        Meters::meterSample (meter, bad, 1.0f, 1.0f, fall);
        EXPECT_FLOAT_EQ (meter, 0.4f * fall) << bad;
    }

    Meters::meterIdle (peak, fall);
    EXPECT_FLOAT_EQ (peak, 0.4f * fall);
}

TEST (Meters, FlashAndMasterFallPerBlock)
{
    Meters meters;
    meters.prepare (48000.0);
    // The factor covers the whole block: 8640 samples are 180 ms at 48 kHz, one time constant, and
    // half as many give e^-0.5.
    EXPECT_FLOAT_EQ (meters.flashFall (8640), (float)std::exp (-1.0)); // 180 ms
    EXPECT_FLOAT_EQ (meters.flashFall (4320), (float)std::exp (-0.5)) << "the block size may change";
    // Returning to the first size must give the first factor again, not the one from the block in
    // between.
    EXPECT_FLOAT_EQ (meters.flashFall (8640), (float)std::exp (-1.0));

    meters.endBlock (512, 0.6f);
    EXPECT_FLOAT_EQ (meters.masterLevel, 0.6f);
    // The old level falls to about 0.22, still above this block's 0.1, so the fall wins. In the
    // next block 0.5 is higher than the fallen level and is taken at once.
    meters.endBlock (12000, 0.1f); // 250 ms: one time constant
    EXPECT_FLOAT_EQ (meters.masterLevel, 0.6f * (float)std::exp (-1.0));
    meters.endBlock (64, 0.5f);
    EXPECT_FLOAT_EQ (meters.masterLevel, 0.5f);
}

TEST (Meters, SequencerReadoutFollowsTheSnapshotRules)
{
    std::vector<float> values (numParams, 0.0f);
    // Parameters are floats; a length of 12.7 is cut to 12, not rounded to 13.
    values[index::length] = 12.7f;
    values[index::play] = 6.0f;

    auto running = sequencerReadout (values.data(), true, 5, 2, 3, 1, true, 133.0);
    EXPECT_EQ (running.step, 5);
    EXPECT_TRUE (running.songMode);
    EXPECT_TRUE (running.songEnded);
    EXPECT_EQ (running.length, 12);
    EXPECT_EQ (running.bpm, 133.0);

    auto stopped = sequencerReadout (values.data(), false, 5, 2, 3, 1, true, 133.0);
    // Stopping clears only the step; the pattern, song slot and repeat pass through unchanged.
    EXPECT_EQ (stopped.step, -1);
    EXPECT_EQ (stopped.pattern, 2) << "the last played values stay";
    EXPECT_EQ (stopped.songSlot, 3);
    EXPECT_EQ (stopped.songRepeat, 1);

    // Outside song mode the ended flag is ignored even though it is passed as true. The length is
    // held to 1..16, so 40 gives 16 and 0 gives 1.
    values[index::play] = 2.0f;
    values[index::length] = 40.0f;
    auto notSong = sequencerReadout (values.data(), true, 0, 0, 0, 0, true, 120.0);
    EXPECT_FALSE (notSong.songMode);
    EXPECT_FALSE (notSong.songEnded);
    EXPECT_EQ (notSong.length, 16);
    values[index::length] = 0.0f;
    EXPECT_EQ (sequencerReadout (values.data(), true, 0, 0, 0, 0, false, 120.0).length, 1);
}

// The engine's side of the publish, with recognisable values in every field.
struct PublishFixture : ::testing::Test
{
    Meters meters;
    juce::SpinLock scopeLock;
    ScopeSnapshot snapshot;
    DrumReadout drums;
    SequencerReadout sequencer;

    void SetUp() override
    {
        meters.prepare (48000.0);
        for (int d = 0; d < 8; ++d)
        {
            // Values depend on the drum's index, so a field copied from the wrong drum or the
            // wrong array shows up in the checks.
            drums.level[d] = 0.1f * (float)d;
            drums.flash[d] = 0.05f * (float)d;
            drums.hits[d] = 10 + d;
            meters.startScope (d, 0.1f, 0.5f);
            // One sample is far from completing a point, yet it already sets the trace's peak:
            // drum 6 shows 0.25 x 6 = 1.5.
            meters.recordScope (d, 0.25f * (float)d);
        }
        meters.endBlock (64, 0.7f);
        sequencer.step = 4;
        sequencer.running = true;
        sequencer.bpm = 99.0;
    }
};

TEST_F (PublishFixture, WritesEveryFieldWhenTheLockIsFree)
{
    ASSERT_TRUE (meters.publish (scopeLock, snapshot, drums, sequencer, 0.125f));
    EXPECT_EQ (snapshot.level[7], 0.7f);
    EXPECT_EQ (snapshot.flash[2], 0.1f);
    EXPECT_EQ (snapshot.hits[3], 13);
    EXPECT_EQ (snapshot.step, 4);
    EXPECT_TRUE (snapshot.running);
    EXPECT_EQ (snapshot.masterLevel, 0.7f);
    EXPECT_EQ (snapshot.gainReduction, 0.125f);
    EXPECT_EQ (snapshot.bpm, 99.0);
    EXPECT_EQ (snapshot.scope[6].triggers, 1);
    EXPECT_EQ (snapshot.scope[6].peak, 1.5f);
    // SpinLock is not re-entrant, so tryEnter would fail even on this thread if publish still held
    // it. The successful entry then needs its own exit.
    EXPECT_TRUE (scopeLock.tryEnter()) << "the lock is released after the publish";
    scopeLock.exit();
}

TEST_F (PublishFixture, SkipsTheBlockWhileAnotherThreadHoldsTheLock)
{
    std::atomic<bool> held{false}, release{false};
    std::thread editor (
        [&]
        {
            scopeLock.enter();
            held = true;
            while (!release)
                std::this_thread::yield();
            scopeLock.exit();
        });
    // Publishing before the other thread has the lock could succeed by chance, so the test waits
    // for its signal.
    while (!held)
        std::this_thread::yield();

    // These checks must not return early: leaving the test with the thread still joinable would
    // terminate the program.
    EXPECT_FALSE (meters.publish (scopeLock, snapshot, drums, sequencer, 0.125f));
    EXPECT_EQ (snapshot.step, -1) << "the snapshot keeps its last state";
    EXPECT_EQ (snapshot.hits[3], 0);

    // The release has to come before the join, or the other thread would spin forever and the join
    // would never return.
    release = true;
    editor.join();

    EXPECT_TRUE (meters.publish (scopeLock, snapshot, drums, sequencer, 0.125f)) << "the next block publishes";
    EXPECT_EQ (snapshot.step, 4);
}

TEST_F (PublishFixture, EveryPublishedTraceEqualsItsRing)
{
    // Compares whole traces byte by byte, so a stale field in any of the eight counts as a
    // mismatch.
    auto tracesMatch = [this]
    {
        for (int d = 0; d < 8; ++d)
            if (std::memcmp (&snapshot.scope[d], &meters.scopeRings[d].trace, sizeof (ScopeTrace)) != 0)
                return false;
        return true;
    };

    ASSERT_TRUE (meters.publish (scopeLock, snapshot, drums, sequencer, 0.0f));
    EXPECT_TRUE (tracesMatch());

    // A hit and some recording while the editor holds the lock: the block is skipped, nothing is lost.
    meters.startScope (2, 0.02f, 0.9f);
    for (int i = 0; i < 100; ++i)
        meters.recordScope (2, 0.3f);
    // The lock can be held on this same thread, since publish only tries once and returns instead
    // of waiting.
    scopeLock.enter();
    EXPECT_FALSE (meters.publish (scopeLock, snapshot, drums, sequencer, 0.0f));
    scopeLock.exit();
    EXPECT_FALSE (tracesMatch());

    ASSERT_TRUE (meters.publish (scopeLock, snapshot, drums, sequencer, 0.0f));
    EXPECT_TRUE (tracesMatch());
    // One trigger from SetUp and one from the hit during the skipped block.
    EXPECT_EQ (snapshot.scope[2].triggers, 2);

    // The ring finishes its window; the final points reach the snapshot too.
    for (int i = 0; i < 128 * 22; ++i)
        meters.recordScope (2, -0.1f);
    // The ring has stopped by the time of the next publish, so copying only the rings still
    // recording would lose these last points.
    ASSERT_FALSE (meters.scopeRings[2].recording);
    ASSERT_TRUE (meters.publish (scopeLock, snapshot, drums, sequencer, 0.0f));
    EXPECT_TRUE (tracesMatch());
    EXPECT_EQ (snapshot.scope[2].count, 128);
}
} // namespace
