// The eight drum circuits: kick, snare, rim and tom on tuned sines; clap, hats and metal on noise and squares.
#include "engine/DrumCircuits.h"

#include <algorithm>
#include <cmath>

#include "engine/CircuitEnvelopes.h"
#include "engine/DrumVoice.h"
#include "engine/dsp/Envelopes.h"
#include "engine/dsp/FastExp2.h"
#include "engine/dsp/Noise.h"
#include "engine/dsp/Oscillators.h"

namespace orvo::drums
{
namespace
{
    using dsp::attackRamp;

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

    void setMetalIncrements (DrumVoice& v, double sampleRate) noexcept
    {
        for (int i = 0; i < 6; ++i)
            v.increment[i] = (float) (v.pitch * metalFrequencies[i] / sampleRate);
    }

    // Pitch that starts bendDepth octaves above TUNE and falls back with the time constant bendTime. After 40
    // time constants (or with no bend) the power of two is exactly 1 even for the deepest bend, so it is skipped.
    inline double bentPitch (DrumVoice& v, dsp::ExpDecay& tracker, double step) noexcept
    {
        if (v.bendDepth == 0.0f || v.time >= 40.0 * v.bendTime)
            return v.pitch;
        return v.pitch * dsp::fastExp2 (v.bendDepth * tracker.at (v.time, (double) v.bendTime, step));
    }

    // CLICK^1.2, taken again only when TONE differs from the last one it was taken for (0^1.2 = 0 fits the
    // all-zero start).
    float clickCurve (DrumVoice& v) noexcept
    {
        if (v.tone != v.clickCurveFrom)
        {
            v.clickCurveFrom = v.tone;
            v.clickCurve = std::pow (v.tone, 1.2f);
        }
        return v.clickCurve;
    }

    CircuitSample kickSample (DrumVoice& v, double sr, double step, float n) noexcept
    {
        const double t = v.time;
        const float env = decayEnvelope (v.circuitDecays[0], t, v.decay, step);
        const float body = dsp::sineStep (v.phase[0], bentPitch (v, v.circuitDecays[2], step), sr) * env;
        // Beater click: a 1.5 ms burst of band-passed noise that CLICK raises. Its filter feeds nothing else, so
        // once the burst has rounded to 0 the whole branch is left out.
        const float burst = shortBurst (v.circuitDecays[1], t, 0.0015, step);
        const float click = burst != 0.0f
                                ? burst * v.filterB.bandPass (n) * clickCurve (v) * 1.4f * v.clickBoost
                                : 0.0f;
        return { attackRamp (t) * body + click, env };
    }

    CircuitSample snareSample (DrumVoice& v, double step, float n) noexcept
    {
        const double t = v.time;
        // Both heads start half as high again and settle within about 10 ms.
        const double m = settlingFactor (v.circuitDecays[0], t, 0.01, 0.5, step);
        const double cycles = v.pitch * m * step; // the first head's phase step
        dsp::advancePhase (v.phase[0], cycles);
        dsp::advancePhase (v.phase[1], 1.63 * cycles);
        const float bodyEnv = decayEnvelope (v.circuitDecays[1], t, 0.5f * v.decay, step);
        const float body = (0.65f * dsp::sineOfPhase (v.phase[0]) + 0.35f * dsp::sineOfPhase (v.phase[1])) * bodyEnv;
        const float snaresEnv = decayEnvelope (v.circuitDecays[2], t, v.noiseTime, step);
        const float snares = v.filterB.lowPass (v.filterA.highPass (n)) * snaresEnv;
        const float x = attackRamp (t) * ((1.0f - 0.6f * v.shapeA) * body + (0.25f + 1.2f * v.shapeA) * snares);
        return { x, std::max (snaresEnv, bodyEnv) };
    }

    CircuitSample rimSample (DrumVoice& v, double step, float n) noexcept
    {
        const double t = v.time;
        dsp::advancePhase (v.phase[0], v.increment[0]);
        dsp::advancePhase (v.phase[1], v.increment[1]);
        // WOOD lengthens the main tone and removes the low partial: rim shot at 0, clave at 1.
        const float mainEnv = decayEnvelope (v.circuitDecays[0], t, (1.0f + 2.0f * v.shapeB) * v.decay, step);
        const float lowEnv = decayEnvelope (v.circuitDecays[1], t, 0.7f * v.decay, step);
        const float ring = dsp::sineOfPhase (v.phase[0]) * mainEnv
                           + (1.0f - v.shapeB) * 0.8f * dsp::sineOfPhase (v.phase[1]) * lowEnv;
        const float burst = shortBurst (v.circuitDecays[2], t, 0.0008, step);
        const float click = burst != 0.0f ? burst * v.filterA.highPass (n) * v.shapeA * 1.2f * v.clickBoost : 0.0f;
        const float x = v.filterB.highPass (click + attackRamp (t) * ring);
        return { x, std::max (lowEnv, mainEnv) };
    }

