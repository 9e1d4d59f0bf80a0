// The undo step of a mouse gesture: opened at the press with the values as they were, named at the release after
// what changed ("KICK TUNE  120 Hz > 140 Hz", "SWING + 2 MORE", or "CHANGE").
#include "ui/editor/OrvoTorvenEditor.h"

#include "model/UndoNames.h"
#include "model/UpperCase.h"

using namespace orvo::torven;

namespace
{
// The first action of the undo manager's current step: which step is current, without holding on to it.
const juce::UndoableAction* currentStepIdentity (const juce::UndoManager& undoManager)
{
    juce::Array<const juce::UndoableAction*> actions;
    undoManager.getActionsInCurrentTransaction (actions);
    return actions.isEmpty() ? nullptr : actions.getFirst();
}

juce::String valueText (const juce::RangedAudioParameter& parameter, float realValue)
{
    return parameter.getText (parameter.convertTo0to1 (realValue), 24);
}

// The delay after a gesture at which it is named once more, for changes recorded late; also the longest pause
// between wheel notches that still belong to one step.
constexpr juce::uint32 namingDelayMs = 300;

bool mouseButtonHeld()
{
    return juce::Desktop::getInstance().getDraggingMouseSource (0) != nullptr;
}
} // namespace

void OrvoTorvenEditor::beginGesture()
{
    processorRef.readCurrentValues (gestureStart.data());
    ++gestureCount;
    gestureName.clear();

    // Pending parameter writes land in the step before; the gesture's own go into a new one.
    processorRef.beginNamedTransaction ({});
    gestureBase = currentStepIdentity (processorRef.undoManager);
}

void OrvoTorvenEditor::beginGestureBeforeControl (const juce::Component& control)
{
    auto* source = juce::Desktop::getInstance().getDraggingMouseSource (0);

    // No button held: a wheel notch, or a double click's reset after its release. Such changes on one control
    // with no longer pause than the naming delay between them are one step.
    if (source == nullptr)
    {
        const auto now = clock();
        const bool sameRun = buttonlessRun.control == &control && buttonlessRun.gesture == gestureCount &&
                             now - buttonlessRun.lastChange <= namingDelayMs;
        if (!sameRun)
        {
            beginGesture();
            buttonlessRun.control = &control;
            buttonlessRun.gesture = gestureCount;
        }
        buttonlessRun.lastChange = now;
        return;
    }

    const auto press = source->getLastMouseDownTime();
    if (press == gesturePress)
        return;

    gesturePress = press;
    beginGesture();
}

void OrvoTorvenEditor::endGestureOfControl()
{
    // A drag is named at its release.
    if (mouseButtonHeld())
        return;

    nameGesture();
    nameGestureAgainLater();
}

void OrvoTorvenEditor::nameGestureAgainLater()
{
    // Held by the editor, so a closed window leaves nothing pending.
    const int count = gestureCount;
    lateNaming.callAfter ((int)namingDelayMs,
                          [this, count]
                          {
                              if (gestureCount == count)
                                  nameGesture();
                          });
}

void OrvoTorvenEditor::nameGesture()
{
    auto& undoManager = processorRef.undoManager;
    processorRef.flushParameterChanges();

    // Only a step the gesture opened, that holds something and that no one else has named.
    const auto* step = currentStepIdentity (undoManager);
    const auto description = undoManager.getUndoDescription();
    if (step == nullptr || step == gestureBase || (description.isNotEmpty() && description != gestureName))
        return;

    Values now;
    processorRef.readCurrentValues (now.data());

    std::vector<int> changed;
    for (int i = 0; i < numParams; ++i)
        if (std::abs (gestureStart[(size_t)i] - now[(size_t)i]) > 1.0e-6f)
            changed.push_back (i);

    juce::String label ("CHANGE");
    if (changed.size() == 1)
    {
        const int i = changed.front();
        const auto& parameter = *processorRef.tableParameters[(size_t)i];
        label = upperCase (paramSpecs()[(size_t)i].name) + "  " + valueText (parameter, gestureStart[(size_t)i]) +
                " > " + valueText (parameter, now[(size_t)i]);
    }
    else if (changed.size() > 1)
    {
        label = upperCase (paramSpecs()[(size_t)changed.front()].name) + " + " +
                juce::String ((int)changed.size() - 1) + " MORE";
    }

    // Named so already: the step keeps its name and its time.
    if (description.isNotEmpty() && transactionLabel (description) == label)
        return;

    const auto name = transactionName (label);
    undoManager.setCurrentTransactionName (name);

    // After an undo or redo the manager waits for a new step, and the name would go to that one instead.
    if (undoManager.getUndoDescription() != name)
        undoManager.setCurrentTransactionName ({});
    else
        gestureName = name;
}
