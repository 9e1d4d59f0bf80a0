// Building and tearing down the editor: its look, its children, their callbacks, its settings and its size.
#include "ui/editor/OrvoTorvenEditor.h"

#include "ui/editor/EditorGeometry.h"
#include "ui/editor/EditorSettings.h"
#include "ui/kit/palette/PaletteInForce.h"
#include "ui/kit/palette/ScopeStyle.h"
#include "ui/kit/palette/SkinSwitching.h"
#include "ui/standalone/StandaloneSettings.h"

using namespace orvo::torven;

// The order of the steps matters: readLookSettings() opens settingsFile, which the reads of the
// edited pattern, the view, the first run and the size further down all use. The grid, the pattern
// module and the knobs are set up before setEditPattern() and showSong() act on the editor.
OrvoTorvenEditor::OrvoTorvenEditor (OrvoTorvenProcessor& owner)
    : juce::AudioProcessorEditor (owner), processorRef (owner)
{
    showMenu = [this] (const juce::PopupMenu& menu, juce::Component* target, ui::MenuResult result)
    { showMenuOnScreen (menu, target, std::move (result)); };

    // The look: this editor's own, and the framework's default while the editor lives.
    defaultLook.emplace (lookAndFeel, *this);

    // The content paints the whole window's ground, so nothing under it needs painting first.
    content.setOpaque (true);
    addAndMakeVisible (content);
    addAndMakeVisible (tooltipWindow);
    content.addAndMakeVisible (nameSpot);
    nameSpot.setTooltip (tips::nameSpot);
    nameSpot.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    nameSpot.onClick = [this] { thanksPage.showOver (content); };

    setUpHeaderKeys();
    processorRef.statusCallback = [this] (const juce::String& text) { setStatus (text); };
    setUpShellKeys();
    readLookSettings();
    setUpScopes();

    for (int drum = 0; drum < numDrums; ++drum)
        setUpStrip (drum);

    setUpBoxes();

    content.addAndMakeVisible (grid);
    grid.onStatus = [this] (const juce::String& text) { setStatus (text); };

    setUpPatternModule();
    setUpKnobs();

    // With nothing stored, the editor starts on pattern index 0 with the song view off.
    setEditPattern (settingsFile->getIntValue (settingsKeys::edit, 0));
    showSong (settingsFile->getBoolValue (settingsKeys::song, false));

    if (!settingsFile->getBoolValue (settingsKeys::boxesSeen, false))
    {
        // A settings file kept aside is why THE BOXES open again: its note stays in the status line.
        juce::Component::SafePointer<OrvoTorvenEditor> editor (this);
        // Posted, not called, so THE BOXES open from the message loop once construction is over.
        // The status text is copied now, and the safe pointer covers a window closed before the
        // message arrives.
        juce::MessageManager::callAsync (
            [editor, settingsNote = statusText]
            {
                if (editor == nullptr)
                    return;

                editor->showBoxes (true);

                // Set after showBoxes(), so a status text from that call cannot replace the note.
                if (settingsNote.isNotEmpty())
                    editor->setStatus (settingsNote);
            });
    }

    // EditorConstrainer asks this once, at the press on the corner, and keeps the answer until the
    // release. With no room known it returns none, and the drag then obeys the fixed limits and
    // the aspect alone.
    sizeLimits.largestSizeOnScreen = [this]() -> std::optional<juce::Point<int>>
    {
        if (const auto room = screenRoom())
            return largestSizeInPlace (*room);
        return std::nullopt;
    };
    setConstrainer (&sizeLimits);
    // The first flag lets the host resize the window, the second gives the editor its own corner
    // to drag.
    setResizable (true, true);

    // Listening to nested children too brings their presses to mouseDown() and mouseUp(), which
    // open the right-click menus and begin and name undo steps. The event's eventComponent tells
    // which child was pressed.
    addMouseListener (this, true);
    setWantsKeyboardFocus (true);

    setSize (geometry::designWidth, geometry::designHeight);
    // The stored scale multiplies the design size: 1.25 gives 1250 x 1080. resized() then turns
    // the width back into the content's scale.
    const auto size = geometry::editorSize (storedEditorScale (settingsFile.get()));
    setSize (size.x, size.y);

    // The interval is in milliseconds, so this is about 30 ticks a second.
    startTimer (33);
}

// Ticks and status messages are cut off first, while all members still exist. The dock states are
// kept before the members, open panels among them, are destroyed.
OrvoTorvenEditor::~OrvoTorvenEditor()
{
    stopTimer();
    // The callback holds a bare this and the processor outlives its editor, so a later status
    // message would reach a destroyed object.
    processorRef.statusCallback = nullptr;
    keepDockStates();
    // Hands the framework's default look back and takes this editor's own look off its children.
    defaultLook.reset();
}

