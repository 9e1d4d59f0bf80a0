// Scope rings, meters and the one-try publish of the scope snapshot.
#include "engine/drums/Meters.h"

#include "model/ParamSpec.h"

#include <algorithm>
#include <cstring>

namespace orvo::torven
{
// Restarts the recording in place, whatever state the last one was in: a new hit clears the old
// points even if they never filled. Only triggers carries on across hits.
void ScopeRing::start (float decay, float velocity, double sampleRate) noexcept
{
    // The window follows the decay so a short hit still fills the scope; fmin/fmax also turn a NaN into 60 ms.
    const double window = std::fmin (std::fmax (1.3 * (double)decay, 0.06), 1.0);

    std::fill (std::begin (trace.min), std::end (trace.min), 0.0f);
    std::fill (std::begin (trace.max), std::end (trace.max), 0.0f);
    trace.count = 0;
    trace.triggers = (int32_t)((uint32_t)trace.triggers + 1u); // wraps as a 32-bit counter
    trace.windowMs = (float)(window * 1000.0);
    trace.peak = 0.0f;
    trace.velocity = velocity;

    // Truncated to whole samples: a decay of 0.5 s gives a 0.65 s window, and 0.65 x 48000 / 128 =
    // 243.75 becomes 243 samples per point. The 128 points then span slightly less than windowMs.
    // The floor of 1 keeps a point from having no samples at very low rates.
    decimation = std::max (1, (int32_t)(window * sampleRate / scopePoints));
    gathered = 0;
    // The extremes start inverted (min above max), which finishPointIfFull reads as "no finite
    // sample yet".
    runMin = 1e9f;
    runMax = -1e9f;
    recording = true;
    changed = true;
}

void ScopeRing::recordWhileRecording (float sample) noexcept
{
    changed = true;

    // A non-finite sample still takes its place in time but marks nothing.
    if (std::isfinite (sample))
    {
        runMin = std::min (runMin, sample);
        runMax = std::max (runMax, sample);
        trace.peak = std::max (trace.peak, std::abs (sample));
    }

    // Counted for non-finite samples too, so later points keep their place on the time axis.
    ++gathered;
    finishPointIfFull();
}

// Each pass takes a stretch that ends at the point's end or the input's end, whichever comes
// first. With 243 samples per point, 200 already gathered and n = 100, it takes 43, closes the
// point, then takes 57. Samples left over once the trace is full are dropped.
void ScopeRing::recordRun (const float* samples, int n) noexcept
{
    // Point by point, with the point's running values held locally: the same results as one sample at a time.
    for (int i = 0; i < n && recording;)
    {
        changed = true;
        // At least 1, because finishPointIfFull leaves gathered below decimation; otherwise the
        // loop would not advance.
        const int take = std::min (n - i, decimation - gathered);
        float low = runMin, high = runMax, peak = trace.peak;
        for (int k = i; k < i + take; ++k)
        {
            const float sample = samples[k];
            if (std::isfinite (sample))
            {
                low = std::min (low, sample);
                high = std::max (high, sample);
                peak = std::max (peak, std::abs (sample));
            }
        }
        runMin = low;
        runMax = high;
        trace.peak = peak;
        gathered += take;
        i += take;
        finishPointIfFull();
    }
}

void ScopeRing::recordSilence (int n) noexcept
{
    for (int i = 0; i < n && recording;)
    {
        changed = true;
        const int take = std::min (n - i, decimation - gathered);
        // One comparison with zero stands for the whole stretch, since repeated zeros cannot move
        // the extremes further.
        runMin = std::min (runMin, 0.0f);
        runMax = std::max (runMax, 0.0f);
        trace.peak = std::max (trace.peak, 0.0f);
        gathered += take;
        i += take;
        finishPointIfFull();
    }
}

void ScopeRing::finishPointIfFull() noexcept
{
    if (gathered < decimation)
        return;

    // A point made up only of non-finite samples is drawn as a flat zero, so the 1e9 start values
    // never reach the trace.
    const bool anyFinite = runMin <= runMax;
    trace.min[trace.count] = anyFinite ? runMin : 0.0f;
    trace.max[trace.count] = anyFinite ? runMax : 0.0f;
    ++trace.count;
    gathered = 0;
    runMin = 1e9f;
    runMax = -1e9f;
    // Stopping here keeps count from indexing past the arrays; both run loops test recording
    // before they go on.
    if (trace.count >= scopePoints)
        recording = false;
}

SequencerReadout sequencerReadout (const float* values, bool running, int32_t currentStep, int32_t currentPattern,
                                   int32_t songSlot, int32_t songRepeat, bool songEnded, double bpm) noexcept
{
    SequencerReadout readout;
    readout.running = running;
    readout.step = running ? currentStep : -1;
    readout.pattern = currentPattern;
    readout.songMode = (int)values[index::play] == 6;
    readout.songSlot = songSlot;
    readout.songRepeat = songRepeat;
    readout.songEnded = readout.songMode && songEnded;
    // The cast drops the fraction before the clamp: 0.9 becomes 0 and then 1, and 16.7 becomes 16.
    readout.length = std::clamp ((int)values[index::length], 1, 16);
    readout.bpm = bpm;
    return readout;
}

void Meters::prepare (double newSampleRate) noexcept
{
    // A zero, negative or NaN rate fails the comparison and falls back to 48 kHz, so the divisions
    // below stay defined.
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 48000.0;
    // At 48 kHz this is exp(-1/3840), so a meter falls to about 37 % after 3840 samples.
    meterFall = (float)std::exp (-1.0 / (0.08 * sampleRate));
    // Forces a recompute at the next block: the cached falls depend on the sample rate as well as
    // on the block size.
    fallsBlockSize = -1;
}

void Meters::startScope (int drum, float decay, float velocity) noexcept
{
    scopeRings[drum].start (decay, velocity, sampleRate);
}

float Meters::flashFall (int numSamples) noexcept
{
    updateBlockFalls (numSamples);
    return flashBlockFall;
}

void Meters::endBlock (int numSamples, float blockPeak) noexcept
{
    updateBlockFalls (numSamples);
    // The argument order matters: std::max returns its first argument when the second is NaN, so a
    // NaN block peak only lets the meter fall.
    masterLevel = std::max (masterLevel * masterBlockFall, blockPeak);
}

void Meters::updateBlockFalls (int numSamples) noexcept
{
    // Hosts mostly repeat one block size, so the two exponentials are redone only when it changes.
    if (numSamples == fallsBlockSize)
        return;
    fallsBlockSize = numSamples;
    // A block of 480 samples at 48 kHz gives exp(-480/8640), about 0.946, for the flash and
    // exp(-480/12000), about 0.961, for the master.
    flashBlockFall = (float)std::exp (-numSamples / (0.18 * sampleRate));
    masterBlockFall = (float)std::exp (-numSamples / (0.25 * sampleRate));
}

// A failed try returns before any changed flag is cleared, so a trace that is skipped now goes out
// with the next successful publish. After a successful try, every path must reach lock.exit().
bool Meters::publish (juce::SpinLock& lock, ScopeSnapshot& snapshot, const DrumReadout& drums,
                      const SequencerReadout& sequencer, float gainReduction) noexcept
{
    // One compare-and-swap: the audio thread never waits for the editor's copy.
    if (!lock.tryEnter())
        return false;

    std::memcpy (snapshot.level, drums.level, sizeof (snapshot.level));
    std::memcpy (snapshot.flash, drums.flash, sizeof (snapshot.flash));
    std::memcpy (snapshot.hits, drums.hits, sizeof (snapshot.hits));
    snapshot.step = sequencer.step;
    snapshot.pattern = sequencer.pattern;
    snapshot.songMode = sequencer.songMode;
    snapshot.songSlot = sequencer.songSlot;
    snapshot.songRepeat = sequencer.songRepeat;
    snapshot.songEnded = sequencer.songEnded;
    snapshot.length = sequencer.length;
    snapshot.running = sequencer.running;
    snapshot.masterLevel = masterLevel;
    snapshot.gainReduction = gainReduction;
    snapshot.bpm = sequencer.bpm;
    for (auto d = 0; d < snapshotDrums; ++d)
    {
        auto& ring = scopeRings[d];
        if (ring.changed)
        {
            snapshot.scope[d] = ring.trace;
            ring.changed = false;
        }
    }

    lock.exit();
    return true;
}
} // namespace orvo::torven
