// One complete pad target set under a name, and the twelve built-in sets the instrument ships with.
#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <vector>

namespace orvo::pad
{
constexpr int numSlots = 4;

struct PadTemplate
{
    juce::String name;
    bool corners = false;                             // CORNERS instead of AXES
    std::array<juce::String, numSlots> axisTargets;   // parameter ids moved by X, Y, Z, W; empty for none
    std::array<juce::String, numSlots> cornerTargets; // parameter ids of corners 0 to 3; empty for none
    std::array<bool, numSlots> down{};                // corner pulls its control towards 0 instead of 1

    bool operator== (const PadTemplate& other) const
    {
        return name == other.name && corners == other.corners && axisTargets == other.axisTargets &&
               cornerTargets == other.cornerTargets && down == other.down;
    }
    bool operator!= (const PadTemplate& other) const { return !(*this == other); }
};

// An AXES set over four parameter-table indices (X, Y, Z, W).
PadTemplate axesTemplate (const juce::String& name, int x, int y, int z, int w);

// A CORNERS set over four parameter-table indices; corner 3 always pulls up.
PadTemplate cornersTemplate (const juce::String& name, int corner0, bool down0, int corner1, bool down1, int corner2,
                             bool down2, int corner3);

// The built-in templates in menu order; the first one ("THE HAMMER") is what an empty pad starts with.
std::vector<PadTemplate> builtInTemplates();
} // namespace orvo::pad
