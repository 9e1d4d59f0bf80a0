// Builds the table of the 198 state parameters and its constant name, range and pattern tables.
#include "ParamSpec.h"

#include "BoxModels.h"

#include <cmath>

namespace orvo::torven
{
// Holds the drums' names, ranges, knob labels and default patterns, and turns them into the
// parameter table. On the first call of paramSpecs, buildTable runs the add functions, each
// filling its own block at the positions set in namespace index, while the set functions fill
// single entries. Later calls return the same table, and defaultValues copies the defaults out of
// it. The per-drum arrays are read side by side with one drum index, so a row moved in one must
// move in the others.
const std::array<const char*, numDrums> drumNames{"KICK", "SNARE",      "CLAP",     "RIM",
                                                  "TOM",  "CLOSED HAT", "OPEN HAT", "METAL"};

// clang-format off
const std::array<DrumRange, numDrums> drumRanges {{
    // key          tune: min    max   default centre unit  decay: min  max    default centre  tone  shapeA shapeB drive level pan
    { "kick",       25.0f,  160.0f,   50.0f,   60.0f, "Hz",  40.0f, 3000.0f, 650.0f, 500.0f, 0.35f, 0.5f,  0.3f,  0.15f, 0.85f,  0.0f  },
    { "snare",     100.0f,  450.0f,  185.0f,  200.0f, "Hz",  30.0f, 1500.0f, 240.0f, 300.0f, 0.55f, 0.6f,  0.4f,  0.1f,  0.7f,   0.0f  },
    { "clap",      500.0f, 3500.0f, 1150.0f, 1200.0f, "Hz",  40.0f, 2000.0f, 320.0f, 400.0f, 0.5f,  0.45f, 0.3f,  0.05f, 0.65f,  0.0f  },
    { "rim",       200.0f, 2500.0f,  820.0f,  800.0f, "Hz",   5.0f,  400.0f,  45.0f,  60.0f, 0.55f, 0.5f,  0.25f, 0.3f,  0.55f,  0.1f  },
    { "tom",        40.0f,  500.0f,  115.0f,  140.0f, "Hz",  40.0f, 2500.0f, 480.0f, 450.0f, 0.35f, 0.35f, 0.4f,  0.1f,  0.65f, -0.15f },
    { "closedHat",   0.5f,    2.0f,    1.0f,    1.0f, "x",    5.0f,  600.0f,  55.0f,  80.0f, 0.55f, 0.65f, 0.3f,  0.0f,  0.5f,   0.12f },
    { "openHat",     0.5f,    2.0f,    1.0f,    1.0f, "x",   50.0f, 3000.0f, 420.0f, 500.0f, 0.55f, 0.65f, 0.3f,  0.0f,  0.45f,  0.12f },
    { "metal",       0.5f,    2.0f,    1.0f,    1.0f, "x",   30.0f, 4000.0f, 700.0f, 700.0f, 0.5f,  0.2f,  0.45f, 0.1f,  0.45f, -0.2f  },
}};

// The names of a drum's tone, shapeA and shapeB knobs, in that order. addDrum puts them in the
// display name only: the kick's first is shown as "KICK CLICK" but its id is "kickTone", so a
// label can change without touching saved values.
const std::array<std::array<const char*, 3>, numDrums> drumKnobLabels {{
    { "CLICK", "BEND",   "BEND TIME" },
    { "TONE",  "SNAPPY", "SNAP" },
    { "TONE",  "SPREAD", "ROOM" },
    { "TONE",  "CLICK",  "WOOD" },
    { "SKIN",  "BEND",   "BEND TIME" },
    { "TONE",  "METAL",  "RING" },
    { "TONE",  "METAL",  "RING" },
    { "TONE",  "BELL",   "RING" },
}};

// One character a step: 'x' is a hit, 'X' an accented hit, anything else a rest. Columns A and B
// go into the drum's own block (addDrum), C and D into a later block (addPatternsCD).
const std::array<std::array<const char*, 4>, numDrums> defaultPatterns {{
    //  A                     B                     C                     D
    { "X...x...X...x...", "X...x...X...x.x.", "X...x...X..xx...", "................" },
    { "....X.......X...", "....X.......X..x", "....X.......X...", "....X.......X.xx" },
    { "................", "...............X", "....x.......x...", "...............X" },
    { "................", "..........x.....", "..x.....x.....x.", "..x.....x...x.x." },
    { "................", "..............x.", "................", "..........x.x.x." },
    { "x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x...", "xxXxxxXxxxXxxxXx", "x.x.x.x.x.x.x.x." },
    { "................", "..............X.", "..............X.", "..X...X...X...X." },
    { "................", "................", "X...............", "X..............." },
}};
// clang-format on

const std::array<const char*, 4> rateNames{"1/8", "1/16T", "1/16", "1/32"};
// The parameter stores the position in this list, so a new order would change what saved values
// mean. rollGroove also writes these positions as plain numbers, 6 being SONG.
const std::array<const char*, 7> playNames{"A", "B", "A B", "A A A B", "C", "D", "SONG"};

juce::String drumName (int d)
{
    return juce::isPositiveAndBelow (d, numDrums) ? juce::String (drumNames[(size_t)d]) : juce::String();
}

// Step s becomes bit s of each mask. The kick's pattern A, "X...x...X...x...", has hits on steps
// 0, 4, 8 and 12, so steps is 1 + 16 + 256 + 4096 = 4369, and accents on 0 and 8, so accents is
// 257.
void patternMasks (const char* pattern, float& steps, float& accents)
{
    int stepBits = 0, accentBits = 0;

    // A null pattern gives two empty masks, a short one leaves its remaining steps off, and
    // characters after the sixteenth are ignored.
    for (int s = 0; pattern != nullptr && s < 16 && pattern[s] != '\0'; ++s)
    {
        const char c = pattern[s];

        if (c == 'x' || c == 'X')
            stepBits |= 1 << s;

        // A capital sets its bit in both masks, so an accent here always has a hit under it.
        if (c == 'X')
            accentBits |= 1 << s;
    }

    // Sixteen bits reach 65535 at most, which a float holds exactly, so no step is lost by keeping
    // a mask as a float value.
    steps = (float)stepBits;
    accents = (float)accentBits;
}

float skewFromCentre (const ParamSpec& spec) noexcept
{
    // The centre must lie strictly inside the range: at min the logarithm would be of 0, at max it
    // would be 0 and the division would fail. Written as a negation, the test also sends a NaN to
    // the linear case.
    if (!(spec.min < spec.centre && spec.centre < spec.max))
        return 1.0f;

    // Single precision on purpose: hosts store normalised positions, so the skew must not drift
    // between builds that would otherwise compute it in a different precision.
    constexpr float lnHalf = -0.6931472f;
    return lnHalf / std::log ((spec.centre - spec.min) / (spec.max - spec.min));
}

namespace
{
    using Table = std::array<ParamSpec, numParams>;

