// Mouse and keys of the editor: the MIDI-learn and module menus on right clicks, the gesture of every other press
// and its name at the release, and the keys ESC, SPACE, Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y; inside a host the other
// keys go on to the host.
#include "ui/editor/OrvoTorvenEditor.h"

#include "ui/commands/MidiMenus.h"

using namespace orvo::torven;

namespace
{
bool insidePadPanel (const std::unique_ptr<orvo::pad::Panel>& panel, const juce::Component* c)
{
    return panel != nullptr && c != nullptr && (c == panel.get() || panel->isParentOf (c));
}
} // namespace

void OrvoTorvenEditor::mouseDown (const juce::MouseEvent& e)
{
    auto* clicked = e.eventComponent;

    if (e.mods.isPopupMenu())
    {
        for (auto* c = clicked; c != nullptr; c = c->getParentComponent())
        {
            if (!c->getProperties().contains ("midiTarget"))
                continue;

            if (const int target = c->getProperties()["midiTarget"]; target >= 0)
            {
                ui::showMidiMenu (processorRef, target, clicked, statusSetter(), showMenu);
                return;
            }
            break;
        }

        if (clicked == &content || clicked == &grid)
        {
            const auto point = e.getEventRelativeTo (&content).position.roundToInt();
            for (const auto& zone : moduleZones())
                if (zone.area.contains (point))
                {
                    showModuleMenu (zone);
                    return;
                }
        }
    }

    // The step grid, the SONG view and the pad panel name their own undo steps.
    if (clicked == &grid || clicked == &songView || insidePadPanel (padPanel, clicked))
        return;

    // A slider began this press's gesture before it moved anything.
    if (e.mouseDownTime == gesturePress)
        return;

    beginGesture();
}

void OrvoTorvenEditor::mouseUp (const juce::MouseEvent& e)
{
    if (e.eventComponent == &grid || e.eventComponent == &songView || insidePadPanel (padPanel, e.eventComponent))
        return;

    nameGesture();
    nameGestureAgainLater();
}

bool OrvoTorvenEditor::keyPressed (const juce::KeyPress& key)
{
    if (useKey (key))
        return true;

    // Inside a host every other key is the host's (its transport's SPACE, its save). After a click the window holds
    // the system's keyboard focus, so the key came here instead of to the host: it goes on to the host's window.
    return !isStandalone() && handKeyToHost (key);
}

bool OrvoTorvenEditor::useKey (const juce::KeyPress& key)
{
    using Mods = juce::ModifierKeys;
    // Undo and redo take the platform's command key, as their tooltips say: Cmd on a Mac, Ctrl elsewhere.
    const int held = key.getModifiers().getRawFlags() &
                     (Mods::shiftModifier | Mods::ctrlModifier | Mods::commandModifier | Mods::altModifier);
    const int code = key.getKeyCode();
    const auto letter = juce::CharacterFunctions::toUpperCase ((juce::juce_wchar)code);

    if (code == juce::KeyPress::escapeKey && held == 0)
    {
        escape();
        return true;
    }

    if (code == juce::KeyPress::spaceKey && held == 0)
    {
        // Inside a host the transport is the host's.
        if (!isStandalone())
            return false;
        togglePlay();
        return true;
    }

    if (letter == 'Z' && held == Mods::commandModifier)
    {
        processorRef.undo();
        return true;
    }

    if ((letter == 'Z' && held == (Mods::commandModifier | Mods::shiftModifier)) ||
        (letter == 'Y' && held == Mods::commandModifier))
    {
        processorRef.redo();
        return true;
    }

    return false;
}

void OrvoTorvenEditor::escape()
{
    if (processorRef.midiMap->learnTarget.load() >= 0)
    {
        processorRef.midiMap->learnTarget.store (-1);
        setStatus ("MIDI LEARN CANCELLED");
        return;
    }

    // Only the first open one closes; the next ESC closes the next.
    if (boxesView.isVisible())
        showBoxes (false);
    else if (randomDock != nullptr)
        toggleRandomDock();
    else if (resetPanel != nullptr)
        toggleResetPanel();
    else if (padPanel != nullptr)
        toggleOrvoPad();
    else if (historyPanel != nullptr)
        toggleHistory();
    else if (thanksPage.isVisible())
        thanksPage.setVisible (false);
}

ui::StatusCallback OrvoTorvenEditor::statusSetter()
{
    juce::Component::SafePointer<OrvoTorvenEditor> editor (this);
    return [editor] (const juce::String& text)
    {
        if (editor != nullptr)
            editor->setStatus (text);
    };
}
