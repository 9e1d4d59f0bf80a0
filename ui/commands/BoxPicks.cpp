// Putting the whole kit on one box, or each drum on a box of its own, as one undo step each.
#include "ui/editor/OrvoTorvenEditor.h"

#include "model/BoxModels.h"
#include "model/UndoNames.h"

using namespace orvo::torven;

namespace
{
// ONE OF EACH BOX: KICK to METAL, each on the box that suits it best.
constexpr std::array<int, numDrums> oneOfEachBoxes{6, 3, 0, 1, 7, 2, 8, 9};
} // namespace

void OrvoTorvenEditor::pickBox (int box, bool circuitsOnly)
{
    const int picked = juce::jlimit (0, numBoxes - 1, box);

    Values values;
    processorRef.readCurrentValues (values.data());
    for (int d = 0; d < numDrums; ++d)
    {
        if (circuitsOnly)
            values[(size_t)index::model (d)] = (float)picked;
        else
            applyBoxModel (values.data(), picked, d);
    }

    const auto label = boxName (picked) + (circuitsOnly ? "  CIRCUITS ONLY" : "  AS IT CAME");
    processorRef.applyValues (values.data(), transactionName (label));
    showBoxes (false);
    setStatus (label + "  |  EACH DRUM'S MODEL MIXES BOXES  |  UNDO TAKES IT BACK");
}

void OrvoTorvenEditor::oneOfEachBox()
{
    Values values;
    processorRef.readCurrentValues (values.data());
    for (int d = 0; d < numDrums; ++d)
        applyBoxModel (values.data(), oneOfEachBoxes[(size_t)d], d);

    processorRef.applyValues (values.data(), transactionName ("ONE OF EACH BOX"));
    showBoxes (false);
    setStatus ("ONE OF EACH  |  EIGHT DRUMS FROM EIGHT BOXES  |  UNDO TAKES IT BACK");
}
