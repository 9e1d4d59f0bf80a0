// The eight drum circuits as heard: pitch, decay and end of the kick, the clap's hands, the hat choke, and a
// sweep over every box, drum, knob extreme and sample rate that each voice stays finite and ends.
#include <gtest/gtest.h>

#include "engine/drums/BoxCharacter.h"
#include "engine/drums/DrumCircuits.h"
#include "engine/drums/DrumEngine.h"
#include "engine/dsp/Noise.h"
#include "model/ParamSpec.h"
#include "support/EngineRig.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace
{
using namespace orvo::drums;
using orvo::test::nextSample;
namespace ix = orvo::torven::index;

// An engine with every drum on its own mono output at unity gain, so each drum's samples are the voice's own.
class DrumSound
{
public:
    explicit DrumSound (double sampleRate = 48000.0)
    {
        if (sampleRate != 48000.0)
            engine->prepare (sampleRate);
        rate = sampleRate;
        orvo::torven::defaultValues (values.data());
        for (int d = 0; d < 8; ++d)
        {
            set (d, ix::level, 1.0f);
            set (d, ix::pan, 0.0f);
            set (d, ix::drive, 0.0f);
            values[(size_t) ix::model (d)] = 9.0f;
        }
    }

    void set (int drum, int field, float value) { values[(size_t) ix::drum (drum, field)] = value; }
    void setBox (int drum, int box) { values[(size_t) ix::model (drum)] = (float) box; }

    // Renders the given hits (offsets in samples from now) and returns every drum's output over `seconds`.
    std::vector<std::vector<float>> render (std::vector<DrumEvent> hits, double seconds)
    {
        const int total = (int) std::lround (seconds * rate);
        std::vector<std::vector<float>> out (8, std::vector<float> ((size_t) total, 0.0f));
        constexpr int blockSize = 256;
        juce::AudioBuffer<float> main (2, blockSize);
        for (int start = 0; start < total; start += blockSize)
        {
            const int n = std::min (blockSize, total - start);
            main.setSize (2, n, false, false, true);
            std::vector<DrumEvent> block;
            for (auto hit : hits)
                if (hit.sampleOffset >= start && hit.sampleOffset < start + n)
                {
                    hit.sampleOffset -= start;
                    block.push_back (hit);
                }
            float* outputs[16] = {};
            for (int d = 0; d < 8; ++d)
                outputs[d] = out[(size_t) d].data() + start;
            engine->render (values.data(), main, transport, block.data(), (int) block.size(), outputs);
        }
        return out;
    }

    std::unique_ptr<DrumEngine> engine = std::make_unique<DrumEngine>();
    orvo::torven::Values values {};
    TransportInfo transport {};
    double rate = 48000.0;
};

DrumEvent hit (int drum, int offset = 0, float velocity = 1.0f)
{
    DrumEvent e;
    e.sampleOffset = offset;
    e.drum = drum;
    e.velocity = velocity;
    return e;
}

// The jitter a fresh engine gives the first hit: its first draw scales the pitch, its second the decay.
struct FirstHitJitter
{
    float pitch, decay;
};

FirstHitJitter firstHitJitter()
{
    uint32_t state = DrumEngine().noiseState;
    const float r1 = orvo::dsp::noiseDraw (state);
    const float r2 = orvo::dsp::noiseDraw (state);
    return { 1.0f + 0.003f * r1, 1.0f + 0.02f * r2 };
}

// Frequency from the rising zero crossings between two times, interpolated between samples.
double frequencyOf (const std::vector<float>& x, double rate, double from, double to)
{
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (size_t i = (size_t) (from * rate); i + 1 < (size_t) (to * rate); ++i)
        if (x[i] <= 0.0f && x[i + 1] > 0.0f)
        {
            const double at = (double) i + x[i] / (double) (x[i] - x[i + 1]);
            if (first < 0.0)
                first = at;
            else
                ++crossings;
            last = at;
        }
    return crossings > 0 ? crossings * rate / (last - first) : 0.0;
}

double rmsOf (const std::vector<float>& x, double rate, double from, double to)
{
    double sum = 0.0;
    const auto a = (size_t) (from * rate), b = (size_t) (to * rate);
    for (size_t i = a; i < b; ++i)
        sum += (double) x[i] * x[i];
    return std::sqrt (sum / (double) (b - a));
}

double dbOf (double level) { return 20.0 * std::log10 (level); }

// Index of the last non-zero sample plus one: where the voice fell silent.
size_t silentFrom (const std::vector<float>& x)
{
    size_t end = x.size();
    while (end > 0 && x[end - 1] == 0.0f)
        --end;
    return end;
}

TEST (DrumCircuits, KickSoundsAtItsTuneWithoutBend)
{
    DrumSound sound;
    sound.set (kick, ix::tune, 100.0f);
    sound.set (kick, ix::decay, 3000.0f);
    sound.set (kick, ix::tone, 0.0f);   // CLICK 0
    sound.set (kick, ix::shapeA, 0.0f); // BEND 0
    const auto out = sound.render ({ hit (kick) }, 1.0);

    const double f = frequencyOf (out[kick], sound.rate, 0.05, 1.0);
    EXPECT_NEAR (f, 99.93, 0.01);
    EXPECT_NEAR (f, 100.0 * firstHitJitter().pitch, 0.005);

    // Two semitones up from a note move it by 2^(2/12).
    DrumSound noted;
    noted.set (kick, ix::tune, 100.0f);
    noted.set (kick, ix::decay, 3000.0f);
    noted.set (kick, ix::shapeA, 0.0f);
    auto up = hit (kick);
    up.semitones = 2.0f;
    const auto raised = noted.render ({ up }, 1.0);
    EXPECT_NEAR (frequencyOf (raised[kick], noted.rate, 0.05, 1.0), 100.0 * std::exp2 (2.0 / 12.0) * firstHitJitter().pitch,
                 0.01);
}

TEST (DrumCircuits, KickBendFallsFromAboveToTheTune)
{
    DrumSound sound;
    sound.set (kick, ix::tune, 50.0f);
    sound.set (kick, ix::decay, 2000.0f);
    sound.set (kick, ix::shapeA, 0.4f); // two octaves
    sound.set (kick, ix::shapeB, 0.5f); // 20 ms
    const auto out = sound.render ({ hit (kick) }, 1.0);
    const double early = frequencyOf (out[kick], sound.rate, 0.0, 0.02);
    const double late = frequencyOf (out[kick], sound.rate, 0.4, 1.0);
    EXPECT_GT (early, 100.0);
    EXPECT_NEAR (late, 50.0 * firstHitJitter().pitch, 0.05);
}

TEST (DrumCircuits, KickDecaysSixtyDecibelsPerDecayAndEndsAt92Decibels)
{
    for (const float decayMs : { 300.0f, 800.0f })
    {
        SCOPED_TRACE (decayMs);
        DrumSound sound;
        sound.set (kick, ix::tune, 60.0f);
        sound.set (kick, ix::decay, decayMs);
        sound.set (kick, ix::tone, 0.0f);
        sound.set (kick, ix::shapeA, 0.0f);
        const auto out = sound.render ({ hit (kick) }, 2.0 * decayMs * 0.001 + 0.1);

        const double decay = decayMs * 0.001 * firstHitJitter().decay;
        // Slope between 0.1 and 0.5 of the decay (whole periods apart would be exact; 2 dB covers the rest).
        const double from = 0.1 * decay, to = 0.5 * decay, window = 1.0 / 60.0;
        const double fall = dbOf (rmsOf (out[kick], sound.rate, from, from + window))
                            - dbOf (rmsOf (out[kick], sound.rate, to, to + window));
        EXPECT_NEAR (fall, 60.0 * 0.4, 2.0);

        // The end test stops the voice when its envelope passes -80 dB: at ln(10^4) / 6.9 x the decay.
        const double endSeconds = (double) silentFrom (out[kick]) / sound.rate;
        EXPECT_NEAR (endSeconds, decay * std::log (1.0e4) / 6.9, 0.002);
        EXPECT_FALSE (sound.engine->voices[kick].active);
    }
}

// Times where the clap's level jumps: windows of 1 ms whose RMS exceeds the previous millisecond's by a factor.
std::vector<double> clapOnsets (const std::vector<float>& x, double rate, double until)
{
    std::vector<double> onsets;
    const double window = 0.001;
    for (double t = window; t + window < until; t += 0.0005)
    {
        const double before = rmsOf (x, rate, t - window, t);
        const double after = rmsOf (x, rate, t, t + window);
        if (after > 1.6 * before && (onsets.empty() || t - onsets.back() > 0.002))
            onsets.push_back (t);
    }
    return onsets;
}

TEST (DrumCircuits, ClapHandsComeOneSpreadApartThenTheTail)
{
    struct Case
    {
        float spread;
        double interval;
    };
    for (const Case c : { Case { 0.0f, 0.004 }, Case { 1.0f, 0.022 } })
    {
        SCOPED_TRACE (c.spread);
        DrumSound sound;
        sound.set (clap, ix::tune, 3500.0f); // a wide hand band, so a millisecond holds enough noise to measure
        sound.set (clap, ix::tone, 0.0f);
        sound.set (clap, ix::shapeA, c.spread);
        sound.set (clap, ix::shapeB, 0.0f); // no room
        sound.set (clap, ix::decay, 40.0f);
        const auto out = sound.render ({ hit (clap) }, 0.3);

        // Hands at s and 2s, the tail starting from full level at 3s; nothing else jumps.
        const auto onsets = clapOnsets (out[clap], sound.rate, 4.0 * c.interval);
        ASSERT_EQ (onsets.size(), 3u);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR (onsets[(size_t) k], (k + 1) * c.interval, 0.0008);

        // The tail decays with DECAY, and with ROOM 0 the voice ends with it.
        const double tailStart = 3.0 * c.interval;
        const double decay = 0.04 * firstHitJitter().decay;
        EXPECT_NEAR ((double) silentFrom (out[clap]) / sound.rate, tailStart + decay * std::log (1.0e4) / 6.9, 0.002);
    }
}

TEST (DrumCircuits, ClapRoomSwellsDuringTheHandsAndOutlastsThem)
{
    DrumSound dry, roomy;
    for (auto* s : { &dry, &roomy })
    {
        s->set (clap, ix::decay, 100.0f);
        s->set (clap, ix::shapeA, 0.5f);
    }
    dry.set (clap, ix::shapeB, 0.0f);
    roomy.set (clap, ix::shapeB, 1.0f);
    const auto a = dry.render ({ hit (clap) }, 1.0);
    const auto b = roomy.render ({ hit (clap) }, 1.0);
    const double dryEnd = (double) silentFrom (a[clap]) / dry.rate;
    const double roomEnd = (double) silentFrom (b[clap]) / roomy.rate;
    const double hands = 3.0 * (0.004 + 0.018 * 0.5);
    // The room decays 2.5 times as slowly as the clap after the hands.
    EXPECT_NEAR ((roomEnd - hands) / (dryEnd - hands), 2.5, 0.05);
}

TEST (DrumCircuits, ClosedHatChokesTheOpenHat)
{
    DrumSound sound;
    sound.set (openHat, ix::decay, 3000.0f);
    const int chokeAt = 4800; // 100 ms
    const auto out = sound.render ({ hit (openHat), hit (closedHat, chokeAt) }, 0.4);

    const double before = rmsOf (out[openHat], sound.rate, 0.09, 0.1);
    const double after = rmsOf (out[openHat], sound.rate, 0.12, 0.13);
    EXPECT_LT (after, before * 0.02); // faded by a 4 ms exponential: -40 dB within 20 ms
    const double openEnd = (double) silentFrom (out[openHat]) / sound.rate;
    EXPECT_GT (openEnd, 0.1);
    EXPECT_LT (openEnd, 0.15);

    // The closed hat itself sounds as it does alone.
    DrumSound alone;
    const auto solo = alone.render ({ hit (closedHat, chokeAt) }, 0.4);
    const double closedWithChoke = rmsOf (out[closedHat], sound.rate, 0.1, 0.15);
    const double closedAlone = rmsOf (solo[closedHat], alone.rate, 0.1, 0.15);
    EXPECT_NEAR (dbOf (closedWithChoke), dbOf (closedAlone), 1.0);

    // A new open hat after the choke rings again in full.
    DrumSound again;
    again.set (openHat, ix::decay, 3000.0f);
    const auto rung = again.render ({ hit (openHat), hit (closedHat, chokeAt), hit (openHat, 2 * chokeAt) }, 0.4);
    EXPECT_GT (rmsOf (rung[openHat], again.rate, 0.29, 0.3), 0.5 * rmsOf (rung[openHat], again.rate, 0.19, 0.2));
}

TEST (DrumCircuits, RimWithoutClickAndWoodIsAPureRing)
{
    // CLICK 0 and WOOD 1: only the main tone at the pitch remains, through the output high-pass.
    DrumSound sound;
    sound.set (rim, ix::tune, 1000.0f);
    sound.set (rim, ix::decay, 200.0f);
    sound.set (rim, ix::tone, 0.0f);
    sound.set (rim, ix::shapeA, 0.0f);
    sound.set (rim, ix::shapeB, 1.0f);
    const auto out = sound.render ({ hit (rim) }, 0.3);
    EXPECT_NEAR (frequencyOf (out[rim], sound.rate, 0.01, 0.2), 1000.0 * firstHitJitter().pitch, 0.5);
}

TEST (DrumCircuits, HatTuneMovesTheMetalUpAnOctave)
{
    // METAL 1 and RING 0: the six squares through the filters; TUNE 2 doubles every one of them.
    auto centroid = [] (float tune) {
        DrumSound sound;
        sound.set (closedHat, ix::tune, tune);
        sound.set (closedHat, ix::decay, 400.0f);
        sound.set (closedHat, ix::tone, 0.0f);
        sound.set (closedHat, ix::shapeA, 1.0f);
        sound.set (closedHat, ix::shapeB, 0.0f);
        const auto out = sound.render ({ hit (closedHat) }, 0.2);
        // Zero-crossing rate as a rough brightness measure.
        int crossings = 0;
        for (size_t i = 1; i < out[closedHat].size(); ++i)
            crossings += (out[closedHat][i - 1] <= 0.0f) != (out[closedHat][i] <= 0.0f);
        return crossings;
    };
    EXPECT_GT (centroid (2.0f), centroid (1.0f));
}

// A voice set up straight from knob values on the neutral box, for looking at one circuit on its own.
DrumVoice circuitVoice (int drum, float tune, float decaySeconds, float tone, float shapeA, float shapeB,
                        double sampleRate = 48000.0)
{
    DrumVoice v;
    v.active = true;
    v.model = neutralBox;
    v.pitch = tune;
    v.decay = decaySeconds;
    v.tone = tone;
    v.shapeA = shapeA;
    v.shapeB = shapeB;
    setupCircuit (v, drum, sampleRate);
    applyBox (v, drum, sampleRate);
    return v;
}

// The circuit's samples over `count` samples, advancing time as the voice does.
std::vector<float> circuitSamples (DrumVoice v, int drum, uint32_t noiseState, int count, double sampleRate = 48000.0)
{
    std::vector<float> x;
    for (int i = 0; i < count; ++i)
    {
        x.push_back (runCircuit (v, drum, sampleRate, noiseState).x);
        v.time += 1.0 / sampleRate;
    }
    return x;
}

TEST (DrumCircuits, EachDrumDrawsExactlyOneNoiseValuePerSample)
{
    for (int drum = 0; drum < 8; ++drum)
    {
        auto v = circuitVoice (drum, drum >= closedHat ? 1.0f : 200.0f, 0.3f, 0.5f, 0.5f, 0.5f);
        uint32_t state = 0x12345678u, expected = state;
        for (int i = 0; i < 10; ++i)
        {
            runCircuit (v, drum, 48000.0, state);
            orvo::dsp::xorshift32 (expected);
        }
        EXPECT_EQ (state, expected) << "drum " << drum;
    }
}

TEST (DrumCircuits, KnobsThatSilenceTheNoiseLeaveAToneTheNoiseCannotReach)
{
    // With these knobs the noise path is muted: two different noise streams must give the same sound.
    struct Case
    {
        const char* what;
        int drum;
        float tune, tone, shapeA, shapeB;
    };
    const Case silent[] = {
        { "KICK with CLICK 0", kick, 60.0f, 0.0f, 0.5f, 0.5f },
        { "RIM with CLICK 0", rim, 800.0f, 0.5f, 0.0f, 0.5f },
        { "TOM with SKIN 0", tom, 120.0f, 0.0f, 0.5f, 0.5f },
        { "METAL with BELL 0", metal, 1.0f, 0.5f, 0.0f, 0.5f },
    };
    for (const auto& c : silent)
    {
        const auto v = circuitVoice (c.drum, c.tune, 0.3f, c.tone, c.shapeA, c.shapeB);
        EXPECT_EQ (circuitSamples (v, c.drum, 1u, 2000), circuitSamples (v, c.drum, 0xDEADBEEFu, 2000)) << c.what;
    }
    // And where the noise is heard, it shows.
    const auto cymbal = circuitVoice (metal, 1.0f, 0.3f, 0.5f, 1.0f, 0.5f);
    EXPECT_NE (circuitSamples (cymbal, metal, 1u, 2000), circuitSamples (cymbal, metal, 0xDEADBEEFu, 2000));

    // Hats with METAL 0 are noise alone: TUNE, which only moves the squares and the ring band-pass, then changes
    // nothing once the ring band-pass is the same; with METAL 1 the squares follow TUNE.
    auto hat = [] (float tune, float metalKnob) {
        auto v = circuitVoice (closedHat, tune, 0.2f, 0.5f, metalKnob, 0.0f);
        v.filterA = circuitVoice (closedHat, 1.0f, 0.2f, 0.5f, metalKnob, 0.0f).filterA;
        return circuitSamples (v, closedHat, 7u, 2000);
    };
    EXPECT_EQ (hat (1.0f, 0.0f), hat (2.0f, 0.0f));
    EXPECT_NE (hat (1.0f, 1.0f), hat (2.0f, 1.0f));
}

TEST (DrumCircuits, KickBendStartsThirtyTwoTimesUpWithFullBendAndNoBendTime)
{
    const double sr = 48000.0;
    auto v = circuitVoice (kick, 50.0f, 0.5f, 0.0f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ (v.bendDepth, 5.0f);
    EXPECT_FLOAT_EQ (v.bendTime, 0.002f);
    uint32_t state = 1u;
    runCircuit (v, kick, sr, state);
    EXPECT_NEAR (v.phase[0], 32.0 * 50.0 / sr, 1e-9);

    // One time constant later the pitch sits 2^(5/e) above the tune.
    v.time = 0.002;
    const double before = v.phase[0];
    runCircuit (v, kick, sr, state);
    EXPECT_NEAR (v.phase[0] - before, 50.0 * std::exp2 (5.0 / std::exp (1.0)) / sr, 1e-7);
}

TEST (DrumCircuits, SnaresLastAQuarterToSevenQuartersOfTheDecay)
{
    EXPECT_FLOAT_EQ (circuitVoice (snare, 200.0f, 0.4f, 0.5f, 0.5f, 0.0f).noiseTime, 0.1f);
    EXPECT_FLOAT_EQ (circuitVoice (snare, 200.0f, 0.4f, 0.5f, 0.5f, 1.0f).noiseTime, 0.7f);
    // The end envelope is the longer of the snares and the body.
    auto v = circuitVoice (snare, 200.0f, 0.4f, 0.5f, 0.5f, 1.0f);
    v.time = 0.3;
    uint32_t state = 1u;
    EXPECT_NEAR (runCircuit (v, snare, 48000.0, state).envelope, std::exp (-6.9 * 0.3 / 0.7), 1e-6);
}

// Knob corners of one drum: TUNE at its limits with TONE, SHAPE A, SHAPE B and DRIVE all at 0, all at 1 or
// crossed, at the shortest DECAY; at the longest DECAY (slow to render) the two opposite corners only.
struct Corner
{
    bool tuneHigh, decayLong;
    float tone, shapeA, shapeB, drive;
};

std::vector<Corner> knobCorners()
{
    std::vector<Corner> corners;
    for (bool tuneHigh : { false, true })
    {
        corners.push_back ({ tuneHigh, false, 0, 0, 0, 0 });
        corners.push_back ({ tuneHigh, false, 1, 1, 1, 1 });
        corners.push_back ({ tuneHigh, false, 1, 0, 1, 0 });
        corners.push_back ({ tuneHigh, false, 0, 1, 0, 1 });
    }
    corners.push_back ({ false, true, 1, 1, 1, 1 });
    corners.push_back ({ true, true, 0, 0, 0, 0 });
    return corners;
}

// One sample rate and one box; every drum at every corner.
class EveryVoiceEnds : public testing::TestWithParam<std::tuple<double, int>>
{
};

TEST_P (EveryVoiceEnds, StaysFiniteAndEndsBeforeTheSafetyStop)
{
    const auto [rate, box] = GetParam();
    const auto& ranges = orvo::torven::drumRanges;
    for (int drum = 0; drum < 8; ++drum)
        for (const auto& c : knobCorners())
        {
            DrumSound sound (rate);
            const auto& range = ranges[(size_t) drum];
            sound.set (drum, ix::tune, c.tuneHigh ? range.tuneMax : range.tuneMin);
            sound.set (drum, ix::decay, c.decayLong ? range.decayMax : range.decayMin);
            sound.set (drum, ix::tone, c.tone);
            sound.set (drum, ix::shapeA, c.shapeA);
            sound.set (drum, ix::shapeB, c.shapeB);
            sound.set (drum, ix::drive, c.drive);
            sound.setBox (drum, box);

            // Straight on the voice: through a render, a non-finite sample would be caught by the master guard,
            // which resets the engine and so looks like an end.
            DrumEngine& engine = *sound.engine;
            DrumVoice& voice = engine.voices[drum];
            engine.startHit (hit (drum), sound.values.data());
            const long limit = (long) (10.0 * rate); // well before the 12 s safety stop
            long n = 0;
            bool finite = true;
            float peak = 0.0f;
            for (; n < limit && voice.active; ++n)
            {
                const float s = nextSample (engine, drum);
                finite = finite && std::isfinite (s);
                peak = std::max (peak, std::abs (s));
            }
            const bool ended = ! voice.active;
            if (! finite || ! ended || peak > 8.0f)
                ADD_FAILURE() << "drum " << drum << " tune " << (c.tuneHigh ? "max" : "min") << " decay "
                              << (c.decayLong ? "max" : "min") << " knobs " << c.tone << c.shapeA << c.shapeB
                              << c.drive << ": finite " << finite << ", ended " << ended << " after "
                              << (double) n / rate << " s, peak " << peak;
        }
}

INSTANTIATE_TEST_SUITE_P (RatesAndBoxes, EveryVoiceEnds,
                          testing::Combine (testing::Values (44100.0, 96000.0, 192000.0), testing::Range (0, numBoxes)),
                          [] (const testing::TestParamInfo<EveryVoiceEnds::ParamType>& caseInfo) {
                              return "rate" + std::to_string ((int) std::get<0> (caseInfo.param)) + "_box"
                                     + std::to_string (std::get<1> (caseInfo.param));
                          });
} // namespace
