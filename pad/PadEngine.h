// The ORVO PAD's engine: maps X, Y, Z, W onto up to four target parameters every 16 ms, and runs DRIVE.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "pad/PadClock.h"
#include "pad/PadDrive.h"
#include "pad/PadSetup.h"
#include "pad/PadState.h"
#include "pad/PadTemplate.h"
#include "pad/PadValuesStep.h"

#include <array>
#include <atomic>
#include <functional>
#include <vector>

namespace orvo::pad
{
// A target of the open burst, with its normalised value when the burst began. Its change gesture begins with the
// first value written to it, so that no gesture reaches the host without a value inside it.
struct PadGesture
{
    int target = -1;
    float startValue = 0.0f;
    bool begun = false;
};

class Engine : public juce::Timer, public juce::AudioProcessorValueTreeState::Listener, public juce::ValueTree::Listener
{
public:
    static constexpr int tickMs = 16;
    // A burst of movement ends when the axes have been still this long (the difference must reach it).
    static constexpr juce::uint32 gestureTimeoutMs = 401;
    static constexpr float moveThreshold = 1.0e-6f;

    Engine (juce::AudioProcessorValueTreeState& state, PadSetup setup, Clock& clock = systemClock());
    ~Engine() override;

    // Gives a pad without targets the first built-in template, outside the undo history.
    void ensureTargets();
    // Writes a whole target set into the PAD child; through the undo manager only when undoable.
    void applyTemplate (const PadTemplate& tpl, bool undoable);
    // Sets one PAD property through the undo manager's current transaction.
    void setPadProperty (const juce::String& name, const juce::var& value);
    void setDrive (bool on);
    void beginGestures();
    void endGestures();

    // A hand's edit of the pad: a touch of the surface, a wheel notch or RESET. While it lasts, what it writes
    // (the axes and the targets that follow them) stays out of the undo history; when it ends, what it changed
    // becomes one step named stepName, or no step at all when nothing changed. A touch begins a burst of its own,
    // so that it springs back to where it began, never to where an earlier burst did.
    void beginTouch (const juce::String& stepName);
    // Writes an axis for the hand, inside a change gesture that the touch's end closes.
    void touchAxis (int axis, float normalised);
    // The targets follow the axes' moves now, as the next tick would.
    void followAxes();
    // Ends the touch: either the targets and X / Y spring back to where it began (Z and W stay) and moves the
    // tick has not seen yet are dropped, or the targets follow those moves and stay. Every gesture it opened
    // closes. Its step goes into the open transaction when joinCurrentStep, else into a new one. True when it
    // recorded a step.
    bool endTouch (bool springBack, bool joinCurrentStep = false);
    bool isTouching() const { return touch.active; }
    // The hand lets go of the pad: the hold ends and so does the touch. DRIVE carries on from where the hand left
    // the dot, its targets staying where they are; otherwise the touch springs back when springBack.
    void release (bool springBack);
    // A whole-state change is about to land (a preset, a program, a kit, a sequence, a restore, an undo or a
    // redo): a touch in progress ends where it stands, its step recorded first and nothing sprung back, and the
    // open burst closes, so no later release or corner blend works from values the change replaces.
    void settleForNewState();

    // Records in the open transaction the values DRIVE moves (X, Y and their targets) as they are now, the targets
    // having followed the dot first, for undo and redo alike: DRIVE writes them outside the history, so a step that
    // starts, stops or redirects DRIVE must bring them back itself.
    void pinDriveValues();

    // Target indices named by "t<i>", "c<i>", or the slot of the current mode; -1 for none.
    int axisTarget (int i);
    int cornerTarget (int i);
    int slotTarget (int i);

    // Puts DRIVE's shape around a new centre, starting its own clock and DRIFT afresh.
    void recentreDrive (drive::Point centre);

    // The current normalised value of axis i, 0 when the parameter is missing.
    float axisValue (int i) const;

    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeChildAdded (juce::ValueTree& parent, juce::ValueTree& child) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;
    void valueTreeRedirected (juce::ValueTree& tree) override;
    void timerCallback() override;

    juce::AudioProcessorValueTreeState& state;

    // Message thread: after each change of the pad's settings that the user made, undid or redid; never for the
    // first template a pad without targets is given, nor for settings that came with a whole new state.
    std::function<void()> onSettingsEdited;

    // From the set-up.
    const std::vector<juce::RangedAudioParameter*> targets;
    const std::function<juce::String (int)> targetGroupName;
    const std::vector<PadTemplate> builtInTemplates;
    const juce::File userTemplatesFile;
    const bool offersRandom;
    const juce::String paramPrefix;
    // The axes' parameter ids, made once: the parameter listener runs on whatever thread sets an axis (the audio
    // thread for a host's automation or a learned controller), where making a text would allocate.
    const std::array<juce::String, numSlots> axisIds;

    std::array<juce::RangedAudioParameter*, numSlots> axes{};
    std::array<std::atomic<bool>, numSlots> axisChanged{};
    // An undo or a redo set the axis: where it is now is the history's, not a move to follow.
    std::array<std::atomic<bool>, numSlots> axisSetByHistory{};
    std::array<float, numSlots> lastAxis{};

    bool gesturesOpen = false;
    bool held = false; // the pad panel's mouse holds the pad
    // Set by the pad panel while it writes values back; read by the parameter listener on any thread.
    std::atomic<bool> restoring{false};
    std::atomic<bool> resyncPending{false};
    drive::Point gestureStart{0.5f, 0.5f};
    std::vector<PadGesture> gestures;
    juce::uint32 lastMoveMs = 0;
    // Raised on every change the panel must redraw; tree listeners may run on the audio thread.
    std::atomic<int> revision{0};

    // Transport, stored once per block by the audio thread.
    std::atomic<double> bpm{120.0};
    std::atomic<double> ppq{0.0};
    std::atomic<bool> playing{false};

    drive::Point driveCentre{0.5f, 0.5f};
    double drivePhase = 0.0;
    double lastTickMs = 0.0;
    drive::Drift drift;
    juce::Random random;

private:
    juce::ValueTree pad() { return padTree (state); }
    int resolveTarget (const juce::Identifier& property);
    void bumpRevision() { revision.fetch_add (1); }

    void resync();
    bool readMovedAxes (std::array<bool, numSlots>& moved);
    void writeAxesTargets (const std::array<bool, numSlots>& moved);
    void writeCornerTargets();
    // Sets a parameter; a value DRIVE moved or a hand's edit wrote is also written straight into the state's tree,
    // outside the undo history, so the state's own flush finds nothing to record.
    void writeParameter (juce::RangedAudioParameter& parameter, float normalised, bool byDrive);
    // Sets a target of the burst, beginning its change gesture with its first value.
    void writeTarget (int target, float normalised);
    void recordTouchStep (const juce::String& stepName, std::vector<ValueChange> changes, bool joinCurrentStep);
    float gestureStartValue (int target) const;
    // Advances the own clock and, when DRIVE may run, moves X and Y; true when it moved them.
    bool stepDrive();

    Clock& clock;
    // DRIVE moved the axes on the last tick: the target writes that follow them are DRIVE's too.
    bool axesMovedByDrive = false;
    // A pad without targets is being given its first template: no edit of the user's.
    bool fillingInTargets = false;

    struct Touch
    {
        bool active = false;
        juce::String stepName;
        // Every parameter the touch wrote, with its normalised value before the first write.
        std::vector<std::pair<juce::RangedAudioParameter*, float>> written;
        std::array<bool, numSlots> axisGestures{};
    };
    Touch touch;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Engine)
};
} // namespace orvo::pad
