// The pad key: opens the ORVO PAD's panel over THE PATTERN and THE BELLOWS, or closes it.
#include "ui/editor/OrvoTorvenEditor.h"

#include "ui/commands/MidiMenus.h"
#include "ui/editor/PadLook.h"
#include "ui/kit/palette/PaletteInForce.h"

using namespace orvo::torven;

void OrvoTorvenEditor::toggleOrvoPad()
{
    if (padPanel != nullptr)
    {
        // Released from its pointer first, so nothing reaches a panel that is being deleted.
        std::unique_ptr<orvo::pad::Panel> closing (std::move (padPanel));
        closing.reset();
        padKey.setToggleState (false, juce::dontSendNotification);
        return;
    }

    if (randomDock != nullptr)
        toggleRandomDock();
    if (resetPanel != nullptr)
        toggleResetPanel();

    juce::Component::SafePointer<OrvoTorvenEditor> editor (this);
    auto midiMenu = [editor] (std::vector<int> axes, const juce::String& title, juce::Component* near)
    {
        if (editor == nullptr)
            return;
        std::vector<int> targets;
        for (const int axis : axes)
            targets.push_back (numParams + axis);
        ui::showMidiMenuFor (editor->processorRef, std::move (targets), title, near, editor->statusSetter(),
                             editor->showMenu);
    };

    padPanel = std::make_unique<orvo::pad::Panel> (*processorRef.padEngine, padStyle (paletteInForce()),
                                                   std::move (midiMenu), statusSetter());

    // The panel's menus and questions go through this editor's seams, as they stand when each is shown.
    padPanel->showMenu = [editor] (const juce::PopupMenu& menu, juce::Component* target, ui::MenuResult result)
    {
        if (editor != nullptr && editor->showMenu)
            editor->showMenu (menu, target, std::move (result));
    };
    padPanel->showAlert = [editor] (const ui::AlertRequest& request, juce::Component* associated,
                                    ui::AlertAnswer answer) -> juce::Component*
    {
        if (editor == nullptr || !editor->showAlert)
            return nullptr;
        return editor->showAlert (request, associated, std::move (answer));
    };
    padPanel->onClose = [editor]
    {
        juce::MessageManager::callAsync (
            [editor]
            {
                if (editor != nullptr && editor->padPanel != nullptr)
                    editor->toggleOrvoPad();
            });
    };

    content.addAndMakeVisible (*padPanel);
    padKey.setToggleState (true, juce::dontSendNotification);
    layoutContent();

    // Focus can only go to what is on screen.
    if (padPanel->isShowing())
        padPanel->grabKeyboardFocus();
}
