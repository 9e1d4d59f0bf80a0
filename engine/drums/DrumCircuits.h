// The eight drum circuits: what each drum sets up at its hit and the sample it makes per sample.
//
// How the voice uses them:
// - At the hit, once the knobs sit on the voice (pitch, decay, tone, shapeA, shapeB) and its phases and
//   filter memories are cleared, setupCircuit() sets the drum's oscillator steps, bend, noise time and
//   filter coefficients. The box character (BoxCharacter.h) runs after it and may rescale some of them.
// - Per sample, runCircuit() (or circuits::sample<drum>, CircuitSamples.h, which the voice runs inline) advances the drum's oscillators and filters and returns the raw sample x and
//   the envelope e that decides when the voice ends. It draws exactly one noise value from the engine's
//   state and reads voice.time without advancing it; drive, the body filter (KICK and TOM: filterA's
//   low-pass), the box stage, the choke and the velocity follow in the voice's output stage.
// Nothing here allocates or blocks: audio thread only.
#pragma once

#include <cstdint>
#include <type_traits>

struct DrumVoice;

namespace orvo::drums
{
// Drum index order, shared by the parameter table, the voices and the outputs.
enum Drum : int
{
    kick = 0,
    snare = 1,
    clap = 2,
    rim = 3,
    tom = 4,
    closedHat = 5,
    openHat = 6,
    metal = 7
};

// Calls function with the drum as a compile-time constant (std::integral_constant<int, drum>), so per-drum code is
// written once as a template; a drum outside 0..7 gives the result type's zero value.
template <typename Function>
auto withDrum (int drum, Function&& function)
{
    using Result = decltype (function (std::integral_constant<int, kick> {}));
    switch (drum)
    {
        case kick: return function (std::integral_constant<int, kick> {});
        case snare: return function (std::integral_constant<int, snare> {});
        case clap: return function (std::integral_constant<int, clap> {});
        case rim: return function (std::integral_constant<int, rim> {});
        case tom: return function (std::integral_constant<int, tom> {});
        case closedHat: return function (std::integral_constant<int, closedHat> {});
        case openHat: return function (std::integral_constant<int, openHat> {});
        case metal: return function (std::integral_constant<int, metal> {});
        default: return Result {};
    }
}

// What one circuit sample yields for the output stage.
struct CircuitSample
{
    float x;        // the drum's sample before drive
    float envelope; // the level the end test watches (0..1)
};

// The drum's setup at the hit: oscillator steps, bend, noise time and filter coefficients.
void setupCircuit (DrumVoice& voice, int drum, double sampleRate) noexcept;

// Recomputes the knob-driven cutoffs that a box rescales, multiplied by cutoffScale; the dampings stay.
// KICK and TOM: the body low-pass; SNARE: the snares' low-pass; RIM: the output high-pass; the hats: their
// high-pass and low-pass. CLAP and METAL have none.
void rescaleCutoffs (DrumVoice& voice, int drum, float cutoffScale, double sampleRate) noexcept;

// One sample of the drum's circuit.
CircuitSample runCircuit (DrumVoice& voice, int drum, double sampleRate, uint32_t& noiseState) noexcept;
} // namespace orvo::drums
