// Phase oscillators of the drum circuits: a sine and a band-limited (polyBLEP) square.
#pragma once

#include <cmath>
#include <cstdint>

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

// Anti-aliased square on a 32-bit fixed-point phase, a whole cycle being 2^32: the phase wraps by itself, and whether
// it is within a step of an edge (0 or one half) takes two integer operations, so the polynomial corrections are
// only worked out, in double, where they are not 0. A float step from 2^-9 of a cycle up is a whole multiple of 2^-32,
// so there the phases are exactly those a double phase would reach; below, the step rounds to 2^-32 of a cycle.
struct SquareOscillator
{
    uint32_t phase = 0;
    uint32_t step = 0;
    uint32_t edgeWindow = 0; // twice the step; every phase when the step is a quarter cycle or more

    // The phase step in cycles per sample, 0 <= cycles < 1.
    void setStep (double cycles) noexcept
    {
        const double scaled = std::floor (std::fmin (std::fmax (cycles, 0.0), 1.0) * 4294967296.0 + 0.5);
        step = scaled >= 4294967295.0 ? 0xFFFFFFFFu : (uint32_t) scaled;
        edgeWindow = step < 0x40000000u ? 2u * step : 0xFFFFFFFFu;
    }

    // The value at the current phase, after which the phase advances by one step.
    float next() noexcept
    {
        const uint32_t u = phase;
        phase = u + step;
        const float flat = u < 0x80000000u ? 1.0f : -1.0f;
        // The phase within its half cycle, moved on by a step, is below twice the step exactly when the phase is
        // within a step of one of the two edges.
        if (((u + step) & 0x7FFFFFFFu) >= edgeWindow)
            return flat;
        constexpr double cycle = 1.0 / 4294967296.0;
        const double x = u * cycle;
        const double dt = step * cycle;
        double w = x + 0.5;
        if (w >= 1.0)
            w -= 1.0;
        return (float) (flat + polyBlep (x, dt) - polyBlep (w, dt));
    }
};
} // namespace orvo::dsp
