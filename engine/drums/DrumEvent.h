// The two plain records the block processing hands the drum engine: the block's hits and its transport.
#pragma once

#include <cstdint>

// One hit to start in this block.
struct DrumEvent
{
    int32_t sampleOffset = 0; // 0 to block length - 1
    int32_t drum = 0;         // 0 KICK to 7 METAL
    float velocity = 1.0f;    // a note's velocity byte / 127, or a pad hit's stored value
    float semitones = 0.0f;   // pitch offset; only the TOM notes use it
};

// The block's transport.
struct TransportInfo
{
    bool hostSynced = false; // the host's transport drives the sequencer
    bool playing = false;
    double bpm = 120.0;
    double ppqPosition = 0.0;     // song position at the block start, in quarter notes (host only)
    int32_t timeSigNumerator = 4; // filled for completeness; the engine does not read it
};

constexpr int maxDrumEvents = 512;

// Host song positions beyond this many quarter notes (centuries at any tempo) are garbage, not a place in a song.
constexpr double largestHostPosition = 1.0e9;
