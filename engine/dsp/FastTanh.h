// tanh to within 2e-7 of the library's, at a fraction of its cost: the voices' drive and HEAT run it per sample.
#pragma once

#include <cmath>

namespace orvo::dsp
{
inline float fastTanh (float x) noexcept
{
    const float magnitude = std::abs (x);
    if (magnitude < 0.25f)
    {
        // Taylor series: the first left-out term is below 1e-7 here.
        const float x2 = x * x;
        return x * (1.0f + x2 * (-1.0f / 3.0f + x2 * (2.0f / 15.0f + x2 * (-17.0f / 315.0f))));
    }
    // Away from 0 the exponential form has no cancellation; NaN stays NaN for the guard, infinity gives 1.
    const float e = std::exp (-2.0f * magnitude);
    return std::copysign ((1.0f - e) / (1.0f + e), x);
}
} // namespace orvo::dsp
