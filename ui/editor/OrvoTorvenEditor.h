// The instrument's window: every control, view and panel of the editor, laid out in one scaled design space.
//
// The editor is one allocation: every child is a member, built in declaration order and destroyed in reverse.
// Only the panels that open and close (RANDOM dock, RESET panel, HISTORY, pad panel), the settings file and a
// save dialog live on the heap, each owned by a unique pointer; a save's question goes with the editor too. Message
// thread only.
#pragma once

#include "engine/drums/ScopeSnapshot.h"
#include "engine/processor/OrvoTorvenProcessor.h"
#include "model/ParamSpec.h"
#include "ui/editor/EditorConstrainer.h"
#include "ui/editor/EditorTooltips.h"
#include "ui/editor/LateCall.h"
#include "ui/editor/WindowOnScreen.h"
#include "pad/panel/PadPanel.h"
#include "ui/commands/AlertShowing.h"
#include "ui/commands/MenuShowing.h"
#include "ui/commands/OutputKeeper.h"
#include "ui/commands/RandomDock.h"
#include "ui/commands/SaveDialogs.h"
#include "ui/commands/StandalonePorts.h"
#include "ui/commands/UserFiles.h"
#include "ui/kit/pages/BoxesView.h"
#include "ui/kit/look/DefaultLookAndFeel.h"
#include "ui/kit/controls/ChoiceBox.h"
#include "ui/kit/controls/IconKey.h"
#include "ui/kit/controls/KeyboardFocus.h"
#include "ui/kit/controls/Learnable.h"
#include "ui/kit/look/LookAndFeel.h"
#include "ui/kit/controls/ModelChip.h"
#include "ui/kit/controls/SkinButton.h"
#include "ui/kit/palette/SkinPalette.h"
#include "ui/kit/controls/SoloKey.h"
#include "ui/kit/pages/ThanksPage.h"
#include "ui/kit/views/HistoryPanel.h"
#include "ui/kit/views/ScopeBank.h"
#include "ui/kit/views/SongView.h"
#include "ui/kit/views/StepGrid.h"
#include "ui/kit/window/HeldWindowEvents.h"
#include "ui/kit/window/KeyToParent.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class OrvoTorvenEditor : public juce::AudioProcessorEditor, public juce::Timer
{
public:
    template <typename Control> using Learnable = orvo::torven::ui::Learnable<Control>;
    using IconKey = orvo::torven::ui::IconKey;
    using SoloKey = orvo::torven::ui::SoloKey;
    using ModelChip = orvo::torven::ui::ModelChip;
    using SkinButton = orvo::torven::ui::SkinButton;
    using ChoiceBox = orvo::torven::ui::ChoiceBox;
    using Knob = Learnable<juce::Slider>;

    explicit OrvoTorvenEditor (OrvoTorvenProcessor& processor);
    ~OrvoTorvenEditor() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;
    void timerCallback() override;
    void parentHierarchyChanged() override;

    //==============================================================================
    // The content component: the 1000 x 864 design space that holds every visible child, scaled to the window.
    class Content : public juce::Component
    {
    public:
        explicit Content (OrvoTorvenEditor& editor) : owner (editor) {}
        ~Content() override = default;

        void paint (juce::Graphics& g) override { owner.paintContent (g); }
        void resized() override { owner.layoutContent(); }
        // Whatever joins the content (a control, a panel with its keys) leaves the keyboard to the editor.
        void childrenChanged() override { orvo::torven::ui::leaveKeyboardToWindow (*this); }

        OrvoTorvenEditor& owner;

    private:
        JUCE_DECLARE_NON_COPYABLE (Content)
    };

    // One drum's column of controls. Not a component: its controls are children of the content, so the layout
    // places each one and the module menu finds them by position.
    struct DrumStrip
    {
        juce::TextButton nameKey;
        std::array<Knob, 8> knobs; // TUNE, DECAY, the drum's own three, DRIVE, PAN, LEVEL
        Learnable<juce::TextButton> muteKey{"MUTE"};
        SoloKey soloKey{"SOLO"};
        ModelChip modelChip;
    };

    //==============================================================================
    // Binding controls to the processor's parameters (the table index picks the parameter).
    void attachKnob (Knob& knob, int index, const juce::String& caption, const juce::String& tooltip,
                     const juce::String& side);
    // A knob's or fader's parameter, MIDI target, tooltip, value popup and reset value, without its look.
    void attachSlider (Knob& slider, int index, const juce::String& tooltip);
    void attachToggle (juce::Button& key, int index, const juce::String& tooltip, const juce::String& style);
    void attachChoice (ChoiceBox& box, int index, const juce::String& tooltip);

    // Places every child of the content in the design space; the header's left group follows the wordmark.
    void layoutContent();
    // The width of the wordmark "ORVO TORVEN" in the title font in force.
    static int wordmarkWidth();

    // Everything of the content that is not a child: background, wordmark, panels, captions, readout, meter.
    void paintContent (juce::Graphics& g);
    static void paintSkinBackground (juce::Graphics& g, juce::Rectangle<int> area);
    // The wordmark's second word, which glows with the master level on dark palettes.
    static juce::Rectangle<int> glowingWordArea();
    // The transport readout of the scope title row, from a snapshot and the SEQUENCE value.
    static juce::String transportReadout (const orvo::torven::ScopeSnapshot& snapshot, bool sequencerOn);

    // The window on its screen: the room the display it is on leaves (none before it is on one), opening at a
    // size that fits there, and the standalone program's window kept on that display.
    std::optional<orvo::torven::ScreenRoom> screenRoom();
    void fitToScreen();
    void keepWindowOnScreen();
    // The user area of the display a window (in screen coordinates) is on, or an empty one.
    static juce::Rectangle<int> displayUserArea (juce::Rectangle<int> window);

    // The look.
    void applySkin (orvo::torven::Skin skin);
    void followBox (bool force);
    // The palette in force applied to the look, every child and the layout.
    void restyle();
    static OrvoTorvenEditor* asEditor (const juce::Component::SafePointer<juce::Component>& component);

    // The editor's own actions.
    void setStatus (const juce::String& text);
    // Sets a key of the settings file and saves it; the first save that fails says so in the status line.
    void storeSetting (juce::StringRef key, const juce::var& value);
    void setEditPattern (int pattern);
    void showSong (bool show);
    void showBoxes (bool show);
    void togglePlay();
    void soloAlone (int drum);
    void clearSolo();
    // The eight SOLO values from a mask (bit d: drum d soloed) as one named undo step.
    void applySolos (int soloMask, const juce::String& label);
    void audition (int drum);
    void undoStep();
    void redoStep();
    void toggleHistory();

    // Mouse, keys and gesture names.
    // One module of the content for the right-click menus, in design coordinates.
    struct ModuleZone
    {
        juce::String name;
        juce::Rectangle<int> area;
    };
    // The eight strip zones, THE PATTERN and THE BELLOWS, as the layout places them now.
    std::vector<ModuleZone> moduleZones() const;
    // The table targets of the visible controls whose centres lie in a zone (TEMPO never).
    void collectModule (const ModuleZone& zone, std::vector<int>& targets) const;
    void showModuleMenu (const ModuleZone& zone);
    // Carries out a choice of a module menu: 1 RESET, 2 CLEAR ITS STEPS, 3 HEAR IT (drum -1: not a strip).
    void moduleMenuChosen (const juce::String& name, const std::vector<int>& targets, int drum, int chosen);
    // Records the values before a gesture and opens an unnamed undo step for it.
    void beginGesture();
    // A slider's drag start: begins the gesture of a press before the slider changes anything.
    void beginGestureBeforeControl (const juce::Component& control);
    // A slider's drag end: a change made without a press (a wheel notch) is named at once, and again later.
    void endGestureOfControl();
    // Names the open undo step after what the gesture changed.
    void nameGesture();
    // Names it once more after the naming delay, unless a new gesture has begun by then.
    void nameGestureAgainLater();
    // The window's own keys (ESC, SPACE standalone, undo and redo); true when the key did something here.
    bool useKey (const juce::KeyPress& key);
    // ESC: cancels a pending MIDI learn, else closes the first open view or panel.
    void escape();

    // Menus, dialogs and panels of the commands.
    void stepPreset (int delta);
    void showPresetMenu();
    void savePreset();
    void showKitMenu (bool sequences);
    void showMidiLinks();
    void showOutsMenu();
    void showViewMenu();
    void showModelMenu (int drum);
    void pickBox (int box, bool circuitsOnly);
    void oneOfEachBox();
    void showCopyMenu();
    void clearPattern();
    void beatPattern();
    void toggleRandomDock();
    void toggleResetPanel();
    void toggleOrvoPad();

    // The answers of the VIEW, MODEL and OUTS menus, and what the RANDOM dock and the RESET panel do.
    void viewMenuChosen (int chosen);
    // A skin chosen in the VIEW menu; while a box lends its look, the look stops following it.
    void pickSkin (orvo::torven::Skin skin);
    void modelMenuChosen (int drum, int chosen);
    // Sets the route mask as one undo step named by the text, when it changes anything; posts the text.
    void routeOutputs (int mask, const juce::String& text);
    void rollRandom (const juce::StringArray& parts, float amount);
    void toggleOriginal();
    void resetParts (const juce::StringArray& parts, float amount);
    // Stores the ticks and amount of an open dock, as closing it would.
    void keepDockStates();

    // Presets, kits, sequences and pattern edits: the handlers of their menus and dialogs.
    void presetMenuChosen (int chosen, const juce::Array<juce::File>& userPresets);
    void pickFactoryPreset (int index);
    void loadUserPreset (const juce::File& file);
    void kitMenuChosen (bool sequences, int chosen, const juce::Array<juce::File>& files);
    void applyHalf (bool sequences, const float* values, const juce::String& name);
    void saveHalf (bool sequences);
    // Asks through a save dialog where to save a file of kind, proposing proposed, and writes the state there once
    // the user agrees to replace a file the dialog did not show. onSaved gets the name saved.
    void saveUserFile (const orvo::torven::ui::UserFileKind& kind, const juce::File& proposed,
                       std::function<void (const juce::String&)> onSaved);
    void copyPattern (int source, int chosen);

    bool isStandalone() const noexcept;

    //==============================================================================
    // Members, in construction order.
    bool skinFollowsBox = true;
    juce::TextButton clearSoloKey{"CLEAR SOLO"};
    OrvoTorvenProcessor& processorRef;
    orvo::torven::LookAndFeel lookAndFeel;
    // The look-and-feel installed as the framework's default while this editor lives.
    std::optional<orvo::torven::ScopedDefaultLookAndFeel> defaultLook;
    Content content{*this};

    Learnable<juce::TextButton> previousPresetKey{"<"};
    Learnable<juce::TextButton> nextPresetKey{">"};
    juce::TextButton presetKey;
    juce::TextButton saveKey{"SAVE"};
    juce::TextButton kitKey{"KIT"};
    juce::TextButton seqKey{"SEQ"};
    IconKey midiKey{"MIDI", IconKey::midiSocket};
    IconKey outsKey{"OUTS", IconKey::outputs};
    SkinButton skinKey;
    Learnable<IconKey> randomKey{orvo::torven::tips::random, IconKey::die};
    Learnable<IconKey> undoKey{orvo::torven::tips::undo, IconKey::undo};
    Learnable<IconKey> redoKey{orvo::torven::tips::redo, IconKey::redo};
    Learnable<IconKey> historyKey{orvo::torven::tips::history, IconKey::clock};
    Learnable<IconKey> resetKey{orvo::torven::tips::reset, IconKey::knob};
    IconKey boxesKey{orvo::torven::tips::boxes, IconKey::boxes};
    orvo::torven::ui::BoxesView boxesView;
    juce::TextButton boxNameKey;
    int modelsStamp = -1;
    IconKey padKey{orvo::torven::tips::pad, IconKey::pad};
    std::unique_ptr<orvo::pad::Panel> padPanel;
    orvo::scope::Bank scopes;
    std::array<DrumStrip, orvo::torven::numDrums> strips;
    orvo::torven::ui::StepGrid grid{processorRef};

    Learnable<juce::TextButton> sequencerKey{"SEQUENCER"};
    Learnable<juce::TextButton> lockKey{"LOCK"};
    juce::TextButton playKey{"PLAY"};
    juce::TextButton copyKey{"COPY"};
    juce::TextButton clearKey{"CLEAR"};
    juce::TextButton beatKey{"BEAT"};
    std::array<juce::TextButton, 4> patternKeys;
    juce::TextButton stepsKey{"STEPS"};
    juce::TextButton songKey{"SONG"};
    Learnable<juce::TextButton> loopKey{"LOOP"};
    orvo::torven::ui::SongView songView{processorRef};
    bool songShown = false;
    ChoiceBox playModeBox{"PLAY"};
    ChoiceBox rateBox{"RATE"};
    Knob lengthKnob, swingKnob, accentKnob, heatKnob, pressKnob, toneKnob, outKnob, tempoKnob;

    std::vector<std::unique_ptr<juce::SliderParameterAttachment>> sliderAttachments;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>> buttonAttachments;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment>> comboAttachments;
    std::vector<std::pair<juce::Component*, juce::String>> knobCaptions;

    std::unique_ptr<orvo::torven::ui::RandomDock> randomDock;
    std::unique_ptr<orvo::torven::ui::RandomDock> resetPanel;
    std::unique_ptr<orvo::torven::ui::HistoryPanel> historyPanel;
    juce::TooltipWindow tooltipWindow{nullptr, 650};
    orvo::thanks::NameSpot nameSpot;
    orvo::thanks::Page thanksPage{"ORVO TORVEN"};
    std::unique_ptr<juce::PropertiesFile> settingsFile;
    bool settingsNotSavedSaid = false;
    std::unique_ptr<orvo::torven::ui::SaveFileDialog> saveDialog;
    orvo::torven::ui::OpenQuestion saveQuestion;

    std::array<float, orvo::torven::numParams> gestureStart{};
    int gestureCount = 0;
    juce::String statusText;
    juce::uint32 statusTime = 0;
    orvo::torven::ScopeSnapshot snapshot;
    juce::Rectangle<int> scopesArea, voicesArea, patternArea, bellowsArea;
    juce::String hintText;
    std::array<bool, orvo::torven::numDrums> muteMarks{};
    bool sequencerMark = false;
    int patternStamp = -1;

    // The keyboard stays with the editor inside its own window (ESC, SPACE and undo reach it from the start).
    orvo::torven::ui::KeyboardHome keyboardHome{*this};

    // Seams: how a menu reaches the screen, and the millisecond clock of the status line. Tests replace both.
    orvo::torven::ui::ShowMenu showMenu;
    // How a question (a name to save under, a replace or a delete to confirm) reaches the screen.
    orvo::torven::ui::ShowAlert showAlert = orvo::torven::ui::showAlertOnScreen;
    std::function<juce::uint32()> clock = [] { return juce::Time::getMillisecondCounter(); };
    // Where a key the window does not use goes inside a host: the host's window. True when it went. Tests replace it.
    std::function<bool (const juce::KeyPress&)> handKeyToHost = [this] (const juce::KeyPress&)
    { return orvo::torven::ui::handKeyToHostWindow (*this); };
    // The display's events read but not yet handed to the windows (a closed dialog's area to paint), which the tick
    // has the framework hand on. Tests replace both of its calls.
    orvo::torven::ui::HeldWindowEvents heldWindowEvents;
    // Seam: how a save dialog reaches the screen (the dialog it opens lives in saveDialog). Tests replace it.
    orvo::torven::ui::AskForSaveFile askForSaveFile = [this] (const auto& dialog, auto answer)
    { orvo::torven::ui::askForSaveFileOnScreen (saveDialog, *this, dialog, std::move (answer)); };
    // The user area of the display a window is on. Tests replace it.
    std::function<juce::Rectangle<int> (juce::Rectangle<int>)> userAreaAt = displayUserArea;
    bool screenFitAsked = false;
    // The size limits and aspect; a drag of the editor's corner also stops at the edge of the screen.
    orvo::torven::EditorConstrainer sizeLimits;
    // Whether the standalone program has an audio output that runs, to play through (while it has none, the one it
    // played through is tried again), and whether it is trying one again. Tests replace both.
    orvo::torven::ui::OutputKeeper outputKeeper;
    std::function<bool()> audioOutputOpen = [this]
    {
        outputKeeper.keep (orvo::torven::ui::standaloneDeviceManager());
        return outputKeeper.outputRuns (juce::Time::getMillisecondCounter());
    };
    std::function<bool()> audioOutputReopening = [this] { return outputKeeper.reopening(); };

    // The first action of the undo step that was current when the last gesture began (never dereferenced), and
    // the press a control's drag start has already begun a gesture for.
    const juce::UndoableAction* gestureBase = nullptr;
    juce::Time gesturePress;
    // Names a gesture again once the parameter state has written its late changes; stops with the editor.
    orvo::torven::LateCall lateNaming;

    // Changes made without a press (wheel notches) on one control, no further apart than the naming delay, are
    // one gesture: its control, its gesture count and the clock time of its last change. The name the gesture
    // gave its step, which it may give again as the step grows.
    struct ButtonlessRun
    {
        const juce::Component* control = nullptr;
        int gesture = -1;
        juce::uint32 lastChange = 0;
    } buttonlessRun;
    juce::String gestureName;

private:
    // Construction, in the order the constructor runs them.
    void setUpHeaderKeys();
    void setUpShellKeys();
    void readLookSettings();
    void setUpScopes();
    void setUpStrip (int drum);
    void setUpBoxes();
    void setUpPatternModule();
    void setUpKnobs();

    // Parts of the refresh tick.
    void refreshHeldNames();
    void refreshKeyLamps();
    void takeMidiRandom();
    void copySnapshot();
    void refreshModels();
    void refreshScopes();
    void refreshViews (const orvo::torven::ScopeSnapshot& before);
    void repaintGrid (const orvo::torven::ScopeSnapshot& before, const orvo::torven::ScopeSnapshot& now);
    void refreshHint();
    void refreshMarks();
    void refreshPatternStamp();
    void expireStatus();

    // Shows a menu on the screen and, once it is answered, gives the window back the keyboard.
    void showMenuOnScreen (const juce::PopupMenu& menu, juce::Component* target, orvo::torven::ui::MenuResult result);

    // A status callback that reaches this editor while it exists.
    orvo::torven::ui::StatusCallback statusSetter();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvoTorvenEditor)
};
