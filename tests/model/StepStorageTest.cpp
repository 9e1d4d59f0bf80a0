// Where each pattern's masks live, reading a mask value, and editing one step of a value array.
#include <gtest/gtest.h>

#include "model/ParamSpec.h"
#include "model/StepStorage.h"

#include <limits>
#include <vector>

namespace
{
using namespace orvo::torven;

// Checks where step masks sit in the flat parameter array, how a stored float becomes a 16-bit
// mask, and how setStepBits edits one step in a hit mask and its accent mask. Each test builds its
// own array, so none depends on another. This helper starts from the defaults and clears both
// masks of each drum and pattern, so that after one edit the expected value is just the bit of
// that step.
std::vector<float> emptyPatterns()
{
    std::vector<float> v (numParams);
    defaultValues (v.data());
    for (int d = 0; d < numDrums; ++d)
        for (int p = 0; p < 4; ++p)
            v[(size_t)hitMaskIndex (d, p)] = v[(size_t)accentMaskIndex (d, p)] = 0.0f;
    return v;
}

TEST (MaskIndex, EveryDrumAndPatternFindsItsOwnMasks)
{
    const char* keys[] = {"kick", "snare", "clap", "rim", "tom", "closedHat", "openHat", "metal"};
    const char* letters[] = {"A", "B", "C", "D"};

    for (int d = 0; d < numDrums; ++d)
        for (int p = 0; p < 4; ++p)
        {
            // The parameter ids tie the computed index to the layout: drum 0 with pattern 0 must
            // reach "kickStepsA" and "kickAccentsA".
            const auto& hit = paramSpecs()[(size_t)hitMaskIndex (d, p)];
            const auto& accent = paramSpecs()[(size_t)accentMaskIndex (d, p)];
            EXPECT_EQ (hit.id, juce::String (keys[d]) + "Steps" + letters[p]);
            EXPECT_EQ (accent.id, juce::String (keys[d]) + "Accents" + letters[p]);
        }

    // Patterns A and B live inside a drum's block of 13, which starts at 8: the A hits at offset
    // 9, the B hits at 11. C and D follow from 116, four entries per drum, so METAL D is 116 + 4 *
    // 7 + 2 = 146.
    EXPECT_EQ (hitMaskIndex (0, 0), 17);
    EXPECT_EQ (hitMaskIndex (7, 1), 8 + 13 * 7 + 11);
    EXPECT_EQ (hitMaskIndex (3, 2), 116 + 12);
    EXPECT_EQ (hitMaskIndex (7, 3), 146);
}

TEST (MaskIndex, ReadsOutOfRangePatternsAsAOrD)
{
    // The extremes of int make sure the pattern is limited before it enters the index arithmetic,
    // where it would overflow.
    for (int p : {-1, -100, std::numeric_limits<int>::min()})
        EXPECT_EQ (hitMaskIndex (2, p), hitMaskIndex (2, 0)) << p;
    for (int p : {4, 7, std::numeric_limits<int>::max()})
        EXPECT_EQ (hitMaskIndex (2, p), hitMaskIndex (2, 3)) << p;
}

TEST (ReadMask, RoundsAndLimits)
{
    // Rounding and limiting work together: 65535.6 would round to 65536, one more than 16 bits
    // hold, and gives 65535. The huge, infinite and NaN values do not fit an int, and a plain cast
    // of them is undefined in C++; NaN reads as no steps.
    const std::pair<float, int> cases[] = {
        {0.0f, 0},
        {4369.0f, 4369},
        {4369.4f, 4369},
        {4368.6f, 4369},
        {0.5f, 0},
        {1.5f, 2},
        {2.5f, 2}, // halves to even, as the framework rounds
        {65535.0f, 65535},
        {65535.6f, 65535},
        {70000.0f, 65535},
        {1.0e12f, 65535},
        {-3.0f, 0},
        {-0.4f, 0},
        {std::numeric_limits<float>::infinity(), 65535},
        {-std::numeric_limits<float>::infinity(), 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
    };
    for (auto [value, mask] : cases)
        EXPECT_EQ (readMask (value), mask) << value;
}

TEST (SetStepBits, StatesSetAndClearTheTwoBits)
{
    auto v = emptyPatterns();
    // An accent implies a hit, so both masks get the bit. The call returns the array it was given.
    EXPECT_EQ (setStepBits (v.data(), 0, 0, 0, stepAccent), v.data());
    EXPECT_EQ (v[17], 1.0f);
    EXPECT_EQ (v[18], 1.0f);

    // Going from accent to plain on keeps the hit and must clear the accent bit.
    setStepBits (v.data(), 0, 0, 0, stepOn);
    EXPECT_EQ (v[17], 1.0f);
    EXPECT_EQ (v[18], 0.0f);

    setStepBits (v.data(), 0, 0, 5, 7); // any state above 2 is an accent
    // Step 5 is bit 32, added to step 0, which is still on: 1 + 32 = 33.
    EXPECT_EQ (v[17], 33.0f);
    EXPECT_EQ (v[18], 32.0f);

    setStepBits (v.data(), 0, 0, 5, stepOff);
    EXPECT_EQ (v[17], 1.0f);
    EXPECT_EQ (v[18], 0.0f);

    setStepBits (v.data(), 0, 0, 0, -1); // a negative state is off
    EXPECT_EQ (v[17], 0.0f);
    EXPECT_EQ (v[18], 0.0f);
}

TEST (SetStepBits, KeepsTheOtherStepsAndPatterns)
{
    std::vector<float> v (numParams);
    defaultValues (v.data());
    const auto before = v;

    setStepBits (v.data(), 0, 0, 15, stepAccent); // KICK A: 4369 / 257
    // The default hits 4369 = 1 + 16 + 256 + 4096 are steps 0, 4, 8 and 12, so step 15 is free and
    // its bit can be expected as a plain sum.
    EXPECT_EQ (v[17], 4369.0f + 32768.0f);
    EXPECT_EQ (v[18], 257.0f + 32768.0f);

    for (int i = 0; i < numParams; ++i)
    {
        if (i != 17 && i != 18)
        {
            EXPECT_EQ (v[(size_t)i], before[(size_t)i]) << i;
        }
    }
}

TEST (SetStepBits, ClampsDrumAndStepAndReadsThePattern)
{
    struct Case
    {
        int drum, pattern, step;
        // Index of the hit mask after limiting; its accent mask is the next entry.
        int hitIndex;
        // The one bit expected in both masks, 1 << step after limiting: step 3 gives 8.
        float mask;
    };
    const Case cases[] = {
        {0, 0, 20, 17, 32768.0f},        // step 20 edits step 15
        {0, 0, -4, 17, 1.0f},            // a negative step edits step 0
        {9, 0, 0, 8 + 13 * 7 + 9, 1.0f}, // drum 9 edits METAL
        {-2, 1, 0, 8 + 11, 1.0f},        // a negative drum edits KICK
        {1, 7, 3, 116 + 4 + 2, 8.0f},    // pattern 7 edits D
        {1, -1, 3, 8 + 13 + 9, 8.0f},    // pattern -1 edits A
        {4, 2, 0, 116 + 16, 1.0f},       // TOM C
    };

    for (const auto& c : cases)
    {
        auto v = emptyPatterns();
        setStepBits (v.data(), c.drum, c.pattern, c.step, stepAccent);
        EXPECT_EQ (v[(size_t)c.hitIndex], c.mask) << c.drum << " " << c.pattern << " " << c.step;
        EXPECT_EQ (v[(size_t)c.hitIndex + 1], c.mask);

        // Nothing else was touched.
        float total = 0.0f;
        for (int d = 0; d < numDrums; ++d)
            for (int p = 0; p < 4; ++p)
                total += v[(size_t)hitMaskIndex (d, p)] + v[(size_t)accentMaskIndex (d, p)];
        // Hit and accent each hold the mask once, so a bit set in any other pattern would raise
        // the sum.
        EXPECT_EQ (total, 2.0f * c.mask);
    }
}

TEST (SetStepBits, BringsDamagedMasksBackIntoRange)
{
    auto v = emptyPatterns();
    v[17] = 70000.0f;
    v[18] = -12.0f;
    // Both masks are limited before the bit is edited: 70000 becomes 65535, which already holds
    // step 2, and -12 becomes 0.
    setStepBits (v.data(), 0, 0, 2, stepOn);
    EXPECT_EQ (v[17], 65535.0f);
    EXPECT_EQ (v[18], 0.0f);

    v[17] = -5.0f;
    v[18] = 3.6f; // rounds to 4, then the step's accent bit (4) is cleared
    setStepBits (v.data(), 0, 0, 2, stepOn);
    EXPECT_EQ (v[17], 4.0f);
    EXPECT_EQ (v[18], 0.0f);

    v[17] = std::numeric_limits<float>::quiet_NaN();
    setStepBits (v.data(), 0, 0, 0, stepOn);
    // NaN reads as 0, so the mask holds just the new step.
    EXPECT_EQ (v[17], 1.0f);
}
} // namespace
