// The sound and beat data of the thirty-nine named factory presets, as one table.
#pragma once

#include "ParamSpec.h"

#include <optional>

namespace orvo::torven
{
// One drum of a named preset: its six sound values, LEVEL where the preset sets it, and patterns A
// and B as pattern strings. A default-made entry (drum -1) is an unused place in the preset's row.
struct PresetDrum
{
    int drum = -1;
    float tune, decay, tone, shapeA, shapeB, drive;
    std::optional<float> level;
    const char* a;
    const char* b;
};

// One named preset: groove, THE BELLOWS and up to four drums. TEMPO and OUT are set only where given.
struct NamedPreset
{
    const char* name;
    const char* bank;
    int rate;
    float swing;
    int length;
    int play;
    float accent;
    std::optional<float> tempo;
    float heat, press, tilt;
    std::optional<float> output;
    std::array<PresetDrum, 4> drums;
};

constexpr int numNamedPresets = 39;

// The named presets in program order (programs 1 to 39).
const std::array<NamedPreset, numNamedPresets>& namedPresets();
} // namespace orvo::torven
