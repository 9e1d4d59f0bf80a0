// The PRESET menu and the KITS / SEQUENCES menu: what they list, under which item ids. Each is built from the
// tables and the file lists it is given; the editor handles the choice with the same lists. Message thread only.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvo::torven::ui
{
// Item ids: factory preset n is firstFactory + n, user file j is firstFile + j (in the list the menu was built
// from), BASICS template t is firstBasics + t; save is the SAVE item of the KITS / SEQUENCES menu.
namespace presetItems
{
    inline constexpr int firstFactory = 1, save = 100, firstBasics = 500, firstFile = 1000;
} // namespace presetItems

// The factory preset an id names, or -1.
int factoryIndexOf (int chosen);
// The file of a list an id names, or -1.
int fileIndexOf (int chosen, int files);

// The factory presets under their bank headers (the one current ticked), then MY PRESETS when there are any.
juce::PopupMenu buildPresetMenu (int currentProgram, const juce::String& heldPresetName,
                                 const juce::Array<juce::File>& userPresets);

// The KITS menu, or the SEQUENCES menu with BASICS: the factory presets and the user's own files of the half, then
// the preset files, and the SAVE item. Entries named heldName are ticked; files are numbered own files first.
juce::PopupMenu buildKitMenu (bool sequences, const juce::String& heldName, const juce::Array<juce::File>& ownFiles,
                              const juce::Array<juce::File>& presetFiles);
} // namespace orvo::torven::ui
