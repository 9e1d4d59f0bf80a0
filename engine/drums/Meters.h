// What the engine measures for the editor: per-drum scope rings and peak meters, hit flash, the master meter,
// and the publish of all of it into the ScopeSnapshot with one try of the lock.
//
// How the drum engine drives it (audio thread only, nothing allocates):
//   prepare(sampleRate)      from the engine's prepare; the rings are left as they are (reset leaves them too)
//   at a hit, as the last step of the voice's start:
//       startScope(drum, voice.decay, voice.velocity), and voice.flash = velocity
//   per sample and drum, with s the voice's sample before the gate (an idle voice gives 0):
//       recordScope(drum, s)           (or, for a run of samples, the ring's recordRun and recordSilence)
//       s_g = s * gate level
//       a sounding voice or one with a tail:  Meters::meterSample(voice.peak, s_g, gainLeft, gainRight, peakFall())
//       an idle voice:                        Meters::meterIdle(voice.peak, peakFall())
//   after the sample loop of a block that completed (not cut short by the guard, not empty):
//       voice.flash *= flashFall(numSamples)       for every voice
//       endBlock(numSamples, bellows.blockPeak())  the master meter
//       publish(scopeLock, snapshot, drums, sequencerReadout(...), bellows.gainReduction())
// A voice's reset should zero its peak, so a meter never sticks after the non-finite guard tripped.
#pragma once

#include "engine/drums/ScopeSnapshot.h"

#include <juce_core/juce_core.h>

#include <cmath>

namespace orvo::torven
{
// One drum's recorder: restarted by each hit, it fills 128 points over a window fitted to the decay, then stops.
struct ScopeRing
{
    ScopeTrace trace;
    int32_t decimation = 1; // samples per point, at least 1
    int32_t gathered = 0;   // samples gathered into the current point
    float runMin = 0.0f;    // smallest sample of the current point
    float runMax = 0.0f;    // largest sample of the current point
    bool recording = false; // still filling its 128 points
    bool changed = false;   // the trace differs from the one last published

    // A new recording: window 1.3 x decay (seconds) clamped to 60 ms..1 s.
    void start (float decay, float velocity, double sampleRate) noexcept;
    // One sample; only while recording. Non-finite samples are left out of the point and the peak.
    void record (float sample) noexcept
    {
        if (recording)
            recordWhileRecording (sample);
    }
    // The same for n samples in a row, and for n zeros.
    void recordRun (const float* samples, int n) noexcept;
    void recordSilence (int n) noexcept;

private:
    void recordWhileRecording (float sample) noexcept;
    // Closes the current point once it has gathered its samples.
    void finishPointIfFull() noexcept;
};

// Each drum's meter, flash and hit count, gathered from the voices at publish time.
struct DrumReadout
{
    float level[snapshotDrums] = {};
    float flash[snapshotDrums] = {};
    int32_t hits[snapshotDrums] = {};
};

// The sequencer's part of the snapshot, as the editor reads it.
struct SequencerReadout
{
    int32_t step = -1;
    int32_t pattern = 0;
    bool songMode = false;
    int32_t songSlot = 0;
    int32_t songRepeat = 0;
    bool songEnded = false;
    int32_t length = 16;
    bool running = false;
    double bpm = 120.0;
};

// Applies the snapshot's rules: step -1 unless running, SONG mode from PLAY, songEnded only in SONG mode,
// LENGTH truncated to 1..16.
SequencerReadout sequencerReadout (const float* values, bool running, int32_t currentStep, int32_t currentPattern,
                                   int32_t songSlot, int32_t songRepeat, bool songEnded, double bpm) noexcept;

class Meters
{
public:
    Meters() noexcept { prepare (48000.0); }

    void prepare (double sampleRate) noexcept;

    void startScope (int drum, float decay, float velocity) noexcept;
    void recordScope (int drum, float sample) noexcept { scopeRings[drum].record (sample); }

    // Per-sample fall of a drum's peak meter: an 80 ms release.
    float peakFall() const noexcept { return meterFall; }

    // Peak meter of a sounding voice; a non-finite sample only lets the meter fall.
    static void meterSample (float& peak, float gatedSample, float gainLeft, float gainRight, float fall) noexcept
    {
        const float level = std::abs (gatedSample) * (gainLeft + gainRight) * 0.5f;
        peak *= fall;
        if (std::isfinite (level) && level > peak)
            peak = level;
    }

    static void meterIdle (float& peak, float fall) noexcept { peak *= fall; }

    // The factor a hit flash falls by over a block: a 180 ms release.
    float flashFall (int numSamples) noexcept;

    // The master meter at the end of a block: a 250 ms release, lifted by the block's peak.
    void endBlock (int numSamples, float blockPeak) noexcept;

    // Writes the snapshot when one compare-and-swap takes the lock; otherwise skips this block.
    // Returns whether it published. A trace is copied only when it changed since it was last published:
    // the snapshot's copy is still equal to it, and most blocks would otherwise copy 8 KB for nothing.
    bool publish (juce::SpinLock& lock, ScopeSnapshot& snapshot, const DrumReadout& drums,
                  const SequencerReadout& sequencer, float gainReduction) noexcept;

    ScopeRing scopeRings[snapshotDrums];
    float masterLevel = 0.0f;

private:
    void updateBlockFalls (int numSamples) noexcept;

    double sampleRate = 48000.0;
    float meterFall = 0.0f;
    int fallsBlockSize = -1; // block size the two falls below were computed for
    float flashBlockFall = 1.0f;
    float masterBlockFall = 1.0f;
};
} // namespace orvo::torven
