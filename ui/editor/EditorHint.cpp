// The hint line's rules in order, and the pattern stamp.
#include "ui/editor/EditorHint.h"

#include "model/ParamSpec.h"
#include "model/StepStorage.h"

#include <cmath>

namespace orvo::torven
{
namespace
{
    // OUT at its floor; the margin absorbs the parameter's normalised round trip.
    constexpr float outFloorDb = -23.9f + 1.0e-4f;

    // Looks at the four hit masks of each drum and not at the accents, so a pattern with accents
    // but no hits counts as empty. Masks are whole numbers held as floats, and 0.5 parts 0 from
    // the rest.
    bool patternIsEmpty (const float* values)
    {
        for (int d = 0; d < numDrums; ++d)
            for (int p = 0; p < 4; ++p)
                if (values[hitMaskIndex (d, p)] > 0.5f)
                    return false;
        return true;
    }

    // One drum with its mute off is enough for false; solos play no part.
    bool everyDrumMuted (const float* values)
    {
        for (int d = 0; d < numDrums; ++d)
            if (values[index::drum (d, index::mute)] <= 0.5f)
                return false;
        return true;
    }
} // namespace

// The first match wins, so causes of silence come before the transport: a stopped, empty pattern
// reports the empty pattern, not PRESS PLAY.
juce::String hintFor (const float* values, bool running, bool standalone, bool outputOpen, bool outputReopening)
{
    if (standalone && !outputOpen)
        return noAudioOutputHint (outputReopening);
    if (values[index::output] <= outFloorDb)
        return "OUT IS ALL THE WAY DOWN  |  NOTHING IS HEARD";
    if (values[index::seqOn] < 0.5f)
        return "SEQUENCER OFF  |  MIDI NOTES AND CLICKS ON THE NAMES STILL PLAY";
    if (patternIsEmpty (values))
        return "THE PATTERN IS EMPTY  |  CLICK THE GRID, OR BEAT";
    if (everyDrumMuted (values))
        return "EVERY DRUM IS MUTED";
    // Tested after the causes of silence, so a running sequencer with all drums muted still gets
    // its hint.
    if (running)
        return {};
    if (standalone)
        return "PRESS PLAY (OR SPACE)";
    return "THE SONG IS STOPPED  |  PRESS PLAY IN YOUR DAW";
}

int patternStampOf (const std::atomic<float>* const* raw)
{
    // FNV-1a over the integer parts, in a fixed order.
    juce::uint32 stamp = 2166136261u;
    const auto add = [&stamp] (float value)
    {
        // The fraction is cut off, so 2.9 counts as 2. NaN and infinity become 0, because
        // converting them to an integer is undefined.
        const auto bits = (juce::uint32) (std::isfinite (value) ? (juce::int32)value : 0);
        for (int shift = 0; shift < 32; shift += 8)
        {
            stamp ^= (bits >> shift) & 0xffu;
            // Unsigned arithmetic wraps at 32 bits, which the hash relies on.
            stamp *= 16777619u;
        }
    };

    for (int d = 0; d < numDrums; ++d)
        for (int p = 0; p < 4; ++p)
        {
            add (raw[hitMaskIndex (d, p)]->load());
            add (raw[accentMaskIndex (d, p)]->load());
        }

    add (raw[index::length]->load());
    // Runs to the end of the table, so a parameter added after the song's joins the stamp by
    // itself.
    for (int i = index::songLength; i < numParams; ++i)
        add (raw[i]->load());

    // -1 means "nothing painted yet".
    const auto result = (int)stamp;
    // A real stamp of -1 becomes 0, so it cannot pass for the unpainted state.
    return result == -1 ? 0 : result;
}
} // namespace orvo::torven
