// The eight drum circuits: kick, snare, rim and tom on tuned sines; clap, hats and metal on noise and squares.
#include "engine/drums/DrumCircuits.h"

#include <algorithm>
#include <cmath>

#include "engine/drums/CircuitSamples.h"
#include "engine/drums/DrumVoice.h"
#include "engine/dsp/Noise.h"

namespace orvo::drums
{
namespace
{
    // Dampings (1/Q) of the fixed filters.
    constexpr float q0707 = 1.0f / 0.707f;
    constexpr float q07 = 1.0f / 0.7f;
    constexpr float q06 = 1.0f / 0.6f;

    // The six square oscillators of the hats and METAL, before the TUNE ratio.
    constexpr double metalFrequencies[6] = { 205.3, 304.4, 369.6, 522.7, 540.0, 800.0 };

    // A damping computed from a knob, kept away from 0 so the filter never turns into an oscillator.
    float knobDamping (float q) noexcept { return 1.0f / std::max (q, 0.1f); }

    // Cutoffs that follow TONE; the box may multiply them by its cutoff scale.
    float kickBodyCutoff (float tone) noexcept { return 150.0f * std::exp2 (6.0f * tone); }
    float snareLowCutoff (float tone) noexcept { return 3000.0f * std::exp2 (2.3f * tone); }
    float rimOutputCutoff (float tone) noexcept { return 100.0f * std::exp2 (5.0f * tone); }
    float tomBodyCutoff (float tone) noexcept { return 300.0f * std::exp2 (4.5f * tone); }
    float hatHighCutoff (float tone) noexcept { return 3000.0f * std::exp2 (2.0f * tone); }
    float hatLowCutoff (float tone) noexcept { return 9000.0f * std::exp2 (0.9f * tone); }

    void setMetalSquares (DrumVoice& v, double sampleRate) noexcept
    {
        for (int i = 0; i < 6; ++i)
        {
            v.increment[i] = (float) (v.pitch * metalFrequencies[i] / sampleRate);
            v.squares[i].setStep (v.increment[i]);
        }
    }
} // namespace

void setupCircuit (DrumVoice& v, int drum, double sr) noexcept
{
    // Fields a drum does not use still get a value: the box scales the bend of every drum, and a field
    // left from an older hit would otherwise grow with each scaling.
    v.bendDepth = 0.0f;
    v.bendTime = 1.0f;
    v.noiseTime = 0.0f;
    switch (drum)
    {
        case kick:
            v.bendDepth = 5.0f * v.shapeA;
            v.bendTime = 0.002f * std::pow (100.0f, v.shapeB);
            v.filterA.setCoefficients (kickBodyCutoff (v.tone), q0707, sr);
            v.filterB.setCoefficients (1800.0f, q07, sr);
            break;
        case snare:
            v.filterA.setCoefficients (500.0f * std::exp2 (3.0f * v.tone), q07, sr);
            v.filterB.setCoefficients (snareLowCutoff (v.tone), q07, sr);
            // From DECAY before the box scales it.
            v.noiseTime = (0.25f + 1.5f * v.shapeB) * v.decay;
            break;
        case clap:
            v.noiseTime = 0.004f + 0.018f * v.shapeA;
            v.filterA.setCoefficients (v.pitch, knobDamping (3.0f * v.tone + 0.8f), sr);
            v.filterB.setCoefficients (350.0f, q07, sr);
            v.filterC.setCoefficients (2200.0f + 3000.0f * v.tone, q06, sr);
            break;
        case rim:
            v.increment[0] = (float) (v.pitch / sr);
            v.increment[1] = (float) (0.274 * v.pitch / sr);
            v.filterA.setCoefficientsUnlimited (std::min (0.45 * sr, 2500.0), q07, sr);
            v.filterB.setCoefficients (rimOutputCutoff (v.tone), q07, sr);
            break;
        case tom:
            v.bendDepth = 2.0f * v.shapeA;
            v.bendTime = 0.004f * std::pow (75.0f, v.shapeB);
            v.filterA.setCoefficients (tomBodyCutoff (v.tone), q0707, sr);
            v.filterB.setCoefficients (4.0f * v.pitch, 1.0f, sr);
            break;
        case closedHat:
        case openHat:
            setMetalSquares (v, sr);
            v.filterA.setCoefficients (8000.0f * std::sqrt (v.pitch), knobDamping (5.0f * v.shapeB + 0.7f), sr);
            v.filterB.setCoefficients (hatHighCutoff (v.tone), q06, sr);
            v.filterC.setCoefficients (hatLowCutoff (v.tone), q06, sr);
            break;
        case metal:
            setMetalSquares (v, sr);
            v.filterA.setCoefficients (2640.0f * v.pitch * std::exp2 (0.6f * (v.tone - 0.5f)),
                                       knobDamping (6.0f * v.shapeB + 2.0f), sr);
            v.filterB.setCoefficients (7000.0f * v.pitch, knobDamping (3.0f * v.shapeB + 0.8f), sr);
            v.filterC.setCoefficients (3000.0f * std::exp2 (1.6f * v.tone), q06, sr);
            break;
        default:
            break;
    }
}

void rescaleCutoffs (DrumVoice& v, int drum, float c, double sr) noexcept
{
    switch (drum)
    {
        case kick: v.filterA.setCoefficients (kickBodyCutoff (v.tone) * c, v.filterA.k, sr); break;
        case snare: v.filterB.setCoefficients (snareLowCutoff (v.tone) * c, v.filterB.k, sr); break;
        case rim: v.filterB.setCoefficients (rimOutputCutoff (v.tone) * c, v.filterB.k, sr); break;
        case tom: v.filterA.setCoefficients (tomBodyCutoff (v.tone) * c, v.filterA.k, sr); break;
        case closedHat:
        case openHat:
            v.filterB.setCoefficients (hatHighCutoff (v.tone) * c, v.filterB.k, sr);
            v.filterC.setCoefficients (hatLowCutoff (v.tone) * c, v.filterC.k, sr);
            break;
        default: break;
    }
}

CircuitSample runCircuit (DrumVoice& v, int drum, double sr, uint32_t& noiseState) noexcept
{
    const float n = dsp::noiseDraw (noiseState);
    // The voice's time moves on by exactly this step per sample, which lets the decay trackers multiply.
    const double step = 1.0 / sr;
    return withDrum (drum, [&] (auto d) { return circuits::sample<decltype (d)::value> (v, sr, step, n); });
}
} // namespace orvo::drums
