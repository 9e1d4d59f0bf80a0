// The roll behind RANDOM, one part after another in a fixed order of draws.
#include "Randomiser.h"

#include "BeatGenerator.h"
#include "StepStorage.h"

namespace orvo::torven
{
// Rolls new values in place for the parts named by the caller. rollParts limits the amount to 0 to
// 1 and then runs drums, groove, bellows and patterns in that order, all drawing from one
// generator, so moving or adding a draw changes what a given seed produces. A part that is not
// named draws nothing and keeps its values. The song forms here, each a length and then pairs of
// pattern and repeats, are used by rollPatterns.
const std::array<SongForm, 4> songForms {{
    { 4, {{ { 0, 3 }, { 1, 1 }, { 2, 3 }, { 3, 1 } }} },
    { 5, {{ { 0, 4 }, { 2, 4 }, { 3, 2 }, { 2, 3 }, { 1, 1 } }} },
    { 7, {{ { 3, 2 }, { 0, 4 }, { 1, 1 }, { 0, 3 }, { 1, 1 }, { 2, 4 }, { 3, 1 } }} },
    { 4, {{ { 0, 7 }, { 1, 1 }, { 2, 7 }, { 3, 1 } }} },
}};

namespace
{
    // Indexed by drum. Both hats answer to "HATS", so they are rolled together or not at all.
    const std::array<const char*, numDrums> drumParts { "KICK", "SNARE", "CLAP", "RIM", "TOM", "HATS", "HATS", "METAL" };

    // The accent mask sits right after the hit mask, and an accent bit without its hit reads as
    // off.
    int stepState (const float* v, int drum, int pattern, int step)
    {
        const int hit = hitMaskIndex (drum, pattern);
        const int bit = 1 << step;

        if ((readMask (v[hit]) & bit) == 0)
            return stepOff;

        return (readMask (v[hit + 1]) & bit) != 0 ? stepAccent : stepOn;
    }

    void copyPattern (float* v, int from, int to)
    {
        for (int drum = 0; drum < numDrums; ++drum)
            for (int t = 0; t < 16; ++t)
                setStepBits (v, drum, to, t, stepState (v, drum, from, t));
    }

    bool hasHit (const float* v, int drum, int pattern, int step)
    {
        return (readMask (v[hitMaskIndex (drum, pattern)]) & (1 << step)) != 0;
    }

    void rollDrums (float* v, const juce::StringArray& parts, float a, juce::Random& random)
    {
        // The chance of a new model runs from 0.2 at amount 0 to 0.6 at amount 1.
        const float modelChance = 0.4f * a + 0.2f;
        const float soft = 0.6f * a;

        for (int d = 0; d < numDrums; ++d)
        {
            if (! parts.contains (drumParts[(size_t) d]))
                continue;

            // Runs from tune to drive, the first six fields. Level, pan, mute and the step masks
            // lie behind them and stay as they are.
            for (int k = 0; k <= index::drive; ++k)
            {
                const int i = index::drum (d, k);
                v[i] = randomValue (v[i], i, k == index::drive ? soft : a, random);
            }

            // The kick's range goes up to 160 Hz, but a roll leaves it at 90 or below.
            if (d == 0)
                v[index::drum (0, index::tune)] = juce::jmin (v[index::drum (0, index::tune)], 90.0f);

            // Both hats answer to one draw so that they land on the same box.
            if (d != 6 && random.nextFloat() < modelChance)
            {
                const int box = random.nextInt (numBoxes);
                v[index::model (d)] = (float) box;

                if (d == 5)
                    v[index::model (6)] = (float) box;
            }
        }
    }

    void rollGroove (float* v, float a, juce::Random& random)
    {
        // When the rate is rolled, three times in four it becomes 1/16 (position 2), otherwise one
        // of the four at random, 1/16 included.
        if (random.nextFloat() < 0.4f * a + 0.15f)
            v[index::rate] = random.nextFloat() >= 0.75f ? (float) random.nextInt (4) : 2.0f;

        if (random.nextFloat() >= 0.5f)
            v[index::swing] = randomValue (v[index::swing], index::swing, 0.6f * a, random);
        else
            v[index::swing] = 0.0f;

        // At amount 0 the length never changes. Otherwise half of these rolls give 16 and half
        // give 12 to 16, as nextInt (5) yields 0 to 4.
        if (random.nextFloat() < 0.3f * a)
            v[index::length] = random.nextFloat() >= 0.5f ? (float) (12 + random.nextInt (5)) : 16.0f;

        // A roll never picks B, C or D alone, and picks SONG two times in five.
        static constexpr int playChoices[] { 0, 2, 3, 6, 6 };
        v[index::play] = (float) playChoices[random.nextInt (5)];
        v[index::accent] = randomValue (v[index::accent], index::accent, a, random);
    }

