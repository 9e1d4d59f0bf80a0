// What the RANDOM dock and the RESET panel are made of: the ten parts, which parameters each part holds, the chips'
// tooltips, the quick keys and the words of each dock.
#pragma once

#include "model/ParamSpec.h"
#include "ui/commands/RandomDock.h"

namespace orvo::torven::ui
{
// KICK, SNARE, CLAP, RIM, TOM, HATS (both hats), METAL, GROOVE, BELLOWS, PATTERN: both docks' chips, in order.
const juce::StringArray& dockParts();

// The part a table entry belongs to, or an empty text for SEQUENCE, PATTERN LOCK, TEMPO and the SOLOs, which no
// dock changes.
juce::String partOfEntry (int entry);

// A chip's tooltip.
juce::String partTooltip (const juce::String& part);

// The ten chips with their tooltips.
std::vector<RandomDock::Chip> dockChips();

std::vector<RandomDock::Quick> randomQuickKeys();
std::vector<RandomDock::Quick> resetQuickKeys();
RandomDock::Words randomWords();
RandomDock::Words resetWords();

// The ticks a dock opens with when nothing was stored.
juce::StringArray randomFirstTicks();
juce::StringArray resetFirstTicks();

// Puts the entries of the named parts (compared exactly) back to their table defaults; others stay.
void resetPartsOf (float* values, const juce::StringArray& parts);
} // namespace orvo::torven::ui
