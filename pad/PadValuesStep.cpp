// Undoing and redoing what a pad edit changed, through the parameter state's tree.
#include "pad/PadValuesStep.h"

namespace orvo::pad
{
namespace
{
    const juce::Identifier idKey{"id"}, valueKey{"value"};
} // namespace

ValuesStep::ValuesStep (juce::AudioProcessorValueTreeState& stateToUse, std::vector<ValueChange> changesToRecord)
    : state (stateToUse), changes (std::move (changesToRecord))
{
}

bool ValuesStep::perform()
{
    // The edit has already put the values in place; only a redo writes them.
    if (firstPerform)
        firstPerform = false;
    else
        write (true);
    return true;
}

bool ValuesStep::undo()
{
    write (false);
    return true;
}

int ValuesStep::getSizeInUnits()
{
    return 10 + 2 * (int)changes.size();
}

void ValuesStep::write (bool after)
{
    // Looked up at each use: the tree's children are the parameter state's, whatever was restored since.
    for (const auto& change : changes)
    {
        auto child = state.state.getChildWithProperty (idKey, change.id);
        if (child.isValid())
            child.setProperty (valueKey, after ? change.after : change.before, nullptr);
    }
}

void writeIntoTree (juce::AudioProcessorValueTreeState& state, juce::RangedAudioParameter& parameter)
{
    auto child = state.state.getChildWithProperty (idKey, parameter.getParameterID());
    if (child.isValid())
        child.setProperty (valueKey, parameter.convertFrom0to1 (parameter.getValue()), nullptr);
}
} // namespace orvo::pad
