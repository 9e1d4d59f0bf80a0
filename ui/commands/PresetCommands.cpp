// The PRESET menu, "<" and ">", and SAVE: factory and user presets loaded as one undo step each, the whole state
// saved as one of MY PRESETS.
#include "ui/editor/OrvoTorvenEditor.h"

#include "model/FactoryPresets.h"
#include "model/UndoNames.h"
#include "model/UpperCase.h"
#include "ui/commands/PresetMenus.h"
#include "ui/commands/UserFiles.h"

using namespace orvo::torven;

void OrvoTorvenEditor::showPresetMenu()
{
    // The handler keeps the list the menu showed: the id indexes what the user saw.
    const auto files = ui::listUserFiles (ui::presetFiles.folder(), ui::presetFiles.extension);
    const auto& held = processorRef.held;

    juce::Component::SafePointer<OrvoTorvenEditor> editor (this);
    showMenu (ui::buildPresetMenu (held.program, held.presetName, files), &presetKey,
              [editor, files] (int chosen)
              {
                  if (editor != nullptr)
                      editor->presetMenuChosen (chosen, files);
              });
}

void OrvoTorvenEditor::presetMenuChosen (int chosen, const juce::Array<juce::File>& userPresets)
{
    if (const int j = ui::fileIndexOf (chosen, userPresets.size()); j >= 0)
        loadUserPreset (userPresets[j]);
    else if (const int n = ui::factoryIndexOf (chosen); n >= 0)
        pickFactoryPreset (n);
}

void OrvoTorvenEditor::pickFactoryPreset (int index)
{
    processorRef.loadFactoryPreset (index);
    setStatus ("PRESET  |  " + upperCase (processorRef.held.presetName) + "  |  UNDO BRINGS BACK WHAT YOU HAD");
}

void OrvoTorvenEditor::stepPreset (int delta)
{
    // From a user preset (program 0) the keys step from INIT; both ends wrap round.
    const int n = (int)factoryPresets().size();
    pickFactoryPreset (((processorRef.held.program + delta) % n + n) % n);
}

void OrvoTorvenEditor::loadUserPreset (const juce::File& file)
{
    Values values;
    if (const auto why = ui::readUserFile (processorRef, file, values.data()); why.isNotEmpty())
    {
        setStatus (ui::notLoadedStatus (file, why));
        return;
    }

    auto& p = processorRef;
    p.keepLockedValues (values.data());

    // The names change in the same undo step as the values.
    const auto before = p.held;
    const auto name = file.getFileNameWithoutExtension();
    p.applyValues (values.data(), transactionName ("PRESET  " + name));
    p.held = {name, 0, {}, {}};
    p.addHeldStep (before);
    p.hasOriginal = p.showingOriginal = false;

    setStatus ("PRESET  |  " + ui::statusName (name));
}

void OrvoTorvenEditor::savePreset()
{
    const auto& kind = ui::presetFiles;
    const auto folder = kind.folder();
    folder.createDirectory();

    // The held name changes only once the file holds it.
    saveUserFile (kind, ui::proposedFile (folder, processorRef.held.presetName, kind.extension),
                  [this] (const juce::String& saved)
                  {
                      if (saved != processorRef.held.presetName)
                      {
                          processorRef.held.presetName = saved;
                          processorRef.stateEdited();
                      }
                  });
}
