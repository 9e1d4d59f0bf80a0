// Phase oscillators of the drum circuits: a sine and a band-limited (polyBLEP) square.
#pragma once

#include <cmath>

namespace orvo::dsp
{
constexpr double twoPi = 6.283185307179586476925286766559;

// Advances a phase 0..1 by one step, wrapping when it reaches 1.
inline void advancePhase (double& phase, double step) noexcept
{
    phase += step;
    if (phase >= 1.0)
        phase -= std::floor (phase);
}

// Sine oscillator: advances the phase by frequency / sampleRate, then returns the sine of the new phase.
inline float sineStep (double& phase, double frequency, double sampleRate) noexcept
{
    advancePhase (phase, frequency / sampleRate);
    return (float) std::sin (twoPi * phase);
}

// Polynomial correction of a unit step at phase x, for a phase step of dt; 0 away from the edges.
inline float polyBlep (float x, float dt) noexcept
{
    if (x < dt)
    {
        const float y = x / dt;
        return 2.0f * y - y * y - 1.0f;
    }
    if (x > 1.0f - dt)
    {
        const float y = (x - 1.0f) / dt;
        return y * y + 2.0f * y + 1.0f;
    }
    return 0.0f;
}

// Anti-aliased square: its value at the current phase, after which the phase advances by increment.
inline float squareStep (double& phase, float increment) noexcept
{
    const float u = (float) phase;
    float w = u + 0.5f;
    if (w >= 1.0f)
        w -= 1.0f;
    const float value = (u < 0.5f ? 1.0f : -1.0f) + polyBlep (u, increment) - polyBlep (w, increment);
    advancePhase (phase, increment);
    return value;
}
} // namespace orvo::dsp
