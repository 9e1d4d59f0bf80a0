// The BASICS beat templates: twelve plain beats with their fills, offered on the SEQUENCES menu.
#pragma once

#include "ParamSpec.h"

namespace orvo::torven
{
constexpr int numBasicsTemplates = 12;

// One template. A pattern text holds a character per step: "X" an accented step, "x" a step, anything else a rest;
// a step past the end of the text rests.
struct BasicsTemplate
{
    const char* name;
    std::array<const char*, numDrums> beat; // drum order, KICK to METAL
    std::array<const char*, numDrums> fill; // nullptr: the drum plays its beat as its fill
    float swing;
    float accent;
};

// The table in menu order, built once on first use (thread-safe) and read-only afterwards.
const std::array<BasicsTemplate, numBasicsTemplates>& basicsTemplates();

// Writes a template over a value array: its beat into patterns A, C and D and its fill into B (every bit of every
// mask), RATE 1/16, LENGTH 16, PLAY A A A B and the template's SWING and ACCENT. Nothing else changes.
float* writeBasicsTemplate (float* values, const BasicsTemplate& basics);
} // namespace orvo::torven