    // The centre left at 0 means linear for a range that starts at 0, because skewFromCentre wants
    // it strictly inside. In a range that crosses 0 it counts as a real centre.
    void setFloat (ParamSpec& p, juce::String id, juce::String name, juce::String unit, float min, float max, float def,
                   float centre = 0.0f)
    {
        p.id = std::move (id);
        p.name = std::move (name);
        p.unit = std::move (unit);
        p.type = ParamSpec::Float;
        p.min = min;
        p.max = max;
        p.defaultValue = def;
        p.centre = centre;
    }

    // The unit, centre and choices keep the defaults of ParamSpec. The bounds used here start at 0
    // or 1, so the centre of 0 is never inside them and the entry stays linear.
    void setInt (ParamSpec& p, juce::String id, juce::String name, float min, float max, float def)
    {
        p.id = std::move (id);
        p.name = std::move (name);
        p.type = ParamSpec::Int;
        p.min = min;
        p.max = max;
        p.defaultValue = def;
    }

    void setBool (ParamSpec& p, juce::String id, juce::String name, float def)
    {
        p.id = std::move (id);
        p.name = std::move (name);
        p.type = ParamSpec::Bool;
        p.min = 0.0f;
        p.max = 1.0f;
        p.defaultValue = def;
    }

    // The value is a position in names, so the range runs from 0 to the last position and def is a
    // position too. A template, since the lists differ in length.
    template <typename Names>
    void setChoice (ParamSpec& p, juce::String id, juce::String name, const Names& names, float def)
    {
        p.id = std::move (id);
        p.name = std::move (name);
        p.type = ParamSpec::Choice;
        p.min = 0.0f;
        p.max = (float)(names.size() - 1);
        p.defaultValue = def;

        // The names are appended, not replaced, so an entry must be filled once only or its list
        // would outgrow its max.
        for (auto* n : names)
            p.choices.add (n);
    }

