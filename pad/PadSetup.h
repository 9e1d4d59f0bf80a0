// What the processor hands the pad engine: its targets, their groups, the templates and the user template file.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "pad/PadTemplate.h"

#include <functional>
#include <vector>

namespace orvo::pad
{
struct PadSetup
{
    std::vector<juce::RangedAudioParameter*> targets;  // not owned; a target index is a position here
    std::function<juce::String (int)> targetGroupName; // group of a target index; empty text when none
    std::vector<PadTemplate> builtInTemplates;
    juce::File userTemplatesFile;
    bool offersRandom = false;
    juce::String paramPrefix = "pad";
};

// The group a parameter-table index belongs to in the target menus; empty for indices outside every group.
juce::String groupNameOfTableIndex (int tableIndex);

// The instrument's own set-up on its parameter state: every float table parameter except TEMPO as a target,
// the built-in templates, RANDOM offered and the "pad" prefix.
PadSetup makeInstrumentSetup (juce::AudioProcessorValueTreeState& state, const juce::File& userTemplatesFile);
} // namespace orvo::pad
