// Building the pad panel's menus from the engine and the template file.
#include "pad/panel/PadMenus.h"

#include "model/UpperCase.h"
#include "pad/PadTemplateFile.h"
#include "pad/panel/PadNames.h"

#include <algorithm>

namespace orvo::pad
{
namespace
{
    struct TargetGroup
    {
        juce::String name;
        juce::PopupMenu items;
    };

    // Compared by name alone, so a built-in and a user template of the same name are both ticked.
    bool ticks (const PadTemplate& tpl, const juce::String& current)
    {
        // An unnamed template is not the one in use just because nothing is.
        return current.isNotEmpty() && tpl.name == current;
    }
} // namespace

juce::PopupMenu buildTargetMenu (Engine& engine, int slot)
{
    slot = juce::jlimit (0, numSlots - 1, slot);
    const bool corners = isCorners (engine.state);
    const juce::String label = slotLabel (corners, slot);

    juce::PopupMenu menu;
    if (corners)
    {
        menu.addSectionHeader ("CORNER " + label);
    }
    else
    {
        menu.addSectionHeader (label + axisHint (slot));
        menu.addItem (targetItems::midiLearn, "MIDI LEARN " + label + "  -  right-click the pad for all four");
    }

    const int current = engine.slotTarget (slot);
    menu.addItem (targetItems::nothing, "NOTHING", true, current < 0);
    menu.addSeparator();

    // Groups stand in the order their first target appears, and targets keep their order within
    // each, even when a group's targets are not adjacent in the engine's list.
    std::vector<TargetGroup> groups;
    for (int i = 0; i < (int)engine.targets.size(); ++i)
    {
        const auto group = engine.targetGroupName ? engine.targetGroupName (i) : juce::String();
        auto found =
            std::find_if (groups.begin(), groups.end(), [&group] (const TargetGroup& g) { return g.name == group; });
        // Inserting may move the vector's storage, so the iterator is taken anew from insert.
        if (found == groups.end())
            found = groups.insert (groups.end(), {group, {}});
        // Ids start at 1 because a popup menu reports 0 when it is dismissed: target 0 has id 1,
        // and the chosen index is the id less 1.
        found->items.addItem (i + 1, targetName (engine.targets, i), true, i == current);
    }

    // A single unnamed group, as when the engine has no targetGroupName, is listed flat; a single
    // named one still gets its submenu.
    const bool grouped = groups.size() > 1 || (groups.size() == 1 && groups.front().name.isNotEmpty());
    if (!grouped)
    {
        // Without targets there is no group at all, and front() on the empty vector would be
        // undefined.
        if (!groups.empty())
            for (juce::PopupMenu::MenuItemIterator it (groups.front().items); it.next();)
                menu.addItem (it.getItem());
        return menu;
    }

    for (auto& group : groups)
        menu.addSubMenu (group.name.isNotEmpty() ? group.name : juce::String ("OTHER"), group.items);
    return menu;
}

juce::PopupMenu buildChoiceMenu (const juce::String& title, int current, int count, const char* (*nameOf) (int))
{
    juce::PopupMenu menu;
    menu.addSectionHeader (title);
    // Ids are the choice's index plus 1, as in the target menu; a current outside 0 to count - 1
    // ticks nothing.
    for (int i = 0; i < count; ++i)
        menu.addItem (i + 1, nameOf (i), true, i == current);
    return menu;
}

TemplatesMenu buildTemplatesMenu (Engine& engine)
{
    TemplatesMenu built;
    auto& menu = built.menu;
    const auto current = currentTemplateName (engine.state);

    menu.addSectionHeader ("PAD TEMPLATES");
    // Stops before a built-in's id would reach the range that begins at templateItems::user.
    for (size_t i = 0; i < engine.builtInTemplates.size() && (int)i < templateItems::user - templateItems::builtIn; ++i)
    {
        const auto& tpl = engine.builtInTemplates[i];
        menu.addItem (templateItems::builtIn + (int)i, tpl.name + (tpl.corners ? "   (CORNERS)" : ""), true,
                      ticks (tpl, current));
    }

    // Read afresh for each menu and returned with it: a user or delete id less the start of its
    // range is an index into this very list, which a later read of the file might no longer match.
    built.file = readTemplateFile (engine.userTemplatesFile);
    const auto& yours = built.file.templates;
    // At most as many as the item ids leave room for: no user id reaches the delete range.
    const size_t listed = std::min (yours.size(), (size_t)maxUserTemplates);
    if (built.file.unreadable)
    {
        menu.addSectionHeader ("YOURS");
        menu.addItem (templateItems::information, "PAD TEMPLATES.XML CANNOT BE READ: IT IS LEFT AS IT IS", false);
    }
    else if (listed > 0)
    {
        menu.addSectionHeader ("YOURS");
        juce::PopupMenu deletions;
        for (size_t j = 0; j < listed; ++j)
        {
            const auto& tpl = yours[j];
            // The same j gives both ids, so an entry and its deletion point at the same template.
            menu.addItem (templateItems::user + (int)j, tpl.name, true, ticks (tpl, current));
            deletions.addItem (templateItems::remove + (int)j, tpl.name);
        }
        menu.addSubMenu ("DELETE ONE OF YOURS", deletions);
    }

    menu.addSeparator();
    // Disabled for an unreadable file, since storeUserTemplate would refuse to write over it. A
    // file read only in part leaves it enabled: a copy is kept aside before the write.
    menu.addItem (templateItems::save, "SAVE THIS PAD AS A TEMPLATE...", !built.file.unreadable);
    return built;
}

juce::String templateNameFrom (const juce::String& typed)
{
    juce::String name;
    name.preallocateBytes (typed.getNumBytesAsUTF8());
    for (auto p = typed.getCharPointer(); !p.isEmpty();)
    {
        // Control characters, such as a pasted tab or line break, become spaces, so words they
        // separated stay apart.
        const auto c = p.getAndAdvance();
        name += juce::String::charToString (c < 0x20 || c == 0x7f ? (juce::juce_wchar)' ' : c);
    }
    // The cut comes after the upper-casing, so the limit holds for the final text, and it may fall
    // just behind a space, hence the second trim. Input of nothing but blanks and control
    // characters gives an empty name.
    return torven::upperCase (name.trim()).substring (0, maxTemplateNameLength).trimEnd();
}
} // namespace orvo::pad
