// The ten boxes a drum can play on, and putting one drum of a value array on a box as it came.
#pragma once

#include "ParamSpec.h"

namespace orvo::torven
{
// Full names in year order; they are also the MODEL choices and the names of the BOX presets.
extern const std::array<const char*, numBoxes> boxNames;
// The year alone, for places with little room.
extern const std::array<const char*, numBoxes> boxShortNames;

// The full name of box b, or an empty text outside 0 to 9.
juce::String boxName (int b);

// How a box moves a drum's six sound values away from their table defaults.
struct BoxFactors
{
    float tuneScale;
    float decayScale;
    float toneOffset;
    float shapeAOffset;
    float shapeBOffset;
    float driveOffset;
};

extern const std::array<BoxFactors, numBoxes> boxFactors;

// Sets the drum's MODEL to the box and its TUNE, DECAY, three labelled knobs and DRIVE to the
// table defaults moved by the box's factors. Everything else in the array stays.
// model is clamped to 0..9, drum to 0..7.
void applyBoxModel (float* values, int model, int drum);
} // namespace orvo::torven
