// The MODEL menu: building it, putting a drum on a box, and the editor's answer as one named undo step.
#include "ui/commands/ModelMenu.h"

#include "model/BoxModels.h"
#include "model/UndoNames.h"
#include "ui/editor/OrvoTorvenEditor.h"

namespace orvo::torven::ui
{
// Lets the musician swap a drum's circuit, or the whole drum, for that of another box. The editor
// opens the menu at the drum's model chip, and the answer comes back later to modelMenuChosen.
// That either opens the boxes or has applyModelChoice edit a local copy of the current values,
// which then goes back to the processor in one call.
juce::PopupMenu buildModelMenu (int drum, int currentBox)
{
    const auto name = drumName (drum);

    juce::PopupMenu menu;
    menu.addSectionHeader ("THE " + name + " FROM ... (ONLY THE CIRCUIT, ITS KNOBS STAY)");
    for (int b = 0; b < numBoxes; ++b)
        menu.addItem (modelItems::circuitOnly + b, boxName (b), true, b == currentBox);
    menu.addSeparator();

    juce::PopupMenu asItCame;
    for (int b = 0; b < numBoxes; ++b)
        asItCame.addItem (modelItems::asItCame + b, boxName (b));
    menu.addSubMenu ("THE " + name + " AS IT CAME (ITS KNOBS TOO)", asItCame);

    menu.addItem (modelItems::openBoxes, "OPEN THE BOXES ...");
    return menu;
}

juce::String applyModelChoice (float* values, int drum, int chosen)
{
    if (!juce::isPositiveAndBelow (drum, numDrums))
        return {};

    const auto label = drumName (drum) + " MODEL  ";
    // The id ranges stay apart only while numBoxes is at most 99: circuitOnly starts at 1,
    // asItCame at 101, and openBoxes is 200. Id 103 is 103 - 101 = box 2 as it came.
    if (juce::isPositiveAndBelow (chosen - modelItems::circuitOnly, numBoxes))
    {
        const int box = chosen - modelItems::circuitOnly;
        values[index::model (drum)] = (float)box;
        return label + boxName (box);
    }

    if (juce::isPositiveAndBelow (chosen - modelItems::asItCame, numBoxes))
    {
        const int box = chosen - modelItems::asItCame;
        applyBoxModel (values, box, drum);
        return label + boxName (box) + "  AS IT CAME";
    }

    return {};
}
} // namespace orvo::torven::ui

using namespace orvo::torven;

void OrvoTorvenEditor::showModelMenu (int drum)
{
    // The drum indexes both rawValues and strips below, so it is checked first.
    if (!juce::isPositiveAndBelow (drum, numDrums))
        return;

    const int current = juce::roundToInt (processorRef.rawValues[(size_t)index::model (drum)]->load());
    // The editor may be closed while the menu is up; the pointer then reads as null and the answer
    // is dropped.
    juce::Component::SafePointer<OrvoTorvenEditor> editor (this);
    showMenu (ui::buildModelMenu (drum, current), &strips[(size_t)drum].modelChip,
              [editor, drum] (int chosen)
              {
                  if (editor != nullptr)
                      editor->modelMenuChosen (drum, chosen);
              });
}

void OrvoTorvenEditor::modelMenuChosen (int drum, int chosen)
{
    if (chosen == ui::modelItems::openBoxes)
    {
        showBoxes (true);
        return;
    }

    // Read when the choice arrives, so changes made while the menu was open are kept.
    Values values;
    processorRef.readCurrentValues (values.data());
    const auto label = ui::applyModelChoice (values.data(), drum, chosen);
    // A dismissed menu (0) gives an empty label, and no undo step is made.
    if (label.isEmpty())
        return;

    processorRef.applyValues (values.data(), transactionName (label));
    setStatus (label + "  |  UNDO TAKES IT BACK");
}
