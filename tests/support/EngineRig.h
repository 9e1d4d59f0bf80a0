// Test rig for the drum engine: a value array, blocks rendered on the own or a simulated host clock, and the
// hits each block scheduled, in song samples.
#pragma once

#include "engine/drums/DrumEngine.h"
#include "model/ParamSpec.h"
#include "model/StepStorage.h"

#include <cmath>
#include <memory>
#include <vector>

namespace orvo::test
{
struct ScheduledHit
{
    int64_t sample; // song sample: first sample of the block + offset
    int drum;
    float velocity;
};

// The next sample of a drum's voice, as the engine's sample-by-sample path takes it.
inline float nextSample (DrumEngine& engine, int drum)
{
    return engine.voices[drum].process (engine.voiceRates(), engine.noiseState, drum);
}

struct EngineRig
{
    std::unique_ptr<DrumEngine> engine = std::make_unique<DrumEngine>();
    std::vector<float> values = std::vector<float> (orvo::torven::numParams);
    juce::AudioBuffer<float> buffer{2, 4096};
    std::vector<ScheduledHit> hits;
    int64_t blockStart = 0; // song sample of the next block

    explicit EngineRig (double sampleRate = 48000.0)
    {
        namespace ix = orvo::torven::index;
        orvo::torven::defaultValues (values.data());
        for (int d = 0; d < orvo::torven::numDrums; ++d)
            for (int p = 0; p < 4; ++p)
                values[(size_t)orvo::torven::hitMaskIndex (d, p)] =
                    values[(size_t)orvo::torven::accentMaskIndex (d, p)] = 0.0f;
        values[ix::seqOn] = 1.0f;
        values[ix::rate] = 2.0f; // 1/16
        values[ix::swing] = 0.0f;
        values[ix::length] = 16.0f;
        values[ix::play] = 0.0f;
        values[ix::accent] = 0.0f;
        engine->prepare (sampleRate);
    }

    float& value (int index) { return values[(size_t)index]; }

    // Pattern string: "x" a hit, "X" an accented hit, anything else a rest.
    void setPattern (int drum, int pattern, const char* steps)
    {
        orvo::torven::patternMasks (steps, values[(size_t)orvo::torven::hitMaskIndex (drum, pattern)],
                                    values[(size_t)orvo::torven::accentMaskIndex (drum, pattern)]);
    }

    double quartersPerSample (double bpm) const { return bpm / 60.0 / engine->sampleRate; }

    // Renders one block and records the hits the engine put in its list.
    void render (int numSamples, const TransportInfo& transport, const DrumEvent* incoming = nullptr,
                 int incomingCount = 0, float* const* drumOutputs = nullptr)
    {
        buffer.setSize (2, numSamples, false, false, true);
        engine->render (values.data(), buffer, transport, incoming, incomingCount, drumOutputs);
        for (int e = 0; e < engine->eventCount; ++e)
        {
            const auto& event = engine->events[e];
            hits.push_back ({blockStart + event.sampleOffset, event.drum, event.velocity});
        }
        blockStart += numSamples;
    }

    // One block on the engine's own clock.
    void ownClock (int numSamples, double bpm = 120.0, bool playing = true)
    {
        TransportInfo transport;
        transport.hostSynced = false;
        transport.playing = playing;
        transport.bpm = bpm;
        render (numSamples, transport);
    }

    // One block of a host that computes its position from its sample count.
    void hostFromSamples (int numSamples, double bpm, int64_t hostSample)
    {
        TransportInfo transport;
        transport.hostSynced = true;
        transport.playing = true;
        transport.bpm = bpm;
        transport.ppqPosition = (double)hostSample * quartersPerSample (bpm);
        render (numSamples, transport);
    }

    void hostAt (int numSamples, double bpm, double ppq, bool playing = true)
    {
        TransportInfo transport;
        transport.hostSynced = true;
        transport.playing = playing;
        transport.bpm = bpm;
        transport.ppqPosition = ppq;
        render (numSamples, transport);
    }

    std::vector<ScheduledHit> hitsOf (int drum) const
    {
        std::vector<ScheduledHit> result;
        for (const auto& hit : hits)
            if (hit.drum == drum)
                result.push_back (hit);
        return result;
    }
};

// Where a step of song time t should sound, in samples.
inline int64_t onsetSample (double t, double quartersPerSample)
{
    return (int64_t)std::ceil (t / quartersPerSample - 0.000001);
}

// Song time of step i at a step length and swing.
inline double stepTimeOf (int64_t i, double stepLength, double swing)
{
    return (double)i * stepLength + ((i & 1) != 0 ? stepLength * swing * 0.5 : 0.0);
}

constexpr double rateLengths[] = {0.5, 1.0 / 6.0, 0.25, 0.125};
} // namespace orvo::test
