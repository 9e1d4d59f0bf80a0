// The character each of the ten boxes gives a hit: set at the hit, then applied per sample after the circuit.
//
// How the voice uses them:
// - applyBox() runs at the hit right after setupCircuit() (DrumCircuits.h): it resets every box field of the
//   voice, then applies the box's row (click boost, sub-oscillator, partials, level, decay, bend, cutoff
//   scale, crusher, sweep) for voice.model.
// - boxStage() (inline as box::stage, BoxStage.h, which the voice runs) runs per sample in the output stage, after drive and the body filter, and only when
//   voice.model is not 9 (the neutral box). It adds the sub-oscillator or the partials, runs the sweeping
//   low-pass and the crusher, and scales by the box level. It also raises `envelope` (the end-test level)
//   to cover the sub-oscillator and the partials, so a voice never stops while they are still audible.
// Nothing here allocates or blocks: audio thread only.
#pragma once

#include <cstdint>

struct DrumVoice;

namespace orvo::drums
{
constexpr int numBoxes = 10;
constexpr int neutralBox = 9;

// One box's settings at the hit, as the box table gives them. The per-drum entries are indexed by drum.
struct BoxRow
{
    float clickBoost;
    float subAmount[8];
    float partialAmount[8];
    float levelBase;
    float decayScale;
    float bendDepthScale;
    float bendTimeScale;
    float cutoffScale[8];
    float crushBits[8]; // 0 = no crusher on that drum
    float crushRate;    // Hz, for the drums with a crusher
    bool sweep;
};

// The box table row of box 0..9 (clamped).
const BoxRow& boxRow (int box) noexcept;

// The level table: the factor of drum 0..7 on box 0..9 (both clamped).
float boxLevelFactor (int box, int drum) noexcept;

// At the hit, after the drum's own setup.
void applyBox (DrumVoice& voice, int drum, double sampleRate) noexcept;

// Per sample, unless the voice's model is the neutral box: returns the processed sample.
float boxStage (DrumVoice& voice, int drum, float x, float& envelope, double sampleRate) noexcept;
} // namespace orvo::drums
