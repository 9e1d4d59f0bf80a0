// The engine's one source of randomness: a xorshift32 state and its draws in -1..1.
#pragma once

#include <cstdint>

namespace orvo::dsp
{
// Advances the state by one xorshift32 step and returns the new state.
inline uint32_t xorshift32 (uint32_t& state) noexcept
{
    uint32_t x = state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state = x;
    return x;
}

// One noise draw: the new state read as a signed 32-bit integer, scaled by 2^-31 (-1 <= n < 1).
inline float noiseDraw (uint32_t& state) noexcept
{
    const auto bits = xorshift32 (state);
    return (float)((double)static_cast<int32_t> (bits) * (1.0 / 2147483648.0));
}
} // namespace orvo::dsp
