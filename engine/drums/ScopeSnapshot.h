// The record the audio thread leaves for the editor once per block: meters, sequencer position and scope traces.
//
// Threads: the audio thread writes it only inside one successful try of the engine's scopeLock
// (Meters::publish); the editor reads it only by taking that lock with enter(),
// copying the whole record with one memory copy, and exiting. No field is touched outside the lock.
#pragma once

#include <cstdint>
#include <type_traits>

namespace orvo::torven
{
constexpr int scopePoints = 128;
constexpr int snapshotDrums = 8;

// One drum's recording of its last hit. The editor relies on this exact layout of 261 four-byte
// words: min, max, count, triggers, windowMs, peak, velocity.
struct ScopeTrace
{
    float min[scopePoints] = {}; // per point, the smallest sample it covers
    float max[scopePoints] = {}; // per point, the largest sample it covers
    int32_t count = 0;           // points written so far, 0..128: the valid part of min and max
    int32_t triggers = 0;        // recordings started since construction; changes with every hit (wraps)
    float windowMs = 0.0f;       // time the 128 points span
    float peak = 0.0f;           // largest magnitude recorded since the hit
    float velocity = 0.0f;       // velocity of the hit
};

static_assert (sizeof (ScopeTrace) == 261 * 4, "a trace is exactly 261 four-byte words");
static_assert (std::is_trivially_copyable_v<ScopeTrace>, "traces are copied as raw memory");

// The editor's only window into the engine.
struct ScopeSnapshot
{
    float level[snapshotDrums] = {};  // each drum's peak meter
    float flash[snapshotDrums] = {};  // each drum's hit flash
    int32_t hits[snapshotDrums] = {}; // each drum's hit counter (wraps)
    int32_t step = -1;                // step within the bar while the sequencer runs, else -1
    int32_t pattern = 0;              // 0..3 (A..D) of the last scheduled step
    bool songMode = false;            // PLAY is SONG
    int32_t songSlot = 0;
    int32_t songRepeat = 0;
    bool songEnded = false;          // only ever true in SONG mode
    int32_t length = 16;             // LENGTH, 1..16
    bool running = false;            // transport playing and SEQUENCER on
    float masterLevel = 0.0f;        // master meter
    float gainReduction = 0.0f;      // largest 1 - PRESS gain of the block; exactly 0 with PRESS off
    double bpm = 120.0;              // the block's tempo after its clamp
    ScopeTrace scope[snapshotDrums]; // each drum's trace
};

static_assert (std::is_trivially_copyable_v<ScopeSnapshot>, "the editor copies the snapshot as raw memory");
} // namespace orvo::torven