//==============================================================================
void OrvoTorvenEditor::setUpHeaderKeys()
{
    // The PRESET key and ">" stand on the PRESET frame, a face; "<" just left of it on the window's ground. Their
    // bare text reads against what they stand on.
    previousPresetKey.getProperties().set ("ground", "window");
    nextPresetKey.getProperties().set ("ground", "face");
    presetKey.getProperties().set ("ground", "face");
    previousPresetKey.getProperties().set ("style", "icon");
    nextPresetKey.getProperties().set ("style", "icon");
    content.addAndMakeVisible (previousPresetKey);
    content.addAndMakeVisible (nextPresetKey);
    previousPresetKey.onClick = [this] { stepPreset (-1); };
    nextPresetKey.onClick = [this] { stepPreset (1); };
    previousPresetKey.setTooltip (tips::previousPreset);
    nextPresetKey.setTooltip (tips::nextPreset);

    presetKey.getProperties().set ("style", "preset");
    presetKey.setTooltip (tips::preset);
    presetKey.onClick = [this] { showPresetMenu(); };
    content.addAndMakeVisible (presetKey);

    saveKey.setTooltip (tips::save);
    saveKey.onClick = [this] { savePreset(); };
    content.addAndMakeVisible (saveKey);
    kitKey.setTooltip (tips::kit);
    // KIT and SEQ share one menu function; the flag tells it which key asked.
    kitKey.onClick = [this] { showKitMenu (false); };
    content.addAndMakeVisible (kitKey);
    seqKey.setTooltip (tips::seq);
    seqKey.onClick = [this] { showKitMenu (true); };
    content.addAndMakeVisible (seqKey);

    clearSoloKey.getProperties().set ("style", "solo");
    // Lit for good, since the key is only of use while it shows. Without a notification, setting
    // the state does not run onClick.
    clearSoloKey.setToggleState (true, juce::dontSendNotification);
    clearSoloKey.setTooltip (tips::clearSolo);
    clearSoloKey.onClick = [this] { clearSolo(); };
    // Added hidden, unlike its neighbours, so it takes its place in the layout but stays out of
    // sight until it is made visible.
    content.addChildComponent (clearSoloKey);

    midiKey.setTooltip (tips::midi);
    midiKey.onClick = [this] { showMidiLinks(); };
    content.addAndMakeVisible (midiKey);

    outsKey.setTooltip (tips::outs);
    // A click only opens the menu; the key's lit state has to be set by code, not by the click.
    outsKey.setClickingTogglesState (false);
    outsKey.onClick = [this] { showOutsMenu(); };
    content.addAndMakeVisible (outsKey);

    // mouseDown() climbs from the clicked component to the first one with a "midiTarget" and opens
    // the MIDI menu for it if the number is 0 or more. Each key needs a number of its own, or two
    // keys would share one link.
    randomKey.getProperties().set ("midiTarget", 100000);
    nextPresetKey.getProperties().set ("midiTarget", 100001);
    previousPresetKey.getProperties().set ("midiTarget", 100002);
}

void OrvoTorvenEditor::setUpShellKeys()
{
    for (auto* key : {&randomKey, &undoKey, &redoKey, &historyKey, &resetKey})
        content.addAndMakeVisible (*key);

    content.addAndMakeVisible (padKey);
    padKey.onClick = [this] { toggleOrvoPad(); };
    content.addAndMakeVisible (boxesKey);

    // This key opens and closes THE BOXES, while the box name key in setUpBoxes() only opens them.
    boxesKey.onClick = [this] { showBoxes (!boxesView.isVisible()); };
    resetKey.onClick = [this] { toggleResetPanel(); };
    randomKey.onClick = [this] { toggleRandomDock(); };
    undoKey.onClick = [this] { undoStep(); };
    redoKey.onClick = [this] { redoStep(); };
    historyKey.onClick = [this] { toggleHistory(); };
    skinKey.onClick = [this] { showViewMenu(); };
    skinKey.setTooltip (tips::skin);
    content.addAndMakeVisible (skinKey);
}

void OrvoTorvenEditor::readLookSettings()
{
    juce::String settingsNote;
    settingsFile = openEditorSettings (&settingsNote);
    // The editor's own note comes first; the standalone program's is asked for only when there is
    // none.
    if (settingsNote.isEmpty())
        settingsNote = takeStandaloneSettingsNote();

    // The constructor copies this status text for the first opening of THE BOXES, so the note has
    // to be set before that point.
    if (settingsNote.isNotEmpty())
        setStatus (settingsNote);
    // The default skin goes through skinSettingValue() so that it has the same number form as a
    // stored one before skinFromSetting() turns it back.
    currentSkin = skinFromSetting (settingsFile->getIntValue (settingsKeys::skin, skinSettingValue (Skin::blanco)));
    skinFollowsBox = settingsFile->getBoolValue (settingsKeys::skinFollowsBox, true);
    lookAndFeel.applyPalette();
}

void OrvoTorvenEditor::setUpScopes()
{
    content.addAndMakeVisible (scopes);
    scopes.setTooltip (tips::scopes);
    // A function instead of a stored style, so the style is looked up afresh at each call.
    scopes.getStyle = [] { return orvo::scope::currentStyle(); };
    scopes.onClick = [this] (int drum) { audition (drum); };
}

void OrvoTorvenEditor::setUpBoxes()
{
    boxNameKey.getProperties().set ("style", "pill");
    boxNameKey.setTooltip (tips::boxName);
    boxNameKey.onClick = [this] { showBoxes (true); };
    content.addAndMakeVisible (boxNameKey);

    // Starts hidden; showBoxes() is the way in and out, also for the view's own close request.
    content.addChildComponent (boxesView);
    boxesView.onPick = [this] (int box, bool circuitsOnly) { pickBox (box, circuitsOnly); };
    boxesView.onMix = [this] { oneOfEachBox(); };
    boxesView.onClose = [this] { showBoxes (false); };
}

// Inside a host this is false: useKey() then leaves SPACE to the host's transport, and
// keyPressed() hands on the keys it does not use.
bool OrvoTorvenEditor::isStandalone() const noexcept
{
    return processorRef.wrapperType == juce::AudioProcessor::wrapperType_Standalone;
}
