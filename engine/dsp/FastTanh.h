// tanh to within 2e-7 of the library's, at a fraction of its cost: the voices' drive and HEAT run it per sample.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

namespace orvo::dsp
{
// exp(a) for -18.3 <= a <= 0, inline: 2^k x 2^f with the fraction's power from a Taylor polynomial around 2^0.5,
// whose relative error (about 5e-9) is a sixth of a float's rounding step.
inline float expOfNegative (float a) noexcept
{
    const double y = (double)a * 1.4426950408889634074; // a / ln 2
    double k = (double)(int32_t)y;                      // truncates towards 0 ...
    if (k > y)
        k -= 1.0; // ... so one less for a negative non-integer: the floor
    const double z = (y - k - 0.5) * 0.69314718055994530942; // -0.35 .. 0.35
    const double p =
        1.0
        + z * (1.0
               + z * (1.0 / 2.0
                      + z * (1.0 / 6.0 + z * (1.0 / 24.0 + z * (1.0 / 120.0 + z * (1.0 / 720.0 + z / 5040.0))))));
    const uint64_t bits = (uint64_t)((int64_t)k + 1023) << 52; // 2^k
    double scale;
    std::memcpy (&scale, &bits, sizeof scale);
    return (float)(p * 1.4142135623730950488 * scale);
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
