// THE BELLOWS: the master chain of the main mix (tilt TONE, HEAT, PRESS, OUT, DC blocker) and its output write.
//
// How the drum engine drives it (audio thread only, nothing allocates):
//   prepare(sampleRate)         from the engine's prepare, before its reset: sets the tilt filters for the rate
//   reset()                     from the engine's reset: clears filter, compressor and DC memories; OUT keeps its gain
//   beginBlock(values)          once per block, before the sample loop: derives the block's settings from the
//                               198 values and starts the block peak and gain reduction at 0
//   per sample i, after the voices have added into the mix (left, right):
//       if (! process(left, right))   // false: the result is not finite
//       {
//           engine.reset();           // also calls bellows.reset()
//           Bellows::silenceBlock(buffer, drumOutputs, numSamples);
//           return;                   // no meters, no snapshot for this block
//       }
//       writeSample(channel0, channel1OrNull, i, left, right);
//   after the loop: blockPeak() feeds the master meter, gainReduction() the snapshot.
#pragma once

#include "engine/dsp/Svf.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cmath>

namespace orvo::torven
{
class Bellows
{
public:
    Bellows() noexcept;

    // Tilt filters for the rate (cutoff min(0.45 sr, 700 Hz), k = 1/0.707); a rate of 0 or less means 48000.
    void prepare (double sampleRate) noexcept;

    // Clears the tilt, compressor and DC memories. The OUT gain stays, so the level does not jump.
    void reset() noexcept;

    // Per-block settings from HEAT, PRESS, TONE and OUT of the value array; block peak and gain reduction to 0.
    void beginBlock (const float* values) noexcept;

    // One sample of the main mix through the chain, in place. Returns false when either side is not finite.
    bool process (float& left, float& right) noexcept
    {
        // Silence into a chain at rest stays exactly silent; only the two smoothed gains move on.
        // This keeps an idle engine cheap without changing a single output sample.
        if (left == 0.0f && right == 0.0f && (settled || (settled = isSettled())))
        {
            quietSample();
            left = 0.0f;
            right = 0.0f;
            return true;
        }
        settled = false;
        return processSound (left, right);
    }

    // Writes the sample to the main output (right null: a mono main gets the average) and tracks the block peak.
    void writeSample (float* left, float* right, int index, float outLeft, float outRight) noexcept
    {
        if (right != nullptr)
        {
            left[index] = outLeft;
            right[index] = outRight;
        }
        else
        {
            left[index] = (outLeft + outRight) * 0.5f;
        }
        peak = std::max (peak, std::max (std::abs (outLeft), std::abs (outRight)));
    }

    // What the guard does to the outputs: clears the main buffer (marking it clear) and numSamples of every
    // non-null own-output pointer among the sixteen.
    static void silenceBlock (juce::AudioBuffer<float>& buffer, float* const* drumOutputs, int numSamples) noexcept;

    float blockPeak() const noexcept { return peak; }
    // Largest 1 - PRESS gain of the block; exactly 0 while PRESS is bypassed.
    float gainReduction() const noexcept { return reduction; }

    // tanh to within 2e-7, at a fraction of the library's cost: HEAT runs it twice on every sample.
    static float tanhOf (float x) noexcept;

    float outputGain() const noexcept { return outGain; }
    float compressorGain() const noexcept { return pressGain; }

private:
    // No memory of the chain holds anything: silence in gives silence out.
    bool isSettled() const noexcept;
    // The full chain for a sample with sound in it or in the chain's memories.
    bool processSound (float& left, float& right) noexcept;

    // What a silent sample does to a settled chain: the gains glide on, everything else stays at 0.
    void quietSample() noexcept
    {
        if (pressOn)
        {
            pressGain += (1.0f - pressGain) * gainStep;
            reduction = std::max (reduction, 1.0f - pressGain);
        }
        else
        {
            pressGain = 1.0f;
        }
        outGain += (outTarget - outGain) * outStep;
    }
    // The rate's smoothing and pole coefficients.
    void setTimeConstants() noexcept;

    double sampleRate = 48000.0;

    Svf tiltLeft, tiltRight; // low-pass halves of the tilt
    float pressEnvelope = 0.0f;
    float pressGain = 1.0f;
    float dcInLeft = 0.0f, dcInRight = 0.0f, dcOutLeft = 0.0f, dcOutRight = 0.0f;
    float outGain = 1.0f;

    // Settings of the current block, and HEAT, PRESS, TONE and OUT they were computed from (NaN: none yet).
    float settingsFrom[4] = {NAN, NAN, NAN, NAN};
    float lowGain = 1.0f, highGain = 1.0f;
    float heatDrive = 1.0f, heatNorm = 1.0f, heatMix = 0.0f;
    bool pressOn = false;
    float thresholdLevel = 1.0f; // the threshold in dB as a linear level
    float slope = 0.0f, makeUp = 1.0f;
    float attackCoef = 0.0f, releaseCoef = 0.0f, gainStep = 0.0f;
    float outTarget = 1.0f, outStep = 0.0f;
    float dcPole = 1.0f;

    bool settled = false; // every memory was 0 at the last silent sample, and nothing has come in since

    float peak = 0.0f;
    float reduction = 0.0f;
};
} // namespace orvo::torven
