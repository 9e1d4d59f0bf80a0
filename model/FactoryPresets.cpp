// Builds the factory preset table: INIT, the named presets from their data table, and one preset per box.
#include "FactoryPresets.h"

#include "BoxModels.h"
#include "FactoryPresetSounds.h"
#include "StepStorage.h"

namespace orvo::torven
{
// clang-format off
const std::array<BoxBeat, numBoxes> boxBeats {{
    // KICK                 SNARE                 CLOSED HAT            OPEN HAT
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
}};
// clang-format on

namespace
{
    // Gives one drum the same beat in A and B. Since finishPreset later copies A to C and B to D,
    // that drum then plays alike in all four patterns.
    void setAB (FactoryPreset& record, int drum, const char* pattern)
    {
        setPresetPattern (record, drum, 0, pattern);
        setPresetPattern (record, drum, 1, pattern);
    }

    // Overlays one row of the data table on a record of defaults, so whatever the row leaves unset
    // keeps its default value.
    void addNamedPreset (std::vector<FactoryPreset>& table, const NamedPreset& preset)
    {
        FactoryPreset record;
        startPreset (record, preset.name, preset.bank, true);
        auto& v = record.values;

        // Unused places are skipped one by one instead of ending the loop, so a gap in the row
        // does not hide the drums after it.
        for (const auto& d : preset.drums)
        {
            if (d.drum < 0)
                continue;

            v[(size_t)index::drum (d.drum, index::tune)] = d.tune;
            v[(size_t)index::drum (d.drum, index::decay)] = d.decay;
            v[(size_t)index::drum (d.drum, index::tone)] = d.tone;
            v[(size_t)index::drum (d.drum, index::shapeA)] = d.shapeA;
            v[(size_t)index::drum (d.drum, index::shapeB)] = d.shapeB;
            v[(size_t)index::drum (d.drum, index::drive)] = d.drive;

            // An absent level leaves the default that startPreset wrote; a given level of 0 still
            // counts as set, because the test is on the optional and not on its number.
            if (d.level)
                v[(size_t)index::drum (d.drum, index::level)] = *d.level;

            setPresetPattern (record, d.drum, 0, d.a);
            setPresetPattern (record, d.drum, 1, d.b);
        }

        v[index::rate] = (float)preset.rate;
        v[index::swing] = preset.swing;
        v[index::length] = (float)preset.length;
        v[index::play] = (float)preset.play;
        v[index::accent] = preset.accent;
        v[index::heat] = preset.heat;
        v[index::press] = preset.press;
        v[index::tilt] = preset.tilt;

        if (preset.tempo)
            v[index::tempo] = *preset.tempo;

        if (preset.output)
            v[index::output] = *preset.output;

        finishPreset (record, table);
    }

    // Turns box 0 to 9 into a preset. The box is not clamped here, and it indexes boxNames and
    // boxBeats directly, so the caller must keep it in range.
    void addBoxPreset (std::vector<FactoryPreset>& table, int box)
    {
        FactoryPreset record;
        // Patterns are cleared because only some drums get a beat below; the others would
        // otherwise keep any steps the defaults hold.
        startPreset (record, boxNames[(size_t)box], "BOX", true);
        auto& v = record.values;

        // Every drum takes the box's sound, including those left without steps, so a pattern added
        // to one of them later already sounds like the box.
        for (int d = 0; d < numDrums; ++d)
            applyBoxModel (v.data(), box, d);

        const auto& beat = boxBeats[(size_t)box];
        setAB (record, kick, beat.kick);
        setAB (record, snare, beat.snare);
        setAB (record, closedHat, beat.closedHat);
        setAB (record, openHat, beat.openHat);

        // A few boxes are known for a drum beyond the four: the percussion synth's toms and rim,
        // the racks' clap, the filter box's metal.
        if (box == 7)
        {
            // The tom is the one drum here whose A and B differ: B adds hits on steps 14 and 15.
            // finishPreset carries the difference on to C and D.
            setPresetPattern (record, tom, 0, "..x.....x..x....");
            setPresetPattern (record, tom, 1, "..x.....x..x.xx.");
            setAB (record, rim, ".x...x.....x....");
        }
        else if (box == 1 || box == 2)
        {
            setAB (record, clap, "....x.......x...");
        }
        else if (box == 3)
        {
            setAB (record, metal, "X...............");
        }

        // Boxes 4 and 7 get swing 0.3 and the other eight 0.05.
        const bool swung = box == 4 || box == 7;
        v[index::rate] = 2.0f;
        v[index::swing] = swung ? 0.3f : 0.05f;
        v[index::length] = 16.0f;
        v[index::play] = 2.0f;
        v[index::accent] = 0.55f;
        v[index::heat] = 0.25f;
        v[index::press] = 0.3f;
        v[index::tilt] = 0.0f;

        finishPreset (record, table);
    }

