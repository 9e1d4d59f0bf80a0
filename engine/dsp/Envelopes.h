// The attack ramp of the drum circuits, from the time since the hit (their decays are in CircuitEnvelopes.h).
#pragma once

namespace orvo::dsp
{
// 0.4 ms rise that keeps a restarted oscillator from clicking.
inline float attackRamp (double time) noexcept
{
    return time < 0.0004 ? (float)(time / 0.0004) : 1.0f; // past the ramp, no division
}
} // namespace orvo::dsp
