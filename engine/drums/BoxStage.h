// The box stage's per-sample work, inline so the voice loops can run it without a call per sample. BoxCharacter.h
// says where the voice runs it; nothing here allocates or blocks.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/drums/CircuitEnvelopes.h"
#include "engine/drums/DrumCircuits.h"
#include "engine/drums/DrumVoice.h"
#include "engine/dsp/Oscillators.h"

#include <juce_core/juce_core.h>

namespace orvo::drums::box
{
constexpr float sweepDamping = 1.0f / 2.2f;
constexpr float sweepStart = 14000.0f; // Hz, where every sweep begins
constexpr int sweepInterval = 16;      // the coefficients are recomputed every 17th sample

inline bool isMetallic (int drum) noexcept { return drum == closedHat || drum == openHat || drum == metal; }

// Time constants of the extras' envelopes, exp(-t / 0.11) and exp(-6.9 t / max(0.45 decay, 0.02)); the end
// test follows them as well.
constexpr double subTimeConstant = 0.11;
inline double partialDecay (float decay) noexcept { return std::max (0.45 * decay, 0.02); }

// 2^(bits - 1), the crusher's steps per unit: exact by a shift for the whole numbers of bits the boxes use.
inline float crushSteps (float bits) noexcept
{
    const int whole = (int) bits;
    if ((float) whole == bits && whole >= 1 && whole <= 24)
        return (float) (1 << (whole - 1));
    return std::exp2 (bits - 1.0f);
}

// std::round, inline: below 2^23 a float plus a half is exact in double, so truncating it rounds half away from 0;
// the sign is put back so that -0.3 still gives -0. Larger values and NaN take the library's.
inline float roundHalfAway (float value) noexcept
{
    if (!(std::abs (value) < 8388608.0f))
        return std::round (value);
    const auto whole = (float) (int32_t) ((double) value + std::copysign (0.5, (double) value));
    return std::copysign (whole, value);
}

forcedinline float stage (DrumVoice& v, int drum, float x, float& envelope, double sr) noexcept
{
    const double t = v.time;
    const double step = 1.0 / sr; // the voice's time step, which lets the decay trackers multiply

    if (v.subAmount > 0.0f)
    {
        // A sine that drops from three times its base to the base within a few tens of milliseconds.
        const double base = isMetallic (drum) ? 70.0 : 0.5 * v.pitch + 30.0;
        const double f = base * settlingFactor (v.boxDecays[0], t, 0.012, 2.0, step);
        const float env = (float) v.boxDecays[1].at (t, subTimeConstant, step);
        x += dsp::sineStep (v.subPhase, f, sr) * env * v.subAmount * 0.55f;
        envelope = std::max (envelope, env);
    }

    if (v.partialAmount > 0.0f)
    {
        // Two inharmonic partials above the pitch, with a short upward glide at the start.
        const double m = settlingFactor (v.boxDecays[2], t, 0.02, 0.15, step);
        const double cycles = v.pitch * m * step; // the base pitch's phase step
        dsp::advancePhase (v.partialPhase1, 1.59 * cycles);
        dsp::advancePhase (v.partialPhase2, 2.14 * cycles);
        const float env = (float) v.boxDecays[3].at (t, partialDecay (v.decay), step, 0.0, 6.9);
        x += (0.6f * dsp::sineOfPhase (v.partialPhase1)
              + 0.4f * dsp::sineOfPhase (v.partialPhase2))
             * env * v.partialAmount * 0.4f;
        envelope = std::max (envelope, env);
    }

    if (v.sweepOn)
    {
        if (v.sweepCounter <= 0)
        {
            v.sweepCounter = sweepInterval;
            const double cutoff = v.sweepEnd + (sweepStart - v.sweepEnd) * std::exp (-t / v.sweepTime);
            v.sweepFilter.setCoefficients ((float) cutoff, sweepDamping, sr);
        }
        else
        {
            --v.sweepCounter;
        }
        x = v.sweepFilter.lowPass (x);
    }

    if (v.crushBits > 0.0f)
    {
        // Sample and hold at the box's rate, then a coarse word length; the input is held within +-1 first.
        v.crushPhase += (float) (v.crushRate * step);
        if (v.crushPhase >= 1.0f)
        {
            // Below 2 the floor is exactly 1, which is all a rate under the sample rate ever gives.
            v.crushPhase -= v.crushPhase < 2.0f ? 1.0f : std::floor (v.crushPhase);
            const float q = crushSteps (v.crushBits);
            v.crushHeld = roundHalfAway (std::clamp (x, -1.0f, 1.0f) * q) / q;
        }
        x = v.crushHeld;
    }

    return x * v.boxLevel;
}
} // namespace orvo::drums::box