    // The order of the appends fixes the program numbers: INIT is 0, the named presets are 1 to 39
    // and box b is 40 + b, so box 3 is program 43. Inserting a preset anywhere but at the end
    // shifts the numbers of all that follow.
    std::vector<FactoryPreset> buildTable()
    {
        std::vector<FactoryPreset> table;
        table.reserve (numFactoryPresets);

        FactoryPreset init;
        // The bank text matters: finishPreset compares it with "INIT" to decide whether C and D
        // are left alone.
        startPreset (init, "INIT", "INIT", false);
        finishPreset (init, table);

        for (const auto& preset : namedPresets())
            addNamedPreset (table, preset);

        for (int box = 0; box < numBoxes; ++box)
            addBoxPreset (table, box);

        // 1 + 39 + 10 must equal numFactoryPresets; jassert checks this in debug builds only.
        jassert (table.size() == (size_t)numFactoryPresets);
        return table;
    }
} // namespace

// Must run before any other value is set, because the defaults are written over the whole array.
void startPreset (FactoryPreset& record, const juce::String& name, const juce::String& bank, bool clearPatterns)
{
    record.name = name;
    record.bank = bank;
    defaultValues (record.values.data());

    if (!clearPatterns)
        return;

    for (int d = 0; d < numDrums; ++d)
        for (int pattern = 0; pattern < 4; ++pattern)
        {
            record.values[(size_t)hitMaskIndex (d, pattern)] = 0.0f;
            record.values[(size_t)accentMaskIndex (d, pattern)] = 0.0f;
        }
}

void setPresetPattern (FactoryPreset& record, int drum, int pattern, const char* patternString)
{
    // The whole pattern is written, so steps past a short string's end are rests.
    const int hit = hitMaskIndex (juce::jlimit (0, numDrums - 1, drum), pattern == 0 ? 0 : 1);
    // The accent mask is written to the slot right after the hit mask, so this relies on
    // accentMaskIndex being hitMaskIndex + 1 for the same drum and pattern.
    patternMasks (patternString, record.values[(size_t)hit], record.values[(size_t)hit + 1]);
}

// Call this last: the record is copied into the table, so later changes to it, or to its A and B,
// would not arrive there.
void finishPreset (FactoryPreset& record, std::vector<FactoryPreset>& table)
{
    // INIT keeps the table's own C and D; every other preset plays its A and B there too.
    if (record.bank != "INIT")
    {
        auto& v = record.values;

        for (int d = 0; d < numDrums; ++d)
            for (int source = 0; source < 2; ++source)
            {
                const int hits = readMask (v[(size_t)hitMaskIndex (d, source)]);
                // Accents without a hit are dropped from the copy: hits 0101 and accents 0011 give
                // 0001. A and B themselves are not changed.
                const int accents = readMask (v[(size_t)accentMaskIndex (d, source)]) & hits;
                // Source 0 (A) goes to pattern 2 (C) and source 1 (B) to pattern 3 (D).
                v[(size_t)hitMaskIndex (d, source + 2)] = (float)hits;
                v[(size_t)accentMaskIndex (d, source + 2)] = (float)accents;
            }
    }

    table.push_back (record);
}

const std::vector<FactoryPreset>& factoryPresets()
{
    // Built by the first caller; concurrent first callers wait, and a build that throws is retried.
    static const std::vector<FactoryPreset> table = buildTable();
    return table;
}
} // namespace orvo::torven
