// The fifty factory presets (INIT, the named banks, one preset per box) and the helpers that build them.
#pragma once

#include "ParamSpec.h"

#include <vector>

namespace orvo::torven
{
constexpr int numFactoryPresets = 50;

// One factory record: a complete value array with the name and bank shown in menus and to hosts.
struct FactoryPreset
{
    juce::String name;
    juce::String bank;
    Values values{};
};

// The table in program order (index = program number). Built once on first use (thread-safe),
// read-only afterwards.
const std::vector<FactoryPreset>& factoryPresets();

// Building helpers, used while the table is built.

// Names the record and fills it with the defaults; with clearPatterns every step and accent mask
// of patterns A to D is emptied.
void startPreset (FactoryPreset& record, const juce::String& name, const juce::String& bank, bool clearPatterns);

// Writes pattern A (pattern 0) or B (any other value) of one drum from a pattern string.
void setPresetPattern (FactoryPreset& record, int drum, int pattern, const char* patternString);

// Copies A to C and B to D (except for INIT, which keeps the table's own C and D), then appends
// the record to the table.
void finishPreset (FactoryPreset& record, std::vector<FactoryPreset>& table);

// The beat of each BOX preset: patterns A and B of its four core drums.
struct BoxBeat
{
    const char* kick;
    const char* snare;
    const char* closedHat;
    const char* openHat;
};

extern const std::array<BoxBeat, numBoxes> boxBeats;
} // namespace orvo::torven
