// Reading and writing one step of the live patterns, and the song length as an undo step.
#include "engine/processor/OrvoTorvenProcessor.h"

#include "model/StepStorage.h"
#include "model/UndoNames.h"

#include <cmath>

using namespace orvo::torven;

namespace
{
bool isStepInRange (int drum, int step)
{
    // Outside these the mask index would point at other parameters or past the table.
    return juce::isPositiveAndBelow (drum, numDrums) && juce::isPositiveAndBelow (step, 16);
}
} // namespace

int OrvoTorvenProcessor::getStep (int drum, int pattern, int step) const
{
    if (! isStepInRange (drum, step))
        return stepOff;

    Values values;
    readCurrentValues (values.data());

    const int hit = hitMaskIndex (drum, pattern);
    const int bit = 1 << step;

    if ((readMask (values[(size_t) hit]) & bit) == 0)
        return stepOff;

    return (readMask (values[(size_t) hit + 1]) & bit) != 0 ? stepAccent : stepOn;
}

void OrvoTorvenProcessor::setStep (int drum, int pattern, int step, int state)
{
    if (! isStepInRange (drum, step))
        return;

    Values values;
    readCurrentValues (values.data());
    Values current = values;
    setStepBits (values.data(), drum, pattern, step, state);

    const int hit = hitMaskIndex (drum, pattern);

    for (const int i : { hit, hit + 1 })
        if (std::abs (values[(size_t) i] - current[(size_t) i]) > 0.5f)
            setParameterValue (i, values[(size_t) i]);

    flushParameterChanges();
}

void OrvoTorvenProcessor::setSongSlots (int slots)
{
    const auto label = "SONG  " + juce::String (slots) + (slots == 0 || slots == 1 ? " SLOT" : " SLOTS");
    beginNamedTransaction (transactionName (label));
    setParameterValue (index::songLength, (float) slots);
    flushParameterChanges();
}
