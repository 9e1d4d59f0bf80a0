// 2^y inline and close to double precision, for the pitch bends that take a power of two on every sample.
#pragma once

#include "engine/dsp/PowerOfTwo.h"

namespace orvo::dsp
{
// 2^y for -1000 <= y <= 1000: 2^k x 2^f with k the floor of y, the fraction's power as sqrt(2) x exp(z) for
// |z| <= 0.35 from its Taylor series to z^10 (relative error below 3e-13). A pitch is integrated into a phase over
// thousands of cycles, so the error has to be far below a float's rounding step, not just under it. The terms are
// summed in pairs so the additions do not wait on each other.
inline double fastExp2 (double y) noexcept
{
    const auto [z, scale] = splitPowerOfTwo (y);
    const double z2 = z * z;
    const double z4 = z2 * z2;
    const double low = (1.0 + z) + z2 * (1.0 / 2.0 + z * (1.0 / 6.0));
    const double mid = (1.0 / 24.0 + z * (1.0 / 120.0)) + z2 * (1.0 / 720.0 + z * (1.0 / 5040.0));
    const double high = (1.0 / 40320.0 + z * (1.0 / 362880.0)) + z2 * (1.0 / 3628800.0);
    const double p = low + z4 * (mid + z4 * high);
    return p * scale;
}
} // namespace orvo::dsp
