// The factory presets as the host's program list, and loading one as an undo step.
#include "engine/processor/OrvoTorvenProcessor.h"

#include "engine/processor/ProcessorPrograms.h"
#include "model/FactoryPresets.h"
#include "model/UndoNames.h"

namespace orvo::torven
{
int factoryPresetCount() { return (int) factoryPresets().size(); }

// Checks the index itself, so a caller may pass one from outside the table.
juce::String factoryPresetName (int index)
{
    const auto& table = factoryPresets();
    return juce::isPositiveAndBelow (index, (int) table.size()) ? table[(size_t) index].name : juce::String();
}
} // namespace orvo::torven

using namespace orvo::torven;

void OrvoTorvenProcessor::loadFactoryPreset (int index)
{
    const auto& table = factoryPresets();

    // As unsigned, a negative index becomes a huge one, so a single comparison refuses both ends.
    if ((unsigned) index >= (unsigned) table.size())
        return;

    const auto& record = table[(size_t) index];
    // A copy of the names from before the load, which addHeldStep needs once held is replaced.
    const auto before = held;
    auto values = record.values;
    // Works on the copy, so the factory table stays as built.
    keepLockedValues (values.data());

    applyValues (values.data(), transactionName ("PRESET  " + record.name));
    held = { record.name, index, {}, {} };
    addHeldStep (before);
    // Drops the A/B memory, so the next randomise stores this preset as the sound before the roll.
    hasOriginal = showingOriginal = false;
}
