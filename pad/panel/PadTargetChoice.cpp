// A slot's target menu and DRIVE's two choosers: shown through the panel's menu seam, their answers dropped when
// the panel has gone in the meantime.
#include "pad/panel/PadMenus.h"
#include "pad/panel/PadNames.h"
#include "pad/panel/PadPanel.h"

namespace orvo::pad
{
void Panel::showTargetMenu (int slot)
{
    if (!showMenu)
        return;

    slot = juce::jlimit (0, numSlots - 1, slot);
    juce::Component::SafePointer<Panel> panel (this);
    showMenu (buildTargetMenu (engine, slot), &targetKeys[(size_t)slot],
              [panel, slot] (int chosen)
              {
                  if (panel != nullptr)
                      panel->targetChosen (slot, chosen);
              });
}

void Panel::targetChosen (int slot, int chosen)
{
    if (chosen <= 0)
        return;

    if (chosen == targetItems::midiLearn)
    {
        if (midiMenu)
            midiMenu ({slot}, "PAD " + juce::String (slotLabel (false, slot)), &targetKeys[(size_t)slot]);
        return;
    }

    const int index = chosen == targetItems::nothing ? -1 : chosen - 1;
    const bool known = index >= 0 && index < (int)engine.targets.size();
    if (chosen != targetItems::nothing && !known)
        return;

    // The property follows the mode as it is now, not as it was when the menu opened.
    const bool corners = isCorners (engine.state);
    beginStep ((corners ? "CORNER " : "") + juce::String (slotLabel (corners, slot)) + "  " +
               (known ? targetName (engine.targets, index) : juce::String ("NOTHING")));
    engine.endGestures();
    const auto id = known ? engine.targets[(size_t)index]->getParameterID() : juce::String();
    engine.setPadProperty ((corners ? props::cornerTarget (slot) : props::axisTarget (slot)).toString(), id);
    engine.setPadProperty (props::templateName.toString(), juce::String());
    refresh();
}

void Panel::showChoice (juce::Button& key, const juce::String& title, int current, int count,
                        const char* (*nameOf) (int), std::function<void (int)> onPick)
{
    if (!showMenu)
        return;

    juce::Component::SafePointer<Panel> panel (this);
    showMenu (buildChoiceMenu (title, current, count, nameOf), &key,
              [panel, count, onPick = std::move (onPick)] (int chosen)
              {
                  if (panel == nullptr || chosen <= 0 || chosen > count)
                      return;
                  onPick (chosen - 1);
                  panel->refresh();
              });
}
} // namespace orvo::pad
