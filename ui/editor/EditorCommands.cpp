// How the editor's menus reach the screen, the MIDI key's menu and HISTORY. The other keys' menus, dialogs and
// panels live in ui/commands/, one file for each.
#include "ui/editor/OrvoTorvenEditor.h"

#include "ui/commands/MidiMenus.h"
#include "ui/commands/StandalonePorts.h"

using namespace orvo::torven;

void OrvoTorvenEditor::showMenuOnScreen (const juce::PopupMenu& menu, juce::Component* target, ui::MenuResult result)
{
    juce::Component::SafePointer<OrvoTorvenEditor> editor (this);
    ui::showMenuOnScreen (menu, target,
                          [editor, result = std::move (result)] (int chosen)
                          {
                              if (result)
                                  result (chosen);

                              // The menu took the keyboard with it: ESC and SPACE must work again at once.
                              if (editor != nullptr && editor->isShowing() && !editor->hasKeyboardFocus (true))
                                  editor->grabKeyboardFocus();
                          });
}

void OrvoTorvenEditor::showMidiLinks()
{
    juce::Component::SafePointer<OrvoTorvenEditor> editor (this);
    showMenu (ui::buildMidiLinksMenu (processorRef, ui::standalonePortsAvailable (processorRef)), &midiKey,
              [editor] (int chosen)
              {
                  if (editor != nullptr)
                      ui::handleMidiLinksChoice (editor->processorRef, chosen, editor->statusSetter(),
                                                 [editor]
                                                 {
                                                     if (editor != nullptr)
                                                         ui::openStandalonePorts (*editor);
                                                 });
              });
}

void OrvoTorvenEditor::toggleHistory()
{
    if (historyPanel != nullptr)
    {
        historyPanel.reset();
        historyKey.setToggleState (false, juce::dontSendNotification);
        return;
    }

    auto& owner = processorRef;
    historyPanel = std::make_unique<ui::HistoryPanel> (
        owner.undoManager, [&owner] { owner.prepareWholeStateChange(); }, [&owner] { owner.matchTreeToParameters(); });
    // The panel asks to close from inside its own key or button handler; it goes after that handler returns.
    historyPanel->onClose = ui::HistoryPanel::deferredClose (*this,
                                                             [this]
                                                             {
                                                                 if (historyPanel != nullptr)
                                                                     toggleHistory();
                                                             });
    historyPanel->onStatus = [this] (const juce::String& text) { setStatus (text); };
    content.addAndMakeVisible (*historyPanel);
    historyKey.setToggleState (true, juce::dontSendNotification);
    layoutContent();
}
