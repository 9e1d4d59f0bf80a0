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
    return (float)std::sin (twoPi * phase);
}

// Polynomial correction of a unit step at phase x, for a phase step of dt; 0 away from the edges.
inline double polyBlep (double x, double dt) noexcept
{
    if (x < dt)
    {
        const double y = x / dt;
        return 2.0 * y - y * y - 1.0;
    }
    if (x > 1.0 - dt)
    {
        const double y = (x - 1.0) / dt;
        return y * y + 2.0 * y + 1.0;
    }
    return 0.0;
}

// Anti-aliased square: its value at the current phase, after which the phase advances by increment.
// The edge tests run on the double phase: read as float, a phase a hair below 0.5 rounds its mirrored
// phase up to 1 and the two corrections would disagree, a spike of twice the full level.
inline float squareStep (double& phase, float increment) noexcept
{
    const double u = phase;
    double w = u + 0.5;
    if (w >= 1.0)
        w -= 1.0;
    const double value = (u < 0.5 ? 1.0 : -1.0) + polyBlep (u, increment) - polyBlep (w, increment);
    advancePhase (phase, increment);
    return (float)value;
}
} // namespace orvo::dsp
