// THE BELLOWS: per-block settings, the per-sample chain and the write to the main output.
#include "engine/drums/Bellows.h"

#include "engine/dsp/FastTanh.h"
#include "model/ParamSpec.h"

#include <algorithm>
#include <cmath>

namespace orvo::torven
{
namespace
{
    constexpr double tiltCutoff = 700.0;
    constexpr float tiltDamping = 1.0f / 0.707f;
    constexpr double twoPi = 6.283185307179586476925286766559;

    float decibelsToGain (double decibels) noexcept
    {
        return (float)std::pow (10.0, decibels / 20.0);
    }

    // One-pole coefficient of a time constant in seconds.
    float poleFor (double seconds, double sampleRate) noexcept
    {
        return (float)std::exp (-1.0 / (seconds * sampleRate));
    }
} // namespace

Bellows::Bellows() noexcept
{
    // Until prepare sets real coefficients the tilt still runs as a stable filter.
    for (auto* filter : {&tiltLeft, &tiltRight})
    {
        filter->g = 0.1f;
        filter->k = 1.4f;
    }
    setTimeConstants();
}

void Bellows::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate > 0.0 ? newSampleRate : 48000.0;
    // The tilt pivots at 700 Hz; only very low rates pull it down, and there is no floor.
    const double cutoff = std::min (0.45 * sampleRate, tiltCutoff);
    tiltLeft.setCoefficientsUnlimited (cutoff, tiltDamping, sampleRate);
    tiltRight.setCoefficientsUnlimited (cutoff, tiltDamping, sampleRate);
    setTimeConstants();
}

void Bellows::reset() noexcept
{
    tiltLeft.clearMemories();
    tiltRight.clearMemories();
    pressEnvelope = 0.0f;
    pressGain = 1.0f;
    dcInLeft = dcInRight = dcOutLeft = dcOutRight = 0.0f;
}

void Bellows::setTimeConstants() noexcept
{
    attackCoef = poleFor (0.003, sampleRate);
    releaseCoef = poleFor (0.15, sampleRate);
    gainStep = 1.0f - poleFor (0.002, sampleRate);
    outStep = 1.0f - poleFor (0.02, sampleRate);
    dcPole = (float)(1.0 - twoPi * 5.0 / sampleRate);
}

void Bellows::beginBlock (const float* values) noexcept
{
    peak = 0.0f;
    reduction = 0.0f;

    // The knobs rarely move between blocks; their pow and sqrt only need redoing when one did.
    const float knobs[4] = {values[index::heat], values[index::press], values[index::tilt], values[index::output]};
    if (std::equal (std::begin (knobs), std::end (knobs), std::begin (settingsFrom)))
        return;
    std::copy (std::begin (knobs), std::end (knobs), std::begin (settingsFrom));

    const double tone = std::clamp ((double)values[index::tilt], -1.0, 1.0);
    const double heat = values[index::heat];
    const float press = values[index::press];

    lowGain = decibelsToGain (-5.0 * tone);
    highGain = decibelsToGain (5.0 * tone);

    heatDrive = (float)(1.0 + 6.0 * heat);
    heatNorm = (float)(1.0 / std::sqrt ((double)heatDrive));
    heatMix = (float)std::min (5.0 * heat, 1.0);

    pressOn = press > 0.001f; // compared as stored, so a knob left at 0.001 is off
    thresholdLevel = decibelsToGain (-2.0 - 22.0 * (double)press);
    slope = (float)(1.0 - 1.0 / (1.5 + 6.0 * press));
    makeUp = decibelsToGain (9.0 * press);

    outTarget = decibelsToGain (values[index::output]);
}

float Bellows::tanhOf (float x) noexcept
{
    return dsp::fastTanh (x);
}

bool Bellows::isSettled() const noexcept
{
    return tiltLeft.ic1eq == 0.0f && tiltLeft.ic2eq == 0.0f && tiltRight.ic1eq == 0.0f && tiltRight.ic2eq == 0.0f &&
           dcInLeft == 0.0f && dcInRight == 0.0f && dcOutLeft == 0.0f && dcOutRight == 0.0f && pressEnvelope == 0.0f;
}

bool Bellows::processSound (float& left, float& right) noexcept
{
    // Tilt: the low band falls while the high band rises, around the filters' cutoff.
    const float lowLeft = tiltLeft.lowPass (left);
    const float lowRight = tiltRight.lowPass (right);
    float yLeft = lowGain * lowLeft + highGain * (left - lowLeft);
    float yRight = lowGain * lowRight + highGain * (right - lowRight);

    if (heatMix > 0.0f)
    {
        yLeft += heatMix * (tanhOf (heatDrive * yLeft) * heatNorm - yLeft);
        yRight += heatMix * (tanhOf (heatDrive * yRight) * heatNorm - yRight);
    }

    if (pressOn)
    {
        // Feed-forward: a peak detector with 3 ms attack and 150 ms release, then a 2 ms gain smoother.
        const float level = std::max (std::abs (yLeft), std::abs (yRight));
        const float coefficient = pressEnvelope < level ? attackCoef : releaseCoef;
        pressEnvelope += (1.0f - coefficient) * (level - pressEnvelope);

        // Above the threshold the gain is 10^(-over x slope / 20) with over in dB, which is the level's
        // ratio to the threshold raised to -slope: one pow, and nothing at all below the threshold.
        const float detected = pressEnvelope + 0.000000001f;
        const float target = detected > thresholdLevel ? std::pow (detected / thresholdLevel, -slope) : 1.0f;
        pressGain += (target - pressGain) * gainStep;
        reduction = std::max (reduction, 1.0f - pressGain);

        const float gain = pressGain * makeUp;
        yLeft *= gain;
        yRight *= gain;
    }
    else
    {
        pressEnvelope = 0.0f;
        pressGain = 1.0f;
    }

    outGain += (outTarget - outGain) * outStep;
    yLeft *= outGain;
    yRight *= outGain;

    const float outLeft = yLeft - dcInLeft + dcPole * dcOutLeft;
    dcInLeft = yLeft;
    dcOutLeft = outLeft;
    const float outRight = yRight - dcInRight + dcPole * dcOutRight;
    dcInRight = yRight;
    dcOutRight = outRight;

    left = outLeft;
    right = outRight;
    return std::isfinite (outLeft) && std::isfinite (outRight);
}

void Bellows::silenceBlock (juce::AudioBuffer<float>& buffer, float* const* drumOutputs, int numSamples) noexcept
{
    buffer.clear();
    if (drumOutputs == nullptr)
        return;
    for (int channel = 0; channel < 2 * numDrums; ++channel)
        if (drumOutputs[channel] != nullptr)
            std::fill (drumOutputs[channel], drumOutputs[channel] + numSamples, 0.0f);
}
} // namespace orvo::torven
