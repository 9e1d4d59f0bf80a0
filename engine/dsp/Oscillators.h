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

// sin(2 pi phase) for a phase 0..1, as a float. The phase is folded into a quarter turn and the sine taken in
// double from an odd polynomial through the Chebyshev nodes, summed in pairs so the additions do not wait on each
// other. Its error (below 3e-11) is far under a float's rounding step, so the float result is the library's
// except, rarely, one unit in the last place. Other phases take the library's sine.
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
    const double w = z * z;
    const double w2 = w * w;
    const double w4 = w2 * w2;
    const double p = (0.9999999999829192 - 0.16666666616815556 * w) +
                     w2 * (0.008333330974206675 - 0.00019840861179175112 * w) +
                     w4 * (2.7525269804171006e-06 - 2.3889217623366095e-08 * w);
    return (float)(z * p);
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
    const double dt = increment;
    double w = u + 0.5;
    if (w >= 1.0)
        w -= 1.0;
    double value = u < 0.5 ? 1.0 : -1.0;
    // Away from both edges both corrections are 0, and adding them would leave +-1 as it is.
    const double far = 1.0 - dt;
    if ((u < dt) | (u > far) | (w < dt) | (w > far))
        value = value + polyBlep (u, dt) - polyBlep (w, dt);
    advancePhase (phase, increment);
    return (float)value;
}
} // namespace orvo::dsp
