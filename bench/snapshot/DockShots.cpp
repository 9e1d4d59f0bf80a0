// The docks over the editor, in the state a player meets them: opened, rolled, back to the original, reset.
#include "DockShots.h"
#include "ShotFiles.h"

#include "ui/editor/OrvoTorvenEditor.h"

namespace orvo::snapshot
{
int paintDockShots (OrvoTorvenEditor& editor, const juce::File& folder, const juce::String& look)
{
    // Builds one file per call: look "orvo" and name "random" give editor_orvo_random.png. A false
    // result stops the sequence at once.
    const auto shot = [&] (const char* name)
    { return writePng (pictureOf (editor), folder.getChildFile ("editor_" + look + "_" + name + ".png")); };

    // The pointer is dereferenced below, so a missing dock is opened first and an existing one is
    // left open.
    if (editor.randomDock == nullptr)
        editor.toggleRandomDock();
    auto& dock = *editor.randomDock;
    dock.tickOnly ({"KICK", "SNARE", "HATS", "PATTERN"});
    dock.amount.setValue (72.0, juce::dontSendNotification);
    if (!shot ("random"))
        return -1;

    dock.go();
    editor.timerCallback();
    if (!shot ("rolled"))
        return -1;

    editor.toggleOriginal();
    editor.timerCallback();
    if (!shot ("original"))
        return -1;
    // Pairs with the toggle above, taking the original off again before the reset panel opens.
    editor.toggleOriginal();

    editor.toggleResetPanel();
    editor.resetPanel->tickOnly ({"KICK", "BELLOWS"});
    editor.resetPanel->go();
    editor.timerCallback();
    if (!shot ("reset"))
        return -1;
    editor.toggleResetPanel();
    // One for each picture: random, rolled, original, reset. The caller adds it to its total.
    return 4;
}
} // namespace orvo::snapshot
