// A voice's samples: one at a time for the engine's per-sample path, or a run of them for one drum at once.
//
// Both run the same per-drum code, so they give the same samples bit for bit; the run just leaves out the
// per-sample dispatch on the drum and keeps the voice's work in one loop.
#pragma once

#include "engine/drums/DrumVoice.h"

#include <cmath>

namespace orvo::drums
{
// The tail's fade of one sample, before the voice's own sample.
inline void fadeTail (DrumVoice& v, float tailFade) noexcept
{
    if (v.tail != 0.0f)
    {
        v.tail *= tailFade;
        if (std::abs (v.tail) < 0.00001f)
            v.tail = 0.0f;
    }
}

// One sample of an active voice of the given drum, with its noise draw n: the circuit, then the output stage.
// Returns the voice's new output without its tail (also left in lastOutput); ends the voice when it has died away.
float soundingSample (DrumVoice& v, int drum, const VoiceRates& rates, float n) noexcept;

// What a run of one voice left for the mix.
struct VoiceRun
{
    int silentFrom;  // first sample at which the voice was silent (idle, no tail); the run's length if never
    bool endedEarly; // the voice ended before the run's last sample and stopped there: its later noise was not used
};

// Up to n samples of one voice into out. While active, the voice takes noise[i * stride] at sample i. A voice that
// ends before the last sample stops there (endedEarly): the draws of the run assumed it would go on.
VoiceRun renderVoiceRun (DrumVoice& v, int drum, const VoiceRates& rates, const float* noise, int stride, float* out,
                         int n) noexcept;
} // namespace orvo::drums
