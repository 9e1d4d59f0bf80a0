// The drum engine: eight voices, the mute and solo gates, the clock and step scheduler, THE BELLOWS and the meters.
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>
#include <limits>

#include "engine/drums/Bellows.h"
#include "engine/drums/DrumEvent.h"
#include "engine/drums/DrumVoice.h"
#include "engine/drums/Meters.h"
#include "engine/drums/ScopeSnapshot.h"
#include "engine/drums/VoiceRender.h"

// One drum's mute/solo gain: smoothed while its voice sounds, set at once while it is idle.
struct GateState
{
    float level = 1.0f;         // the gain now applied, 0..1
    float coefficient = 0.005f; // one-pole step per sample
};

// Held by value in the processor; everything but the snapshot is touched by the audio thread only.
struct DrumEngine
{
    static constexpr int numDrums = 8;
    static constexpr int64_t noStep = std::numeric_limits<int64_t>::min();

    DrumEngine() noexcept;

    // Voices idle, scheduler resynced, master chain memories cleared. Clock, gates, meters and snapshot stay.
    void reset() noexcept;

    // Sets the rate (48000 when not above 0), the tilt filters and the gate smoothing, then resets. A rate outside
    // the range the voices and filters are made for renders silence.
    void prepare (double newSampleRate) noexcept;

    // One audio block. values: the 198 real parameter values; buffer: the main output's one or two channels;
    // incoming: MIDI and pad hits in time order (at most 512); drumOutputs: sixteen channel pointers, the left
    // destinations of drums 0..7 then their right ones (null left = main mix, null right = mono own output).
    void render (const float* values, juce::AudioBuffer<float>& buffer, const TransportInfo& transport,
                 const DrumEvent* incoming, int incomingCount, float* const* drumOutputs) noexcept;

    // Once per block: every voice's pan gains from its LEVEL and PAN (recomputed only for a drum whose LEVEL or
    // PAN changed).
    void panGains (const float* values) noexcept;

    // The rates the engine plays at. Far below them the filters' coefficients blow up (a few Hz gives peaks near the
    // largest float); no host runs outside them.
    static constexpr double lowestSampleRate = 8000.0, highestSampleRate = 768000.0;
    static constexpr bool playsAt (double rate) noexcept { return rate >= lowestSampleRate && rate <= highestSampleRate; }
    bool rateSupported() const noexcept { return playsAt (sampleRate); }

    double sampleRate = 48000.0;
    double samplePeriod = 1.0 / 48000.0; // 1 / sampleRate, kept so the voices do not divide per sample
    DrumVoice voices[numDrums];
    GateState gates[numDrums];
    uint32_t noiseState = 0x2545F491u; // the one xorshift32 state behind every random draw of the engine

    // Per-sample fades of the voices, fixed by the rate: the restart tail (1.5 ms) and the choke (4 ms).
    float tailFade = 0.0f;
    float chokeFade = 0.0f;

    // Clock and scheduler.
    double ownClockPpq = 0.0;
    bool wasPlaying = false;
    int64_t lastStepIndex = noStep;
    double lastBlockEndPpq = -1.0; // negative forces a resync
    int32_t currentStep = -1;
    int32_t currentPattern = 0;
    int32_t songSlot = 0;
    int32_t songRepeat = 0;
    bool songEnded = false;
    double lastStepLength = 0.0; // step length of the previous running block; a change is a RATE change
    double lastStepTime = 0.0;   // song position of the last scheduled step
    double lastBlockSpan = 0.0;  // quarter notes the previous running block covered

    // THE BELLOWS and the meters with their scope rings.
    orvo::torven::Bellows bellows;
    orvo::torven::Meters meters;

    DrumEvent events[maxDrumEvents]{};
    int32_t eventCount = 0;

    juce::SpinLock scopeLock; // guards snapshot; the audio thread only ever tries it once per block
    orvo::torven::ScopeSnapshot snapshot;

    // LEVEL and PAN each drum's pan gains were last computed from; NaN until the first block.
    float panGainsFrom[numDrums][2] = {{NAN, NAN}, {NAN, NAN}, {NAN, NAN}, {NAN, NAN},
                                       {NAN, NAN}, {NAN, NAN}, {NAN, NAN}, {NAN, NAN}};

    // What the block computed for the gates: open flags (for the scheduler) and target levels.
    bool gateOpen[numDrums] = {};
    float gateTarget[numDrums] = {};

    // The block's tempo after its clamp and whether the sequencer ran (the snapshot reports both).
    double blockBpm = 120.0;
    bool sequencerRunning = false;

    // Steps of one render, in their order; public so tests can drive the scheduler on its own.
    void computeGates (const float* values) noexcept;
    void runClockAndScheduler (const float* values, const TransportInfo& transport, int numSamples) noexcept;
    void scheduleSteps (const float* values, double position, double quartersPerSample, int numSamples) noexcept;
    void appendIncoming (const DrumEvent* incoming, int incomingCount, int numSamples) noexcept;
    void sortEvents() noexcept;

    // Starts a hit on its drum's voice; a CLOSED HAT chokes a sounding OPEN HAT, and the drum's scope starts over.
    void startHit (const DrumEvent& event, const float* values) noexcept;

    orvo::drums::VoiceRates voiceRates() const noexcept { return {sampleRate, samplePeriod, tailFade, chokeFade}; }

private:
    // Samples are worked out in chunks of up to this many: each voice runs the chunk on its own, then the mix.
    static constexpr int chunkSize = 64;
    // Shorter chunks run sample by sample.
    static constexpr int minimumRun = 8;

    // The voices' samples of a chunk, the noise they draw in it, and the mix of its samples.
    float voiceOut[numDrums][chunkSize] = {};
    float chunkNoise[numDrums * chunkSize] = {};
    float chunkGated[chunkSize] = {};
    float chunkMixLeft[chunkSize] = {};
    float chunkMixRight[chunkSize] = {};
    // The voices as they were at the chunk's start, for the rare chunk in which one ends (see renderVoices).
    DrumVoice chunkStartVoices[numDrums];

    // Picks the pattern of a bar by PLAY (or SONG); returns -1 when the SONG has ended and the step is skipped.
    int patternForBar (const float* values, int64_t bar) noexcept;
    void appendStepHits (const float* values, int step, int pattern, int offset, float plainVelocity) noexcept;
    // n samples of every voice not marked quiet into voiceOut; silentFrom gets where each fell silent.
    void renderVoices (const bool* quiet, int n, int* silentFrom) noexcept;
    // The same one sample at a time, every voice in turn: the engine's own order of noise draws.
    void renderVoicesSampleBySample (const bool* quiet, int n, int* silentFrom) noexcept;
    // Gates, meters, scopes and routing of a chunk's voice samples, then THE BELLOWS on its mix into the main
    // output from chunkStart. Returns the index in the chunk where the chain's guard tripped, or -1.
    int mixChunk (const bool* quiet, const int* silentFrom, int chunkStart, int n, float* mainLeft, float* mainRight,
                  float* const* drumOutputs) noexcept;
    void finishBlock (const float* values, int numSamples) noexcept;
    bool anyVoiceSounding() const noexcept;
    // The idle work of numSamples samples for each drum marked quiet (no voice, no tail, no hit in the span).
    void idleQuietDrums (const bool* quiet, int numSamples) noexcept;
    // The whole block when no voice sounds and no hit starts; returns false when the master guard tripped.
    bool renderSilentBlock (float* mainLeft, float* mainRight, int numSamples) noexcept;
    void setVoiceFades() noexcept;
};
