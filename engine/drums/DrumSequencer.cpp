// The drum engine's clock and step scheduler: RATE, SWING, LENGTH, ACCENT, the PLAY orders, the SONG and the
// block's ordered list of hits.
#include "engine/drums/DrumEngine.h"

#include "model/ParamSpec.h"
#include "model/StepStorage.h"

#include <algorithm>
#include <cmath>

namespace ix = orvo::torven::index;

namespace
{
// A parameter read "truncated to an integer and clamped"; NaN reads as the lower bound.
int truncatedIn (float value, int lowest, int highest) noexcept
{
    if (!(value >= (float)lowest))
        return lowest;
    if (value >= (float)highest)
        return highest;
    return (int)value;
}

// A parameter read "rounded to the nearest integer and clamped"; NaN reads as the lower bound.
int roundedIn (float value, int lowest, int highest) noexcept
{
    if (!(value >= (float)lowest))
        return lowest;
    if (value >= (float)highest)
        return highest;
    return (int)std::round (value);
}

int64_t floorToIndex (double x) noexcept
{
    return (int64_t)std::floor (x);
}

// Step length in quarter notes of each RATE choice: 1/8, 1/16T, 1/16, 1/32.
constexpr double stepLengths[] = {0.5, 1.0 / 6.0, 0.25, 0.125};

// Song position of step i; odd steps (two's complement: -1 is odd) are delayed by the swing.
double stepTime (int64_t i, double stepLength, float swing) noexcept
{
    double t = (double)i * stepLength;
    if ((i & 1) != 0)
        t += stepLength * (double)swing * 0.5;
    return t;
}

// The index, on a grid of stepLength, of the last step that lies at or before time t.
int64_t lastIndexAtOrBefore (double t, double stepLength, float swing) noexcept
{
    constexpr double tolerance = 1.0e-9;
    int64_t i = floorToIndex (t / stepLength) + 1;
    while (stepTime (i, stepLength, swing) > t + tolerance)
        --i;
    return i;
}
} // namespace

void DrumEngine::computeGates (const float* values) noexcept
{
    bool anySolo = false;
    for (int d = 0; d < numDrums; ++d)
        anySolo = anySolo || values[ix::solo (d)] >= 0.5f;

    for (int d = 0; d < numDrums; ++d)
    {
        gateOpen[d] = anySolo ? values[ix::solo (d)] >= 0.5f : !(values[ix::drum (d, ix::mute)] >= 0.5f);
        gateTarget[d] = gateOpen[d] ? 1.0f : 0.0f;
    }
}

void DrumEngine::runClockAndScheduler (const float* values, const TransportInfo& transport, int numSamples) noexcept
{
    double bpm = transport.bpm > 1.0 ? transport.bpm : 120.0;
    bpm = std::clamp (bpm, 20.0, 999.0);
    blockBpm = bpm;
    const double quartersPerSample = bpm / 60.0 / sampleRate;

    bool playing = transport.playing;
    double position = 0.0;
    if (transport.hostSynced)
    {
        position = transport.ppqPosition;
        if (!std::isfinite (position) || std::abs (position) > largestHostPosition)
            playing = false;
    }
    else
    {
        if (transport.playing && !wasPlaying)
        {
            ownClockPpq = 0.0;
            lastStepIndex = noStep;
            lastBlockEndPpq = -1.0;
        }
        position = ownClockPpq;
    }
    wasPlaying = transport.playing;

    sequencerRunning = playing && values[ix::seqOn] >= 0.5f;
    if (sequencerRunning)
    {
        scheduleSteps (values, position, quartersPerSample, numSamples);
    }
    else
    {
        currentStep = -1;
        lastBlockEndPpq = -1.0;
        lastStepIndex = noStep;
    }

    if (!transport.hostSynced && transport.playing)
        ownClockPpq += numSamples * quartersPerSample;
}

