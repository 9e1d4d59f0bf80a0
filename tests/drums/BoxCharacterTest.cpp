// The ten boxes' character: the fields a hit gets from its box and drum, and the per-sample box stage.
#include <gtest/gtest.h>

#include "engine/drums/BoxCharacter.h"
#include "engine/drums/BoxStage.h"
#include "engine/drums/DrumCircuits.h"
#include "engine/drums/DrumVoice.h"

#include <cmath>

namespace
{
using namespace orvo::drums;

constexpr double pi = 3.14159265358979323846;

struct Knobs
{
    float tune = 100.0f;
    float decaySeconds = 0.5f;
    float tone = 0.5f;
    float shapeA = 0.5f;
    float shapeB = 0.5f;
};

// A voice set up as a hit leaves it: knobs on the voice, then the drum's setup, then the box.
DrumVoice hitOn (int box, int drum, Knobs k = {}, double sampleRate = 48000.0)
{
    DrumVoice v;
    v.active = true;
    v.model = box;
    v.pitch = k.tune;
    v.decay = k.decaySeconds;
    v.tone = k.tone;
    v.shapeA = k.shapeA;
    v.shapeB = k.shapeB;
    setupCircuit (v, drum, sampleRate);
    applyBox (v, drum, sampleRate);
    return v;
}

float expectedG (double cutoff, double sampleRate)
{
    return (float) std::tan (pi * cutoff / sampleRate);
}

struct BoxFieldCase
{
    int box, drum;
    float clickBoost, subAmount, partialAmount, boxLevel, crushBits, crushRate;
    bool sweepOn;
};

TEST (BoxCharacter, FieldsOfChosenBoxAndDrumPairsFollowTheTables)
{
    const BoxFieldCase cases[] = {
        { 0, kick, 1.3f, 0, 0, 1.05f * 0.88f, 0, 0, false },
        { 0, clap, 1.3f, 0, 0, 1.05f * 0.84f, 8, 30000, false },
        { 0, rim, 1.3f, 0, 0, 1.05f * 0.88f, 8, 30000, false },
        { 0, tom, 1.3f, 0, 0, 1.05f * 0.87f, 0, 0, false },
        { 1, clap, 1.2f, 0, 0, 0.59f, 12, 36000, false },
        { 1, snare, 1.2f, 0, 0, 0.67f, 0, 0, false },
        { 2, clap, 1.2f, 0, 0, 1.13f, 0, 0, false },
        { 2, rim, 1.2f, 0, 0, 1.55f, 0, 0, false },
        { 2, closedHat, 1.2f, 0, 0, 1.37f, 12, 40000, false },
        { 2, openHat, 1.2f, 0, 0, 1.31f, 12, 40000, false },
        { 2, metal, 1.2f, 0, 0, 1.03f, 12, 40000, false },
        { 3, snare, 1.0f, 0, 0, 1.1f * 0.58f, 0, 0, true },
        { 3, metal, 1.0f, 0, 0, 1.1f * 0.61f, 0, 0, true },
        { 4, openHat, 1.0f, 0, 0, 1.11f, 0, 0, false },
        { 5, kick, 1.5f, 0, 0, 0.9f * 0.73f, 0, 0, false },
        { 5, tom, 1.5f, 0.7f, 0, 0.9f * 0.68f, 0, 0, false },
        { 5, snare, 1.5f, 0.7f, 0, 0.9f * 0.51f, 0, 0, false },
        { 5, openHat, 1.5f, 0.21f, 0, 0.9f * 0.58f, 0, 0, false },
        { 6, kick, 1.4f, 0, 0, 0.85f * 0.63f, 0, 0, false },
        { 6, clap, 1.4f, 0.9f, 0, 0.85f * 0.30f, 0, 0, false },
        { 6, metal, 1.4f, 0.27f, 0, 0.85f * 0.46f, 0, 0, false },
        { 7, kick, 1.0f, 0, 1.0f, 1.02f, 0, 0, false },
        { 7, rim, 1.0f, 0, 1.0f, 1.02f, 0, 0, false },
        { 7, clap, 1.0f, 0, 0, 0.97f, 0, 0, false },
        { 7, metal, 1.0f, 0, 0, 1.09f, 0, 0, false },
        { 8, kick, 1.0f, 0, 0, 0.90f, 0, 0, false },
        { 8, snare, 1.0f, 0, 0.4f, 0.87f, 0, 0, false },
        { 8, tom, 1.0f, 0, 0.4f, 0.93f, 0, 0, false },
        { 9, kick, 1.0f, 0, 0, 1.0f, 0, 0, false },
        { 9, metal, 1.0f, 0, 0, 1.0f, 0, 0, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "box " << c.box << ", drum " << c.drum);
        const auto v = hitOn (c.box, c.drum);
        EXPECT_FLOAT_EQ (v.clickBoost, c.clickBoost);
        EXPECT_FLOAT_EQ (v.subAmount, c.subAmount);
        EXPECT_FLOAT_EQ (v.partialAmount, c.partialAmount);
        EXPECT_FLOAT_EQ (v.boxLevel, c.boxLevel);
        EXPECT_FLOAT_EQ (v.crushBits, c.crushBits);
        EXPECT_FLOAT_EQ (v.crushRate, c.crushRate);
        EXPECT_EQ (v.sweepOn, c.sweepOn);
        EXPECT_FLOAT_EQ (v.crushPhase, 1.0f);
        EXPECT_EQ (v.sweepCounter, 0);
    }
}

TEST (BoxCharacter, LevelTableIsTypedExactly)
{
    // Spot checks at the corners and where neighbouring rows are easy to swap.
    EXPECT_FLOAT_EQ (boxLevelFactor (0, kick), 0.88f);
    EXPECT_FLOAT_EQ (boxLevelFactor (0, metal), 0.69f);
    EXPECT_FLOAT_EQ (boxLevelFactor (2, rim), 1.55f);
    EXPECT_FLOAT_EQ (boxLevelFactor (4, closedHat), 1.10f);
    EXPECT_FLOAT_EQ (boxLevelFactor (6, clap), 0.30f);
    EXPECT_FLOAT_EQ (boxLevelFactor (7, metal), 1.09f);
    EXPECT_FLOAT_EQ (boxLevelFactor (8, rim), 1.01f);
    for (int d = 0; d < 8; ++d)
        EXPECT_FLOAT_EQ (boxLevelFactor (9, d), 1.0f);
    // A position-weighted sum of the whole table, so a mistyped or swapped cell anywhere shows.
    double weighted = 0.0;
    for (int b = 0; b < numBoxes; ++b)
        for (int d = 0; d < 8; ++d)
            weighted += (b * 8 + d + 1) * (double) boxLevelFactor (b, d);
    EXPECT_NEAR (weighted, 2736.82, 1e-3);
}

TEST (BoxCharacter, DecayBendAndSnareTimeFollowTheBox)
{
    Knobs k;
    k.decaySeconds = 0.4f;
    k.shapeA = 1.0f; // BEND 1: 5 octaves on the kick, 2 on the tom
    k.shapeB = 0.0f; // BEND TIME 0: 2 ms on the kick, 4 ms on the tom; SNAP 0: snares a quarter of DECAY

    const auto kick2 = hitOn (2, kick, k);
    EXPECT_FLOAT_EQ (kick2.decay, 0.4f * 0.85f);
    EXPECT_FLOAT_EQ (kick2.bendDepth, 5.0f);
    EXPECT_FLOAT_EQ (kick2.bendTime, 0.002f * 0.8f);

    const auto tom6 = hitOn (6, tom, k);
    EXPECT_FLOAT_EQ (tom6.decay, 0.4f * 1.1f);
    EXPECT_FLOAT_EQ (tom6.bendDepth, 2.0f * 1.7f);
    EXPECT_FLOAT_EQ (tom6.bendTime, 0.004f * 1.5f);

    const auto kick0 = hitOn (0, kick, k);
    EXPECT_FLOAT_EQ (kick0.bendDepth, 5.0f * 0.7f);

    // The snares' time comes from DECAY before the box scales it; only the plain box lengthens it.
    EXPECT_FLOAT_EQ (hitOn (4, snare, k).noiseTime, 0.25f * 0.4f * 1.4f);
    EXPECT_FLOAT_EQ (hitOn (2, snare, k).noiseTime, 0.25f * 0.4f);
    EXPECT_FLOAT_EQ (hitOn (2, snare, k).decay, 0.4f * 0.85f);

    // A bend of a drum that has none never grows over many hits on a scaling box.
    DrumVoice snareVoice;
    snareVoice.model = 6;
    snareVoice.pitch = 200.0f;
    snareVoice.decay = 0.2f;
    for (int hit = 0; hit < 1000; ++hit)
    {
        setupCircuit (snareVoice, snare, 48000.0);
        applyBox (snareVoice, snare, 48000.0);
    }
    EXPECT_TRUE (std::isfinite (snareVoice.bendTime));
}

TEST (BoxCharacter, CutoffScaleRecomputesOnlyTheKnobFilters)
{
    const double sr = 48000.0;
    Knobs k;
    k.tone = 0.25f;

    // Box 7 keeps the tuned drums' cutoffs and raises the hats' by 1.1.
    EXPECT_FLOAT_EQ (hitOn (7, kick, k).filterA.g, hitOn (9, kick, k).filterA.g);
    EXPECT_FLOAT_EQ (hitOn (7, rim, k).filterB.g, hitOn (9, rim, k).filterB.g);
    const auto hat7 = hitOn (7, closedHat, k);
    EXPECT_NEAR (hat7.filterB.g, expectedG (3000.0 * std::exp2 (0.5) * 1.1, sr), 1e-5);
    EXPECT_NEAR (hat7.filterC.g, expectedG (9000.0 * std::exp2 (0.225) * 1.1, sr), 1e-5);
    EXPECT_FLOAT_EQ (hat7.filterC.k, 1.0f / 0.6f);

    // Box 0 darkens: the kick's body low-pass, the snare's snares, the rim's output high-pass, the tom's body.
    EXPECT_NEAR (hitOn (0, kick, k).filterA.g, expectedG (150.0 * std::exp2 (1.5) * 0.85, sr), 1e-6);
    EXPECT_NEAR (hitOn (0, snare, k).filterB.g, expectedG (3000.0 * std::exp2 (0.575) * 0.85, sr), 1e-5);
    EXPECT_NEAR (hitOn (0, rim, k).filterB.g, expectedG (100.0 * std::exp2 (1.25) * 0.85, sr), 1e-6);
    EXPECT_NEAR (hitOn (0, tom, k).filterA.g, expectedG (300.0 * std::exp2 (1.125) * 0.85, sr), 1e-6);
    // CLAP and METAL have no filter the box rescales.
    EXPECT_FLOAT_EQ (hitOn (0, clap, k).filterC.g, hitOn (9, clap, k).filterC.g);
    EXPECT_FLOAT_EQ (hitOn (0, metal, k).filterC.g, hitOn (9, metal, k).filterC.g);

    // The ceiling applies after the scale: a bright hat on box 2 at 44.1 kHz sits at 0.45 x the rate.
    k.tone = 1.0f;
    const auto bright = hitOn (2, openHat, k, 44100.0);
    EXPECT_NEAR (bright.filterC.g, expectedG (0.45 * 44100.0, 44100.0), 1e-4);
}

TEST (BoxCharacter, FilterBoxSweepsFromFourteenKilohertzAndRecomputesEvery17thSample)
{
    const double sr = 48000.0;
    Knobs k;
    k.tone = 0.0f;
    k.decaySeconds = 0.2f;
    auto v = hitOn (3, snare, k);
    EXPECT_FLOAT_EQ (v.sweepEnd, 250.0f);
    EXPECT_FLOAT_EQ (v.sweepTime, 0.3f * 0.2f);
    EXPECT_FLOAT_EQ (hitOn (3, snare, Knobs { 100.0f, 0.01f, 1.0f }).sweepTime, 0.01f);
    EXPECT_NEAR (hitOn (3, kick, Knobs { 100.0f, 0.5f, 1.0f }).sweepEnd, 250.0 * std::exp2 (5.5), 0.1);

    int recomputedAt[4] = {};
    int recomputations = 0;
    float lastG = -1.0f;
    for (int i = 0; i < 60; ++i)
    {
        float envelope = 1.0f;
        boxStage (v, snare, 0.1f, envelope, sr);
        if (v.sweepFilter.g != lastG && recomputations < 4)
            recomputedAt[recomputations++] = i;
        if (i == 0)
        {
            EXPECT_NEAR (v.sweepFilter.g, expectedG (14000.0, sr), 1e-5);
        }
        lastG = v.sweepFilter.g;
        v.time += 1.0 / sr;
    }
    EXPECT_EQ (recomputedAt[0], 0);
    EXPECT_EQ (recomputedAt[1], 17);
    EXPECT_EQ (recomputedAt[2], 34);
    EXPECT_EQ (recomputedAt[3], 51);

    // Long after the hit the cutoff has fallen to the sweep's end.
    v.time = 5.0;
    v.sweepCounter = 0;
    float envelope = 1.0f;
    boxStage (v, snare, 0.0f, envelope, sr);
    EXPECT_NEAR (v.sweepFilter.g, expectedG (250.0, sr), 1e-5);
}

TEST (BoxCharacter, CrusherHoldsAtItsRateAndClampsBeforeQuantising)
{
    const double sr = 48000.0;
    auto v = hitOn (0, clap); // 8 bits at 30 kHz: the phase steps by 0.625
    const float level = v.boxLevel;
    float envelope = 1.0f;

    // An input above 1 is held at 1 before quantising.
    EXPECT_FLOAT_EQ (boxStage (v, clap, 3.0f, envelope, sr), 1.0f * level);
    // Phase 0.625 + 0.625 = 1.25: the second sample is captured too, rounded to 1/128 steps.
    EXPECT_FLOAT_EQ (boxStage (v, clap, 0.3f, envelope, sr), std::round (0.3f * 128.0f) / 128.0f * level);
    // Phase 0.875: held.
    EXPECT_FLOAT_EQ (boxStage (v, clap, -0.9f, envelope, sr), std::round (0.3f * 128.0f) / 128.0f * level);
    // Phase 1.5: captured; halves round away from zero.
    EXPECT_FLOAT_EQ (boxStage (v, clap, -2.5f / 128.0f, envelope, sr), -3.0f / 128.0f * level);

    auto deep = hitOn (1, rim); // 12 bits
    EXPECT_FLOAT_EQ (boxStage (deep, rim, 0.3f, envelope, sr), std::round (0.3f * 2048.0f) / 2048.0f * deep.boxLevel);
}

TEST (BoxCharacter, CrusherRoundingAndStepsMatchTheLibrarys)
{
    using orvo::drums::box::crushSteps;
    using orvo::drums::box::roundHalfAway;
    // Halves both ways, values a hair either side of them, the word lengths' whole range, and what is not finite.
    for (float v = -2100.0f; v <= 2100.0f; v += 0.25f)
        for (const float x : {v, std::nextafter (v, -INFINITY), std::nextafter (v, INFINITY)})
        {
            ASSERT_EQ (roundHalfAway (x), std::round (x)) << x;
            ASSERT_EQ (std::signbit (roundHalfAway (x)), std::signbit (std::round (x))) << x;
        }
    for (const float x : {0.49999997f, -0.49999997f, -0.3f, 0.0f, -0.0f, 8388607.5f, 8388608.0f, 3.0e9f, -3.0e9f,
                          INFINITY, -INFINITY})
        EXPECT_EQ (roundHalfAway (x), std::round (x)) << x;
    EXPECT_TRUE (std::isnan (roundHalfAway (std::nanf (""))));
    for (float v = -2100.0f; v <= 2100.0f; v += 0.001953125f * 3.0f)
        ASSERT_EQ (roundHalfAway (v), std::round (v)) << v;

    for (const float bits : {1.0f, 8.0f, 12.0f, 24.0f, 25.0f, 7.5f, 0.5f})
        EXPECT_EQ (crushSteps (bits), std::exp2 (bits - 1.0f)) << bits;
}

TEST (BoxCharacter, SubAndPartialsKeepTheVoiceAliveWhileTheySound)
{
    const double sr = 48000.0;
    auto sub = hitOn (5, snare);
    sub.time = 0.5;
    float envelope = 0.0f;
    const float x = boxStage (sub, snare, 0.0f, envelope, sr);
    EXPECT_NEAR (envelope, std::exp (-0.5 / 0.11), 1e-6);
    EXPECT_TRUE (std::isfinite (x));

    Knobs shortRim;
    shortRim.tune = 800.0f;
    shortRim.decaySeconds = 0.005f;
    auto partials = hitOn (7, rim, shortRim);
    partials.time = 0.01;
    envelope = 0.0f;
    boxStage (partials, rim, 0.0f, envelope, sr);
    EXPECT_NEAR (envelope, std::exp (-6.9 * 0.01 / 0.02), 1e-5);

    // Without extras the stage leaves the envelope alone.
    auto plain = hitOn (4, kick);
    envelope = 0.25f;
    boxStage (plain, kick, 0.0f, envelope, sr);
    EXPECT_FLOAT_EQ (envelope, 0.25f);
}

TEST (BoxCharacter, NothingOfOneBoxCarriesOverToTheNextHit)
{
    auto v = hitOn (0, clap);
    float envelope = 1.0f;
    for (int i = 0; i < 10; ++i)
        boxStage (v, clap, 0.7f, envelope, 48000.0);
    v.model = 3;
    setupCircuit (v, clap, 48000.0);
    applyBox (v, clap, 48000.0);
    EXPECT_FLOAT_EQ (v.crushBits, 0.0f);
    EXPECT_FLOAT_EQ (v.crushHeld, 0.0f);
    EXPECT_FLOAT_EQ (v.crushPhase, 1.0f);
    EXPECT_FLOAT_EQ (v.clickBoost, 1.0f);
    EXPECT_EQ (v.sweepFilter.ic1eq, 0.0f);
    EXPECT_EQ (v.sweepFilter.ic2eq, 0.0f);
    v.model = 9;
    applyBox (v, clap, 48000.0);
    EXPECT_FALSE (v.sweepOn);
}
} // namespace
