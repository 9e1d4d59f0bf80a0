// The beat generator and the random value roll, drawing from a generator the caller owns.
#include "BeatGenerator.h"

#include "StepStorage.h"

#include <cmath>

namespace orvo::torven
{
const std::array<const char*, 4> kickTemplates{"x...x...x...x...", "x.....x...x.....", "x.........x.....",
                                               "x..x..x...x..x.."};

float randomValue (float current, int index, float amount, juce::Random& random)
{
    if (!juce::isPositiveAndBelow (index, numParams))
        return current;

    const auto& spec = paramSpecs()[(size_t)index];

    // The same travel as the host parameter, so a roll moves evenly along the knob, not the unit.
    const juce::NormalisableRange<float> range (spec.min, spec.max, 0.0f, skewFromCentre (spec));
    const float p = range.convertTo0to1 (juce::jlimit (spec.min, spec.max, current));

    const float r = random.nextFloat();
    const float q = juce::jlimit (0.0f, 1.0f, p + (2.0f * r - 1.0f) * (0.7f * amount + 0.1f));
    const float value = range.convertFrom0to1 (q);

    return spec.type == ParamSpec::Float ? value : std::round (value);
}

namespace
{
    // The masks of the pattern being written, for all eight drums.
    struct Beat
    {
        int hits[numDrums] = {};
        int accents[numDrums] = {};

        // The last hit placed on a step decides its accent.
        void hit (int drum, int t, bool accented)
        {
            const int bit = 1 << t;
            hits[drum] |= bit;
            accents[drum] = accented ? (accents[drum] | bit) : (accents[drum] & ~bit);
        }
    };
} // namespace

float* randomBeat (float* values, int pattern, float amount, juce::Random& random)
{
    // Written so that a NaN amount counts as 0 rather than reaching the integer conversions below.
    const float x = amount > 0.0f ? juce::jmin (amount, 1.0f) : 0.0f;
    Beat beat;

    // KICK: one of the templates, downbeats mostly accented.
    const char* templ = kickTemplates[(size_t)(x > 0.5f ? random.nextInt (4) : random.nextInt (3))];
    for (int t = 0; t < 16; ++t)
        if (templ[t] == 'x')
        {
            const float c = random.nextFloat();
            beat.hit (kick, t, c < (t % 8 == 0 ? 0.8f : 0.2f));
        }

    // Extra kicks on the odd sixteenths (grid steps 2, 4, ... 16), never accented.
    for (int n = random.nextInt ((int)std::floor (4.0f * x) + 1); n > 0; --n)
    {
        const int t = 2 * random.nextInt (8) + 1;
        random.nextFloat(); // drawn for its accent, which can never come up
        beat.hit (kick, t, false);
    }

    // Backbeat on grid steps 5 and 13: SNARE, CLAP or both.
    const int style = random.nextInt (3);
    const float h = random.nextFloat();
    if (style == 0)
    {
        beat.hit (snare, 4, h < 0.7f);
        beat.hit (snare, 12, random.nextFloat() < 0.7f);
    }
    else if (style == 1)
    {
        beat.hit (clap, 4, h < 0.5f);
        beat.hit (clap, 12, random.nextFloat() < 0.5f);
    }
    else
    {
        beat.hit (snare, 4, h < 0.7f);
        beat.hit (clap, 4, random.nextFloat() < 0.5f);
        beat.hit (snare, 12, random.nextFloat() < 0.7f);
        beat.hit (clap, 12, random.nextFloat() < 0.5f);
    }

    // Ghost snares; one on a backbeat takes its accent away.
    for (int n = random.nextInt ((int)std::floor (5.0f * x) + 1); n > 0; --n)
        beat.hit (snare, random.nextInt (16), false);

    // Hats: closed eighths, closed sixteenths or open off-beats, thinned out by the amount.
    const int hats = random.nextInt (3);
    for (int t = 0; t < 16; ++t)
    {
        const bool candidate = hats == 0 ? t % 2 == 0 : (hats == 1 ? true : t % 4 == 2);
        if (!candidate || random.nextFloat() < 0.3f * x)
            continue;

        const float c = random.nextFloat();
        if (hats == 2)
            beat.hit (openHat, t, c < 0.3f);
        else
            beat.hit (closedHat, t, t % 4 == 2 ? c < 0.5f : (t % 2 == 1 && c < 0.1f));
    }

    // The lift: one open hat over the closed styles, on grid step 7 or 15.
    if (hats != 2 && random.nextFloat() < 0.4f * x + 0.4f)
    {
        const float p = random.nextFloat();
        const float c = random.nextFloat();
        beat.hit (openHat, p >= 0.5f ? 6 : 14, c < 0.3f);
    }

    // Colour: a few RIM, TOM and METAL hits, each drum by chance.
    const float chance = 0.5f * x + 0.35f;
    const int most = (int)std::floor (5.0f * x) + 1;
    for (int drum : {rim, tom, metal})
    {
        if (!(random.nextFloat() < chance))
            continue;

        for (int n = random.nextInt (most) + 1; n > 0; --n)
        {
            const int t = random.nextInt (16);
            const float c = random.nextFloat();
            beat.hit (drum, t, c < 0.2f);
        }
    }

    for (int d = 0; d < numDrums; ++d)
    {
        values[hitMaskIndex (d, pattern)] = (float)beat.hits[d];
        values[accentMaskIndex (d, pattern)] = (float)beat.accents[d];
    }

    return values;
}
} // namespace orvo::torven
