// exp(-scale (t - origin) / tau) for a time that moves on by one fixed step per call: one multiplication, not an exp.
#pragma once

#include <cmath>

namespace orvo::dsp
{
// Remembers its last result and the time of the next expected call. When the call comes at that time with the
// same time constant, scale and origin, the result is the last one times exp(-scale step / tau); any other call (a new
// hit, a time set by hand, another time constant) takes the exp directly and starts over from there. The product drifts
// from the exp by about 1e-16 per step, below 2e-10 relative over the longest hit at any rate, far under a float's
// rounding step. All-zero is a valid start: the first call always takes the exp.
struct ExpDecay
{
    double value = 0.0;    // the last result
    double factor = 0.0;   // exp(-scale x step / tau)
    double tau = 0.0;      // time constant the two were computed for
    double scale = 0.0;    // its factor
    double origin = 0.0;   // time at which the result is 1
    double nextTime = 0.0; // time of the next call that may multiply

    double at (double t, double timeConstant, double step, double from = 0.0, double by = 1.0) noexcept
    {
        if (t == nextTime && timeConstant == tau && from == origin && by == scale)
        {
            value *= factor;
        }
        else
        {
            tau = timeConstant;
            origin = from;
            scale = by;
            value = std::exp (-by * (t - from) / timeConstant);
            factor = std::exp (-by * step / timeConstant);
        }
        nextTime = t + step;
        return value;
    }
};
} // namespace orvo::dsp
