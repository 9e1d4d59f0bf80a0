// The menus of a right click on a module's background: RESET its controls, CLEAR a drum's steps in the edited
// pattern, HEAR IT.
#include "ui/editor/OrvoTorvenEditor.h"

#include "model/StepStorage.h"
#include "model/UndoNames.h"

using namespace orvo::torven;

namespace
{
// Ids start at 1 because a JUCE popup menu answers 0 when it is dismissed; moduleMenuChosen
// matches no branch for 0 and changes nothing.
enum ModuleItem
{
    resetItem = 1,
    clearItem,
    hearItem
};

constexpr int tempoTarget = index::tempo;
constexpr float hearItVelocity = 0.9f;

// The component's own MIDI target, else the first of 0 or more among its children, else -1.
int targetWithin (const juce::Component& component)
{
    // The component's own property ends the search even when it is negative; its children are then
    // not asked.
    if (component.getProperties().contains ("midiTarget"))
        return component.getProperties()["midiTarget"];

    for (auto* child : component.getChildren())
        if (const int target = targetWithin (*child); target >= 0)
            return target;

    return -1;
}

// Exact match against the drum names. Zones such as THE PATTERN give -1, which showModuleMenu uses
// to leave out the two drum items.
int drumNamed (const juce::String& name)
{
    for (int d = 0; d < numDrums; ++d)
        if (drumName (d) == name)
            return d;
    return -1;
}

// Differences up to 0.000001 count as equal, so float noise alone does not make the status line
// offer an undo.
bool differs (const Values& a, const Values& b)
{
    for (size_t i = 0; i < a.size(); ++i)
        if (std::abs (a[i] - b[i]) > 1.0e-6f)
            return true;
    return false;
}
} // namespace

std::vector<OrvoTorvenEditor::ModuleZone> OrvoTorvenEditor::moduleZones() const
{
    std::vector<ModuleZone> zones;
    // Whole-pixel division: an area 970 wide gives eight strips of 121, and the 2 pixels left over
    // at the right belong to no strip.
    const int width = voicesArea.getWidth() / numDrums;

    // The strips start below THE VOICES' title row.
    for (int d = 0; d < numDrums; ++d)
        zones.push_back ({drumName (d),
                          {voicesArea.getX() + d * width, voicesArea.getY() + 26, width, voicesArea.getHeight() - 26}});

    zones.push_back ({"THE PATTERN", patternArea});
    zones.push_back ({"THE BELLOWS", bellowsArea});
    return zones;
}

// Finds controls by position, not by ownership, so moving a control in the layout can move it to
// another module's RESET. Appends to targets without clearing it.
void OrvoTorvenEditor::collectModule (const ModuleZone& zone, std::vector<int>& targets) const
{
    for (auto* child : content.getChildren())
    {
        // Bounds are relative to the content, the same space as the zones. A centre on the border
        // of two strips counts for the right one, as a rectangle excludes its right edge.
        const auto b = child->getBounds();
        if (!child->isVisible() || !zone.area.contains (b.getX() + b.getWidth() / 2, b.getY() + b.getHeight() / 2))
            continue;

        // Pad axes and MIDI actions are no module's; TEMPO belongs to the song.
        const int target = targetWithin (*child);
        // The range check drops -1 and ids from numParams up; the search keeps a target shared by
        // several controls from being listed twice.
        if (juce::isPositiveAndBelow (target, numParams) && target != tempoTarget &&
            std::find (targets.begin(), targets.end(), target) == targets.end())
            targets.push_back (target);
    }
}

void OrvoTorvenEditor::showModuleMenu (const ModuleZone& zone)
{
    std::vector<int> targets;
    collectModule (zone, targets);
    if (targets.empty())
        return;

    const int drum = drumNamed (zone.name);

    juce::PopupMenu menu;
    menu.addSectionHeader (zone.name);
    menu.addItem (resetItem, "RESET " + zone.name + "  (back to the start; UNDO takes it back)");
    if (drum >= 0)
    {
        menu.addItem (clearItem, "CLEAR ITS STEPS IN " + patternLetter (grid.editPattern));
        menu.addItem (hearItem, "HEAR IT");
    }

    // The answer can come after the editor is gone, so the callback checks a SafePointer and holds
    // its own copies of the name and targets.
    juce::Component::SafePointer<OrvoTorvenEditor> editor (this);
    showMenu (menu, nullptr,
              [editor, name = zone.name, targets, drum] (int chosen)
              {
                  if (editor != nullptr)
                      editor->moduleMenuChosen (name, targets, drum, chosen);
              });
}

void OrvoTorvenEditor::moduleMenuChosen (const juce::String& name, const std::vector<int>& targets, int drum,
                                         int chosen)
{
    // RESET and CLEAR edit a copy of the full set of values and hand it back whole, so parameters
    // outside the module keep what was read here.
    Values before;
    processorRef.readCurrentValues (before.data());
    auto values = before;

    if (chosen == resetItem)
    {
        Values defaults;
        defaultValues (defaults.data());
        for (const int target : targets)
            if (juce::isPositiveAndBelow (target, numParams))
                values[(size_t)target] = defaults[(size_t)target];

        // Decides only the status text; applyValues is called even when nothing differs.
        const bool changed = differs (before, values);
        processorRef.applyValues (values.data(), transactionName ("RESET  " + name));
        setStatus ("RESET  " + name + (changed ? "   (UNDO TAKES IT BACK)" : ""));
    }
    else if (chosen == clearItem && juce::isPositiveAndBelow (drum, numDrums))
    {
        // The pattern the grid edits when the choice is made, not when the menu opened.
        const int pattern = juce::jlimit (0, 3, grid.editPattern);
        // Zero bits empty each of the 16 steps of this drum in the one pattern; other drums and
        // patterns stay as read.
        for (int step = 0; step < 16; ++step)
            setStepBits (values.data(), drum, pattern, step, 0);

        const bool changed = differs (before, values);
        processorRef.applyValues (values.data(), transactionName ("CLEAR  " + name + " " + patternLetter (pattern)));
        setStatus ("CLEAR  |  " + name + (changed ? "  |  UNDO TAKES IT BACK" : ""));
    }
    else if (chosen == hearItem && juce::isPositiveAndBelow (drum, numDrums))
    {
        // Leaves the values alone, so this branch applies nothing and names no undo step.
        processorRef.padHits[(size_t)drum].store (hearItVelocity);
    }
}
