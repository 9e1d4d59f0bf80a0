// The parameter values a pad edit changed, as one undoable action in the parameter state's history.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

namespace orvo::pad
{
// One parameter's real value before and after the edit.
struct ValueChange
{
    juce::String id;
    float before = 0.0f, after = 0.0f;
};

// The pad writes its values as they happen, outside the history (sixty times a second would otherwise pile up
// in the open step, and a touch that comes back to where it began would still leave a step). This action records
// what the edit changed when it is done: the values are in place when it is first performed; undo and redo write
// them into the parameter state's tree, which sets the parameters and tells the host, as its own steps do.
class ValuesStep final : public juce::UndoableAction
{
public:
    ValuesStep (juce::AudioProcessorValueTreeState& state, std::vector<ValueChange> changes);

    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override;

    const std::vector<ValueChange>& getChanges() const { return changes; }

private:
    void write (bool after);

    juce::AudioProcessorValueTreeState& state;
    std::vector<ValueChange> changes;
    bool firstPerform = true;
};

// A parameter's value as the parameter state's tree keeps it, written outside the history: what the state's
// own flush then finds is already recorded, so it records nothing.
void writeIntoTree (juce::AudioProcessorValueTreeState& state, juce::RangedAudioParameter& parameter);
} // namespace orvo::pad
