// RANDOM and RESET: opening and closing their docks, the roll, ORIGINAL / BACK TO RANDOM and the reset of parts,
// each change one named undo step. A dock keeps its ticks and amount in the settings file whenever it closes.
#include "ui/editor/OrvoTorvenEditor.h"

#include "model/UndoNames.h"
#include "ui/commands/DockParts.h"
#include "ui/editor/EditorSettings.h"

using namespace orvo::torven;

namespace
{
using Dock = std::unique_ptr<ui::RandomDock>;

// A new dock with its chips, quick keys and words, showing the state stored under its key.
Dock makeDock (std::vector<ui::RandomDock::Quick> quicks, const juce::StringArray& firstTicks,
               ui::RandomDock::Words words, const juce::PropertiesFile* settings, const char* key)
{
    auto dock = std::make_unique<ui::RandomDock> (ui::dockChips(), std::move (quicks), firstTicks, std::move (words));
    if (settings != nullptr)
        dock->setState (settings->getValue (key, {}));
    return dock;
}

// Puts an opened dock over the content with its header key lit, and gives it the keyboard.
void showDock (OrvoTorvenEditor& editor, ui::RandomDock& dock, juce::Button& key)
{
    editor.content.addAndMakeVisible (dock);
    key.setToggleState (true, juce::dontSendNotification);
    editor.layoutContent();
    if (dock.isShowing())
        dock.grabKeyboardFocus();
}

// Stores the dock's state, deletes it and puts its header key out.
void closeDock (OrvoTorvenEditor& editor, Dock& dock, juce::Button& key, const char* settingsKey)
{
    editor.storeSetting (settingsKey, dock->getState());
    dock.reset();
    key.setToggleState (false, juce::dontSendNotification);
}

// The dock's own close (its close key, ESC) runs inside its handler: the toggle runs one message later, and only
// when the same dock is still open.
std::function<void()> closeLater (OrvoTorvenEditor& editor, Dock& dock, void (OrvoTorvenEditor::*toggle)())
{
    juce::Component::SafePointer<ui::RandomDock> opened (dock.get());
    return ui::HistoryPanel::deferredClose (editor,
                                            [&editor, &dock, opened, toggle]
                                            {
                                                if (opened != nullptr && dock.get() == opened.getComponent())
                                                    (editor.*toggle)();
                                            });
}
} // namespace

void OrvoTorvenEditor::toggleRandomDock()
{
    if (randomDock != nullptr)
    {
        closeDock (*this, randomDock, randomKey, settingsKeys::random);
        return;
    }

    if (resetPanel != nullptr)
        toggleResetPanel();
    if (padPanel != nullptr)
        toggleOrvoPad();

    randomDock = makeDock (ui::randomQuickKeys(), ui::randomFirstTicks(), ui::randomWords(), settingsFile.get(),
                           settingsKeys::random);
    randomDock->onGo = [this] (const juce::StringArray& parts, float amount) { rollRandom (parts, amount); };
    randomDock->onOriginal = [this] { toggleOriginal(); };
    randomDock->setOriginalState (processorRef.hasOriginal, processorRef.showingOriginal);
    randomDock->onClose = closeLater (*this, randomDock, &OrvoTorvenEditor::toggleRandomDock);
    showDock (*this, *randomDock, randomKey);
}

void OrvoTorvenEditor::toggleResetPanel()
{
    if (resetPanel != nullptr)
    {
        closeDock (*this, resetPanel, resetKey, settingsKeys::reset);
        return;
    }

    if (randomDock != nullptr)
        toggleRandomDock();
    if (padPanel != nullptr)
        toggleOrvoPad();

    resetPanel = makeDock (ui::resetQuickKeys(), ui::resetFirstTicks(), ui::resetWords(), settingsFile.get(),
                           settingsKeys::reset);
    resetPanel->onGo = [this] (const juce::StringArray& parts, float amount) { resetParts (parts, amount); };
    resetPanel->onClose = closeLater (*this, resetPanel, &OrvoTorvenEditor::toggleResetPanel);
    showDock (*this, *resetPanel, resetKey);
}

void OrvoTorvenEditor::keepDockStates()
{
    if (randomDock != nullptr)
        storeSetting (settingsKeys::random, randomDock->getState());
    if (resetPanel != nullptr)
        storeSetting (settingsKeys::reset, resetPanel->getState());
}

//==============================================================================
void OrvoTorvenEditor::rollRandom (const juce::StringArray& parts, float amount)
{
    processorRef.randomise (parts, amount);

    if (randomDock == nullptr)
        return;
    randomDock->setTextLine ("RANDOM  " + parts.joinIntoString (" ") +
                             "   (LEVELS, PANS, MUTES, OUT, TEMPO AND LOCK NEVER CHANGE)");
    randomDock->setOriginalState (true, false);
}

void OrvoTorvenEditor::toggleOriginal()
{
    auto& p = processorRef;
    // Nothing held (a load cleared it since the key showed): only the key catches up.
    if (!p.hasOriginal)
    {
        if (randomDock != nullptr)
            randomDock->setOriginalState (false, false);
        return;
    }

    const auto before = p.held;
    OrvoTorvenProcessor::Held names;
    if (p.showingOriginal)
    {
        p.applyValues (p.rollValues.data(), transactionName ("BACK TO RANDOM"));
        names = p.rollNames;
    }
    else
    {
        // What plays now is the roll to come back to, edits since the roll included.
        p.readCurrentValues (p.rollValues.data());
        p.rollNames = p.held;
        p.applyValues (p.preRollValues.data(), transactionName ("ORIGINAL"));
        names = p.preRollNames.value_or (p.held);
    }

    p.held = names;
    p.addHeldStep (before);
    p.showingOriginal = !p.showingOriginal;

    if (randomDock == nullptr)
        return;
    randomDock->setOriginalState (p.hasOriginal, p.showingOriginal);
    randomDock->setTextLine (p.showingOriginal ? "ORIGINAL: WHAT YOU HAD BEFORE YOU ROLLED" : "BACK TO THE ROLL");
}

void OrvoTorvenEditor::resetParts (const juce::StringArray& parts, float)
{
    if (parts.isEmpty())
    {
        if (resetPanel != nullptr)
            resetPanel->setTextLine ("NOTHING TICKED");
        return;
    }

    Values values;
    processorRef.readCurrentValues (values.data());
    ui::resetPartsOf (values.data(), parts);

    const auto label = "RESET  " + parts.joinIntoString (" ");
    processorRef.applyValues (values.data(), transactionName (label));

    if (resetPanel != nullptr)
    {
        resetPanel->setTextLine (label + "  (UNDO TAKES IT BACK)");
        resetPanel->showCloseKeeps();
    }
}