    void rollBellows (float* v, float a, juce::Random& random)
    {
        // The cap on heat rises with the amount: 0.6 at 0, 0.8 at 0.5 and 1.0 at 1. The output
        // level is not rolled.
        v[index::heat] = juce::jmin (randomValue (v[index::heat], index::heat, a, random), 0.4f * a + 0.6f);
        v[index::press] = randomValue (v[index::press], index::press, a, random);
        v[index::tilt] = randomValue (v[index::tilt], index::tilt, 0.6f * a, random);
    }

    void setHit (float* v, int drum, int pattern, int step, bool accent)
    {
        setStepBits (v, drum, pattern, step, accent ? stepAccent : stepOn);
    }

    // Rolls pattern A and derives the others from it: B adds a fill, C more hats and rims, D toms
    // in its second half. A song form is then picked to play them.
    void rollPatterns (float* v, float a, juce::Random& random)
    {
        constexpr int snare = 1, rim = 3, tom = 4, closedHat = 5, openHat = 6, metal = 7;

        randomBeat (v, 0, a, random);
        copyPattern (v, 0, 1);

        // The rest draws from its own generator, so the main one advances by the same amount every roll.
        juce::Random g (random.nextInt64());

        // The fill covers the last four steps of B, each with a chance of 0.4 to 0.8, on snare or
        // tom.
        for (int t = 12; t < 16; ++t)
        {
            if (g.nextFloat() < 0.4f * a + 0.4f)
            {
                const float c = g.nextFloat();
                const int drum = g.nextInt (2) == 1 ? tom : snare;
                setHit (v, drum, 1, t, c < 0.4f);
            }
        }

        // C and D are copied from A, not B, so the fill stays in B alone.
        copyPattern (v, 0, 2);
        copyPattern (v, 0, 3);

        const int openHatC = readMask (v[hitMaskIndex (openHat, 2)]);

        for (int t = 0; t < 16; ++t)
        {
            // A closed hat goes only where C has neither an open nor a closed one, so it never
            // doubles an open hat or replaces an accented closed hit.
            if ((openHatC & (1 << t)) == 0 && ! hasHit (v, closedHat, 2, t) && g.nextFloat() < 0.6f)
                setHit (v, closedHat, 2, t, false);

            // Steps 2, 6, 10 and 14, halfway between the quarter notes.
            if (t % 4 == 2 && g.nextFloat() < 0.4f * a + 0.3f)
                setHit (v, rim, 2, t, false);

            if (t >= 8 && g.nextFloat() < 0.35f * a + 0.25f)
                setHit (v, tom, 3, t, g.nextFloat() < 0.3f);
        }

        setHit (v, metal, 2, 0, true);

        const auto& form = songForms[(size_t) g.nextInt (4)];
        v[index::songLength] = (float) form.length;

        // Slots past the form's length keep their earlier values.
        for (int n = 0; n < form.length; ++n)
        {
            v[index::songPattern (n)] = (float) form.slots[(size_t) n][0];
            v[index::songRepeats (n)] = (float) form.slots[(size_t) n][1];
        }
    }
} // namespace

// Names in parts must match exactly, case included; an unknown one has no effect.
void rollParts (float* values, const juce::StringArray& parts, float amount, juce::Random& random)
{
    const float a = juce::jlimit (0.0f, 1.0f, amount);

    rollDrums (values, parts, a, random);

    if (parts.contains ("GROOVE"))
        rollGroove (values, a, random);

    if (parts.contains ("BELLOWS"))
        rollBellows (values, a, random);

    if (parts.contains ("PATTERN"))
        rollPatterns (values, a, random);
}
} // namespace orvo::torven
