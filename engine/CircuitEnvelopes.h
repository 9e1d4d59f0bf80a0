// Short exponential shapes of the circuits, with the calls skipped once their result can no longer change.
#pragma once

#include <cmath>

namespace orvo::drums
{
// exp(-t / tau) as a float. From about 104 time constants on it is below the smallest float and rounds to 0,
// so past 110 the exp is not called: the result is the same, and the long tails of a voice get cheaper.
inline float shortBurst (double t, double tau) noexcept
{
    return t < 110.0 * tau ? (float) std::exp (-t / tau) : 0.0f;
}

// 1 + depth x exp(-t / tau) in double, for depth up to 2. From about 38 time constants on the added part is
// below half a unit in the last place of 1, so the sum is exactly 1 and the exp is not called.
inline double settlingFactor (double t, double tau, double depth) noexcept
{
    return t < 40.0 * tau ? 1.0 + depth * std::exp (-t / tau) : 1.0;
}
} // namespace orvo::drums