    void addSequencer (Table& t)
    {
        setBool (t[index::seqOn], "seqOn", "SEQUENCER", 1.0f);
        // Position 2 of rateNames is "1/16".
        setChoice (t[index::rate], "rate", "RATE", rateNames, 2.0f);
        setFloat (t[index::swing], "swing", "SWING", "%", 0.0f, 1.0f, 0.0f);
        setInt (t[index::length], "length", "LENGTH", 1.0f, 16.0f, 16.0f);
        setChoice (t[index::play], "play", "PLAY", playNames, 0.0f);
        setFloat (t[index::accent], "accent", "ACCENT", "%", 0.0f, 1.0f, 0.5f);
        setBool (t[index::patternLock], "patternLock", "PATTERN LOCK", 0.0f);
        setFloat (t[index::tempo], "tempo", "TEMPO", "BPM", 40.0f, 240.0f, 122.0f, 122.0f);
    }

    // Fills the 13 entries of drum d, which must be 0 to 7, as nothing here checks it. Ids are
    // built from the drum's key, and readPresetValues finds entries by id: with a changed key,
    // values saved under the old ids would be passed over and the defaults used.
    void addDrum (Table& t, int d)
    {
        const auto& r = drumRanges[(size_t)d];
        const auto& labels = drumKnobLabels[(size_t)d];
        const juce::String key (r.key), name (drumNames[(size_t)d]);
        // The snare (d = 1) has its tune at 8 + 13 * 1 + 0 = 21 and its decay at 22.
        auto at = [&] (int field) -> ParamSpec& { return t[(size_t)index::drum (d, field)]; };

        float stepsA, accentsA, stepsB, accentsB;
        patternMasks (defaultPatterns[(size_t)d][0], stepsA, accentsA);
        patternMasks (defaultPatterns[(size_t)d][1], stepsB, accentsB);

        setFloat (at (index::tune), key + "Tune", name + " TUNE", r.tuneUnit, r.tuneMin, r.tuneMax, r.tuneDefault,
                  r.tuneCentre);
        setFloat (at (index::decay), key + "Decay", name + " DECAY", "ms", r.decayMin, r.decayMax, r.decayDefault,
                  r.decayCentre);
        setFloat (at (index::tone), key + "Tone", name + " " + labels[0], {}, 0.0f, 1.0f, r.toneDefault);
        setFloat (at (index::shapeA), key + "ShapeA", name + " " + labels[1], {}, 0.0f, 1.0f, r.shapeADefault);
        setFloat (at (index::shapeB), key + "ShapeB", name + " " + labels[2], {}, 0.0f, 1.0f, r.shapeBDefault);
        setFloat (at (index::drive), key + "Drive", name + " DRIVE", {}, 0.0f, 1.0f, r.driveDefault);
        setFloat (at (index::level), key + "Level", name + " LEVEL", {}, 0.0f, 1.0f, r.levelDefault);
        setFloat (at (index::pan), key + "Pan", name + " PAN", "pan", -1.0f, 1.0f, r.panDefault);
        setBool (at (index::mute), key + "Mute", name + " MUTE", 0.0f);
        // 65535 is all sixteen step bits set.
        setInt (at (index::stepsA), key + "StepsA", name + " STEPS A", 0.0f, 65535.0f, stepsA);
        setInt (at (index::accentsA), key + "AccentsA", name + " ACCENTS A", 0.0f, 65535.0f, accentsA);
        setInt (at (index::stepsB), key + "StepsB", name + " STEPS B", 0.0f, 65535.0f, stepsB);
        setInt (at (index::accentsB), key + "AccentsB", name + " ACCENTS B", 0.0f, 65535.0f, accentsB);
    }

    void addBellows (Table& t)
    {
        setFloat (t[index::heat], "heat", "HEAT", {}, 0.0f, 1.0f, 0.15f);
        setFloat (t[index::press], "press", "PRESS", {}, 0.0f, 1.0f, 0.2f);
        setFloat (t[index::tilt], "tilt", "TONE", "pan", -1.0f, 1.0f, 0.0f);
        // The centre is left at 0, which lies inside -24 to 12, so 0 dB sits at the middle of the
        // travel: p = 24 / 36 and the skew is about 1.71.
        setFloat (t[index::output], "output", "OUT", "dB", -24.0f, 12.0f, -2.0f);
    }

