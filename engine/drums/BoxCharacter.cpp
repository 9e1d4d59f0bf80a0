// The ten boxes' character: the box and level tables, the setup at the hit and the per-sample box stage.
#include "engine/drums/BoxCharacter.h"

#include <algorithm>
#include <cmath>

#include "engine/drums/BoxStage.h"
#include "engine/drums/DrumCircuits.h"
#include "engine/drums/DrumVoice.h"

namespace orvo::drums
{
namespace
{
    // clang-format off
    // Per-drum columns, in drum order: KICK SNARE CLAP RIM TOM CLOSED-HAT OPEN-HAT METAL.
    constexpr BoxRow boxTable[numBoxes] = {
        // 0 "1996 FIRST BOX": 8-bit 30 kHz crusher on the clap, rim, hats and metal.
        { 1.3f, { 0, 0, 0, 0, 0, 0, 0, 0 }, { 0, 0, 0, 0, 0, 0, 0, 0 }, 1.05f, 1.0f, 0.7f, 1.0f,
          { 0.85f, 0.85f, 0.85f, 0.85f, 0.85f, 0.85f, 0.85f, 0.85f }, { 0, 0, 8, 8, 0, 8, 8, 8 }, 30000.0f, false },
        // 1 "1999 THE RACK": 12-bit 36 kHz crusher on the clap, rim, hats and metal.
        { 1.2f, { 0, 0, 0, 0, 0, 0, 0, 0 }, { 0, 0, 0, 0, 0, 0, 0, 0 }, 1.0f, 1.0f, 0.8f, 1.0f,
          { 0.92f, 0.92f, 0.92f, 0.92f, 0.92f, 0.92f, 0.92f, 0.92f }, { 0, 0, 12, 12, 0, 12, 12, 12 }, 36000.0f,
          false },
        // 2 "2003 SECOND RACK": 12-bit 40 kHz crusher on the hats and metal only.
        { 1.2f, { 0, 0, 0, 0, 0, 0, 0, 0 }, { 0, 0, 0, 0, 0, 0, 0, 0 }, 1.0f, 0.85f, 1.0f, 0.8f,
          { 1.2f, 1.2f, 1.2f, 1.2f, 1.2f, 1.2f, 1.2f, 1.2f }, { 0, 0, 0, 0, 0, 12, 12, 12 }, 40000.0f, false },
        // 3 "2006 FILTER BOX": the sweeping low-pass.
        { 1.0f, { 0, 0, 0, 0, 0, 0, 0, 0 }, { 0, 0, 0, 0, 0, 0, 0, 0 }, 1.1f, 1.0f, 1.0f, 1.0f,
          { 1, 1, 1, 1, 1, 1, 1, 1 }, { 0, 0, 0, 0, 0, 0, 0, 0 }, 0.0f, true },
        // 4 "2007 PLAIN BOX" (its longer snares are set in applyBox).
        { 1.0f, { 0, 0, 0, 0, 0, 0, 0, 0 }, { 0, 0, 0, 0, 0, 0, 0, 0 }, 1.0f, 1.0f, 1.0f, 1.0f,
          { 0.95f, 0.95f, 0.95f, 0.95f, 0.95f, 0.95f, 0.95f, 0.95f }, { 0, 0, 0, 0, 0, 0, 0, 0 }, 0.0f, false },
        // 5 "2008 KICK MODULE": a sub under everything but the kick itself.
        { 1.5f, { 0, 0.7f, 0.7f, 0.7f, 0.7f, 0.21f, 0.21f, 0.21f }, { 0, 0, 0, 0, 0, 0, 0, 0 }, 0.9f, 1.0f, 1.5f, 1.3f,
          { 1, 1, 1, 1, 1, 1, 1, 1 }, { 0, 0, 0, 0, 0, 0, 0, 0 }, 0.0f, false },
        // 6 "2012 KICK MODULE II".
        { 1.4f, { 0, 0.9f, 0.9f, 0.9f, 0.9f, 0.27f, 0.27f, 0.27f }, { 0, 0, 0, 0, 0, 0, 0, 0 }, 0.85f, 1.1f, 1.7f, 1.5f,
          { 1, 1, 1, 1, 1, 1, 1, 1 }, { 0, 0, 0, 0, 0, 0, 0, 0 }, 0.0f, false },
        // 7 "2013 PERCUSSION SYNTH": partials on the tuned drums, brighter noise drums.
        { 1.0f, { 0, 0, 0, 0, 0, 0, 0, 0 }, { 1.0f, 1.0f, 0, 1.0f, 1.0f, 0, 0, 0 }, 1.0f, 1.0f, 1.0f, 0.8f,
          { 1, 1, 1.1f, 1, 1, 1.1f, 1.1f, 1.1f }, { 0, 0, 0, 0, 0, 0, 0, 0 }, 0.0f, false },
        // 8 "2015 ELEVEN VOICES".
        { 1.0f, { 0, 0, 0, 0, 0, 0, 0, 0 }, { 0, 0.4f, 0, 0.4f, 0.4f, 0, 0, 0 }, 1.0f, 1.0f, 1.0f, 1.0f,
          { 1.05f, 1.05f, 1.05f, 1.05f, 1.05f, 1.05f, 1.05f, 1.05f }, { 0, 0, 0, 0, 0, 0, 0, 0 }, 0.0f, false },
        // 9 "2025 ELEVEN VOICES II": neutral.
        { 1.0f, { 0, 0, 0, 0, 0, 0, 0, 0 }, { 0, 0, 0, 0, 0, 0, 0, 0 }, 1.0f, 1.0f, 1.0f, 1.0f,
          { 1, 1, 1, 1, 1, 1, 1, 1 }, { 0, 0, 0, 0, 0, 0, 0, 0 }, 0.0f, false },
    };

