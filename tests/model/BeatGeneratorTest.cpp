// The random value roll and the beat generator: their draws, their bounds and the beats they write.
#include <gtest/gtest.h>

#include "model/BeatGenerator.h"
#include "model/ParamSpec.h"
#include "model/StepStorage.h"

#include <bitset>
#include <cmath>
#include <cstring>

namespace
{
using namespace orvo::torven;

// The generator's first draw follows a small seed closely, so seeds are spread over its 48 bits.
juce::Random generator (int seed)
{
    return juce::Random ((juce::int64)seed * 0x9E3779B97F4ALL);
}

// Counts the steps set in a mask. The bitset is 16 bits wide, so anything above bit 15 is dropped.
int bits (int mask)
{
    return (int)std::bitset<16> ((unsigned)mask).count();
}

// Turns a kick template's text into the mask form the patterns use, character s to bit s: an x at
// 0, 4, 8 and 12 gives 1 + 16 + 256 + 4096 = 4369.
int templateMask (int t)
{
    int mask = 0;
    for (int s = 0; s < 16; ++s)
        if (kickTemplates[(size_t)t][s] == 'x')
            mask |= 1 << s;
    return mask;
}

// Maps a parameter between its value and its 0 to 1 knob position, with the skew taken from its
// spec. Interval 0 means no step grid, so positions stay continuous and the tests can compare them
// as plain floats.
juce::NormalisableRange<float> travel (int index)
{
    const auto& s = paramSpecs()[(size_t)index];
    return {s.min, s.max, 0.0f, skewFromCentre (s)};
}

// Every entry away from its default, and every mask of every pattern full, so that a value the
// generator should leave alone, or a mask it should clear, stands out.
Values busy()
{
    Values v{};
    const auto& specs = paramSpecs();
    // The share of the range runs 0, 0.7, 0.3, 1.0 and so on with the index, so neighbouring
    // entries sit at different places in their ranges. Rounding makes the values whole.
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = std::round (specs[i].min + (specs[i].max - specs[i].min) * (float)((i * 7) % 11) / 10.0f);
    // This has to follow the loop above, which also writes the mask entries. 65535 is all sixteen
    // steps set.
    for (int d = 0; d < numDrums; ++d)
        for (int p = 0; p < 4; ++p)
            v[(size_t)hitMaskIndex (d, p)] = v[(size_t)accentMaskIndex (d, p)] = 65535.0f;
    return v;
}

// Holds nothing but ints, so there is no padding and two patterns can be compared with memcmp.
struct Pattern
{
    int hits[numDrums];
    int accents[numDrums];
};

// Takes the pattern index as it is, without clamping, so callers pass 0 to 3.
Pattern read (const Values& v, int pattern)
{
    Pattern p{};
    for (int d = 0; d < numDrums; ++d)
    {
        p.hits[d] = readMask (v[(size_t)hitMaskIndex (d, pattern)]);
        p.accents[d] = readMask (v[(size_t)accentMaskIndex (d, pattern)]);
    }
    return p;
}

// Rolls one beat over full masks and reads it back. An empty mask in the result was therefore
// cleared by randomBeat and not simply left alone. The pattern is clamped for reading, so that it
// names the one randomBeat wrote.
Pattern roll (int seed, float amount, int pattern = 0)
{
    auto v = busy();
    auto random = generator (seed);
    randomBeat (v.data(), pattern, amount, random);
    return read (v, patternFromInt (pattern));
}

// ---------------------------------------------------------------------------------------------
// randomValue

TEST (RandomValue, TakesOneFloatAndMovesByItsShareOfTheTravel)
{
    struct Case
    {
        int index;
        float current, amount;
    };
    // SWING (linear), KICK TUNE and TEMPO (skewed), THE BELLOWS' TONE (centre in the middle: linear).
    const Case cases[] = {{index::swing, 0.5f, 0.5f},
                          {index::drum (kick, index::tune), 80.0f, 0.3f},
                          {index::tempo, 122.0f, 1.0f},
                          {index::tilt, 0.0f, 0.0f}};

    for (const auto& c : cases)
        for (int seed = 1; seed <= 20; ++seed)
        {
            // Two generators with the same seed: the call uses up one, and the other replays the
            // draw to work out the expected value.
            auto random = generator (seed), copy = generator (seed);
            const float value = randomValue (c.current, c.index, c.amount, random);

            const float r = copy.nextFloat();
            const auto range = travel (c.index);
            // The draw r shifts the knob position by up to 0.7 * amount + 0.1 either way. For
            // SWING at 0.5 with amount 0.5 the reach is 0.45: r = 0 gives 0.05, r = 0.5 leaves it
            // at 0.5, and r near 1 approaches 0.95. The result is then held within 0 to 1.
            const float q = juce::jlimit (
                0.0f, 1.0f, range.convertTo0to1 (c.current) + (2.0f * r - 1.0f) * (0.7f * c.amount + 0.1f));
            EXPECT_FLOAT_EQ (value, range.convertFrom0to1 (q)) << c.index << " seed " << seed;

            // Exactly one draw was taken.
            EXPECT_EQ (random.nextInt(), copy.nextInt());
        }

    // A fixed seeded result: seed 7 on SWING.
    auto seven = generator (7);
    // The draw comes from a separate generator, since taking it from seven would advance seven
    // before the call below. The 0.45 is 0.7 * 0.5 + 0.1, and 0.5 plus or minus that stays inside
    // the range, so no clamp is needed here.
    const float r = generator (7).nextFloat();
    EXPECT_FLOAT_EQ (randomValue (0.5f, index::swing, 0.5f, seven), 0.5f + (2.0f * r - 1.0f) * 0.45f);
}

TEST (RandomValue, StaysInRangeAndWholeForNonFloatEntries)
{
    const auto& specs = paramSpecs();
    for (int i = 0; i < numParams; ++i)
    {
        const auto& s = specs[(size_t)i];
        const auto range = travel (i);
        for (float amount : {0.0f, 0.5f, 1.0f})
            for (int seed = 0; seed < 40; ++seed)
            {
                // The index is part of the seed, so the parameters do not all see the same draws.
                auto random = generator (seed * 977 + i);
                const float current = s.defaultValue;
                const float value = randomValue (current, i, amount, random);
                ASSERT_GE (value, s.min) << s.id;
                ASSERT_LE (value, s.max) << s.id;
                // The limit on the move is checked for Float entries alone, because rounding can
                // carry another entry past it: in a 0 to 1 entry, 0.6 becomes 1.
                if (s.type != ParamSpec::Float)
                {
                    ASSERT_EQ (value, std::round (value)) << s.id;
                }
                else
                {
                    const float move = std::abs (range.convertTo0to1 (value) - range.convertTo0to1 (current));
                    // The small extra allows for float error in converting to a value and back to
                    // a position.
                    ASSERT_LE (move, 0.7f * amount + 0.1f + 1e-5f) << s.id;
                }
            }
    }
}

TEST (RandomValue, AmountZeroStillMovesByUpToATenth)
{
    float lowest = 1.0f, highest = 0.0f;
    for (int seed = 0; seed < 500; ++seed)
    {
        auto random = generator (seed);
        const float v = randomValue (0.5f, index::swing, 0.0f, random);
        lowest = std::min (lowest, v);
        highest = std::max (highest, v);
    }
    EXPECT_GE (lowest, 0.4f - 1e-6f);
    EXPECT_LE (highest, 0.6f + 1e-6f);
    // The results must also come within 0.01 of both ends, so a reach noticeably smaller than 0.1
    // fails as well as a larger one.
    EXPECT_LT (lowest, 0.41f);
    EXPECT_GT (highest, 0.59f);
}

TEST (RandomValue, ACurrentValueOutsideTheRangeStartsFromTheNearerEnd)
{
    for (int seed = 0; seed < 200; ++seed)
    {
        auto random = generator (seed);
        // The start is held at the top of the range, 1.0, and amount 0 then moves it by at most
        // 0.1, which leaves 0.9 to 1.0. The low case below mirrors this.
        const float above = randomValue (5.0f, index::swing, 0.0f, random);
        EXPECT_GE (above, 0.9f - 1e-6f);
        EXPECT_LE (above, 1.0f);

        const float below = randomValue (-3.0f, index::swing, 0.0f, random);
        EXPECT_GE (below, 0.0f);
        EXPECT_LE (below, 0.1f + 1e-6f);
    }
}

TEST (RandomValue, ASkewedTuneMovesALowValueByFewerHertz)
{
    const int tune = index::drum (kick, index::tune);
    for (int seed = 0; seed < 50; ++seed)
    {
        auto a = generator (seed), b = generator (seed);
        // Amount 0.1 keeps the reach at 0.17. Both values must have room to move, since one
        // stopped by the end of its travel would no longer shift by the same share as the other.
        const float low = randomValue (35.0f, tune, 0.1f, a);
        const float high = randomValue (110.0f, tune, 0.1f, b);

        // The same draw moves both by the same share of the knob's travel...
        const auto range = travel (tune);
        EXPECT_NEAR (range.convertTo0to1 (low) - range.convertTo0to1 (35.0f),
                     range.convertTo0to1 (high) - range.convertTo0to1 (110.0f), 1e-4f);
        // ...which is fewer hertz low down.
        EXPECT_LT (std::abs (low - 35.0f), std::abs (high - 110.0f));
    }
}

TEST (RandomValue, AnIndexOutsideTheTableChangesNothing)
{
    // numParams is the first index past the table. For all three the value comes back as given and
    // no draw is taken, so the generators must still agree afterwards.
    for (int i : {-1, numParams, 1000})
    {
        juce::Random random (3), copy (3);
        EXPECT_EQ (randomValue (0.25f, i, 1.0f, random), 0.25f);
        EXPECT_EQ (random.nextInt(), copy.nextInt());
    }
}

// ---------------------------------------------------------------------------------------------
// randomBeat

TEST (RandomBeat, ExactSeededBeats)
{
    // Pinned draw by draw: a change in the order of draws changes these beats.
    struct Case
    {
        juce::int64 seed;
        float amount;
        // Bit s is grid step s + 1: 4369 = 1 + 16 + 256 + 4096 is steps 1, 5, 9 and 13, and 4112 =
        // 16 + 4096 is steps 5 and 13.
        int hits[numDrums], accents[numDrums];
    };
    // clang-format off
    const Case cases[] = {
        { 12345,     0.0f,  { 4369,  4112, 4112, 128,   0,     21845, 0,     0    }, { 4369, 4112, 4112, 0,   0,    1092, 0,     0    } },
        { 12345,     0.5f,  { 12593, 4112, 0,    16392, 8,     0,     16452, 10240 }, { 4369, 0,    0,    0,   0,    0,    16388, 0    } },
        { 42,        0.75f, { 37145, 4112, 4112, 304,   4113,  0,     17476, 140  }, { 257,  4112, 4096, 288, 4096, 0,    0,     4    } },
        { 987654321, 1.0f,  { 34497, 8192, 4112, 34048, 20485, 0,     1088,  5410 }, { 0,    0,    4096, 0,   0,    0,    64,    4096 } },
    };
    // clang-format on

    for (const auto& c : cases)
    {
        auto v = busy();
        // These seeds go in raw. Sending them through generator() would give other draws and so
        // other beats.
        juce::Random random (c.seed);
        randomBeat (v.data(), 0, c.amount, random);
        const auto p = read (v, 0);
        for (int d = 0; d < numDrums; ++d)
        {
            EXPECT_EQ (p.hits[d], c.hits[d]) << c.seed << " " << drumNames[(size_t)d];
            EXPECT_EQ (p.accents[d], c.accents[d]) << c.seed << " " << drumNames[(size_t)d];
        }
    }
}

TEST (RandomBeat, ChangesOnlyTheChosenPatternsMasks)
{
    struct Case
    {
        int argument, written;
    };
    // A pattern number out of range is clamped to the nearer end: 7 writes pattern 3 and -1 writes
    // pattern 0.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {7, 3}, {-1, 0}};

    for (const auto& c : cases)
    {
        const auto before = busy();
        auto v = before;
        auto random = generator (11);
        EXPECT_EQ (randomBeat (v.data(), c.argument, 0.7f, random), v.data());

        for (int i = 0; i < numParams; ++i)
        {
            bool written = false;
            for (int d = 0; d < numDrums; ++d)
                written = written || i == hitMaskIndex (d, c.written) || i == accentMaskIndex (d, c.written);
            if (!written)
            {
                EXPECT_EQ (v[(size_t)i], before[(size_t)i]) << "argument " << c.argument << " index " << i;
            }
        }

        // The same seed writes the same beat whichever way the pattern was named.
        const auto written = read (v, c.written);
        const auto direct = roll (11, 0.7f, c.written);
        EXPECT_EQ (std::memcmp (&written, &direct, sizeof (Pattern)), 0) << c.argument;
    }
}

TEST (RandomBeat, InvariantsOverManySeeds)
{
    // 0.5 and 0.51 stand on either side of the point where the fourth kick template becomes
    // available.
    for (float amount : {0.0f, 0.3f, 0.5f, 0.51f, 1.0f})
        for (int seed = 0; seed < 1500; ++seed)
        {
            const auto p = roll (seed, amount);
            SCOPED_TRACE (testing::Message() << "amount " << amount << " seed " << seed);

            for (int d = 0; d < numDrums; ++d)
            {
                // An accent may only sit on a step that also has a hit.
                ASSERT_EQ (p.accents[d] & ~p.hits[d], 0);
                ASSERT_LE (p.hits[d], 65535);
            }

            // A kick on the one, something on grid steps 5 and 13.
            ASSERT_TRUE (p.hits[kick] & 1);
            // Either drum may carry the backbeat, so the two masks are joined: in the pinned beat
            // for seed 12345 at amount 0.5, SNARE holds 4112 and CLAP is empty.
            ASSERT_TRUE ((p.hits[snare] | p.hits[clap]) & (1 << 4));
            ASSERT_TRUE ((p.hits[snare] | p.hits[clap]) & (1 << 12));

            // Bits 0, 2, ... 14 of the kick are exactly a template's: extra kicks land on odd bits only (grid steps 2
            // to 16).
            const int evenSteps = 0x5555;
            int templates = 0;
            // One match is enough, and more are allowed, as templates may agree on their even
            // bits.
            for (int t = 0; t < (amount > 0.5f ? 4 : 3); ++t)
                templates += (p.hits[kick] & evenSteps) == (templateMask (t) & evenSteps);
            ASSERT_GT (templates, 0);
            // Steps belonging to the fourth template are left out, so that its own odd bits are
            // not counted as extra kicks. The limit rounds down: amount 0.3 allows one extra, 0.51
            // allows two.
            ASSERT_LE (bits (p.hits[kick] & ~evenSteps & ~templateMask (3)), (int)std::floor (4 * amount));

            // CLAP only plays the backbeat; SNARE adds at most floor(5x) ghosts.
            ASSERT_EQ (p.hits[clap] & ~0x1010, 0);
            ASSERT_LE (bits (p.hits[snare] & ~0x1010), (int)std::floor (5 * amount));

            // One hat style: the closed hat never plays with the open off-beat style, whose steps are 3, 7, 11, 15.
            if (p.hits[closedHat] == 0)
            {
                ASSERT_EQ (p.hits[openHat] & ~0x4444, 0);
            }
            else
            {
                ASSERT_LE (bits (p.hits[openHat]), 1); // the lift
            }
            ASSERT_EQ (p.accents[closedHat] & 0x1111, 0); // never on the beat

            for (int d : {rim, tom, metal})
                ASSERT_LE (bits (p.hits[d]), (int)std::floor (5 * amount) + 1);
        }
}

TEST (RandomBeat, AmountZeroIsTheBareBeat)
{
    for (int seed = 0; seed < 1500; ++seed)
    {
        const auto p = roll (seed, 0.0f);
        SCOPED_TRACE (seed);

        bool isTemplate = false;
        // Amount 0 reaches only the first three templates and adds no extra kicks, so the whole
        // mask must equal one of them.
        for (int t = 0; t < 3; ++t)
            isTemplate = isTemplate || p.hits[kick] == templateMask (t);
        ASSERT_TRUE (isTemplate);

        ASSERT_EQ (p.hits[snare] & ~0x1010, 0);

        // No hat is dropped: all eighths, all sixteenths, or all four off-beats.
        const int closed = p.hits[closedHat];
        ASSERT_TRUE (closed == 0x5555 || closed == 0xffff || (closed == 0 && p.hits[openHat] == 0x4444));
        if (closed != 0)
        {
            // The lift is a single open hat on grid step 7 or 15, or none.
            ASSERT_TRUE (p.hits[openHat] == 0 || p.hits[openHat] == 1 << 6 || p.hits[openHat] == 1 << 14);
        }
    }
}

TEST (RandomBeat, TheAmountSetsTheChancesOfLiftAndColour)
{
    struct Case
    {
        float amount, lift, colour;
    };
    const Case cases[] = {{0.0f, 0.4f, 0.35f}, {1.0f, 0.8f, 0.85f}};

    for (const auto& c : cases)
    {
        int closedStyles = 0, lifts = 0, colours = 0;
        constexpr int seeds = 4000;
        for (int seed = 0; seed < seeds; ++seed)
        {
            const auto p = roll (seed, c.amount);
            // Lifts are counted in the closed hat styles alone. The open off-beat style always
            // plays steps 7 and 15, so it would pass for a lift every time.
            if (p.hits[closedHat] != 0)
            {
                ++closedStyles;
                lifts += (p.hits[openHat] & 0x4040) != 0;
            }
            // Each beat adds 0 to 3 here, one for each colour drum that plays, which is why the
            // total is divided by three times the seeds.
            colours += (p.hits[rim] != 0) + (p.hits[tom] != 0) + (p.hits[metal] != 0);
        }
        // The shares come from a finite number of rolls, so they are compared within a margin. The
        // seeds are fixed, so a run repeats exactly.
        EXPECT_NEAR ((float)lifts / (float)closedStyles, c.lift, 0.04f) << c.amount;
        EXPECT_NEAR ((float)colours / (3.0f * seeds), c.colour, 0.03f) << c.amount;
    }
}

TEST (RandomBeat, OnlyAnAmountAboveOneHalfReachesTheFourthTemplate)
{
    // The first draw picks the template; with a raw draw in its top quarter, nextInt(4) gives 3 and
    // nextInt(3) gives 2.
    int checked = 0;
    for (int seed = 0; seed < 400; ++seed)
    {
        // Keeps only the seeds whose first draw falls in the top quarter, about one in four.
        if (generator (seed).nextInt (4) != 3)
            continue;

        ++checked;
        // The mask drops any extra kicks outside template 1's steps. What is left must be template
        // 2 exactly, so a step that only template 1 has would show.
        EXPECT_EQ (roll (seed, 0.5f).hits[kick] & templateMask (1), templateMask (2)) << seed;
        // Asks only that every step of the fourth template is present; extra kicks are ignored.
        EXPECT_EQ (roll (seed, 0.51f).hits[kick] & templateMask (3), templateMask (3)) << seed;
    }
    // Guards against a loop that skipped nearly every seed and so checked next to nothing.
    EXPECT_GT (checked, 50);
}
} // namespace
