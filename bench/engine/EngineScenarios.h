// The render loads the engine is measured under: shared by the real-time benchmark and the allocation test.
#pragma once

#include "engine/drums/DrumEngine.h"
#include "model/ParamSpec.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace orvo::bench
{
enum class Load
{
    idle,           // transport stopped, nothing sounding
    idleAfterHit,   // one KICK hit at the start, then the voice dies away and the engine idles
    defaultPattern, // the default kit and patterns, playing at 120 BPM
    worstCase,      // every drum on every 1/32 step at 240 BPM, longest decays, DRIVE, HEAT and PRESS at 1
    burst,          // 512 MIDI hits inside one block
};

struct Scenario
{
    const char* name;
    Load load;
    int box = 9;             // box of every drum (worst case only)
    bool ownOutputs = false; // every drum on a stereo output of its own
};

// The scenarios of the table; the worst case is also run on the heaviest boxes, which the benchmark picks.
inline std::vector<Scenario> standardScenarios()
{
    return {
        {"idle", Load::idle},
        {"idle after one hit", Load::idleAfterHit},
        {"default pattern", Load::defaultPattern},
        {"worst case", Load::worstCase, 9},
        {"worst case, own outputs", Load::worstCase, 9, true},
        {"burst of 512 events", Load::burst},
    };
}

// Block sizes measured; 0 stands for host-like random sizes.
constexpr int blockSizes[] = {16, 64, 512, 4096, 0};
constexpr double sampleRates[] = {44100.0, 48000.0, 96000.0};
constexpr int maxBlock = 4096;

// Everything a render needs, allocated up front so that only the engine's own work happens per block.
class ScenarioRunner
{
public:
    ScenarioRunner (const Scenario& s, double rate) : scenario (s), sampleRate (rate)
    {
        using namespace orvo::torven;
        engine = std::make_unique<DrumEngine>();
        engine->prepare (sampleRate);

        values.resize (numParams);
        defaultValues (values.data());
        transport.bpm = values[index::tempo];
        transport.playing = s.load == Load::defaultPattern || s.load == Load::worstCase;
        if (s.load == Load::worstCase)
            makeWorstCase();

        mainChannels.assign (2 * (size_t)maxBlock, 0.0f);
        ownChannels.assign (16 * (size_t)maxBlock, 0.0f);
        for (int c = 0; c < 16; ++c)
            ownPointers[c] = s.ownOutputs ? ownChannels.data() + c * maxBlock : nullptr;
    }

    // Renders one block of n samples (1..maxBlock), as processBlock would hand it over.
    void renderBlock (int n) noexcept
    {
        int incomingCount = 0;
        if (scenario.load == Load::idleAfterHit && !hitDone)
        {
            incoming[0] = DrumEvent{0, 0, 1.0f, 0.0f};
            incomingCount = 1;
            hitDone = true;
        }
        else if (scenario.load == Load::burst)
        {
            for (int e = 0; e < maxDrumEvents; ++e)
                incoming[e] = DrumEvent{(int32_t)((int64_t)e * n / maxDrumEvents), e % 8,
                                        0.5f + 0.5f * (float)(e % 3) / 2.0f, 0.0f};
            incomingCount = maxDrumEvents;
        }

        for (int c = 0; c < 16; ++c)
            if (ownPointers[c] != nullptr)
                std::fill (ownPointers[c], ownPointers[c] + n, 0.0f);

        float* channels[2] = {mainChannels.data(), mainChannels.data() + maxBlock};
        juce::AudioBuffer<float> buffer (channels, 2, n);
        engine->render (values.data(), buffer, transport, incoming, incomingCount, ownPointers);
        checksum += mainChannels[(size_t)n - 1] + (ownPointers[0] != nullptr ? ownPointers[0][n - 1] : 0.0f);
    }

    double rate() const noexcept { return sampleRate; }
    float outputChecksum() const noexcept { return checksum; }
    const DrumEngine& drumEngine() const noexcept { return *engine; }

private:
    void makeWorstCase()
    {
        using namespace orvo::torven;
        const auto& specs = paramSpecs();
        values[index::seqOn] = 1.0f;
        values[index::rate] = 3.0f; // 1/32
        values[index::play] = 0.0f;
        values[index::length] = 16.0f;
        values[index::heat] = 1.0f;
        values[index::press] = 1.0f;
        transport.bpm = 240.0;
        for (int d = 0; d < numDrums; ++d)
        {
            const int decay = index::drum (d, index::decay);
            values[(size_t)decay] = specs[(size_t)decay].max;
            values[(size_t)index::drum (d, index::drive)] = 1.0f;
            values[(size_t)index::drum (d, index::mute)] = 0.0f;
            values[(size_t)index::drum (d, index::stepsA)] = 65535.0f;
            values[(size_t)index::solo (d)] = 0.0f;
            values[(size_t)index::model (d)] = (float)scenario.box;
        }
    }

    Scenario scenario;
    double sampleRate;
    std::unique_ptr<DrumEngine> engine;
    std::vector<float> values;
    TransportInfo transport;
    DrumEvent incoming[maxDrumEvents]{};
    bool hitDone = false;
    std::vector<float> mainChannels, ownChannels;
    float* ownPointers[16]{};
    float checksum = 0.0f;
};

// Host-like block sizes: a fixed sequence of sizes from 1 to maxBlock, the same on every run.
class RandomBlockSizes
{
public:
    int next() noexcept
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return 1 + (int)(state % (uint32_t)maxBlock);
    }

private:
    uint32_t state = 0x9E3779B9u;
};
} // namespace orvo::bench
