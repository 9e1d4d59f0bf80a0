// Envelopes of the drum circuits, evaluated from the time since the hit.
#pragma once

#include <algorithm>
#include <cmath>

namespace orvo::dsp
{
// Exponential decay that falls by about 60 dB at t = decaySeconds.
inline float decayEnvelope (double time, float decaySeconds) noexcept
{
    return (float)std::exp (-6.9 * time / std::max ((double)decaySeconds, 0.001));
}

// 0.4 ms rise that keeps a restarted oscillator from clicking.
inline float attackRamp (double time) noexcept
{
    return time < 0.0004 ? (float)(time / 0.0004) : 1.0f; // past the ramp, no division
}
} // namespace orvo::dsp
