// 2^y inline and close to double precision, for the pitch bends that take a power of two on every sample.
#pragma once

#include <cstdint>
#include <cstring>

namespace orvo::dsp
{
// 2^y for -1000 <= y <= 1000: 2^k x 2^f with k the floor of y, the fraction's power as sqrt(2) x exp(z) for
// |z| <= 0.35 from its Taylor series to z^10 (relative error below 3e-13). A pitch is integrated into a phase over
// thousands of cycles, so the error has to be far below a float's rounding step, not just under it. The terms are
// summed in pairs so the additions do not wait on each other.
inline double fastExp2 (double y) noexcept
{
    double k = (double)(int32_t)y; // truncates towards 0 ...
    if (k > y)
        k -= 1.0;                                            // ... so one less for a negative non-integer: the floor
    const double z = (y - k - 0.5) * 0.69314718055994530942; // -0.35 .. 0.35
    const double z2 = z * z;
    const double z4 = z2 * z2;
    const double low = (1.0 + z) + z2 * (1.0 / 2.0 + z * (1.0 / 6.0));
    const double mid = (1.0 / 24.0 + z * (1.0 / 120.0)) + z2 * (1.0 / 720.0 + z * (1.0 / 5040.0));
    const double high = (1.0 / 40320.0 + z * (1.0 / 362880.0)) + z2 * (1.0 / 3628800.0);
    const double p = low + z4 * (mid + z4 * high);
    const uint64_t bits = (uint64_t)((int64_t)k + 1023) << 52; // 2^k
    double scale;
    std::memcpy (&scale, &bits, sizeof scale);
    return p * 1.4142135623730950488 * scale;
}
} // namespace orvo::dsp
