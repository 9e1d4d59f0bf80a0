// One drum's voice: the record a hit sets up, that its circuit and the output stage run on per sample.
#pragma once

#include <cstdint>

#include "engine/drums/DrumEvent.h"
#include "engine/drums/VoiceRates.h"
#include "engine/dsp/ExpDecay.h"
#include "engine/dsp/Oscillators.h"
#include "engine/dsp/Svf.h"

// Every field starts at zero so that nothing (the meters included) ever reads an unset value;
// DrumEngine::reset then makes the voice idle (chokeLevel 1, model 9).
struct DrumVoice
{
    bool active = false;   // the voice is sounding
    double time = 0.0;     // seconds since the hit
    float velocity = 0.0f; // 0..1
    float pitch = 0.0f;    // Hz for KICK..TOM, a ratio 0.5..2 for the hats and METAL
    float decay = 0.0f;    // seconds, after jitter and box
    float tone = 0.0f;
    float shapeA = 0.0f;
    float shapeB = 0.0f;
    float bendDepth = 0.0f;  // pitch fall in octaves (KICK, TOM)
    float bendTime = 0.0f;   // time constant of the fall in seconds (KICK, TOM)
    float noiseTime = 0.0f;  // SNARE: decay of the snares; CLAP: interval between claps (seconds)
    float driveGain = 0.0f;  // 1 + 14 x drive^2
    float driveNorm = 0.0f;  // 1 / tanh(driveGain)
    double phase[2] = {};    // sine phases 0..1 (KICK, SNARE, RIM, TOM)
    float increment[6] = {}; // oscillator phase steps per sample (hats, METAL, RIM)
    orvo::dsp::SquareOscillator squares[6]; // hats and METAL: the squares, stepping by increment[0..5]
    Svf filterA, filterB, filterC;
    float chokeLevel = 0.0f; // fade after a choke; 1 when not choked
    bool choked = false;     // OPEN HAT only
    float tail = 0.0f;       // fading remainder of the previous hit
    float lastOutput = 0.0f; // last output sample, without tail
    float peak = 0.0f;       // peak meter
    float flash = 0.0f;      // hit flash
    int32_t hits = 0;        // hits since construction; never reset
    int32_t model = 0;       // box model 0..9

    // The box character of the hit.
    float clickBoost = 0.0f;
    float subAmount = 0.0f;
    float partialAmount = 0.0f;
    float boxLevel = 0.0f;
    bool sweepOn = false;
    float sweepEnd = 0.0f;    // Hz
    float sweepTime = 0.0f;   // seconds
    int32_t sweepCounter = 0; // samples until the sweep filter is recomputed
    Svf sweepFilter;
    float crushBits = 0.0f; // 0 = off
    float crushRate = 0.0f; // Hz
    float crushPhase = 0.0f;
    float crushHeld = 0.0f;
    double subPhase = 0.0;
    double partialPhase1 = 0.0;
    double partialPhase2 = 0.0;

    float gainLeft = 0.0f; // pan gains of the block
    float gainRight = 0.0f;

    float velocityGain = 0.0f;   // velocity^1.2, the output stage's gain for the whole hit
    float clickCurve = 0.0f;     // KICK: tone^1.2 ...
    float clickCurveFrom = 0.0f; // ... for this tone

    // The exponentials of the circuit and of the box stage, advanced by one multiplication per sample.
    orvo::dsp::ExpDecay circuitDecays[3];
    orvo::dsp::ExpDecay boxDecays[4];

    // Starts a hit of drum event.drum on this voice at the current sample; its pitch and decay jitter draw from
    // the engine's noise. What the hit does to other voices and to the meters is the engine's (DrumEngine::startHit).
    void start (const DrumEvent& event, const float* values, double sampleRate, uint32_t& noiseState) noexcept;

    // This voice's sample for the current sample index: its circuit, then the output stage.
    float process (const orvo::drums::VoiceRates& rates, uint32_t& noiseState, int drum) noexcept;

    // Back to idle; the hit counter and the meters stay.
    void makeIdle() noexcept;
};
