// The drum engine's lifecycle and its render: gates, hits, voices, routing, THE BELLOWS, meters and snapshot.
#include "engine/drums/DrumEngine.h"

#include "engine/drums/DrumCircuits.h"
#include "engine/dsp/Noise.h"
#include "model/ParamSpec.h"

#include <algorithm>
#include <cmath>

namespace ix = orvo::torven::index;

DrumEngine::DrumEngine() noexcept
{
    meters.prepare (sampleRate);
    setVoiceFades();
    reset();
}

void DrumEngine::setVoiceFades() noexcept
{
    tailFade = (float)std::exp (-1.0 / (0.0015 * sampleRate));
    chokeFade = (float)std::exp (-1.0 / (0.004 * sampleRate));
}

void DrumEngine::reset() noexcept
{
    for (auto& voice : voices)
        voice.makeIdle();
    lastStepIndex = noStep;
    lastBlockEndPpq = -1.0;
    lastStepLength = 0.0;
    bellows.reset();
    eventCount = 0;
}

void DrumEngine::startHit (const DrumEvent& event, const float* values) noexcept
{
    using orvo::drums::closedHat;
    using orvo::drums::openHat;

    DrumVoice& voice = voices[event.drum];
    voice.start (event, values, sampleRate, noiseState);
    if (event.drum == closedHat && voices[openHat].active)
        voices[openHat].choked = true;
    meters.startScope (event.drum, voice.decay, voice.velocity);
}

void DrumEngine::prepare (double newSampleRate) noexcept
{
    // A rate that is not a positive finite number would poison every coefficient.
    sampleRate = (newSampleRate > 0.0 && std::isfinite (newSampleRate)) ? newSampleRate : 48000.0;
    samplePeriod = 1.0 / sampleRate;
    bellows.prepare (sampleRate);
    meters.prepare (sampleRate);
    setVoiceFades();
    const auto coefficient = (float)(1.0 - std::exp (-1.0 / (0.004 * sampleRate)));
    for (auto& gate : gates)
        gate.coefficient = coefficient;
    reset();
}

void DrumEngine::panGains (const float* values) noexcept
{
    constexpr double quarterPi = 0.78539816339744830962;
    constexpr double root2 = 1.41421356237309504880;
    for (int d = 0; d < numDrums; ++d)
    {
        const float pan = values[ix::drum (d, ix::pan)];
        const float level = values[ix::drum (d, ix::level)];
        // The knobs rarely move between blocks: the cos and sin are only needed when one did.
        if (pan == panGainsFrom[d][0] && level == panGainsFrom[d][1])
            continue;
        panGainsFrom[d][0] = pan;
        panGainsFrom[d][1] = level;
        const double angle = pan < -1.0f ? 0.0 : ((double)std::min (pan, 1.0f) + 1.0) * quarterPi;
        voices[d].gainLeft = (float)(level * std::cos (angle) * root2);
        voices[d].gainRight = (float)(level * std::sin (angle) * root2);
    }
}

void DrumEngine::render (const float* values, juce::AudioBuffer<float>& buffer, const TransportInfo& transport,
                         const DrumEvent* incoming, int incomingCount, float* const* drumOutputs) noexcept
{
    // Tests and benchmarks call render directly, so the denormal guard lives here and not only in the host glue.
    juce::ScopedNoDenormals noDenormals;

    if (!buffer.hasBeenCleared())
        buffer.clear();
    buffer.setNotClear();

    const int numSamples = buffer.getNumSamples();
    if (numSamples <= 0)
        return;

    if (!rateSupported())
    {
        orvo::torven::Bellows::silenceBlock (buffer, drumOutputs, numSamples);
        return;
    }

    eventCount = 0;
    computeGates (values);
    for (int d = 0; d < numDrums; ++d)
        if (!voices[d].active && voices[d].tail == 0.0f)
            gates[d].level = gateTarget[d];

    runClockAndScheduler (values, transport, numSamples);
    appendIncoming (incoming, incomingCount, numSamples);
    sortEvents();

    panGains (values);
    bellows.beginBlock (values);

    const int numChannels = buffer.getNumChannels();
    float* mainLeft = numChannels > 0 ? buffer.getWritePointer (0) : nullptr;
    float* mainRight = numChannels > 1 ? buffer.getWritePointer (1) : nullptr;

    if (eventCount == 0 && !anyVoiceSounding())
    {
        if (!renderSilentBlock (mainLeft, mainRight, numSamples))
        {
            reset();
            orvo::torven::Bellows::silenceBlock (buffer, drumOutputs, numSamples);
            return;
        }
        finishBlock (values, numSamples);
        return;
    }

    // The block runs in spans between hits. A voice that is quiet (idle, no tail) at the start of a span stays
    // quiet until the next hit, so its per-sample idle work is done for the whole span at once after it.
    int nextEvent = 0;
    int spanStart = 0;
    while (spanStart < numSamples)
    {
        while (nextEvent < eventCount && events[nextEvent].sampleOffset <= spanStart)
        {
            const DrumEvent& event = events[nextEvent++];
            startHit (event, values);
        }
        const int spanEnd = nextEvent < eventCount ? std::min (events[nextEvent].sampleOffset, numSamples) : numSamples;

        bool quiet[numDrums];
        for (int d = 0; d < numDrums; ++d)
            quiet[d] = !voices[d].active && voices[d].tail == 0.0f;

        for (int chunkStart = spanStart; chunkStart < spanEnd; chunkStart += chunkSize)
        {
            const int n = std::min (chunkSize, spanEnd - chunkStart);
            int silentFrom[numDrums];
            renderVoices (quiet, n, silentFrom);
            const int failedAt = mixChunk (quiet, silentFrom, chunkStart, n, mainLeft, mainRight, drumOutputs);
            if (failedAt >= 0)
            {
                // Something blew up: start clean and leave this block silent everywhere.
                idleQuietDrums (quiet, chunkStart + failedAt - spanStart + 1);
                reset();
                orvo::torven::Bellows::silenceBlock (buffer, drumOutputs, numSamples);
                return;
            }
        }

        idleQuietDrums (quiet, spanEnd - spanStart);
        spanStart = spanEnd;
    }

    finishBlock (values, numSamples);
}

