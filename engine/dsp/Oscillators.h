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
    // One step rarely carries the phase past 2, and below 2 the floor is exactly 1.
    if (phase >= 1.0)
        phase -= phase < 2.0 ? 1.0 : std::floor (phase);
}

// sin(2 pi phase) for a phase 0..1, as a float. The phase is folded into a quarter turn and the sine taken from
// its Taylor polynomial to z^13 in double, whose error (below 7e-10) is far under a float's rounding step, so the
// float result is the library's except, rarely, one unit in the last place. Other phases take the library's sine.
inline float sineOfPhase (double phase) noexcept
{
    if (!(phase >= 0.0 && phase <= 1.0))
        return (float)std::sin (twoPi * phase);
    double x = phase > 0.5 ? phase - 1.0 : phase; // -0.5..0.5, exact
    if (x > 0.25)
        x = 0.5 - x; // sin(pi - a) = sin(a); exact
    else if (x < -0.25)
        x = -0.5 - x;
    const double z = twoPi * x; // -pi/2..pi/2
    const double z2 = z * z;
    constexpr double c3 = -1.0 / 6.0, c5 = 1.0 / 120.0, c7 = -1.0 / 5040.0, c9 = 1.0 / 362880.0,
                     c11 = -1.0 / 39916800.0, c13 = 1.0 / 6227020800.0;
    return (float)(z + z * z2 * (c3 + z2 * (c5 + z2 * (c7 + z2 * (c9 + z2 * (c11 + z2 * c13))))));
}

// Sine oscillator: advances the phase by frequency / sampleRate, then returns the sine of the new phase.
inline float sineStep (double& phase, double frequency, double sampleRate) noexcept
{
    advancePhase (phase, frequency / sampleRate);
    return sineOfPhase (phase);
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
