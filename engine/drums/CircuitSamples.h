// The eight drum circuits' per-sample work, inline so the voice loops can run each drum without a call per sample.
// DrumCircuits.h says how the voice uses it; nothing here allocates or blocks.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/drums/CircuitEnvelopes.h"
#include "engine/drums/DrumCircuits.h"
#include "engine/drums/DrumVoice.h"
#include "engine/dsp/Envelopes.h"
#include "engine/dsp/FastExp2.h"
#include "engine/dsp/Oscillators.h"

#include <juce_core/juce_core.h>

namespace orvo::drums::circuits
{
using dsp::attackRamp;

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
inline float clickCurve (DrumVoice& v) noexcept
{
    if (v.tone != v.clickCurveFrom)
    {
        v.clickCurveFrom = v.tone;
        v.clickCurve = std::pow (v.tone, 1.2f);
    }
    return v.clickCurve;
}

forcedinline CircuitSample kickSample (DrumVoice& v, double sr, double step, float n) noexcept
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

forcedinline CircuitSample snareSample (DrumVoice& v, double step, float n) noexcept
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

forcedinline CircuitSample rimSample (DrumVoice& v, double step, float n) noexcept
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

forcedinline CircuitSample tomSample (DrumVoice& v, double sr, double step, float n) noexcept
{
    const double t = v.time;
    const float env = decayEnvelope (v.circuitDecays[0], t, v.decay, step);
    const float body = dsp::sineStep (v.phase[0], bentPitch (v, v.circuitDecays[2], step), sr) * env;
    // Skin noise around four times the pitch, gone after a few tens of milliseconds.
    const float burst = shortBurst (v.circuitDecays[1], t, 0.02, step);
    const float skin = burst != 0.0f ? burst * v.filterB.bandPass (n) * v.tone * 0.6f : 0.0f;
    return { attackRamp (t) * body + skin, env };
}

forcedinline CircuitSample clapSample (DrumVoice& v, double step, float n) noexcept
{
    const double t = v.time;
    const double s = v.noiseTime;
    const double hands = 3.0 * s;
    float burst, roomEnv;
    if (t < hands)
    {
        // Three hands, each a 3.5 ms decay from the start of its interval, while the room swells.
        const double handStart = s * std::floor (t / s);
        burst = (float) v.circuitDecays[2].at (t, 0.0035, step, handStart);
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
inline float metalSquares (DrumVoice& v, float& bellPair) noexcept
{
    float sum = 0.0f;
    for (int i = 0; i < 4; ++i)
        sum += v.squares[i].next();
    const float sq4 = v.squares[4].next();
    const float sq5 = v.squares[5].next();
    bellPair = (sq4 + sq5) * 0.5f;
    return (sum + sq4 + sq5) / 6.0f;
}

forcedinline CircuitSample hatSample (DrumVoice& v, double step, float n) noexcept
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

forcedinline CircuitSample metalSample (DrumVoice& v, double step, float n) noexcept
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

// One sample of drum D's circuit with its noise draw n; step is the voice's time step (1 / sr).
template <int D>
forcedinline CircuitSample sample (DrumVoice& v, double sr, double step, float n) noexcept
{
    if constexpr (D == kick)
        return kickSample (v, sr, step, n);
    else if constexpr (D == snare)
        return snareSample (v, step, n);
    else if constexpr (D == clap)
        return clapSample (v, step, n);
    else if constexpr (D == rim)
        return rimSample (v, step, n);
    else if constexpr (D == tom)
        return tomSample (v, sr, step, n);
    else if constexpr (D == closedHat || D == openHat)
        return hatSample (v, step, n);
    else
        return metalSample (v, step, n);
}
} // namespace orvo::drums::circuits
