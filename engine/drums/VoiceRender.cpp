// The voice's output stage per drum (drive, body filter, box stage, choke, velocity, end test) and its runs.
#include "engine/drums/VoiceRender.h"

#include "engine/drums/BoxCharacter.h"
#include "engine/drums/BoxStage.h"
#include "engine/drums/CircuitSamples.h"
#include "engine/dsp/FastTanh.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

namespace orvo::drums
{
namespace
{
    // D is fixed at compile time, so the drum tests below cost nothing per sample. The order of
    // the stages shapes the sound: drive comes before the body filter, which therefore also
    // smooths the harmonics that drive adds.
    template <int D>
    forcedinline float sounding (DrumVoice& v, const VoiceRates& rates, float n) noexcept
    {
        const auto circuit = circuits::sample<D> (v, rates.sampleRate, rates.samplePeriod, n);
        float x = circuit.x;
        float envelope = circuit.envelope;

        // Blends the saturated signal in gradually: a gain of 1.14 mixes in 28 %, and from 1.5
        // upwards it is fully saturated. At a gain of 1 the step is skipped.
        const float driveMix = std::min (2.0f * (v.driveGain - 1.0f), 1.0f);
        if (driveMix > 0.0f)
            x = x + driveMix * (dsp::fastTanh (v.driveGain * x) * v.driveNorm - x);

        if constexpr (D == kick || D == tom)
            x = v.filterA.lowPass (x);

        if (v.model != neutralBox)
            x = box::stage (v, D, x, envelope, rates.sampleRate);

        if (v.choked)
        {
            // The envelope fades along with the sound, so the end test below also ends a choked
            // voice.
            v.chokeLevel *= rates.chokeFade;
            x *= v.chokeLevel;
            envelope *= v.chokeLevel;
        }

        const float out = x * v.velocityGain;

        // Time before this sample. The first 5 ms are exempt from the envelope test, so a hit
        // whose envelope starts near zero is not cut off; after 12 s the voice ends whatever its
        // envelope.
        const double elapsed = v.time;
        v.time += rates.samplePeriod;
        if (elapsed > 12.0 || (elapsed > 0.005 && envelope < 0.0001f))
            v.active = false;

        // Kept for DrumVoice::start, which moves it into the tail when a new hit interrupts this
        // one.
        v.lastOutput = out;
        return out;
    }

    template <int D>
    VoiceRun run (DrumVoice& v, const VoiceRates& rates, const float* noise, int stride, float* __restrict out,
                  int n) noexcept
    {
        for (int i = 0; i < n; ++i)
        {
            if (!v.active && v.tail == 0.0f)
            {
                std::fill (out + i, out + n, 0.0f);
                return { i, false };
            }
            // Same order as DrumVoice::process: the tail fades first, then the voice adds its
            // sample.
            fadeTail (v, rates.tailFade);
            if (!v.active)
            {
                out[i] = v.tail;
                continue;
            }
            out[i] = v.tail + sounding<D> (v, rates, noise[(size_t) i * (size_t) stride]);
            // Stops with the rest of out unwritten; ending exactly on the last sample does not
            // count as early.
            if (!v.active && i + 1 < n)
                return { n, true };
        }
        return { n, false };
    }
} // namespace

float soundingSample (DrumVoice& v, int drum, const VoiceRates& rates, float n) noexcept
{
    return withDrum (drum, [&] (auto d) { return sounding<decltype (d)::value> (v, rates, n); });
}

VoiceRun renderVoiceRun (DrumVoice& v, int drum, const VoiceRates& rates, const float* noise, int stride, float* out,
                         int n) noexcept
{
    return withDrum (drum, [&] (auto d) { return run<decltype (d)::value> (v, rates, noise, stride, out, n); });
}
} // namespace orvo::drums
