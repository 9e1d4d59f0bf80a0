// The box list, the per-box factors, and applying a box to one drum of a value array.
#include "BoxModels.h"

namespace orvo::torven
{
const std::array<const char*, numBoxes> boxNames{
    "1996 FIRST BOX",   "1999 THE RACK",       "2003 SECOND RACK",      "2006 FILTER BOX",    "2007 PLAIN BOX",
    "2008 KICK MODULE", "2012 KICK MODULE II", "2013 PERCUSSION SYNTH", "2015 ELEVEN VOICES", "2025 ELEVEN VOICES II"};

const std::array<const char*, numBoxes> boxShortNames{"1996", "1999", "2003", "2006", "2007",
                                                      "2008", "2012", "2013", "2015", "2025"};

// clang-format off
const std::array<BoxFactors, numBoxes> boxFactors {{
    // tune   decay  tone    shapeA shapeB  drive
    { 1.0f,  0.8f,  -0.1f,  0.0f,  -0.05f, 0.1f  },
    { 1.0f,  0.85f, -0.05f, 0.05f,  0.0f,  0.12f },
    { 1.05f, 0.7f,   0.12f, 0.05f, -0.1f,  0.05f },
    { 1.0f,  1.1f,   0.0f,  0.05f,  0.05f, 0.15f },
    { 0.98f, 1.15f,  0.0f,  0.1f,   0.15f, 0.08f },
    { 0.92f, 1.3f,   0.1f,  0.2f,   0.15f, 0.25f },
    { 0.9f,  1.45f,  0.12f, 0.25f,  0.2f,  0.35f },
    { 1.1f,  1.0f,   0.08f, 0.0f,   0.1f,  0.0f  },
    { 1.0f,  1.0f,   0.05f, 0.0f,   0.0f,  0.05f },
    { 1.0f,  1.0f,   0.0f,  0.0f,   0.0f,  0.0f  }, // the neutral box: changes nothing
}};
// clang-format on

juce::String boxName (int b)
{
    return juce::isPositiveAndBelow (b, numBoxes) ? juce::String (boxNames[(size_t)b]) : juce::String();
}

void applyBoxModel (float* values, int model, int drum)
{
    drum = juce::jlimit (0, numDrums - 1, drum);
    model = juce::jlimit (0, numBoxes - 1, model);

    const auto& specs = paramSpecs();
    const auto& f = boxFactors[(size_t)model];

    auto set = [&] (int i, float v)
    {
        const auto& spec = specs[(size_t)i];
        values[i] = juce::jlimit (spec.min, spec.max, v);
    };

    set (index::model (drum), (float)model);

    // Starts from the table defaults, not the array: a box "as it came" forgets the drum's own sound.
    auto def = [&] (int field) { return specs[(size_t)index::drum (drum, field)].defaultValue; };
    set (index::drum (drum, index::tune), def (index::tune) * f.tuneScale);
    set (index::drum (drum, index::decay), def (index::decay) * f.decayScale);
    set (index::drum (drum, index::tone), def (index::tone) + f.toneOffset);
    set (index::drum (drum, index::shapeA), def (index::shapeA) + f.shapeAOffset);
    set (index::drum (drum, index::shapeB), def (index::shapeB) + f.shapeBOffset);
    set (index::drum (drum, index::drive), def (index::drive) + f.driveOffset);
}
} // namespace orvo::torven
