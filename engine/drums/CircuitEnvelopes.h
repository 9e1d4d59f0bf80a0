// Exponential shapes of the circuits and the box stage, each through one of the voice's decay trackers, with the
// trackers skipped once their result can no longer change.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/dsp/ExpDecay.h"

namespace orvo::drums
{
// The decay envelope exp(-6.9 t / max(T, 0.001)): about -60 dB at t = T. step is the voice's time step.
inline float decayEnvelope (dsp::ExpDecay& tracker, double t, float decaySeconds, double step) noexcept
{
    return (float)tracker.at (t, std::max ((double)decaySeconds, 0.001), step, 0.0, 6.9);
}

// exp(-t / tau) as a float. From about 104 time constants on it is below the smallest float and rounds to 0,
// so past 110 the tracker is not called: the result is the same, and the long tails of a voice get cheaper.
inline float shortBurst (dsp::ExpDecay& tracker, double t, double tau, double step) noexcept
{
    return t < 110.0 * tau ? (float)tracker.at (t, tau, step) : 0.0f;
}

// 1 + depth x exp(-t / tau) in double, for depth up to 2. From about 38 time constants on the added part is
// below half a unit in the last place of 1, so the sum is exactly 1 and the tracker is not called.
inline double settlingFactor (dsp::ExpDecay& tracker, double t, double tau, double depth, double step) noexcept
{
    return t < 40.0 * tau ? 1.0 + depth * tracker.at (t, tau, step) : 1.0;
}
} // namespace orvo::drums
