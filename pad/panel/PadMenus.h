// The pad panel's menus, each built by one function: a slot's target menu, DRIVE's choosers and TEMPLATES.
// The panel shows them through its menu seam and handles the chosen id.
#pragma once

#include "pad/PadEngine.h"
#include "pad/PadTemplateFile.h"

#include <vector>

namespace orvo::pad
{
namespace targetItems
{
    // Other ids are a target index + 1.
    inline constexpr int midiLearn = 90000, nothing = 90001;
} // namespace targetItems

namespace templateItems
{
    // Built-in template i is builtIn + i; user template j is user + j, and its delete item remove + j.
    inline constexpr int builtIn = 1, user = 1000, remove = 2000, save = 3000, information = -1;
} // namespace templateItems

// The targets grouped by section in submenus (all at the top level when no target has a group), NOTHING, and in
// AXES the MIDI LEARN item of the slot's axis; the slot's current target is ticked.
juce::PopupMenu buildTargetMenu (Engine& engine, int slot);

// A section header and the items 1..count named by nameOf(index), the current one ticked.
juce::PopupMenu buildChoiceMenu (const juce::String& title, int current, int count, const char* (*nameOf) (int));

// The TEMPLATES menu as the file stands now, and the file as the menu read it: the user templates it lists are the
// first maxUserTemplates of file.templates, and their ids index that list.
struct TemplatesMenu
{
    juce::PopupMenu menu;
    TemplateFileContents file;
};
TemplatesMenu buildTemplatesMenu (Engine& engine);

// The longest template name, in characters: a line of the menu, and room beside it in the pad's title. A saved
// template's target ids are cut to it too: no parameter id comes near it.
inline constexpr int maxTemplateNameLength = 64;

// A name the user typed, as a template is saved under. It is an attribute in "Pad Templates.xml", never a file
// name, so every character stays: trimmed, in capitals, control characters (which an XML attribute cannot carry)
// as blanks, cut at maxTemplateNameLength. Empty when nothing is left.
juce::String templateNameFrom (const juce::String& typed);
} // namespace orvo::pad
