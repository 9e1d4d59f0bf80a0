// Converts the host's fixed-point transport into the framework's position record.
#include "clap/ClapPlayHead.h"

#include <cmath>

namespace orvo::clap
{
namespace
{
    // Casting before the division keeps the fraction: a value of one and a half times the factor
    // gives 1.5, where integer division would give 1.
    double beatsFromFixed (clap_beattime value) noexcept { return (double) value / (double) CLAP_BEATTIME_FACTOR; }
    double secondsFromFixed (clap_sectime value) noexcept { return (double) value / (double) CLAP_SECTIME_FACTOR; }
} // namespace

// The wrapper's process calls this before processBlock, passing the rate stored by activate. On a
// null transport the old record stays in position, but getPosition hides it behind hasPosition.
void ClapPlayHead::update (const clap_event_transport_t* transport, double sampleRate) noexcept
{
    hasPosition = transport != nullptr;

    if (hasPosition)
        position = toPosition (*transport, sampleRate);
}

juce::Optional<juce::AudioPlayHead::PositionInfo> ClapPlayHead::getPosition() const
{
    if (! hasPosition)
        return {};

    return position;
}

juce::AudioPlayHead::PositionInfo ClapPlayHead::toPosition (const clap_event_transport_t& transport,
                                                             double sampleRate) noexcept
{
    // Starts empty for every call, so a field whose flag is missing stays unset instead of keeping
    // the previous block's value.
    PositionInfo info;
    const auto flags = transport.flags;

    // Only finite, positive tempi reach the processor; a broken host value counts as no tempo.
    if ((flags & CLAP_TRANSPORT_HAS_TEMPO) != 0 && std::isfinite (transport.tempo) && transport.tempo > 0.0)
        info.setBpm (transport.tempo);

    if ((flags & CLAP_TRANSPORT_HAS_BEATS_TIMELINE) != 0)
    {
        info.setPpqPosition (beatsFromFixed (transport.song_pos_beats));
        info.setPpqPositionOfLastBarStart (beatsFromFixed (transport.bar_start));
        info.setBarCount ((int64_t) transport.bar_number);

        // Loop points are given in beats, so they are set only when the beats timeline is present;
        // the looping flag below does not depend on it.
        if ((flags & CLAP_TRANSPORT_IS_LOOP_ACTIVE) != 0)
            info.setLoopPoints (LoopPoints { beatsFromFixed (transport.loop_start_beats),
                                             beatsFromFixed (transport.loop_end_beats) });
    }

    if ((flags & CLAP_TRANSPORT_HAS_SECONDS_TIMELINE) != 0)
    {
        const auto seconds = secondsFromFixed (transport.song_pos_seconds);
        info.setTimeInSeconds (seconds);

        // Rounds because the product can land just under a whole sample; 0.5 s at 48000 Hz gives
        // 24000. Without a positive rate only the seconds are set.
        if (sampleRate > 0.0)
            info.setTimeInSamples ((int64_t) std::llround (seconds * sampleRate));
    }

    if ((flags & CLAP_TRANSPORT_HAS_TIME_SIGNATURE) != 0 && transport.tsig_num > 0 && transport.tsig_denom > 0)
        info.setTimeSignature (TimeSignature { (int) transport.tsig_num, (int) transport.tsig_denom });

    // These three are set on every call, whichever timelines the host supplies.
    info.setIsPlaying ((flags & CLAP_TRANSPORT_IS_PLAYING) != 0);
    info.setIsRecording ((flags & CLAP_TRANSPORT_IS_RECORDING) != 0);
    info.setIsLooping ((flags & CLAP_TRANSPORT_IS_LOOP_ACTIVE) != 0);
    return info;
}
} // namespace orvo::clap