    CircuitSample tomSample (DrumVoice& v, double sr, double step, float n) noexcept
    {
        const double t = v.time;
        const float env = decayEnvelope (v.circuitDecays[0], t, v.decay, step);
        const float body = dsp::sineStep (v.phase[0], bentPitch (v, v.circuitDecays[2], step), sr) * env;
        // Skin noise around four times the pitch, gone after a few tens of milliseconds.
        const float burst = shortBurst (v.circuitDecays[1], t, 0.02, step);
        const float skin = burst != 0.0f ? burst * v.filterB.bandPass (n) * v.tone * 0.6f : 0.0f;
        return { attackRamp (t) * body + skin, env };
    }

    CircuitSample clapSample (DrumVoice& v, double step, float n) noexcept
    {
        const double t = v.time;
        const double s = v.noiseTime;
        const double hands = 3.0 * s;
        float burst, roomEnv;
        if (t < hands)
        {
            // Three hands, each a 3.5 ms decay, while the room swells.
            burst = (float) std::exp (-std::fmod (t, s) / 0.0035);
            roomEnv = (float) (t / hands);
        }
        else
        {
            // Both fall from the end of the hands: exp(-6.9 (t - hands) / T).
            burst = (float) v.circuitDecays[0].at (t, std::max ((double) v.decay, 0.001), step, hands, 6.9);
            roomEnv = (float) v.circuitDecays[1].at (t, std::max (2.5 * v.decay, 0.001), step, hands, 6.9);
        }
        const float clapped = v.filterB.highPass (v.filterA.bandPass (n)) * burst * 1.6f;
        const float room = v.filterC.lowPass (n) * roomEnv * v.shapeB * 0.5f;
        return { clapped + room, std::max (roomEnv * v.shapeB, burst) };
    }

    // Sum of the six squares, all advanced by one sample; the last two alone are the bell's pair.
    float metalSquares (DrumVoice& v, float& bellPair) noexcept
    {
        float sum = 0.0f;
        for (int i = 0; i < 4; ++i)
            sum += dsp::squareStep (v.phase[i], v.increment[i]);
        const float sq4 = dsp::squareStep (v.phase[4], v.increment[4]);
        const float sq5 = dsp::squareStep (v.phase[5], v.increment[5]);
        bellPair = (sq4 + sq5) * 0.5f;
        return (sum + sq4 + sq5) / 6.0f;
    }

    CircuitSample hatSample (DrumVoice& v, double step, float n) noexcept
    {
        const double t = v.time;
        float bellPair;
        const float squares = metalSquares (v, bellPair);
        // METAL crossfades noise into the squares; RING narrows the band-pass and weights it over the dry source.
        const float src = v.shapeA * squares + (1.0f - v.shapeA) * 0.7f * n;
        const float ring = v.filterA.bandPass (src);
        const float y = (v.shapeB + 0.5f) * ring + 0.5f * (1.0f - v.shapeB) * src;
        const float env = decayEnvelope (v.circuitDecays[0], t, v.decay, step);
        const float x = attackRamp (t) * v.filterC.lowPass (v.filterB.highPass (y)) * env * 2.2f;
        return { x, env };
    }

    CircuitSample metalSample (DrumVoice& v, double step, float n) noexcept
    {
        const double t = v.time;
        float bellSource;
        const float cymbalSource = metalSquares (v, bellSource) + 0.3f * n;
        const float env = decayEnvelope (v.circuitDecays[0], t, v.decay, step);
        // The bell's strike over its ring.
        const float w = 0.4f * decayEnvelope (v.circuitDecays[1], t, 0.5f * v.decay, step)
                        + 0.6f * shortBurst (v.circuitDecays[2], t, 0.012, step);
        const float bell = v.filterA.bandPass (bellSource) * w;
        const float cymbal = v.filterC.highPass (v.filterB.bandPass (cymbalSource)) * env;
        const float x = attackRamp (t) * ((1.0f - v.shapeA) * 1.4f * bell + v.shapeA * 1.6f * cymbal);
        return { x, std::max (v.shapeA * env, (1.0f - v.shapeA) * w) };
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
            setMetalIncrements (v, sr);
            v.filterA.setCoefficients (8000.0f * std::sqrt (v.pitch), knobDamping (5.0f * v.shapeB + 0.7f), sr);
            v.filterB.setCoefficients (hatHighCutoff (v.tone), q06, sr);
            v.filterC.setCoefficients (hatLowCutoff (v.tone), q06, sr);
            break;
        case metal:
            setMetalIncrements (v, sr);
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
    switch (drum)
    {
        case kick: return kickSample (v, sr, step, n);
        case snare: return snareSample (v, step, n);
        case clap: return clapSample (v, step, n);
        case rim: return rimSample (v, step, n);
        case tom: return tomSample (v, sr, step, n);
        case closedHat:
        case openHat: return hatSample (v, step, n);
        case metal: return metalSample (v, step, n);
        default: return { 0.0f, 0.0f };
    }
}
} // namespace orvo::drums
