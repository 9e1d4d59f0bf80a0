// The MODEL menu of one drum: its circuit from another box, or the whole drum as that box made it.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvo::torven::ui
{
namespace modelItems
{
    // Box b is circuitOnly + b and asItCame + b.
    inline constexpr int circuitOnly = 1, asItCame = 101, openBoxes = 200;
} // namespace modelItems

// The menu of a drum whose MODEL stands on currentBox (rounded; that item is ticked).
juce::PopupMenu buildModelMenu (int drum, int currentBox);

// Puts the drum of a value array on the box a choice names and returns the undo step's label; an empty label (and
// no change) for any id outside the menu's box items.
juce::String applyModelChoice (float* values, int drum, int chosen);
} // namespace orvo::torven::ui