    // Patterns C and D have a block of their own behind the bellows entries, four entries a drum:
    // steps C, accents C, steps D, accents D.
    void addPatternsCD (Table& t, int d)
    {
        const juce::String key (drumRanges[(size_t)d].key), name (drumNames[(size_t)d]);
        const char* letters[] = {"C", "D"};

        for (int j = 0; j < 2; ++j)
        {
            float steps, accents;
            patternMasks (defaultPatterns[(size_t)d][(size_t)(2 + j)], steps, accents);

            // For the snare (d = 1) and pattern D (j = 1) this is 116 + 4 + 2 = 122, with the
            // accents at 123.
            const int at = index::patternsCD + 4 * d + 2 * j;
            setInt (t[(size_t)at], key + "Steps" + letters[j], name + " STEPS " + letters[j], 0.0f, 65535.0f, steps);
            setInt (t[(size_t)at + 1], key + "Accents" + letters[j], name + " ACCENTS " + letters[j], 0.0f, 65535.0f,
                    accents);
        }
    }

    void addSong (Table& t)
    {
        static constexpr std::array<const char*, 4> patternLetters{"A", "B", "C", "D"};

        setInt (t[index::songLength], "songLength", "SONG LENGTH", 1.0f, 16.0f, 4.0f);
        setBool (t[index::songLoop], "songLoop", "SONG LOOP", 1.0f);

        // All sixteen slots get defaults, though the default song length uses only the first four:
        // A three times, B once, C three times, D once. The later slots repeat that cycle.
        for (int n = 0; n < 16; ++n)
        {
            // Ids and names count slots from 1 while the index counts from 0: n = 0 gives
            // "song1Pattern" at 150 and "song1Repeats" at 151.
            const juce::String slot (n + 1);
            setChoice (t[(size_t)index::songPattern (n)], "song" + slot + "Pattern", "SONG " + slot + " PATTERN",
                       patternLetters, (float)(n % 4));
            setInt (t[(size_t)index::songRepeats (n)], "song" + slot + "Repeats", "SONG " + slot + " REPEATS", 1.0f,
                    16.0f, n % 2 == 0 ? 3.0f : 1.0f);
        }
    }

    // Models fill 182 to 189 and solos 190 to 197, each as one run over the drums and apart from
    // the drum blocks.
    void addModelsAndSolos (Table& t)
    {
        for (int d = 0; d < numDrums; ++d)
        {
            const juce::String key (drumRanges[(size_t)d].key), name (drumNames[(size_t)d]);
            // Every drum starts on the tenth box, the neutral one.
            setChoice (t[(size_t)index::model (d)], key + "Model", name + " MODEL", boxNames, (float)(numBoxes - 1));
        }

        for (int d = 0; d < numDrums; ++d)
        {
            const juce::String key (drumRanges[(size_t)d].key), name (drumNames[(size_t)d]);
            setBool (t[(size_t)index::solo (d)], key + "Solo", name + " SOLO", 0.0f);
        }
    }

    // Each function writes to fixed positions, so their order here does not matter, but leaving
    // one out would leave entries with an empty id.
    Table buildTable()
    {
        Table t;
        addSequencer (t);

        for (int d = 0; d < numDrums; ++d)
            addDrum (t, d);

        addBellows (t);

        for (int d = 0; d < numDrums; ++d)
            addPatternsCD (t, d);

        addSong (t);
        addModelsAndSolos (t);
        return t;
    }
} // namespace

const std::array<ParamSpec, numParams>& paramSpecs()
{
    // A function-local static: the first caller builds it, concurrent first callers wait, and a
    // build that throws leaves it unbuilt so the next call tries again.
    static const Table table = buildTable();
    return table;
}

// Writes numParams floats, so values must have room for 198. The pad axes, numbered from 198, are
// not written.
void defaultValues (float* values)
{
    const auto& specs = paramSpecs();

    for (size_t i = 0; i < specs.size(); ++i)
        values[i] = specs[i].defaultValue;
}
} // namespace orvo::torven
