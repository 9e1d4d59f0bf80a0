// Splits a power of two into what the inline exponentials compute by polynomial and what they take exactly.
#pragma once

#include <cstdint>
#include <cstring>

namespace orvo::dsp
{
// 2^y = 2^k x sqrt(2) x exp(z), with k the floor of y and z = (y - k - 0.5) ln 2 in -0.35 .. 0.35.
struct PowerOfTwoSplit
{
    double z;     // what the caller's polynomial takes exp of
    double scale; // 2^k x sqrt(2), exact
};

inline PowerOfTwoSplit splitPowerOfTwo (double y) noexcept
{
    double k = (double) (int32_t) y; // truncates towards 0 ...
    if (k > y)
        k -= 1.0; // ... so one less for a negative non-integer: the floor

    const uint64_t bits = (uint64_t) ((int64_t) k + 1023) << 52; // 2^k
    double powerOfK;
    std::memcpy (&powerOfK, &bits, sizeof powerOfK);

    return { (y - k - 0.5) * 0.69314718055994530942, powerOfK * 1.4142135623730950488 };
}
} // namespace orvo::dsp
