// A drum voice's hit, and its sample one at a time (VoiceRender.h holds the per-drum work).
#include "engine/drums/DrumVoice.h"

#include "engine/drums/BoxCharacter.h"
#include "engine/drums/DrumCircuits.h"
#include "engine/drums/VoiceRender.h"
#include "engine/dsp/Noise.h"
#include "model/ParamSpec.h"

#include <algorithm>
#include <cmath>

namespace ix = orvo::torven::index;

namespace
{
using orvo::drums::neutralBox;

float clampedVelocity (float v) noexcept
{
    return v > 0.0f ? std::min (v, 1.0f) : 0.0f; // NaN reads as silence
}
} // namespace

void DrumVoice::makeIdle() noexcept
{
    active = false;
    chokeLevel = 1.0f;
    tail = 0.0f;
    lastOutput = 0.0f;
    model = neutralBox;
    // A silenced voice shows a silent meter at once, also after the engine's non-finite guard.
    peak = 0.0f;
}

void DrumVoice::start (const DrumEvent& event, const float* values, double sampleRate, uint32_t& noiseState) noexcept
{
    const int drum = event.drum;

    // What this voice sounds now keeps fading beside the new hit, so the output never jumps; the last output
    // moves into the tail once, so a second hit on the same sample does not add it again.
    if (active)
        tail += lastOutput;
    lastOutput = 0.0f;

    active = true;
    choked = false;
    chokeLevel = 1.0f;
    time = 0.0;

    velocity = clampedVelocity (event.velocity);
    velocityGain = std::pow (velocity, 1.2f); // fixed for the hit, so the output stage needs no pow per sample
    flash = velocity;
    hits = (int32_t)((uint32_t)hits + 1u); // wraps like the snapshot's counters

    for (auto& p : phase)
        p = 0.0;
    for (auto& square : squares)
        square.phase = 0;
    filterA.clearMemories();
    filterB.clearMemories();
    filterC.clearMemories();

    const float pitchJitter = orvo::dsp::noiseDraw (noiseState);
    pitch = values[ix::drum (drum, ix::tune)] * std::exp2 (event.semitones / 12.0f) * (1.0f + 0.003f * pitchJitter);
    const float decayJitter = orvo::dsp::noiseDraw (noiseState);
    decay = values[ix::drum (drum, ix::decay)] * 0.001f * (1.0f + 0.02f * decayJitter);

    tone = values[ix::drum (drum, ix::tone)];
    shapeA = values[ix::drum (drum, ix::shapeA)];
    shapeB = values[ix::drum (drum, ix::shapeB)];

    const float modelValue = values[ix::model (drum)];
    model = modelValue >= 0.0f ? (int32_t)std::round (std::min (modelValue, 9.0f)) : 0;

    float drive = values[ix::drum (drum, ix::drive)];
    if (model == 1 || model == 6)
        drive = std::min (drive + 0.12f, 1.0f); // these boxes run their voices hotter
    driveGain = 1.0f + 14.0f * drive * drive;
    driveNorm = 1.0f / std::tanh (driveGain);

    orvo::drums::setupCircuit (*this, drum, sampleRate);
    orvo::drums::applyBox (*this, drum, sampleRate);
}

float DrumVoice::process (const orvo::drums::VoiceRates& rates, uint32_t& noiseState, int drum) noexcept
{
    orvo::drums::fadeTail (*this, rates.tailFade);
    if (!active)
        return tail;
    const float n = orvo::dsp::noiseDraw (noiseState);
    return tail + orvo::drums::soundingSample (*this, drum, rates, n);
}
