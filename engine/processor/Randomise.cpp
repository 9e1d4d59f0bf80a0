// RANDOM on the live instrument: the roll as one undo step, and the A/B memory of the sound before it.
#include "engine/processor/OrvoTorvenProcessor.h"

#include "model/Randomiser.h"
#include "model/UndoNames.h"

using namespace orvo::torven;

void OrvoTorvenProcessor::randomise (const juce::StringArray& parts, float amount)
{
    if (! hasOriginal || showingOriginal)
    {
        readCurrentValues (preRollValues.data());
        hasOriginal = true;
        preRollNames = held;
    }

    Values v;
    readCurrentValues (v.data());
    rollParts (v.data(), parts, amount, random);

    // A roll never changes a solo.
    for (int d = 0; d < numDrums; ++d)
        v[(size_t) index::solo (d)] = rawValues[(size_t) index::solo (d)]->load();

    applyValues (v.data(), transactionName ("RANDOM  " + parts.joinIntoString (" ")));

    rollValues = v;
    rollNames = held;
    showingOriginal = false;
}