void DrumEngine::renderVoices (const bool* quiet, int n, int* silentFrom) noexcept
{
    // A chunk of a few samples (hits close together) is not worth the voices' copy below.
    if (n < minimumRun)
    {
        renderVoicesSampleBySample (quiet, n, silentFrom);
        return;
    }

    // Within a sample the active voices draw their noise in drum order. Every voice active now stays active
    // through the chunk unless it ends in it, so the chunk's draws are known in advance: sample by sample, one
    // per drawing voice, and each voice reads its own column.
    int drawing = 0;
    for (int d = 0; d < numDrums; ++d)
        if (!quiet[d] && voices[d].active)
            ++drawing;

    const uint32_t noiseAtStart = noiseState;
    for (int k = 0; k < n * drawing; ++k)
        chunkNoise[k] = orvo::dsp::noiseDraw (noiseState);
    if (drawing > 0)
        for (int d = 0; d < numDrums; ++d)
            if (!quiet[d])
                chunkStartVoices[d] = voices[d];

    const auto rates = voiceRates();
    int column = 0;
    for (int d = 0; d < numDrums; ++d)
    {
        if (quiet[d])
            continue;
        const bool draws = voices[d].active;
        const auto run = orvo::drums::renderVoiceRun (voices[d], d, rates, chunkNoise + column, drawing, voiceOut[d], n);
        if (run.endedEarly)
        {
            // A voice ended inside the chunk, so the draws after it belong to other voices than assumed. Such a
            // chunk (once per hit at most) runs again from its start in the engine's own order.
            noiseState = noiseAtStart;
            for (int v = 0; v < numDrums; ++v)
                if (!quiet[v])
                    voices[v] = chunkStartVoices[v];
            renderVoicesSampleBySample (quiet, n, silentFrom);
            return;
        }
        silentFrom[d] = run.silentFrom;
        if (draws)
            ++column;
    }
}

void DrumEngine::renderVoicesSampleBySample (const bool* quiet, int n, int* silentFrom) noexcept
{
    for (int d = 0; d < numDrums; ++d)
        silentFrom[d] = n;
    for (int i = 0; i < n; ++i)
    {
        for (int d = 0; d < numDrums; ++d)
        {
            if (quiet[d] || silentFrom[d] < n)
                continue;
            DrumVoice& voice = voices[d];
            if (!voice.active && voice.tail == 0.0f)
            {
                silentFrom[d] = i;
                std::fill (voiceOut[d] + i, voiceOut[d] + n, 0.0f);
                continue;
            }
            voiceOut[d][i] = voice.process (voiceRates(), noiseState, d);
        }
    }
}

