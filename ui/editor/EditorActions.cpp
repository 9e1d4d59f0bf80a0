// The editor's own small actions: the status line, the edited pattern, the SONG view and THE BOXES.
#include "ui/editor/OrvoTorvenEditor.h"

#include "ui/editor/EditorGeometry.h"
#include "ui/editor/EditorSettings.h"

using namespace orvo::torven;

void OrvoTorvenEditor::setStatus (const juce::String& text)
{
    statusText = text;
    statusTime = juce::Time::getMillisecondCounter();
    content.repaint (geometry::statusStrip());
}

void OrvoTorvenEditor::setEditPattern (int pattern)
{
    const int chosen = juce::jlimit (0, 3, pattern);
    grid.editPattern = chosen;
    grid.repaint();

    for (int i = 0; i < (int)patternKeys.size(); ++i)
        patternKeys[(size_t)i].setToggleState (i == chosen && !songShown, juce::dontSendNotification);

    writeEditorSetting (settingsFile.get(), settingsKeys::edit, chosen);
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

    writeEditorSetting (settingsFile.get(), settingsKeys::song, show);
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
            writeEditorSetting (settingsFile.get(), settingsKeys::boxesSeen, true);
    }

    boxesKey.setToggleState (show, juce::dontSendNotification);
}

//==============================================================================
// Actions still to be built: each key reaches its operation, which does nothing yet.
void OrvoTorvenEditor::togglePlay() {}
void OrvoTorvenEditor::soloAlone (int) {}
void OrvoTorvenEditor::clearSolo() {}
void OrvoTorvenEditor::audition (int) {}
void OrvoTorvenEditor::undoStep() {}
void OrvoTorvenEditor::redoStep() {}