    // Row = box, column = drum; boxLevel = level base x this factor.
    constexpr float levelTable[numBoxes][8] = {
        { 0.88f, 0.86f, 0.84f, 0.88f, 0.87f, 0.94f, 0.95f, 0.69f },
        { 0.76f, 0.67f, 0.59f, 0.78f, 0.75f, 0.69f, 0.70f, 0.56f },
        { 1.07f, 1.02f, 1.13f, 1.55f, 1.10f, 1.37f, 1.31f, 1.03f },
        { 0.72f, 0.58f, 0.58f, 0.72f, 0.71f, 0.60f, 0.58f, 0.61f },
        { 0.83f, 0.69f, 0.81f, 0.80f, 0.83f, 1.10f, 1.11f, 0.86f },
        { 0.73f, 0.51f, 0.46f, 0.75f, 0.68f, 0.57f, 0.58f, 0.46f },
        { 0.63f, 0.45f, 0.30f, 0.64f, 0.55f, 0.36f, 0.50f, 0.46f },
        { 1.02f, 0.88f, 0.97f, 1.02f, 0.98f, 1.06f, 1.06f, 1.09f },
        { 0.90f, 0.87f, 0.96f, 1.01f, 0.93f, 1.02f, 1.01f, 0.91f },
        { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f },
    };
    // clang-format on

    constexpr int plainBox = 4;

    int clampBox (int box) noexcept { return std::clamp (box, 0, numBoxes - 1); }
    int clampDrum (int drum) noexcept { return std::clamp (drum, 0, 7); }
} // namespace

const BoxRow& boxRow (int box) noexcept { return boxTable[clampBox (box)]; }

float boxLevelFactor (int box, int drum) noexcept { return levelTable[clampBox (box)][clampDrum (drum)]; }

void applyBox (DrumVoice& v, int drum, double sampleRate) noexcept
{
    const int box = clampBox (v.model);
    const int d = clampDrum (drum);
    const BoxRow& row = boxTable[box];

    // Every hit starts from the same neutral fields, so nothing of an earlier box carries over.
    v.clickBoost = 1.0f;
    v.subAmount = 0.0f;
    v.partialAmount = 0.0f;
    v.sweepOn = false;
    v.sweepCounter = 0;
    v.sweepFilter.clearMemories();
    v.crushBits = 0.0f;
    v.crushRate = 0.0f;
    v.crushPhase = 1.0f; // the first sample of the hit is captured at once
    v.crushHeld = 0.0f;
    v.subPhase = 0.0;
    v.partialPhase1 = 0.0;
    v.partialPhase2 = 0.0;

    v.clickBoost = row.clickBoost;
    v.subAmount = row.subAmount[d];
    v.partialAmount = row.partialAmount[d];
    v.boxLevel = row.levelBase * levelTable[box][d];
    v.decay *= row.decayScale;
    v.bendDepth *= row.bendDepthScale;
    v.bendTime *= row.bendTimeScale;
    if (box == plainBox && d == snare)
        v.noiseTime *= 1.4f;

    if (row.crushBits[d] > 0.0f)
    {
        v.crushBits = row.crushBits[d];
        v.crushRate = row.crushRate;
    }

    const float cutoffScale = row.cutoffScale[d];
    if (std::abs (cutoffScale - 1.0f) > 0.001f)
        rescaleCutoffs (v, d, cutoffScale, sampleRate);

    if (row.sweep)
    {
        v.sweepOn = true;
        v.sweepEnd = 250.0f * std::exp2 (5.5f * v.tone);
        v.sweepTime = std::max (0.3f * v.decay, 0.01f);
    }
}

float boxStage (DrumVoice& v, int drum, float x, float& envelope, double sr) noexcept
{
    return box::stage (v, drum, x, envelope, sr);
}
} // namespace orvo::drums
