// Building the PRESET and KITS / SEQUENCES menus.
#include "ui/commands/PresetMenus.h"

#include "model/BasicsTemplates.h"
#include "model/FactoryPresets.h"

namespace orvo::torven::ui
{
namespace
{
    // The factory records under a header for each bank, ticked where ticked says so.
    template <typename Ticked> void addFactoryPresets (juce::PopupMenu& menu, Ticked ticked)
    {
        // The ids count through the whole table and not within a bank, so factoryIndexOf can turn
        // an id back into a table index with one subtraction.
        const auto& table = factoryPresets();
        juce::String bank;

        for (int n = 0; n < (int)table.size(); ++n)
        {
            const auto& record = table[(size_t)n];
            // A header appears wherever the bank differs from the record before, so the records of
            // one bank must stand together in the table or its header comes twice. Records with an
            // empty bank get none.
            if (record.bank != bank && record.bank.isNotEmpty())
                menu.addSectionHeader (record.bank);
            bank = record.bank;
            menu.addItem (presetItems::firstFactory + n, record.name, true, ticked (n));
        }
    }

    void addFiles (juce::PopupMenu& menu, const juce::Array<juce::File>& files, int firstId)
    {
        // An item's id carries only its position, so whoever handles the choice needs the same
        // list in the same order as shown here.
        for (int j = 0; j < files.size(); ++j)
            menu.addItem (firstId + j, files[j].getFileNameWithoutExtension());
    }
} // namespace

int factoryIndexOf (int chosen)
{
    // Undoes the numbering of addFactoryPresets. An id below or past the factory range gives -1,
    // which lets the caller try one range after another.
    const int n = chosen - presetItems::firstFactory;
    return juce::isPositiveAndBelow (n, (int)factoryPresets().size()) ? n : -1;
}

int fileIndexOf (int chosen, int files)
{
    // The count has to be that of the list shown: with 3 files, firstFile + 2 gives 2 and
    // firstFile + 3 gives -1.
    const int j = chosen - presetItems::firstFile;
    return juce::isPositiveAndBelow (j, files) ? j : -1;
}

juce::PopupMenu buildPresetMenu (int currentProgram, const juce::String& heldPresetName,
                                 const juce::Array<juce::File>& userPresets)
{
    juce::PopupMenu menu;
    const auto& table = factoryPresets();
    // The program number alone is not enough: loading a user preset sets it to 0, and without the
    // name test the first factory preset would then be ticked.
    addFactoryPresets (menu, [&] (int n) { return n == currentProgram && table[(size_t)n].name == heldPresetName; });

    if (!userPresets.isEmpty())
    {
        juce::PopupMenu mine;
        addFiles (mine, userPresets, presetItems::firstFile);
        menu.addSubMenu ("MY PRESETS", mine);
    }
    return menu;
}

juce::PopupMenu buildKitMenu (bool sequences, const juce::String& heldName, const juce::Array<juce::File>& ownFiles,
                              const juce::Array<juce::File>& presetFiles)
{
    juce::PopupMenu menu;
    menu.addSectionHeader (sequences ? "SEQUENCES  (THE BEAT: STEPS, GROOVE, PLAY, SONG; THE KIT STAYS)"
                                     : "KITS  (THE SOUND: EVERY DRUM, ITS BOX, THE MASTER; THE BEAT STAYS)");

    if (sequences)
    {
        juce::PopupMenu basics;
        const auto& templates = basicsTemplates();
        // Ticked by name alone, as are the factory records below, since this menu is given no
        // program number.
        for (int t = 0; t < (int)templates.size(); ++t)
            basics.addItem (presetItems::firstBasics + t, templates[(size_t)t].name, true,
                            heldName == templates[(size_t)t].name);
        menu.addSubMenu ("BASICS  (A: THE BEAT, B: ITS FILL; PLAYS A A A B)", basics);
    }

    const auto& table = factoryPresets();
    addFactoryPresets (menu, [&] (int n) { return table[(size_t)n].name == heldName; });

    if (!ownFiles.isEmpty())
    {
        juce::PopupMenu mine;
        addFiles (mine, ownFiles, presetItems::firstFile);
        menu.addSubMenu (sequences ? "MY SEQUENCES" : "MY KITS", mine);
    }

    if (!presetFiles.isEmpty())
    {
        juce::PopupMenu fromPresets;
        // These ids go on where the own files end, so one index covers both lists: with 3 own
        // files, index 2 is the last of them and index 3 the first preset. The offset holds when
        // there are no own files too.
        addFiles (fromPresets, presetFiles, presetItems::firstFile + ownFiles.size());
        menu.addSubMenu (sequences ? "FROM MY PRESETS (THEIR BEAT)" : "FROM MY PRESETS (THEIR KIT)", fromPresets);
    }

    menu.addSeparator();
    menu.addItem (presetItems::save, sequences ? "SAVE THIS SEQUENCE ..." : "SAVE THIS KIT ...");
    return menu;
}
} // namespace orvo::torven::ui
