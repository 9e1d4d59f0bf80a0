// The parameter table: the 198 state parameters every other part of the instrument finds by index.
#pragma once

#include <juce_core/juce_core.h>

#include <array>

namespace orvo::torven
{
constexpr int numParams = 198;
constexpr int numDrums = 8;
constexpr int numBoxes = 10;
constexpr int numPadAxes = 4;
constexpr int numHostParams = numParams + numPadAxes;

// Drum indices, in table order.
enum Drum : int
{
    kick,
    snare,
    clap,
    rim,
    tom,
    closedHat,
    openHat,
    metal
};

// Index layout of the table (a contract of the whole system).
namespace index
{
    constexpr int seqOn = 0, rate = 1, swing = 2, length = 3, play = 4, accent = 5, patternLock = 6,
                  tempo = 7;
    constexpr int drumBase = 8, fieldsPerDrum = 13;
    constexpr int heat = 112, press = 113, tilt = 114, output = 115;
    constexpr int patternsCD = 116;
    constexpr int songLength = 148, songLoop = 149, songSlots = 150;
    constexpr int models = 182, solos = 190;
    constexpr int padAxes = 198;

    // Fields k of one drum, at drumBase + fieldsPerDrum * d + k.
    enum DrumField
    {
        tune, decay, tone, shapeA, shapeB, drive, level, pan, mute, stepsA, accentsA, stepsB, accentsB
    };

    constexpr int drum (int d, int field) noexcept { return drumBase + fieldsPerDrum * d + field; }
    constexpr int songPattern (int n) noexcept { return songSlots + 2 * n; }
    constexpr int songRepeats (int n) noexcept { return songSlots + 2 * n + 1; }
    constexpr int model (int d) noexcept { return models + d; }
    constexpr int solo (int d) noexcept { return solos + d; }

    // The blocks must tile the table exactly; a shifted block would silently re-map saved states.
    static_assert (drum (numDrums, 0) == heat, "drum blocks end where THE BELLOWS begins");
    static_assert (patternsCD == output + 1, "patterns C and D follow THE BELLOWS");
    static_assert (songLength == patternsCD + 4 * numDrums, "the song follows patterns C and D");
    static_assert (songLoop == songLength + 1 && songSlots == songLoop + 1, "song length, loop, slots");
    static_assert (songRepeats (15) + 1 == models, "the models follow the sixteen song slots");
    static_assert (solos == models + numDrums, "the solos follow the models");
    static_assert (solos + numDrums == numParams, "the table holds exactly 198 entries");
    static_assert (padAxes == numParams, "the pad axes follow the table");
} // namespace index

struct ParamSpec
{
    enum Type
    {
        Float = 0,
        Int = 1,
        Bool = 2,
        Choice = 3
    };

    juce::String id;
    juce::String name;
    juce::String unit;
    Type type = Float;
    float min = 0.0f;
    float max = 1.0f;
    float defaultValue = 0.0f;
    float centre = 0.0f;
    juce::StringArray choices;
};

struct DrumRange
{
    const char* key;
    float tuneMin, tuneMax, tuneDefault, tuneCentre;
    const char* tuneUnit;
    float decayMin, decayMax, decayDefault, decayCentre;
    float toneDefault, shapeADefault, shapeBDefault, driveDefault, levelDefault, panDefault;
};

using Values = std::array<float, numParams>;

// Built once on first use (thread-safe), read-only afterwards.
const std::array<ParamSpec, numParams>& paramSpecs();

void patternMasks (const char* pattern, float& steps, float& accents);
void defaultValues (float* values);

extern const std::array<const char*, numDrums> drumNames;
// The display name of drum d, or an empty text outside 0 to 7.
juce::String drumName (int d);
extern const std::array<DrumRange, numDrums> drumRanges;
extern const std::array<std::array<const char*, 3>, numDrums> drumKnobLabels;
extern const std::array<const char*, 4> rateNames;
extern const std::array<const char*, 7> playNames;
// Default patterns A to D of each drum, as pattern strings.
extern const std::array<std::array<const char*, 4>, numDrums> defaultPatterns;

// The skew that puts an entry's centre at the middle of its travel (1 when linear).
float skewFromCentre (const ParamSpec& spec) noexcept;
} // namespace orvo::torven