int DrumEngine::mixChunk (const bool* quiet, const int* silentFrom, int chunkStart, int n, float* mainLeft,
                          float* mainRight, float* const* drumOutputs) noexcept
{
    std::fill (chunkMixLeft, chunkMixLeft + n, 0.0f);
    std::fill (chunkMixRight, chunkMixRight + n, 0.0f);
    const float meterFall = meters.peakFall();

    // Drum by drum, each adding into the mix in drum order, as the voices would sample by sample.
    for (int d = 0; d < numDrums; ++d)
    {
        if (quiet[d])
            continue;

        DrumVoice& voice = voices[d];
        GateState& gate = gates[d];
        auto& ring = meters.scopeRings[d];
        const float target = gateTarget[d];
        const float gainLeft = voice.gainLeft;
        const float gainRight = voice.gainRight;
        const float* samples = voiceOut[d];
        const int sounding = silentFrom[d]; // the voice gave samples [0, sounding), then nothing

        ring.recordRun (samples, sounding);
        float level = gate.level;
        float peak = voice.peak;
        for (int i = 0; i < sounding; ++i)
        {
            level += (target - level) * gate.coefficient;
            if (level < 0.00001f)
                level = 0.0f;
            else if (level > 0.99999f)
                level = 1.0f;

            const float gated = samples[i] * level;
            orvo::torven::Meters::meterSample (peak, gated, gainLeft, gainRight, meterFall);
            chunkGated[i] = gated;
        }
        if (sounding < n)
        {
            // Fallen silent: the gate sits at its target, the meter falls and the ring records silence.
            ring.recordSilence (n - sounding);
            level = target;
            for (int i = sounding; i < n; ++i)
                orvo::torven::Meters::meterIdle (peak, meterFall);
        }
        gate.level = level;
        voice.peak = peak;

        float* ownLeft = drumOutputs != nullptr ? drumOutputs[d] : nullptr;
        float* ownRight = drumOutputs != nullptr ? drumOutputs[numDrums + d] : nullptr;
        if (ownLeft == nullptr)
        {
            for (int i = 0; i < sounding; ++i)
            {
                chunkMixLeft[i] += chunkGated[i] * gainLeft;
                chunkMixRight[i] += chunkGated[i] * gainRight;
            }
            continue;
        }
        ownLeft += chunkStart;
        if (ownRight != nullptr)
            ownRight += chunkStart;
        for (int i = 0; i < sounding; ++i)
        {
            const float gated = chunkGated[i];
            // A non-finite sample goes to the main mix whatever the routing, where the master guard catches it.
            if (!std::isfinite (gated))
            {
                chunkMixLeft[i] += gated * gainLeft;
                chunkMixRight[i] += gated * gainRight;
            }
            else if (ownRight == nullptr)
            {
                ownLeft[i] += gated * (gainLeft + gainRight) * 0.5f;
            }
            else
            {
                ownLeft[i] += gated * gainLeft;
                ownRight[i] += gated * gainRight;
            }
        }
    }

    for (int i = 0; i < n; ++i)
    {
        float left = chunkMixLeft[i];
        float right = chunkMixRight[i];
        if (!bellows.process (left, right))
            return i;
        if (mainLeft != nullptr)
            bellows.writeSample (mainLeft, mainRight, chunkStart + i, left, right);
    }
    return -1;
}

bool DrumEngine::anyVoiceSounding() const noexcept
{
    for (const auto& voice : voices)
        if (voice.active || voice.tail != 0.0f)
            return true;
    return false;
}

void DrumEngine::idleQuietDrums (const bool* quiet, int numSamples) noexcept
{
    // The per-sample loop's idle branch, drum by drum: the gates sit at their targets, the peak meters fall by
    // the same multiplications (side by side), and only a ring still recording takes its zeros.
    const float meterFall = meters.peakFall();
    float peaks[numDrums] = {};
    bool anyPeak = false;
    for (int d = 0; d < numDrums; ++d)
    {
        if (!quiet[d])
            continue;
        gates[d].level = gateTarget[d];
        peaks[d] = voices[d].peak;
        anyPeak = anyPeak || peaks[d] != 0.0f;
        meters.scopeRings[d].recordSilence (numSamples);
    }
    if (!anyPeak) // a fallen meter stays exactly 0
        return;
    for (int i = 0; i < numSamples; ++i)
        for (auto& peak : peaks)
            peak *= meterFall;
    for (int d = 0; d < numDrums; ++d)
        if (quiet[d])
            voices[d].peak = peaks[d];
}

bool DrumEngine::renderSilentBlock (float* mainLeft, float* mainRight, int numSamples) noexcept
{
    const bool allQuiet[numDrums] = {true, true, true, true, true, true, true, true};
    idleQuietDrums (allQuiet, numSamples);

    // Silence into THE BELLOWS: a settled chain only glides its gains; a chain with memories runs on.
    for (int i = 0; i < numSamples; ++i)
    {
        float left = 0.0f, right = 0.0f;
        if (!bellows.process (left, right))
            return false;
        if (mainLeft != nullptr)
            bellows.writeSample (mainLeft, mainRight, i, left, right);
    }
    return true;
}

void DrumEngine::finishBlock (const float* values, int numSamples) noexcept
{
    const float flashFall = meters.flashFall (numSamples);
    orvo::torven::DrumReadout drums;
    for (int d = 0; d < numDrums; ++d)
    {
        voices[d].flash *= flashFall;
        drums.level[d] = voices[d].peak;
        drums.flash[d] = voices[d].flash;
        drums.hits[d] = voices[d].hits;
    }
    meters.endBlock (numSamples, bellows.blockPeak());

    const auto sequencer = orvo::torven::sequencerReadout (values, sequencerRunning, currentStep, currentPattern,
                                                           songSlot, songRepeat, songEnded, blockBpm);
    meters.publish (scopeLock, snapshot, drums, sequencer, bellows.gainReduction());
}