void DrumEngine::scheduleSteps (const float* values, double position, double quartersPerSample, int numSamples) noexcept
{
    const double stepLength = stepLengths[truncatedIn (values[ix::rate], 0, 3)];
    const int barLength = truncatedIn (values[ix::length], 1, 16);
    const float swingValue = values[ix::swing];
    const float swing = swingValue >= 0.0f ? std::min (swingValue, 1.0f) : 0.0f;

    const double span = numSamples * quartersPerSample;
    const double end = position + span;

    // A RATE change while playing: the last step's index belongs to the old grid. Carry it over to the new
    // grid by its time, so the sequencer neither falls silent nor plays that step again.
    if (lastBlockEndPpq >= 0.0 && stepLength != lastStepLength && lastStepIndex != noStep)
        lastStepIndex = lastIndexAtOrBefore (lastStepTime, stepLength, swing);

    double start = 0.0;
    bool strictStart = false;
    const bool continuous = lastBlockEndPpq >= 0.0 && std::abs (position - lastBlockEndPpq) <= 0.001;
    if (continuous)
    {
        // Rounding can put this block's start a hair after the previous end; a step in that gap is still due.
        start = std::min (position, lastBlockEndPpq);
    }
    else
    {
        // Forget the played steps only on a real jump back (a loop, a locate), not when the host's tempo
        // merely differs from ours and the position lags our estimate by less than a block (this one or
        // the previous, whichever is longer: block sizes vary).
        if (lastBlockEndPpq < 0.0 || position < lastBlockEndPpq - std::max (span, lastBlockSpan))
            lastStepIndex = noStep;
        start = position - std::min (0.5 * stepLength, span);
        // At full swing the previous odd step sits exactly half a step back; it belongs to the past.
        strictStart = swing >= 1.0f;
    }

    // Where the search ends for the next block: normally this block's end, or earlier when a step is left
    // to the next block.
    double searchedUpTo = end;

    const float plainVelocity = 1.0f - 0.45f * values[ix::accent];
    const int64_t first = floorToIndex (start / stepLength) - 1;
    const int64_t last = floorToIndex (end / stepLength);
    for (int64_t i = first; i <= last; ++i)
    {
        const double t = stepTime (i, stepLength, swing);
        const bool afterStart = strictStart ? t > start : t >= start;
        if (!afterStart || !(t < end) || i <= lastStepIndex)
            continue;

        const double exactOffset = std::ceil ((t - position) / quartersPerSample - 0.000001);
        if (exactOffset >= numSamples)
        {
            // The step falls on the first sample of the next block (our end estimate is a rounding error
            // past it): leave it to that block instead of sounding it a sample early.
            searchedUpTo = t;
            break;
        }
        const int offset = (int)std::max (exactOffset, 0.0);

        lastStepIndex = i;
        lastStepTime = t;

        const int64_t bar = floorToIndex ((double)i / barLength);
        const int step = (int)(i - bar * barLength);

        const int pattern = patternForBar (values, bar);
        if (pattern < 0)
            continue;

        currentStep = step;
        currentPattern = pattern;
        appendStepHits (values, step, pattern, offset, plainVelocity);
    }

    lastBlockEndPpq = searchedUpTo;
    lastBlockSpan = span;
    lastStepLength = stepLength;
}

int DrumEngine::patternForBar (const float* values, int64_t bar) noexcept
{
    const int play = truncatedIn (values[ix::play], 0, 7);
    if (play != 6)
    {
        songEnded = false;
        const int64_t a = bar < 0 ? -bar : bar;
        switch (play)
        {
        case 1:
            return 1;
        case 2:
            return (a % 2 == 0) ? 0 : 1;
        case 3:
            return (a % 4 == 3) ? 1 : 0;
        case 4:
            return 2;
        case 5:
            return 3;
        default: // "A", and any value above SONG
            return 0;
        }
    }

    const int slots = roundedIn (values[ix::songLength], 1, 16);
    int64_t total = 0;
    for (int k = 0; k < slots; ++k)
        total += roundedIn (values[ix::songRepeats (k)], 1, 16);

    int64_t b = std::max (bar, (int64_t)0);
    if (b >= total)
    {
        if (!(values[ix::songLoop] >= 0.5f))
        {
            songEnded = true;
            currentStep = -1;
            return -1;
        }
        b %= total;
    }

    for (int k = 0; k < slots; ++k)
    {
        const int repeats = roundedIn (values[ix::songRepeats (k)], 1, 16);
        if (b < repeats)
        {
            songSlot = k;
            songRepeat = (int32_t)b;
            songEnded = false;
            return roundedIn (values[ix::songPattern (k)], 0, 3);
        }
        b -= repeats;
    }
    return -1; // not reached: b < total
}

void DrumEngine::appendStepHits (const float* values, int step, int pattern, int offset, float plainVelocity) noexcept
{
    const int bit = 1 << std::clamp (step, 0, 15);
    for (int d = 0; d < numDrums; ++d)
    {
        if (!gateOpen[d])
            continue;
        const int hits = orvo::torven::readMask (values[orvo::torven::hitMaskIndex (d, pattern)]);
        const int accents = orvo::torven::readMask (values[orvo::torven::accentMaskIndex (d, pattern)]);
        if ((hits & bit) != 0 && eventCount < maxDrumEvents)
            events[eventCount++] = {offset, d, (accents & bit) != 0 ? 1.0f : plainVelocity, 0.0f};
    }
}

void DrumEngine::appendIncoming (const DrumEvent* incoming, int incomingCount, int numSamples) noexcept
{
    if (incoming == nullptr)
        return;
    for (int e = 0; e < incomingCount && eventCount < maxDrumEvents; ++e)
    {
        DrumEvent event = incoming[e];
        if (event.drum < 0 || event.drum >= numDrums)
            continue;
        event.sampleOffset = std::clamp (event.sampleOffset, 0, numSamples - 1);
        events[eventCount++] = event;
    }
}

void DrumEngine::sortEvents() noexcept
{
    // Stable insertion sort: the sequencer's hits arrive in time order, so the list is nearly sorted, and at
    // equal offsets the sequencer (appended first) keeps its place ahead of MIDI and pad hits.
    for (int i = 1; i < eventCount; ++i)
    {
        const DrumEvent moving = events[i];
        int j = i;
        while (j > 0 && moving.sampleOffset < events[j - 1].sampleOffset)
        {
            events[j] = events[j - 1];
            --j;
        }
        events[j] = moving;
    }
}
