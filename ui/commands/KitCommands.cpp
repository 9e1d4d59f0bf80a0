// The KITS and SEQUENCES menus: the sound or the beat of a factory preset, of a user file or of a BASICS template,
// each one undo step; and saving the current half as a file.
#include "ui/editor/OrvoTorvenEditor.h"

#include "model/BasicsTemplates.h"
#include "model/FactoryPresets.h"
#include "ui/commands/PresetMenus.h"
#include "ui/commands/UserFiles.h"

using namespace orvo::torven;

namespace
{
const ui::UserFileKind& halfFiles (bool sequences)
{
    return sequences ? ui::sequenceFiles : ui::kitFiles;
}
} // namespace

void OrvoTorvenEditor::showKitMenu (bool sequences)
{
    // The handler keeps the files the menu showed, its own kind first, then the presets.
    const auto& kind = halfFiles (sequences);
    const auto own = ui::listUserFiles (kind.folder(), kind.extension);
    const auto presets = ui::listUserFiles (ui::presetFiles.folder(), ui::presetFiles.extension);
    auto files = own;
    files.addArray (presets);

    const auto& held = processorRef.held;
    juce::Component::SafePointer<OrvoTorvenEditor> editor (this);
    showMenu (ui::buildKitMenu (sequences, sequences ? held.sequenceName : held.kitName, own, presets),
              sequences ? &seqKey : &kitKey,
              [editor, sequences, files] (int chosen)
              {
                  if (editor != nullptr)
                      editor->kitMenuChosen (sequences, chosen, files);
              });
}

void OrvoTorvenEditor::kitMenuChosen (bool sequences, int chosen, const juce::Array<juce::File>& files)
{
    Values values;

    if (chosen == ui::presetItems::save)
    {
        saveHalf (sequences);
    }
    else if (const int j = ui::fileIndexOf (chosen, files.size()); j >= 0)
    {
        if (const auto why = ui::readUserFile (processorRef, files[j], values.data()); why.isNotEmpty())
            setStatus (ui::notLoadedStatus (files[j], why));
        else
            applyHalf (sequences, values.data(), files[j].getFileNameWithoutExtension());
    }
    else if (const int t = chosen - ui::presetItems::firstBasics;
             sequences && juce::isPositiveAndBelow (t, numBasicsTemplates))
    {
        // The beat and its fill over the current values: the song stays as it is.
        const auto& basics = basicsTemplates()[(size_t)t];
        processorRef.readCurrentValues (values.data());
        writeBasicsTemplate (values.data(), basics);
        applyHalf (sequences, values.data(), basics.name);
    }
    else if (const int n = ui::factoryIndexOf (chosen); n >= 0)
    {
        const auto& record = factoryPresets()[(size_t)n];
        applyHalf (sequences, record.values.data(), record.name);
    }
}

void OrvoTorvenEditor::applyHalf (bool sequences, const float* values, const juce::String& name)
{
    auto& p = processorRef;
    if (sequences)
        p.applySequence (values, name);
    else
        p.applyKit (values, name);

    const auto status = sequences ? "SEQUENCE  |  " + ui::statusName (p.held.sequenceName) + "  |  THE KIT STAYS"
                                  : "KIT  |  " + ui::statusName (p.held.kitName) + "  |  THE BEAT STAYS";
    setStatus (status + "  |  UNDO BRINGS BACK WHAT YOU HAD");
}

void OrvoTorvenEditor::saveHalf (bool sequences)
{
    const auto& kind = halfFiles (sequences);
    const auto folder = kind.folder();
    folder.createDirectory();

    const auto& held = processorRef.held;
    const auto& halfName = sequences ? held.sequenceName : held.kitName;
    const auto proposed = ui::proposedFile (folder, halfName.isNotEmpty() ? halfName : held.presetName, kind.extension);

    // Saving a half names nothing: the name shows on its key once the file is picked from the menu.
    saveUserFile (kind, proposed, {});
}
