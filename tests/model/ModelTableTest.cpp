// The parameter table: its index layout, ids, names, ranges, defaults, default patterns and skews.
#include <gtest/gtest.h>

#include "model/BoxModels.h"
#include "model/ParamSpec.h"

#include <cmath>
#include <set>
#include <thread>
#include <vector>

namespace
{
using namespace orvo::torven;
using Type = ParamSpec::Type;

// Short access by parameter number, returning a reference into the shared table. The index is not
// checked, so callers must stay within 0 to 197.
const ParamSpec& spec (int i)
{
    return paramSpecs()[(size_t)i];
}

struct Row
{
    // The parameter's fixed position in the table. The rows are a selection, not the full list;
    // the tests further down cover the gaps with index arithmetic.
    int index;
    const char* id;
    const char* name;
    Type type;
    // The value that should sit at mid travel on a control. In many rows 0 just means that no
    // centre is set, but for ranges that cross zero, such as pan or OUT, it is a real centre.
    float min, max, defaultValue, centre;
    const char* unit;
};

// clang-format off
const Row rows[] = {
    { 0,   "seqOn",         "SEQUENCER",          Type::Bool,   0,    1,     1,    0,    "" },
    { 1,   "rate",          "RATE",               Type::Choice, 0,    3,     2,    0,    "" },
    { 2,   "swing",         "SWING",              Type::Float,  0,    1,     0,    0,    "%" },
    { 3,   "length",        "LENGTH",             Type::Int,    1,    16,    16,   0,    "" },
    { 4,   "play",          "PLAY",               Type::Choice, 0,    6,     0,    0,    "" },
    { 5,   "accent",        "ACCENT",             Type::Float,  0,    1,     0.5f, 0,    "%" },
    { 6,   "patternLock",   "PATTERN LOCK",       Type::Bool,   0,    1,     0,    0,    "" },
    { 7,   "tempo",         "TEMPO",              Type::Float,  40,   240,   122,  122,  "BPM" },
    { 8,   "kickTune",      "KICK TUNE",          Type::Float,  25,   160,   50,   60,   "Hz" },
    { 9,   "kickDecay",     "KICK DECAY",         Type::Float,  40,   3000,  650,  500,  "ms" },
    { 10,  "kickTone",      "KICK CLICK",         Type::Float,  0,    1,     0.35f, 0,   "" },
    { 11,  "kickShapeA",    "KICK BEND",          Type::Float,  0,    1,     0.5f, 0,    "" },
    { 12,  "kickShapeB",    "KICK BEND TIME",     Type::Float,  0,    1,     0.3f, 0,    "" },
    { 13,  "kickDrive",     "KICK DRIVE",         Type::Float,  0,    1,     0.15f, 0,   "" },
    { 14,  "kickLevel",     "KICK LEVEL",         Type::Float,  0,    1,     0.85f, 0,   "" },
    { 15,  "kickPan",       "KICK PAN",           Type::Float,  -1,   1,     0,    0,    "pan" },
    { 16,  "kickMute",      "KICK MUTE",          Type::Bool,   0,    1,     0,    0,    "" },
    { 17,  "kickStepsA",    "KICK STEPS A",       Type::Int,    0,    65535, 4369, 0,    "" },
    { 18,  "kickAccentsA",  "KICK ACCENTS A",     Type::Int,    0,    65535, 257,  0,    "" },
    { 19,  "kickStepsB",    "KICK STEPS B",       Type::Int,    0,    65535, 20753, 0,   "" },
    { 20,  "kickAccentsB",  "KICK ACCENTS B",     Type::Int,    0,    65535, 257,  0,    "" },
    { 21,  "snareTune",     "SNARE TUNE",         Type::Float,  100,  450,   185,  200,  "Hz" },
    { 37,  "clapShapeA",    "CLAP SPREAD",        Type::Float,  0,    1,     0.45f, 0,   "" },
    { 47,  "rimTune",       "RIM TUNE",           Type::Float,  200,  2500,  820,  800,  "Hz" },
    { 48,  "rimDecay",      "RIM DECAY",          Type::Float,  5,    400,   45,   60,   "ms" },
    { 51,  "rimShapeB",     "RIM WOOD",           Type::Float,  0,    1,     0.25f, 0,   "" },
    { 54,  "rimPan",        "RIM PAN",            Type::Float,  -1,   1,     0.1f, 0,    "pan" },
    { 62,  "tomTone",       "TOM SKIN",           Type::Float,  0,    1,     0.35f, 0,   "" },
    { 67,  "tomPan",        "TOM PAN",            Type::Float,  -1,   1,     -0.15f, 0,  "pan" },
    { 73,  "closedHatTune", "CLOSED HAT TUNE",    Type::Float,  0.5f, 2,     1,    1,    "x" },
    { 79,  "closedHatLevel","CLOSED HAT LEVEL",   Type::Float,  0,    1,     0.5f, 0,    "" },
    { 87,  "openHatDecay",  "OPEN HAT DECAY",     Type::Float,  50,   3000,  420,  500,  "ms" },
    { 99,  "metalTune",     "METAL TUNE",         Type::Float,  0.5f, 2,     1,    1,    "x" },
    { 100, "metalDecay",    "METAL DECAY",        Type::Float,  30,   4000,  700,  700,  "ms" },
    { 102, "metalShapeA",   "METAL BELL",         Type::Float,  0,    1,     0.2f, 0,    "" },
    { 106, "metalPan",      "METAL PAN",          Type::Float,  -1,   1,     -0.2f, 0,   "pan" },
    { 111, "metalAccentsB", "METAL ACCENTS B",    Type::Int,    0,    65535, 0,    0,    "" },
    { 112, "heat",          "HEAT",               Type::Float,  0,    1,     0.15f, 0,   "" },
    { 113, "press",         "PRESS",              Type::Float,  0,    1,     0.2f, 0,    "" },
    { 114, "tilt",          "TONE",               Type::Float,  -1,   1,     0,    0,    "pan" },
    { 115, "output",        "OUT",                Type::Float,  -24,  12,    -2,   0,    "dB" },
    { 116, "kickStepsC",    "KICK STEPS C",       Type::Int,    0,    65535, 6417, 0,    "" },
    { 117, "kickAccentsC",  "KICK ACCENTS C",     Type::Int,    0,    65535, 257,  0,    "" },
    { 118, "kickStepsD",    "KICK STEPS D",       Type::Int,    0,    65535, 0,    0,    "" },
    { 119, "kickAccentsD",  "KICK ACCENTS D",     Type::Int,    0,    65535, 0,    0,    "" },
    { 136, "closedHatStepsC",   "CLOSED HAT STEPS C",   Type::Int, 0, 65535, 65535, 0,  "" },
    { 137, "closedHatAccentsC", "CLOSED HAT ACCENTS C", Type::Int, 0, 65535, 17476, 0,  "" },
    { 146, "metalStepsD",   "METAL STEPS D",      Type::Int,    0,    65535, 1,    0,    "" },
    { 147, "metalAccentsD", "METAL ACCENTS D",    Type::Int,    0,    65535, 1,    0,    "" },
    { 148, "songLength",    "SONG LENGTH",        Type::Int,    1,    16,    4,    0,    "" },
    { 149, "songLoop",      "SONG LOOP",          Type::Bool,   0,    1,     1,    0,    "" },
    { 150, "song1Pattern",  "SONG 1 PATTERN",     Type::Choice, 0,    3,     0,    0,    "" },
    { 151, "song1Repeats",  "SONG 1 REPEATS",     Type::Int,    1,    16,    3,    0,    "" },
    { 152, "song2Pattern",  "SONG 2 PATTERN",     Type::Choice, 0,    3,     1,    0,    "" },
    { 153, "song2Repeats",  "SONG 2 REPEATS",     Type::Int,    1,    16,    1,    0,    "" },
    { 168, "song10Pattern", "SONG 10 PATTERN",    Type::Choice, 0,    3,     1,    0,    "" },
    { 180, "song16Pattern", "SONG 16 PATTERN",    Type::Choice, 0,    3,     3,    0,    "" },
    { 181, "song16Repeats", "SONG 16 REPEATS",    Type::Int,    1,    16,    1,    0,    "" },
    { 182, "kickModel",     "KICK MODEL",         Type::Choice, 0,    9,     9,    0,    "" },
    { 187, "closedHatModel","CLOSED HAT MODEL",   Type::Choice, 0,    9,     9,    0,    "" },
    { 189, "metalModel",    "METAL MODEL",        Type::Choice, 0,    9,     9,    0,    "" },
    { 190, "kickSolo",      "KICK SOLO",          Type::Bool,   0,    1,     0,    0,    "" },
    { 197, "metalSolo",     "METAL SOLO",         Type::Bool,   0,    1,     0,    0,    "" },
};
// clang-format on

void PrintTo (const Row& r, std::ostream* os)
{
    *os << r.index << " " << r.id;
}

// Adds nothing to the base class; it exists so that each row becomes a test of its own, and one
// wrong row neither hides nor stops the others.
class TableRow : public ::testing::TestWithParam<Row>
{
};

TEST_P (TableRow, MatchesTheLayout)
{
    const auto& r = GetParam();
    const auto& s = spec (r.index);
    EXPECT_EQ (s.id, r.id);
    EXPECT_EQ (s.name, r.name);
    EXPECT_EQ (s.type, r.type);
    EXPECT_EQ (s.min, r.min);
    EXPECT_EQ (s.max, r.max);
    // Defaults such as 0.35 have no exact float form, so they get the tolerant comparison. Limits
    // and centres in the rows are whole numbers or 0.5, which floats hold exactly, so those are
    // compared with EXPECT_EQ.
    EXPECT_FLOAT_EQ (s.defaultValue, r.defaultValue);
    EXPECT_EQ (s.centre, r.centre);
    EXPECT_EQ (s.unit, r.unit);
}

// Uses the id as the test's suffix, so a failure reads MatchesTheLayout/kickTune instead of a
// number. GoogleTest needs these suffixes to be unique and made of letters, digits or underscores,
// which any new row's id must respect.
INSTANTIATE_TEST_SUITE_P (ParamSpecs, TableRow, ::testing::ValuesIn (rows),
                          [] (const auto& testInfo) { return std::string (testInfo.param.id); });

TEST (ParamTable, HasExactly198EntriesWithUniqueIds)
{
    // The blocks add up as 8 groove entries, 8 x 13 for the drums, 4 master, 8 x 4 for patterns C
    // and D, 2 + 16 x 2 for the song, 8 models and 8 solos: 8 + 104 + 4 + 32 + 34 + 8 + 8 = 198.
    ASSERT_EQ (paramSpecs().size(), 198u);

    // A set drops duplicates, so two parameters sharing an id or a name would leave fewer than 198
    // members.
    std::set<juce::String> ids, names;
    for (const auto& s : paramSpecs())
    {
        EXPECT_TRUE (s.id.isNotEmpty());
        EXPECT_TRUE (s.name.isNotEmpty());
        // Upper-casing must change nothing; digits and spaces, as in "SONG 1 PATTERN", pass
        // unaffected.
        EXPECT_EQ (s.name, s.name.toUpperCase()) << s.name;
        ids.insert (s.id);
        names.insert (s.name);
    }
    EXPECT_EQ (ids.size(), 198u);
    EXPECT_EQ (names.size(), 198u);
}

TEST (ParamTable, EveryEntryIsConsistentWithItsKind)
{
    for (const auto& s : paramSpecs())
    {
        SCOPED_TRACE (s.id);
        // Strictly less, because skewFromCentre and the control ranges work with the distance from
        // min to max, which must not be zero.
        EXPECT_LT (s.min, s.max);
        EXPECT_GE (s.defaultValue, s.min);
        EXPECT_LE (s.defaultValue, s.max);

        // Units and centres belong to continuous controls only; every other kind must leave them
        // empty and 0.
        if (s.type != Type::Float)
        {
            EXPECT_TRUE (s.unit.isEmpty());
            EXPECT_EQ (s.centre, 0.0f);
            EXPECT_EQ (s.defaultValue, std::round (s.defaultValue)); // whole numbers and choice indices
        }

        if (s.type == Type::Choice)
        {
            // Choice values are indices from 0 to max, so the list needs max + 1 texts: play runs
            // from 0 to 6 and has seven.
            EXPECT_EQ (s.choices.size(), (int)s.max + 1);
        }
        else
        {
            EXPECT_TRUE (s.choices.isEmpty());
        }
    }
}

TEST (ParamTable, FloatEntriesAreExactlyTheGrooveDrumSoundAndBellowsControls)
{
    // Swing, accent and tempo, then heat, press, tilt and output. With eight fields for each of
    // the eight drums this makes 7 + 64 = 71 float parameters.
    std::set<int> floats{2, 5, 7, 112, 113, 114, 115};
    // Each drum owns 13 consecutive entries from 8 onward, of which the first eight, tune through
    // pan, are continuous. Rim is drum 3, so its floats are 8 + 39 = 47 up to 54.
    for (int d = 0; d < 8; ++d)
        for (int k = 0; k <= 7; ++k)
            floats.insert (8 + 13 * d + k);

    // Comparing the two conditions checks both directions: a float missing from the set fails, and
    // so does a set member that is not a float.
    for (int i = 0; i < 198; ++i)
        EXPECT_EQ (spec (i).type == Type::Float, floats.count (i) == 1) << i;
}

TEST (ParamTable, DrumIdsAndNamesFollowKeysAndLabels)
{
    const char* keys[] = {"kick", "snare", "clap", "rim", "tom", "closedHat", "openHat", "metal"};
    const char* names[] = {"KICK", "SNARE", "CLAP", "RIM", "TOM", "CLOSED HAT", "OPEN HAT", "METAL"};
    // Names of the three fields whose meaning depends on the drum: tone, shape A and shape B.
    // Their ids stay generic, so index 51 has the id rimShapeB but is shown as RIM WOOD.
    const char* labels[8][3] = {{"CLICK", "BEND", "BEND TIME"}, {"TONE", "SNAPPY", "SNAP"},
                                {"TONE", "SPREAD", "ROOM"},     {"TONE", "CLICK", "WOOD"},
                                {"SKIN", "BEND", "BEND TIME"},  {"TONE", "METAL", "RING"},
                                {"TONE", "METAL", "RING"},      {"TONE", "BELL", "RING"}};
    const char* idSuffix[] = {"Tune", "Decay", "Tone",   "ShapeA",   "ShapeB", "Drive",   "Level",
                              "Pan",  "Mute",  "StepsA", "AccentsA", "StepsB", "AccentsB"};
    // A null entry marks a name that comes from labels. The nulls must stay at positions 2 to 4,
    // since the lookup below uses k - 2 as the label column.
    const char* nameSuffix[] = {" TUNE", " DECAY", nullptr,    nullptr,      nullptr,    " DRIVE",    " LEVEL",
                                " PAN",  " MUTE",  " STEPS A", " ACCENTS A", " STEPS B", " ACCENTS B"};

    for (int d = 0; d < 8; ++d)
    {
        EXPECT_EQ (juce::String (drumNames[(size_t)d]), names[d]);
        EXPECT_EQ (drumName (d), names[d]);

        for (int k = 0; k < 13; ++k)
        {
            const auto& s = spec (8 + 13 * d + k);
            // For rim and k = 4 the suffix is null, so the name becomes "RIM" + " " +
            // labels[3][2], that is RIM WOOD. Only the chosen branch is evaluated, so labels is
            // never read with a negative column.
            const juce::String expectedName =
                juce::String (names[d]) +
                (nameSuffix[k] != nullptr ? juce::String (nameSuffix[k]) : " " + juce::String (labels[d][k - 2]));
            EXPECT_EQ (s.id, juce::String (keys[d]) + idSuffix[k]);
            EXPECT_EQ (s.name, expectedName);
        }

        // Patterns C and D live apart from the 13-entry drum blocks, in groups of four from 116:
        // steps C, accents C, steps D, accents D. The closed hat, drum 5, starts at 116 + 20 =
        // 136.
        EXPECT_EQ (spec (116 + 4 * d).id, juce::String (keys[d]) + "StepsC");
        EXPECT_EQ (spec (117 + 4 * d).name, juce::String (names[d]) + " ACCENTS C");
        EXPECT_EQ (spec (118 + 4 * d).id, juce::String (keys[d]) + "StepsD");
        EXPECT_EQ (spec (119 + 4 * d).name, juce::String (names[d]) + " ACCENTS D");
        EXPECT_EQ (spec (182 + d).id, juce::String (keys[d]) + "Model");
        EXPECT_EQ (spec (190 + d).name, juce::String (names[d]) + " SOLO");
    }

    // Numbers just outside 0 to 7 must give an empty name rather than read beyond the name array.
    EXPECT_EQ (drumName (-1), "");
    EXPECT_EQ (drumName (8), "");
}

TEST (ParamTable, ChoiceTexts)
{
    // The order is part of the contract, as presets store the index: a rate of 2 means 1/16, and
    // inserting a text would change what existing values select.
    EXPECT_EQ (spec (1).choices, juce::StringArray ({"1/8", "1/16T", "1/16", "1/32"}));
    // Indices 2 and 3 are the alternating modes the factory presets use, while the default, 0,
    // repeats A.
    EXPECT_EQ (spec (4).choices, juce::StringArray ({"A", "B", "A B", "A A A B", "C", "D", "SONG"}));

    // Song slots take two entries each from 150, pattern first and repeats second, hence the step
    // of 2.
    for (int n = 0; n < 16; ++n)
        EXPECT_EQ (spec (150 + 2 * n).choices, juce::StringArray ({"A", "B", "C", "D"}));

    for (int d = 0; d < 8; ++d)
    {
        // Fatal, so that the texts are indexed only when all ten are there. The same box order is
        // used by boxNames and by the model values in the factory records.
        ASSERT_EQ (spec (182 + d).choices.size(), 10);
        for (int b = 0; b < 10; ++b)
            EXPECT_EQ (spec (182 + d).choices[b], boxNames[(size_t)b]);
        EXPECT_EQ (spec (182 + d).choices[9], "2025 ELEVEN VOICES II");
    }
}

TEST (ParamTable, DefaultValues)
{
    // Filled with -99, well below the lowest minimum in the rows (-24), so an entry that
    // defaultValues failed to write cannot pass for a default.
    std::vector<float> v (198, -99.0f);
    defaultValues (v.data());

    for (int i = 0; i < 198; ++i)
        EXPECT_EQ (v[(size_t)i], spec (i).defaultValue) << i;

    // Literal values for a few entries. The loop above only shows that the array agrees with the
    // table; these would catch a wrong default present in both.
    const std::pair<int, float> expected[] = {{1, 2},   {3, 16},  {4, 0},   {7, 122}, {148, 4}, {149, 1},
                                              {150, 0}, {151, 3}, {152, 1}, {153, 1}, {115, -2}};
    for (auto [i, value] : expected)
        EXPECT_EQ (v[(size_t)i], value) << i;

    for (int d = 0; d < 8; ++d)
        EXPECT_EQ (v[(size_t)(182 + d)], 9.0f);

    // The default song: A x3, B x1, C x3, D x1, over all sixteen slots.
    for (int n = 0; n < 16; ++n)
    {
        // Slots cycle through A, B, C, D: slot 10 has n = 9, and 9 % 4 = 1 selects B, in line with
        // the song10Pattern row.
        EXPECT_EQ (v[(size_t)(150 + 2 * n)], (float)(n % 4));
        // Even n, the slots holding A or C, repeats three times; odd n, holding B or D, plays
        // once.
        EXPECT_EQ (v[(size_t)(151 + 2 * n)], n % 2 == 0 ? 3.0f : 1.0f);
    }
}

TEST (ParamTable, DefaultPatternMasks)
{
    std::vector<float> v (198);
    defaultValues (v.data());

    // Bit n stands for step n: 4369 = 1 + 16 + 256 + 4096 is steps 0, 4, 8 and 12, and the accents
    // 257 = 1 + 256 are steps 0 and 8.
    EXPECT_EQ (v[17], 4369.0f);           // KICK STEPS A
    EXPECT_EQ (v[18], 257.0f);            // KICK ACCENTS A
    // Metal is drum 7, whose block starts at 8 + 91 = 99. Offset 9 is steps A, offset 11 is steps
    // B, and both are empty by default.
    EXPECT_EQ (v[8 + 13 * 7 + 9], 0.0f);  // METAL STEPS A
    EXPECT_EQ (v[8 + 13 * 7 + 11], 0.0f); // METAL STEPS B
    // Metal's C and D group covers 144 to 147. A value of 1 in each means one accented hit on the
    // first step of either pattern.
    for (int j = 0; j < 4; ++j)
        EXPECT_EQ (v[(size_t)(116 + 4 * 7 + j)], 1.0f); // METAL C and D, steps and accents
    EXPECT_EQ (v[116 + 4 * 5], 65535.0f);               // CLOSED HAT STEPS C
    // 17476 = 4 + 64 + 1024 + 16384, accents on steps 2, 6, 10 and 14 over a full row of sixteen
    // hits.
    EXPECT_EQ (v[116 + 4 * 5 + 1], 17476.0f);           // CLOSED HAT ACCENTS C

    // No default pattern has an accent without its step.
    auto checkPair = [&] (int hit)
    {
        // Takes the index of a step mask and reads its accents from the next entry. That pairing
        // holds in the drum blocks and in the C and D groups, so one helper serves both.
        const int steps = (int)v[(size_t)hit], accents = (int)v[(size_t)hit + 1];
        EXPECT_EQ (accents & ~steps, 0) << hit;
    };
    // The four calls are patterns A, B, C and D of drum d, in that order.
    for (int d = 0; d < 8; ++d)
    {
        checkPair (8 + 13 * d + 9);
        checkPair (8 + 13 * d + 11);
        checkPair (116 + 4 * d);
        checkPair (116 + 4 * d + 2);
    }
}

TEST (PatternMasks, ReadsHitsAccentsAndRests)
{
    struct Case
    {
        const char* pattern;
        float steps, accents;
    };
    // Character n sets bit n, and X sets it in both masks. The alternating string therefore fills
    // all sixteen steps, with accents on the odd ones: 43690 is the sum of bits 1, 3, 5 and so on
    // up to 15.
    const Case cases[] = {
        {"", 0, 0},
        {"x", 1, 0},
        {"X", 1, 1},
        {"X...", 1, 1},
        {".x", 2, 0},
        {"xXxXxXxXxXxXxXxXXXXX", 65535, 43690}, // characters 16 to 19 ignored
        {"...............X", 32768, 32768},
        {"-o*x", 8, 0}, // anything but x or X is a rest
        {"xxXxxxXxxxXxxxXx", 65535, 17476},
    };

    for (const auto& c : cases)
    {
        // Starting at -1, which no mask can be, proves that patternMasks writes both results even
        // for an empty string.
        float steps = -1, accents = -1;
        patternMasks (c.pattern, steps, accents);
        EXPECT_EQ (steps, c.steps) << c.pattern;
        EXPECT_EQ (accents, c.accents) << c.pattern;
    }

    float steps = -1, accents = -1;
    // A null pattern is accepted and counts as an empty bar, with both outputs still written.
    patternMasks (nullptr, steps, accents);
    EXPECT_EQ (steps, 0.0f);
    EXPECT_EQ (accents, 0.0f);
}

// The skew is the exponent that maps the centre to half travel: log 0.5 / log ((centre - min) /
// (max - min)). For tempo (122 - 40) / 200 = 0.41, which gives 0.7774. A value below 1 gives the
// lower part of the range more travel.
TEST (ParamTable, SkewPutsTheCentreAtMidTravel)
{
    EXPECT_NEAR (skewFromCentre (spec (7)), 0.7774f, 5e-5f);   // TEMPO
    EXPECT_NEAR (skewFromCentre (spec (8)), 0.5135f, 5e-5f);   // KICK TUNE
    EXPECT_NEAR (skewFromCentre (spec (9)), 0.3723f, 5e-5f);   // KICK DECAY
    // Here the centre lies above the middle of the range, 24 / 36 = 0.667 of the way up, so the
    // skew comes out above 1.
    EXPECT_NEAR (skewFromCentre (spec (115)), 1.7095f, 5e-5f); // OUT, centre 0 inside -24..12
    // Closed hat, open hat and metal share the range 0.5 to 2 with centre 1: 0.5 / 1.5 is one
    // third, which gives 0.6309.
    for (int d : {5, 6, 7})
        EXPECT_NEAR (skewFromCentre (spec (8 + 13 * d)), 0.6309f, 5e-5f); // the metal tunes

    // Symmetric ranges come out at exactly 1, not merely close to it.
    for (int d = 0; d < 8; ++d)
        EXPECT_EQ (skewFromCentre (spec (8 + 13 * d + 7)), 1.0f); // PAN
    EXPECT_EQ (skewFromCentre (spec (114)), 1.0f);                // TONE

    // A centre on the minimum (or no centre with min 0) stays linear.
    for (int i : {2, 5, 112, 113, 10, 14})
        EXPECT_EQ (skewFromCentre (spec (i)), 1.0f) << i;

    for (const auto& s : paramSpecs())
    {
        // Skips entries without a centre strictly inside their range; their skew of 1 puts the
        // plain midpoint at half travel, not the centre.
        if (s.type != Type::Float || !(s.min < s.centre && s.centre < s.max))
            continue;

        // Feeds the skew to the JUCE range itself, so the test checks the resulting control
        // position and not just the number. The interval of 0 turns snapping off, which could
        // otherwise move the value.
        juce::NormalisableRange<float> range (s.min, s.max, 0.0f, skewFromCentre (s));
        EXPECT_NEAR (range.convertTo0to1 (s.centre), 0.5f, 1e-4f) << s.id;
    }
}

TEST (ParamTable, ConcurrentFirstCallersShareOneTable)
{
    // Sized in advance so that each thread writes an element of its own: no lock is needed and the
    // vector never reallocates while threads run.
    std::vector<const void*> seen (8, nullptr);
    std::vector<std::thread> threads;

    // t is captured by value because the loop goes on changing it while the threads run; seen is
    // shared by reference and outlives them.
    for (size_t t = 0; t < seen.size(); ++t)
        threads.emplace_back ([&seen, t] { seen[t] = &paramSpecs(); });
    // Joining comes before any read of seen, which makes the threads' writes visible here. It is
    // also required, since destroying a thread that is still joinable ends the program.
    for (auto& t : threads)
        t.join();

    // Every thread must have got the address of the one table; a second copy built during a race
    // would show up as a different pointer.
    for (auto* p : seen)
        EXPECT_EQ (p, &paramSpecs());
}
} // namespace
