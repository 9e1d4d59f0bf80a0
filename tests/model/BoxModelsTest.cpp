// The ten boxes: their names, their factors, and putting one drum of a value array on a box.
#include <gtest/gtest.h>

#include "model/BoxModels.h"
#include "model/ParamSpec.h"

#include <vector>

namespace
{
using namespace orvo::torven;

using ValueArray = std::vector<float>;

// Sizes the array to the whole parameter table before defaultValues fills it through the raw
// pointer.
ValueArray defaults()
{
    ValueArray v (numParams);
    defaultValues (v.data());
    return v;
}

// A value array far from the defaults, so that a value the call forgets to set stands out.
ValueArray scrambled()
{
    auto v = defaults();
    const auto& specs = paramSpecs();
    // The share of the range runs 0, 0.7, 0.3, 1.0 and so on with the index. It never leaves min
    // to max, which the range checks further down depend on.
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = specs[i].min + (specs[i].max - specs[i].min) * (float)((i * 7) % 11) / 10.0f;
    return v;
}

// Looks up the default of one drum's field, the starting point applyBoxModel works from.
float defaultOf (int drum, int field)
{
    return paramSpecs()[(size_t)index::drum (drum, field)].defaultValue;
}

TEST (BoxModels, NamesInYearOrder)
{
    const char* full[] = {"1996 FIRST BOX",     "1999 THE RACK",        "2003 SECOND RACK",    "2006 FILTER BOX",
                          "2007 PLAIN BOX",     "2008 KICK MODULE",     "2012 KICK MODULE II", "2013 PERCUSSION SYNTH",
                          "2015 ELEVEN VOICES", "2025 ELEVEN VOICES II"};
    const char* year[] = {"1996", "1999", "2003", "2006", "2007", "2008", "2012", "2013", "2015", "2025"};

    for (int b = 0; b < numBoxes; ++b)
    {
        EXPECT_STREQ (boxNames[(size_t)b], full[b]);
        EXPECT_STREQ (boxShortNames[(size_t)b], year[b]);
        EXPECT_EQ (boxName (b), full[b]);
    }

    // An index on either side of 0 to 9 gives an empty name.
    EXPECT_EQ (boxName (-1), "");
    EXPECT_EQ (boxName (10), "");
}

// Pins the six factors of every box. The first two multiply a drum's default tune and decay, the
// other four are added to its defaults. The last row, with scales of 1 and offsets of 0, is the
// neutral box.
TEST (BoxModels, FactorTable)
{
    // clang-format off
    const BoxFactors expected[] = {
        { 1.0f,  0.8f,  -0.1f,  0.0f,  -0.05f, 0.1f  },
        { 1.0f,  0.85f, -0.05f, 0.05f,  0.0f,  0.12f },
        { 1.05f, 0.7f,   0.12f, 0.05f, -0.1f,  0.05f },
        { 1.0f,  1.1f,   0.0f,  0.05f,  0.05f, 0.15f },
        { 0.98f, 1.15f,  0.0f,  0.1f,   0.15f, 0.08f },
        { 0.92f, 1.3f,   0.1f,  0.2f,   0.15f, 0.25f },
        { 0.9f,  1.45f,  0.12f, 0.25f,  0.2f,  0.35f },
        { 1.1f,  1.0f,   0.08f, 0.0f,   0.1f,  0.0f  },
        { 1.0f,  1.0f,   0.05f, 0.0f,   0.0f,  0.05f },
        { 1.0f,  1.0f,   0.0f,  0.0f,   0.0f,  0.0f  },
    };
    // clang-format on

    for (int b = 0; b < numBoxes; ++b)
    {
        const auto& f = boxFactors[(size_t)b];
        const auto& e = expected[b];
        SCOPED_TRACE (b);
        EXPECT_EQ (f.tuneScale, e.tuneScale);
        EXPECT_EQ (f.decayScale, e.decayScale);
        EXPECT_EQ (f.toneOffset, e.toneOffset);
        EXPECT_EQ (f.shapeAOffset, e.shapeAOffset);
        EXPECT_EQ (f.shapeBOffset, e.shapeBOffset);
        EXPECT_EQ (f.driveOffset, e.driveOffset);
    }
}

TEST (ApplyBoxModel, MovesTheSixSoundValuesFromTheirDefaults)
{
    auto v = scrambled();
    applyBoxModel (v.data(), 6, 0); // KICK on 2012 KICK MODULE II
    EXPECT_EQ (v[182], 6.0f);
    // The result starts from the default and not from the scrambled value: tune is 50 * 0.9 = 45,
    // and decay below it is 650 * 1.45 = 942.5.
    EXPECT_FLOAT_EQ (v[8], 45.0f);
    EXPECT_FLOAT_EQ (v[9], 942.5f);
    // The offsets are added: 0.35 + 0.12 = 0.47 here, then 0.5 + 0.25 = 0.75 for the next value.
    EXPECT_FLOAT_EQ (v[10], 0.47f);
    EXPECT_FLOAT_EQ (v[11], 0.75f);
    EXPECT_FLOAT_EQ (v[12], 0.5f);
    EXPECT_FLOAT_EQ (v[13], 0.5f);

    // Scrambled afresh, so nothing from the KICK call carries over.
    v = scrambled();
    applyBoxModel (v.data(), 2, 1); // SNARE on 2003 SECOND RACK
    EXPECT_EQ (v[183], 2.0f);
    // Here the tune scale raises the value, 185 * 1.05 = 194.25, while decay falls to 240 * 0.7 =
    // 168.
    EXPECT_FLOAT_EQ (v[21], 194.25f);
    EXPECT_FLOAT_EQ (v[22], 168.0f);
    EXPECT_FLOAT_EQ (v[23], 0.67f);
    EXPECT_FLOAT_EQ (v[24], 0.65f);
    // A negative offset lowers the default: 0.4 - 0.1 = 0.3.
    EXPECT_FLOAT_EQ (v[25], 0.3f);
    EXPECT_FLOAT_EQ (v[26], 0.15f);
}

TEST (ApplyBoxModel, TheNeutralBoxRestoresTheDefaults)
{
    for (int d = 0; d < numDrums; ++d)
    {
        auto v = scrambled();
        applyBoxModel (v.data(), 9, d);
        EXPECT_EQ (v[(size_t)index::model (d)], 9.0f);
        // Tune to drive are consecutive fields, so this loop covers all six sound values. Scaling
        // by 1 and adding 0 changes no bits, which allows an exact comparison.
        for (int field = index::tune; field <= index::drive; ++field)
            EXPECT_EQ (v[(size_t)index::drum (d, field)], defaultOf (d, field)) << d << " " << field;
    }
}

TEST (ApplyBoxModel, ChangesNothingButTheDrumsModelAndSixSoundValues)
{
    for (int b = 0; b < numBoxes; ++b)
        for (int d = 0; d < numDrums; ++d)
        {
            const auto before = scrambled();
            auto v = before;
            applyBoxModel (v.data(), b, d);

            for (int i = 0; i < numParams; ++i)
            {
                // The call may write the drum's model entry and its block from tune to drive;
                // every other index must keep its value.
                const bool owned =
                    i == index::model (d) || (i >= index::drum (d, index::tune) && i <= index::drum (d, index::drive));
                if (!owned)
                {
                    EXPECT_EQ (v[(size_t)i], before[(size_t)i]) << "box " << b << " drum " << d << " index " << i;
                }

                const auto& s = paramSpecs()[(size_t)i];
                // Checked for every entry, written or not. The untouched ones start in range, so a
                // failure here points to a box that pushes a sound value past its limits.
                EXPECT_GE (v[(size_t)i], s.min);
                EXPECT_LE (v[(size_t)i], s.max);
            }
        }
}

TEST (ApplyBoxModel, ClampsModelAndDrum)
{
    struct Case
    {
        int model, drum, expectedModel, expectedDrum;
    };
    // Model -3 becomes 0 and 12 becomes 9; drums 8 and 100 become 7 and -1 becomes 0.
    const Case cases[] = {{-3, 0, 0, 0}, {12, 0, 9, 0}, {4, 8, 4, 7}, {4, 100, 4, 7}, {4, -1, 4, 0}};

    for (const auto& c : cases)
    {
        auto expected = scrambled();
        applyBoxModel (expected.data(), c.expectedModel, c.expectedDrum);

        auto v = scrambled();
        applyBoxModel (v.data(), c.model, c.drum);
        // Comparing whole arrays with the in-range call also shows that no other drum was written.
        EXPECT_EQ (v, expected) << c.model << " " << c.drum;
    }
}
} // namespace
