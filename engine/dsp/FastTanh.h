// tanh to within 2e-7 of the library's, at a fraction of its cost: the voices' drive and HEAT run it per sample.
#pragma once

#include "engine/dsp/PowerOfTwo.h"

#include <cmath>

namespace orvo::dsp
{
// exp(a) for -18.3 <= a <= 0, inline: 2^k x 2^f, the fraction's power as sqrt(2) x exp(z) for |z| <= 0.35 from
// a degree-6 polynomial through the Chebyshev nodes (relative error 2.6e-9, a twentieth of a float's rounding
// step), summed in pairs so the additions do not wait on each other.
inline float expOfNegative (float a) noexcept
{
    const double y = (double)a * 1.4426950408889634074; // a / ln 2
    const auto [z, scale] = splitPowerOfTwo (y);
    const double z2 = z * z;
    const double z4 = z2 * z2;
    const double p = (1.0 + 1.0000000377162137 * z) + z2 * (0.5000000047117756 + 0.16666415514653268 * z) +
                     z4 * ((0.04166635289675798 + 0.008375126398156 * z) + z2 * 0.0013941108435501846);
    return (float) (p * scale);
}

inline float fastTanh (float x) noexcept
{
    const float magnitude = std::abs (x);
    if (magnitude < 0.25f)
    {
        // Taylor series: the first left-out term is below 1e-7 here.
        const float x2 = x * x;
        return x * (1.0f + x2 * (-1.0f / 3.0f + x2 * (2.0f / 15.0f + x2 * (-17.0f / 315.0f))));
    }
    // From 9.1 on tanh rounds to 1 as a float; NaN stays NaN for the guard, infinity gives 1.
    if (!(magnitude < 9.1f))
        return magnitude >= 9.1f ? std::copysign (1.0f, x) : x;
    // Away from 0 the exponential form has no cancellation.
    const float e = expOfNegative (-2.0f * magnitude);
    return std::copysign ((1.0f - e) / (1.0f + e), x);
}
} // namespace orvo::dsp
