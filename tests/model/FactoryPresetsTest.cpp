// The factory table: its order, the records given value by value, and the rules every record keeps.
#include <gtest/gtest.h>

#include "model/BoxModels.h"
#include "model/FactoryPresets.h"
#include "model/ParamSpec.h"
#include "model/StepStorage.h"

#include <map>
#include <stdexcept>
#include <string>

namespace
{
using namespace orvo::torven;

// Gives the array that defaultValues fills, the starting point for expected values. A test then
// sets just what a preset should change, so an entry a record altered by accident still shows up
// as a mismatch.
Values defaults()
{
    Values v{};
    defaultValues (v.data());
    return v;
}

// The defaults with the step and accent masks of all four patterns of every drum set to zero.
// Sounds, groove and master keep their defaults, so this matches what startPreset leaves when its
// last argument is true.
Values cleared()
{
    auto v = defaults();
    for (int d = 0; d < numDrums; ++d)
        for (int p = 0; p < 4; ++p)
            v[(size_t)hitMaskIndex (d, p)] = v[(size_t)accentMaskIndex (d, p)] = 0.0f;
    return v;
}

// Patterns A and C from one string, B and D from another, as every finished non-INIT record has them.
void setPatterns (Values& v, int drum, const char* a, const char* b)
{
    // Even pattern numbers, 0 (A) and 2 (C), take the first string; odd ones, 1 (B) and 3 (D),
    // take the second. patternMasks writes both masks through its reference arguments, so whatever
    // an earlier call stored there is replaced.
    for (int p = 0; p < 4; ++p)
        patternMasks (p % 2 == 0 ? a : b, v[(size_t)hitMaskIndex (drum, p)], v[(size_t)accentMaskIndex (drum, p)]);
}

// Writes the list into consecutive fields starting at tune: tune, decay, tone, shape A, shape B,
// drive, level. It relies on those fields being adjacent and in that order. A shorter list leaves
// the later fields as they were, so six values keep the default level; an eighth value would land
// in pan.
void setSound (Values& v, int drum, std::initializer_list<float> fromTune)
{
    int field = index::tune;
    for (float x : fromTune)
        v[(size_t)index::drum (drum, field++)] = x;
}

// Compares all parameters and labels each mismatch with its id. The non-fatal EXPECT lets one run
// list every wrong entry, and the float comparison allows a few units of rounding in the last
// place.
void expectValues (const Values& actual, const Values& expected)
{
    for (int i = 0; i < numParams; ++i)
        EXPECT_FLOAT_EQ (actual[(size_t)i], expected[(size_t)i]) << paramSpecs()[(size_t)i].id;
}

// Returns a reference into the shared table, valid because factoryPresets hands out the same table
// on each call. An unknown name throws, which fails the calling test at once instead of giving it
// a record to compare.
const FactoryPreset& byName (const juce::String& name)
{
    for (const auto& p : factoryPresets())
        if (p.name == name)
            return p;
    throw std::runtime_error ("no preset " + name.toStdString());
}

// The groove, master and drum row of every named preset, in program order.
struct Row
{
    // The position in rows matters: row i describes record i + 1, because INIT takes record 0.
    // Inserting or moving a row shifts every later comparison.
    const char* name;
    const char* bank;
    // Same units as the parameters: rate and play are choice indices, length counts steps, tempo
    // is in BPM, output in dB, and the rest are plain 0 to 1 amounts except tilt, which runs from
    // -1 to 1.
    float rate, swing, length, play, accent, tempo, heat, press, tilt, output;
    // Space-separated drum codes, read by drumSet. A drum missing here is expected to be silent in
    // all four patterns and to keep its default sound.
    const char* drums;
};

// clang-format off
const Row rows[] = {
    { "THE HAMMER",      "FORGE", 2, 0,    16, 3, 0.55, 122, 0.35, 0.35,  0,    -2, "K S CH OH" },
    { "RED IRON",        "FORGE", 2, 0.1,  16, 2, 0.6,  122, 0.55, 0.45,  0.1,  -2, "K C R CH" },
    { "ANVIL",           "FORGE", 2, 0,    16, 2, 0.5,  122, 0.4,  0.3,  -0.1,  -2, "K S M" },
    { "SLOW BELLOWS",    "FORGE", 2, 0,    16, 2, 0.5,   96, 0.3,  0.25, -0.25, -2, "K T OH" },
    { "COAL TRAIN",      "FORGE", 2, 0.15, 16, 3, 0.65, 122, 0.5,  0.5,   0,    -2, "K S CH" },
    { "WHITE HEAT",      "FORGE", 2, 0,    16, 3, 0.6,  122, 0.75, 0.6,   0.15, -2, "K C OH" },
    { "SPLIT LOG",       "FORGE", 2, 0.2,  16, 2, 0.5,  122, 0.35, 0.3,  -0.1,  -2, "K R CH" },
    { "FLINT",           "STONE", 2, 0.05, 16, 2, 0.5,  122, 0.1,  0.15,  0.1,  -2, "K S CH" },
    { "DRY WELL",        "STONE", 2, 0.1,  16, 2, 0.4,  122, 0.05, 0.1,   0,    -2, "K R CH" },
    { "CHALK",           "STONE", 2, 0,    16, 2, 0.6,  122, 0.1,  0.25,  0.2,  -2, "K C CH" },
    { "GRAVEL",          "STONE", 2, 0.25, 16, 2, 0.5,  122, 0.25, 0.3,   0,    -2, "K S CH" },
    { "KNUCKLE",         "STONE", 2, 0.15, 16, 2, 0.45, 122, 0.15, 0.2,   0.05, -2, "K R T" },
    { "QUARRY",          "STONE", 2, 0,    16, 3, 0.5,  122, 0.2,  0.3,   0,    -2, "K S C CH" },
    { "RAIL YARD",       "IRON",  2, 0,    16, 2, 0.55, 122, 0.45, 0.45,  0.2,  -2, "K R CH M" },
    { "CHAIN",           "IRON",  2, 0,    16, 2, 0.6,  122, 0.5,  0.4,   0.1,  -2, "K S M" },
    { "TIN ROOF",        "IRON",  2, 0.1,  16, 2, 0.5,  122, 0.25, 0.35,  0.25, -2, "K C CH OH" },
    { "FOUNDRY BELL",    "IRON",  2, 0.05, 16, 2, 0.5,  122, 0.3,  0.35,  0,    -2, "K CH M" },
    { "SHEET METAL",     "IRON",  2, 0,    16, 2, 0.5,  132, 0.6,  0.5,   0.1,  -2, "K S M" },
    { "WIRE",            "IRON",  3, 0,    16, 2, 0.6,  122, 0.2,  0.3,   0.15, -2, "K R CH" },
    { "ASH",             "ASH",   2, 0.3,  16, 2, 0.4,   88, 0.3,  0.3,  -0.6,  -2, "K S CH" },
    { "SOOT",            "ASH",   2, 0.25, 16, 2, 0.4,   92, 0.4,  0.4,  -0.7,  -2, "K C OH" },
    { "CINDER STEPS",    "ASH",   2, 0.35, 16, 2, 0.45,  84, 0.25, 0.25, -0.5,  -2, "K R T" },
    { "DUST ROOM",       "ASH",   2, 0.45, 16, 2, 0.5,   90, 0.5,  0.45, -0.55, -2, "K S CH" },
    { "UNDER THE FLOOR", "ASH",   2, 0,    16, 2, 0.4,   80, 0.2,  0.2,  -0.8,  -2, "K T M" },
    { "STEAM",           "STEAM", 2, 0.55, 16, 2, 0.55, 122, 0.25, 0.35,  0,    -2, "K S CH" },
    { "LEANING",         "STEAM", 2, 0.65, 16, 2, 0.5,   98, 0.2,  0.3,  -0.1,  -2, "K C R CH" },
    { "TWELVE",          "STEAM", 1, 0,    12, 2, 0.5,  122, 0.2,  0.3,   0,    -2, "K S T CH" },
    { "LIMP",            "STEAM", 2, 0.3,  14, 2, 0.5,  122, 0.3,  0.3,   0,    -2, "K S CH" },
    { "PISTON",          "STEAM", 2, 0.4,  16, 3, 0.55, 122, 0.35, 0.4,   0.05, -2, "K C CH OH" },
    { "EMBER",           "EMBER", 2, 0.1,  16, 2, 0.45, 104, 0.15, 0.2,  -0.2,  -2, "K R CH" },
    { "ONE COAL",        "EMBER", 2, 0,    16, 2, 0.4,  100, 0.2,  0.15, -0.3,  -2, "K M" },
    { "NIGHT SHIFT",     "EMBER", 2, 0.15, 16, 2, 0.4,  116, 0.2,  0.2,  -0.35, -2, "K C CH" },
    { "COOLING",         "EMBER", 2, 0,    16, 2, 0.4,   92, 0.15, 0.15, -0.45, -2, "K T OH" },
    { "THE LAST HIT",    "EMBER", 2, 0,    16, 3, 0.5,  122, 0.3,  0.25, -0.2,  -2, "K S" },
    { "SPARK",           "SPARK", 3, 0,    16, 2, 0.5,  122, 0.1,  0.2,   0.3,  -2, "K R CH" },
    { "CLOCKWORK",       "SPARK", 2, 0,    16, 2, 0.4,  122, 0.05, 0.2,   0.2,  -2, "K R CH M" },
    { "NEEDLES",         "SPARK", 2, 0.1,  16, 2, 0.6,  128, 0.15, 0.3,   0.35, -2, "K C CH" },
    { "SWITCHBOARD",     "SPARK", 2, 0,    16, 2, 0.5,  122, 0.2,  0.25,  0.3,  -2, "K R T CH" },
    { "GLASS BEAD",      "SPARK", 2, 0.2,  16, 2, 0.45, 122, 0.05, 0.3,   0.25,  1, "K R M" },
};
// clang-format on

// The drums of a row as a set of drum indices.
std::vector<bool> drumSet (const char* letters)
{
    // Whole tokens are looked up, not single letters, so "C" (clap) and "CH" (closed hat) stay
    // distinct. A code missing from the map makes at() throw, so a typing error in a row fails the
    // test and does not silently drop a drum.
    const std::map<std::string, int> codes{{"K", kick}, {"S", snare},      {"C", clap},     {"R", rim},
                                           {"T", tom},  {"CH", closedHat}, {"OH", openHat}, {"M", metal}};
    std::vector<bool> set (numDrums, false);
    for (const auto& code : juce::StringArray::fromTokens (letters, " ", ""))
        set[(size_t)codes.at (code.toStdString())] = true;
    return set;
}

// True if the drum has a step in any of the patterns A to D. Accents are not looked at, since
// EveryRecordKeepsTheRules separately demands that each accent sits on a step.
bool hasAnyStep (const Values& v, int drum)
{
    for (int p = 0; p < 4; ++p)
        if (readMask (v[(size_t)hitMaskIndex (drum, p)]) != 0)
            return true;
    return false;
}

TEST (FactoryPresets, FiftyRecordsInProgramOrder)
{
    const auto& table = factoryPresets();
    // Fatal on purpose: the checks below index the table up to its last record, so a wrong size
    // must stop the test here.
    ASSERT_EQ (table.size(), (size_t)numFactoryPresets);

    EXPECT_EQ (table[0].name, "INIT");
    EXPECT_EQ (table[0].bank, "INIT");

    // The 39 rows fill records 1 to 39, so row 0, THE HAMMER, is record 1 and the last row, GLASS
    // BEAD, is record 39.
    for (size_t i = 0; i < std::size (rows); ++i)
    {
        EXPECT_EQ (table[i + 1].name, rows[i].name) << i;
        EXPECT_EQ (table[i + 1].bank, rows[i].bank) << i;
    }

    // The boxes follow the named presets: 1 INIT record plus 39 rows puts box 0 at record 40 and
    // box 9 at record 49. Their names come from boxNames, so the two lists must keep the same
    // order.
    for (int b = 0; b < numBoxes; ++b)
    {
        EXPECT_EQ (table[(size_t)(40 + b)].name, boxNames[(size_t)b]);
        EXPECT_EQ (table[(size_t)(40 + b)].bank, "BOX");
    }

    // Built once: every call hands out the same table.
    EXPECT_EQ (&factoryPresets(), &table);
}

TEST (FactoryPresets, InitIsTheDefaultArray)
{
    // Covers patterns as well as sounds: INIT must equal the complete default array, including the
    // default steps that the other records clear.
    expectValues (factoryPresets()[0].values, defaults());
}

TEST (FactoryPresets, TheHammerValueByValue)
{
    // Tempo, output, models and everything else not assigned below stay at their defaults, and the
    // final comparison checks those entries too.
    auto v = cleared();
    v[index::rate] = 2;
    v[index::swing] = 0;
    v[index::length] = 16;
    v[index::play] = 3;
    v[index::accent] = 0.55f;
    setSound (v, kick, {46, 900, 0.3f, 0.62f, 0.34f, 0.45f, 0.9f});
    // Pattern A hits steps 0, 4, 8 and 12, giving mask 1 + 16 + 256 + 4096 = 4369, with accents on
    // 0 and 8 giving 257. Pattern B adds steps 14 and 15, which raises the step mask to 53521.
    setPatterns (v, kick, "X...x...X...x...", "X...x...X...x.xx");
    // Six values stop at drive, so the snare's level is expected to be the default. The same goes
    // for both hats below.
    setSound (v, snare, {180, 260, 0.45f, 0.55f, 0.35f, 0.25f});
    setPatterns (v, snare, "....X.......X...", "....X.......X.X.");
    setSound (v, closedHat, {0.9f, 40, 0.5f, 0.75f, 0.3f, 0.1f});
    setPatterns (v, closedHat, "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x...");
    setSound (v, openHat, {0.9f, 380, 0.5f, 0.75f, 0.3f, 0.1f});
    setPatterns (v, openHat, "..............X.", "..............X.");
    v[index::heat] = 0.35f;
    v[index::press] = 0.35f;
    v[index::tilt] = 0;

    const auto& hammer = factoryPresets()[1];
    // Checks the name first so that a shifted table shows up as the wrong record, not just as a
    // long list of wrong values.
    EXPECT_EQ (hammer.name, "THE HAMMER");
    expectValues (hammer.values, v);
}

TEST (FactoryPresets, TwelveValueByValue)
{
    auto v = cleared();
    // Choice 1 is 1/16T in the rate list, so this record runs on triplet sixteenths with a
    // twelve-step bar.
    v[index::rate] = 1;
    v[index::swing] = 0;
    v[index::length] = 12;
    v[index::play] = 2;
    v[index::accent] = 0.5f;
    setSound (v, kick, {50, 500, 0.35f, 0.5f, 0.25f, 0.3f, 0.85f});
    // Twelve characters for a twelve-step bar. patternMasks leaves steps 12 to 15 empty, which
    // also satisfies the rule that nothing is written past the length.
    setPatterns (v, kick, "X.....X.x...", "X.....X.x..x");
    setSound (v, snare, {200, 200, 0.55f, 0.6f, 0.35f, 0.2f});
    setPatterns (v, snare, "...X.....X..", "...X.....X..");
    setSound (v, tom, {100, 300, 0.3f, 0.3f, 0.3f, 0.1f, 0.5f});
    setPatterns (v, tom, "..........x.", ".......x..x.");
    setSound (v, closedHat, {1, 35, 0.5f, 0.7f, 0.3f, 0});
    setPatterns (v, closedHat, "x.xx.xx.xx.x", "x.xx.xx.xx.x");
    v[index::heat] = 0.2f;
    v[index::press] = 0.3f;
    v[index::tilt] = 0;

    // Found by name here, whereas THE HAMMER is read by position, so this test does not depend on
    // where TWELVE sits in the table.
    const auto& twelve = byName ("TWELVE");
    expectValues (twelve.values, v);

    // Spells out the masks as numbers, independent of patternMasks: 1 + 64 + 256 = 321 and 1 + 64
    // = 65. Exact comparison is fine because a float holds every whole number up to 65535 without
    // rounding.
    EXPECT_EQ (twelve.values[(size_t)index::drum (kick, index::stepsA)], 321.0f);  // steps 0, 6, 8
    EXPECT_EQ (twelve.values[(size_t)index::drum (kick, index::accentsA)], 65.0f); // steps 0, 6
}

TEST (FactoryPresets, BoxPresetsValueByValue)
{
    // clang-format off
    const char* beats[numBoxes][4] = {
        { "X...x...X...x...", "....X.......X...", "x.x.x.x.x.x.x.x.", "..............X." },
        { "X..x..x.X...x...", "....X.......X..x", "xxXxxxXxxxXxxxXx", "......X.......X." },
        { "X.....x...X.....", "....X..x....X...", "x.xxx.xxx.xxx.xx", "..X...X...X...X." },
        { "X...X...X...X...", "....X.......X...", "..x...x...x...x.", "..X...X...X...X." },
        { "X...x..xX...x...", "....X.......X.x.", "x.x.x.x.x.x.x.x.", "..............X." },
        { "X...X...X...X...", "................", "..x...x...x...x.", "................" },
        { "X..XX...X..XX.X.", "....X.......X...", "..x...x...x...x.", "..............X." },
        { "X.....X...X.....", "...x..X....x..X.", "x..x..x..x..x.x.", "........X......." },
        { "X...x...X...x.x.", "....X.......X...", "xxXxxxXxxxXxxxXx", "..X...X...X...X." },
        { "X...x...X...x...", "....X.......X...", "x.x.x.x.x.x.x.x.", "..............X." },
    };
    // clang-format on

    for (int b = 0; b < numBoxes; ++b)
    {
        // The values are compared inside a loop over boxes, so the trace is what tells which box a
        // failing parameter id belongs to.
        SCOPED_TRACE (boxNames[(size_t)b]);

        auto v = cleared();
        // Loads box b's voice for every drum, including drums that get no steps below. The model
        // has to change here as well: nothing else in this expected array moves it from the
        // default 9, while record 40 must have model 0.
        for (int d = 0; d < numDrums; ++d)
            applyBoxModel (v.data(), b, d);

        // One string serves as both A and B, so the four drums with an entry in beats play the
        // same bar in all four patterns.
        setPatterns (v, kick, beats[b][0], beats[b][0]);
        setPatterns (v, snare, beats[b][1], beats[b][1]);
        setPatterns (v, closedHat, beats[b][2], beats[b][2]);
        setPatterns (v, openHat, beats[b][3], beats[b][3]);

        // Box 7 also uses tom and rim. Its tom is the one part in these records where B differs
        // from A: A hits steps 2, 8 and 11, and B adds 13 and 14.
        if (b == 7)
        {
            setPatterns (v, tom, "..x.....x..x....", "..x.....x..x.xx.");
            setPatterns (v, rim, ".x...x.....x....", ".x...x.....x....");
        }
        // Boxes 1 and 2 get a clap on steps 4 and 12, mask 16 + 4096 = 4112, with no accents.
        if (b == 1 || b == 2)
            setPatterns (v, clap, "....x.......x...", "....x.......x...");
        // A single accented hit on step 0, so both the step mask and the accent mask are 1.
        if (b == 3)
            setPatterns (v, metal, "X...............", "X...............");

        v[index::rate] = 2;
        // Only boxes 4 and 7 swing at 0.3; the other eight use 0.05. All remaining groove and
        // master values are shared by the ten records.
        v[index::swing] = (b == 4 || b == 7) ? 0.3f : 0.05f;
        v[index::length] = 16;
        v[index::play] = 2;
        v[index::accent] = 0.55f;
        v[index::heat] = 0.25f;
        v[index::press] = 0.3f;
        v[index::tilt] = 0;

        expectValues (factoryPresets()[(size_t)(40 + b)].values, v);
    }
}

// Pins some box values as literals. The previous test takes its expected sounds from
// applyBoxModel, so this one checks both ends of the range without calling it.
TEST (FactoryPresets, FirstAndLastBoxRecords)
{
    const auto& first = factoryPresets()[40].values;
    for (int d = 0; d < numDrums; ++d)
        EXPECT_EQ (first[(size_t)index::model (d)], 0.0f);
    EXPECT_FLOAT_EQ (first[(size_t)index::drum (kick, index::tune)], 50.0f);
    // The default kick decay is 650, so 520 shows that the sound of box 0 was really loaded. The
    // tune of 50 alone would not, since it equals the default.
    EXPECT_FLOAT_EQ (first[(size_t)index::drum (kick, index::decay)], 520.0f);
    EXPECT_FLOAT_EQ (first[index::swing], 0.05f);
    EXPECT_EQ (first[index::play], 2.0f);

    float steps, accents;
    patternMasks ("X...x...X...x...", steps, accents);
    // Pattern 2 is C, so this also checks that the kick bar written for A was copied there when
    // the record was finished.
    EXPECT_EQ (first[(size_t)hitMaskIndex (kick, 2)], steps);
    EXPECT_EQ (first[(size_t)accentMaskIndex (kick, 2)], accents);

    // Record 49 is 40 + 9, the last box. Model 9 is also the default model, so its drums are
    // expected to keep the default sound from tune through pan, compared exactly.
    const auto& last = factoryPresets()[49];
    EXPECT_EQ (last.name, "2025 ELEVEN VOICES II");
    const auto def = defaults();
    for (int d = 0; d < numDrums; ++d)
    {
        EXPECT_EQ (last.values[(size_t)index::model (d)], 9.0f);
        for (int field = index::tune; field <= index::pan; ++field)
            EXPECT_EQ (last.values[(size_t)index::drum (d, field)], def[(size_t)index::drum (d, field)]);
    }
}

TEST (FactoryPresets, NamedPresetsFollowTheirRow)
{
    const auto def = defaults();

    for (size_t i = 0; i < std::size (rows); ++i)
    {
        const auto& row = rows[i];
        // Record i + 1 belongs to row i because INIT comes first.
        const auto& v = factoryPresets()[i + 1].values;
        SCOPED_TRACE (row.name);

        EXPECT_FLOAT_EQ (v[index::rate], row.rate);
        EXPECT_FLOAT_EQ (v[index::swing], row.swing);
        EXPECT_FLOAT_EQ (v[index::length], row.length);
        EXPECT_FLOAT_EQ (v[index::play], row.play);
        EXPECT_FLOAT_EQ (v[index::accent], row.accent);
        EXPECT_FLOAT_EQ (v[index::tempo], row.tempo);
        EXPECT_FLOAT_EQ (v[index::heat], row.heat);
        EXPECT_FLOAT_EQ (v[index::press], row.press);
        EXPECT_FLOAT_EQ (v[index::tilt], row.tilt);
        EXPECT_FLOAT_EQ (v[index::output], row.output);

        // A listed drum has its own sound and plays in A and B; any other drum is silent and untouched.
        const auto listed = drumSet (row.drums);
        for (int d = 0; d < numDrums; ++d)
        {
            SCOPED_TRACE (drumNames[(size_t)d]);
            if (listed[(size_t)d])
            {
                // Both patterns need steps because the rows use play 2 (A B) or 3 (A A A B), and
                // each of those modes plays A as well as B.
                EXPECT_NE (readMask (v[(size_t)index::drum (d, index::stepsA)]), 0);
                EXPECT_NE (readMask (v[(size_t)index::drum (d, index::stepsB)]), 0);
            }
            else
            {
                // Silence is checked over all four patterns. The field loop then runs from tune
                // through mute, so an unlisted drum must not carry a sound that nobody would hear.
                EXPECT_FALSE (hasAnyStep (v, d));
                for (int field = index::tune; field <= index::mute; ++field)
                    EXPECT_EQ (v[(size_t)index::drum (d, field)], def[(size_t)index::drum (d, field)]);
            }

            // PAN is never part of a preset's sound.
            EXPECT_EQ (v[(size_t)index::drum (d, index::pan)], def[(size_t)index::drum (d, index::pan)]);
            // The named presets keep the default model, 9, for every drum; selecting another one
            // is left to the box records.
            EXPECT_EQ (v[(size_t)index::model (d)], 9.0f);
        }
    }
}

TEST (FactoryPresets, EveryRecordKeepsTheRules)
{
    const auto def = defaults();
    const auto& specs = paramSpecs();

    // Runs over all records, INIT and boxes included, so a newly added preset is checked here
    // without any change to this test.
    for (const auto& preset : factoryPresets())
    {
        const auto& v = preset.values;
        SCOPED_TRACE (preset.name);

        for (int i = 0; i < numParams; ++i)
        {
            const auto& s = specs[(size_t)i];
            EXPECT_GE (v[(size_t)i], s.min) << s.id;
            EXPECT_LE (v[(size_t)i], s.max) << s.id;
            // Switches, choices and integers are also stored as floats, so a fraction such as 2.5
            // could slip in unnoticed. Rounding must leave the value unchanged.
            if (s.type != ParamSpec::Float)
            {
                EXPECT_EQ (v[(size_t)i], std::round (v[(size_t)i])) << s.id;
            }
        }

        // What no factory record touches.
        EXPECT_EQ (v[index::seqOn], 1.0f);
        EXPECT_EQ (v[index::patternLock], 0.0f);
        // Stops just before the models, because the box records do change those. What lies between
        // is the song: its length, loop flag and slots.
        for (int i = index::songLength; i < index::models; ++i)
            EXPECT_EQ (v[(size_t)i], def[(size_t)i]) << specs[(size_t)i].id;
        for (int d = 0; d < numDrums; ++d)
        {
            EXPECT_EQ (v[(size_t)index::drum (d, index::mute)], 0.0f);
            EXPECT_EQ (v[(size_t)index::solo (d)], 0.0f);
        }

        // OUT is +1 dB in GLASS BEAD only.
        EXPECT_EQ (v[index::output], preset.name == "GLASS BEAD" ? 1.0f : -2.0f);

        const int length = (int)v[index::length];
        for (int d = 0; d < numDrums; ++d)
            for (int p = 0; p < 4; ++p)
            {
                const int hits = readMask (v[(size_t)hitMaskIndex (d, p)]);
                const int accents = readMask (v[(size_t)accentMaskIndex (d, p)]);
                // The expression keeps accents that have no step. With hits 5 (steps 0 and 2),
                // accents 1 gives 0 and passes, while accents 2 leaves 2 and fails.
                EXPECT_EQ (accents & ~hits, 0) << drumNames[(size_t)d] << " pattern " << p;

                // Nothing is written past the bar, where it could never play.
                if (preset.bank != "INIT")
                {
                    // Shifting by the length drops the playable steps and keeps the rest. At
                    // length 12 a stray step 12 is 4096, and 4096 >> 12 = 1 fails; at length 16 no
                    // mask has a bit left. Accents need no check of their own, as they must
                    // already be a subset of the hits.
                    EXPECT_EQ (hits >> length, 0) << drumNames[(size_t)d] << " pattern " << p;
                }
            }

        // INIT has default C and D patterns of its own, for instance kick C 6417 against kick A
        // 4369, so the copy rule below does not hold for it.
        if (preset.bank == "INIT")
            continue;

        for (int d = 0; d < numDrums; ++d)
            for (int p = 0; p < 2; ++p)
            {
                // Compares A with C (0 and 2) and B with D (1 and 3).
                EXPECT_EQ (v[(size_t)hitMaskIndex (d, p + 2)], v[(size_t)hitMaskIndex (d, p)]);
                EXPECT_EQ (v[(size_t)accentMaskIndex (d, p + 2)], v[(size_t)accentMaskIndex (d, p)]);
            }
    }
}

TEST (PresetBuilders, PatternStringsAndCopies)
{
    FactoryPreset record;
    startPreset (record, "X", "FORGE", false);
    // Without the clearing flag a started record is exactly the default array, patterns included.
    EXPECT_EQ (record.values, defaults());

    // The same record is started again, so this also requires startPreset to replace the old
    // contents.
    startPreset (record, "X", "FORGE", true);
    EXPECT_EQ (record.values, cleared());

    // A short string leaves the rest of the bar empty, even over an earlier longer one.
    setPresetPattern (record, snare, 0, "xxxxxxxxxxxxxxxx");
    setPresetPattern (record, snare, 0, "X.x");
    // "X.x" sets steps 0 and 2, 1 + 4 = 5, with the accent on step 0 only. Anything above that
    // would be left over from the sixteen-step string written before.
    EXPECT_EQ (record.values[(size_t)index::drum (snare, index::stepsA)], 5.0f);
    EXPECT_EQ (record.values[(size_t)index::drum (snare, index::accentsA)], 1.0f);

    // Any pattern other than 0 is B.
    setPresetPattern (record, snare, 3, "...X");
    // Step 3 is bit value 8. The number passed was 3, yet the result is expected in B; D receives
    // it later, from finishPreset.
    EXPECT_EQ (record.values[(size_t)index::drum (snare, index::stepsB)], 8.0f);
    EXPECT_EQ (record.values[(size_t)index::drum (snare, index::accentsB)], 8.0f);

    std::vector<FactoryPreset> table;
    // Finishing copies A to C and B to D and then appends the record to the table. The stored
    // entry is what the checks below read.
    finishPreset (record, table);
    ASSERT_EQ (table.size(), 1u);
    EXPECT_EQ (table[0].values[(size_t)hitMaskIndex (snare, 2)], 5.0f);
    EXPECT_EQ (table[0].values[(size_t)accentMaskIndex (snare, 2)], 1.0f);
    EXPECT_EQ (table[0].values[(size_t)hitMaskIndex (snare, 3)], 8.0f);
    EXPECT_EQ (table[0].values[(size_t)accentMaskIndex (snare, 3)], 8.0f);

    // INIT keeps the default C and D even when A and B change.
    startPreset (record, "INIT", "INIT", false);
    setPresetPattern (record, kick, 0, "x");
    finishPreset (record, table);
    // Kick A is now 1, so a copy into C would show 1 here. The default C must survive, in the
    // second entry appended to the table.
    EXPECT_EQ (table[1].values[(size_t)hitMaskIndex (kick, 2)], defaults()[(size_t)hitMaskIndex (kick, 2)]);
}
} // namespace
