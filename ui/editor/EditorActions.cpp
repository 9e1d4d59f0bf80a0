// The editor's own small actions: the status line, the edited pattern, the SONG view, THE BOXES, PLAY / STOP,
// solo, audition, UNDO and REDO.
#include "ui/editor/OrvoTorvenEditor.h"

#include "ui/editor/EditorGeometry.h"
#include "ui/editor/EditorHint.h"
#include "ui/editor/EditorSettings.h"
#include "model/UndoNames.h"

using namespace orvo::torven;

void OrvoTorvenEditor::setStatus (const juce::String& text)
{
    statusText = text;
    statusTime = clock();
    content.repaint (geometry::statusStrip());
}

void OrvoTorvenEditor::storeSetting (juce::StringRef key, const juce::var& value)
{
    if (!writeEditorSetting (settingsFile.get(), key, value) && !settingsNotSavedSaid)
    {
        settingsNotSavedSaid = true;
        setStatus (settingsNotSavedStatus);
    }
}

void OrvoTorvenEditor::setEditPattern (int pattern)
{
    const int chosen = juce::jlimit (0, 3, pattern);
    grid.editPattern = chosen;
    grid.repaint();

    for (int i = 0; i < (int)patternKeys.size(); ++i)
        patternKeys[(size_t)i].setToggleState (i == chosen && !songShown, juce::dontSendNotification);

    storeSetting (settingsKeys::edit, chosen);
    content.repaint (patternArea);
}

void OrvoTorvenEditor::showSong (bool show)
{
    songShown = show;
    grid.setVisible (!show);
    songView.setVisible (show);
    loopKey.setVisible (show);

    stepsKey.setToggleState (!show, juce::dontSendNotification);
    songKey.setToggleState (show, juce::dontSendNotification);
    for (int i = 0; i < (int)patternKeys.size(); ++i)
        patternKeys[(size_t)i].setToggleState (i == grid.editPattern && !show, juce::dontSendNotification);

    storeSetting (settingsKeys::song, show);
    content.repaint (patternArea);
}

void OrvoTorvenEditor::showBoxes (bool show)
{
    if (show == boxesView.isVisible())
        return;

    if (show)
    {
        if (randomDock != nullptr)
            toggleRandomDock();
        if (resetPanel != nullptr)
            toggleResetPanel();
        if (padPanel != nullptr)
            toggleOrvoPad();

        int models[numDrums];
        for (int d = 0; d < numDrums; ++d)
            models[d] = juce::roundToInt (processorRef.rawValues[(size_t)index::model (d)]->load());

        boxesView.update (snapshot, models);
        boxesView.setVisible (true);
        boxesView.toFront (true);
        // Focus can only go to what is on screen; a host may show the window after the first-run call.
        if (boxesView.isShowing())
            boxesView.grabKeyboardFocus();
        setStatus ("THE BOXES  |  PICK ONE TO PLAY IT  |  ESC: BACK");
    }
    else
    {
        boxesView.setVisible (false);
        if (isShowing())
            grabKeyboardFocus();

        if (settingsFile != nullptr && !settingsFile->getBoolValue (settingsKeys::boxesSeen, false))
            storeSetting (settingsKeys::boxesSeen, true);
    }

    boxesKey.setToggleState (show, juce::dontSendNotification);
}

void OrvoTorvenEditor::togglePlay()
{
    // The program's own clock starts only while a device plays: without one it would not move (the key would say
    // STOP over a clock that never ran), and the status says why. One that stops later leaves the key as it is.
    const bool playing = !processorRef.standalonePlaying.load() && (!isStandalone() || audioOutputOpen());
    processorRef.standalonePlaying.store (playing);
    playKey.setToggleState (playing, juce::dontSendNotification);
    playKey.setButtonText (playing ? "STOP" : "PLAY");

    if (isStandalone() && !audioOutputOpen())
        setStatus (noAudioOutputHint (audioOutputReopening()));
}

void OrvoTorvenEditor::soloAlone (int drum)
{
    if (!juce::isPositiveAndBelow (drum, numDrums))
        return;

    int soloed = 0;
    for (int d = 0; d < numDrums; ++d)
        if (processorRef.rawValues[(size_t)index::solo (d)]->load() >= 0.5f)
            soloed |= 1 << d;

    // Alone already: the same Alt-click lets every drum be heard again.
    if (soloed == 1 << drum)
        clearSolo();
    else
        applySolos (1 << drum, "SOLO  " + drumName (drum) + " ALONE");
}

void OrvoTorvenEditor::clearSolo()
{
    applySolos (0, "SOLO  ALL OFF");
}

void OrvoTorvenEditor::applySolos (int soloMask, const juce::String& label)
{
    Values values;
    processorRef.readCurrentValues (values.data());
    for (int d = 0; d < numDrums; ++d)
        values[(size_t)index::solo (d)] = ((soloMask >> d) & 1) != 0 ? 1.0f : 0.0f;

    processorRef.applyValues (values.data(), transactionName (label));
}

void OrvoTorvenEditor::audition (int drum)
{
    if (!juce::isPositiveAndBelow (drum, numDrums))
        return;

    // The audio thread plays the drum at the start of its next block and clears the slot.
    processorRef.padHits[(size_t)drum].store (juce::ModifierKeys::currentModifiers.isShiftDown() ? 1.0f : 0.8f);
}

void OrvoTorvenEditor::undoStep()
{
    processorRef.undo();
    grid.repaint();
}

void OrvoTorvenEditor::redoStep()
{
    processorRef.redo();
    grid.repaint();
}
