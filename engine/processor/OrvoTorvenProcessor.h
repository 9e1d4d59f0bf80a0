// The instrument's audio processor: one per instance, owner of the parameter state and its undo history.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "engine/drums/DrumEngine.h"
#include "engine/drums/DrumEvent.h"
#include "engine/processor/CarriedState.h"
#include "engine/processor/HostQueries.h"
#include "engine/processor/MessageSideLock.h"
#include "engine/processor/MidiMap.h"
#include "engine/processor/ParameterGuard.h"
#include "engine/processor/StateEditNotice.h"
#include "model/ParamSpec.h"
#include "model/PresetValues.h"

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class OrvoTorvenEditor;

namespace orvo::pad
{
class Engine;
}
struct ProcessorTestAccess;

class OrvoTorvenProcessor : public juce::AudioProcessor, public juce::Timer, public orvo::torven::HostQueries
{
    // Declared first so that it goes last: the destructor holds the message thread through every member's end.
    std::unique_ptr<MessageSideLock> teardownLock;

public:
    // The names of what the current sound came from; the editor shows them on its PRESET, KIT and SEQ keys.
    struct Held
    {
        juce::String presetName { "INIT" };
        int program = 0;
        juce::String kitName;
        juce::String sequenceName;

        bool operator== (const Held& other) const
        {
            return presetName == other.presetName && program == other.program && kitName == other.kitName
                   && sequenceName == other.sequenceName;
        }
        bool operator!= (const Held& other) const { return ! (*this == other); }
    };

    OrvoTorvenProcessor();
    ~OrvoTorvenProcessor() override;

    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    // The program and state operations touch message-side state: called on a host's own thread, each holds the
    // message thread still for its length (MessageSideLock). Never from the audio thread.
    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    // orvo::torven::HostQueries, for the CLAP adapter.
    uint32_t statesTaken() const noexcept override { return stateRestores.load(); }
    bool textReadsAsValue (int parameterIndex, const juce::String& text) const override;
    bool playsAtSampleRate (double sampleRate) const noexcept override { return DrumEngine::playsAt (sampleRate); }

    // Every 100 ms on the message thread: finished learns, queued program changes and MIDI actions.
    void timerCallback() override;

    static BusesProperties makeBusesProperties();

    //==============================================================================
    // Whole-state changes (message thread).

    // Sets every parameter whose value differs by more than 1e-6, each in its own gesture, as one undo step.
    void applyValues (const float* values, const juce::String& stepName);
    void loadFactoryPreset (int index);
    void applyKit (const float* values, const juce::String& name);
    void applySequence (const float* values, const juce::String& name);
    // Writes the live values that a loaded preset must not change over a value array.
    void keepLockedValues (float* values) const;
    // The values of a saved preset, kit or sequence file; false (values untouched) for anything else, and for a file
    // with a table value that is not a finite number or with no table value at all.
    bool readPresetValues (const juce::File& file, float* values) const;
    // The same for a document already read, saying why not.
    orvo::torven::PresetValues readPresetValues (const juce::XmlElement& document, float* values) const;

    // The current value array: each table parameter's real value.
    void readCurrentValues (float* values) const;

    // Steps and song (message thread).
    int getStep (int drum, int pattern, int step) const;
    void setStep (int drum, int pattern, int step, int state);
    void setSongSlots (int slots);

    // RANDOM: rolls the named parts by an amount 0 to 1 as one undo step.
    void randomise (const juce::StringArray& parts, float amount);

    // The parameter state writes parameter changes into its undo-recorded tree only on its own timer;
    // these land them at once, so that every step holds exactly its own changes under its own name.
    void flushParameterChanges();
    void beginNamedTransaction (const juce::String& name);
    // Before a whole-state change (a load, an undo, a redo, a restore): a hand's edit of the pad in progress ends
    // as its own step, nothing sprung back, and pending writes land in the step before.
    void prepareWholeStateChange();
    bool undo();
    bool redo();
    // After an undo or a redo: the state's tree takes the values the parameters came to hold, so that the state's
    // own flush finds no rounding difference to record as a step of its own. undo and redo do it themselves.
    void matchTreeToParameters();

    // The parameter state's tree with the held names as root properties: the form of presets, kits and sequences.
    juce::ValueTree stateTree();

    // The user changed what the state keeps beside the parameters (the pad's settings, the held names, the MIDI map
    // and settings, the outputs): the host hears it once the action is done, and asks to save the project.
    void stateEdited() { stateEdits.edited(); }

    // A learn or a forget made to the MIDI map: written to the shared map and, as the map travels with the project
    // too, told to the host. The end of its status line: a note when the write did not end saved (mapWriteNote; the
    // change goes with the next save), and one when an unreadable file was kept aside.
    juce::String midiMapEdited (const MidiMapEdit& edit);

    //==============================================================================
    std::function<void (const juce::String&)> statusCallback;
    juce::UndoManager undoManager { 30000, 50 };
    juce::AudioProcessorValueTreeState parameterState;
    orvo::torven::ParameterGuard parameterGuard { *this };
    std::array<juce::RangedAudioParameter*, orvo::torven::numParams> tableParameters {};
    std::array<std::atomic<float>*, orvo::torven::numParams> rawValues {};
    std::array<float, orvo::torven::numParams> blockValues {};
    DrumEngine drumEngine;
    std::atomic<int> ownOutputs { 0 };
    std::array<float*, 16> drumOutputs {};
    std::atomic<bool> standalonePlaying { false };
    std::array<std::atomic<float>, orvo::torven::numDrums> padHits {};
    std::array<DrumEvent, maxDrumEvents> incomingEvents {};
    Held held;
    std::array<float, orvo::torven::numParams> preRollValues {};
    bool hasOriginal = false;
    std::optional<Held> preRollNames;
    std::array<float, orvo::torven::numParams> rollValues {};
    Held rollNames;
    bool showingOriginal = false;
    juce::Random random;
    std::unique_ptr<MidiMap> midiMap;
    std::atomic<int> midiChannel { 0 };
    std::atomic<int> midiOutChannel { 1 };
    std::atomic<bool> programChangeEnabled { true };
    std::atomic<bool> midiThru { false };
    std::unique_ptr<orvo::pad::Engine> padEngine;
    bool randomRequested = false;

private:
    friend class OrvoTorvenEditor;
    friend struct ProcessorTestAccess;

    static juce::AudioProcessorValueTreeState::ParameterLayout createLayout();

    // Adds the undoable swap of the held names to the step the last applyValues began; the caller has set the new
    // names. When that call changed no value, the swap begins the step itself, and unchanged names make none.
    void addHeldStep (const Held& before);

    // The last applyValues: the step it was given, and whether it began it.
    struct AppliedStep
    {
        juce::String stepName;
        bool beganStep = false;
    };
    AppliedStep lastApplied;

    // The kit and sequence loaders: the entries takes() accepts come from values, the rest stays; one undo step
    // named stepName, after which heldName (one of held's names) reads name.
    void applyPart (const float* values, bool (*takes) (int), const juce::String& stepName, juce::String& heldName,
                    const juce::String& name);

    // After a restore: every parameter exactly on its restored value, and the host told of each one that moved.
    void snapParametersToState();
    std::atomic<uint32_t> stateRestores { 0 };
    // What the last restored state held that this build does not know, written back into every save.
    orvo::torven::CarriedState carriedState;
    // The plug-in state block, with what is carried or without it.
    void writeStateBlock (juce::MemoryBlock& destData, bool withCarried);
    // A restored state replaces the sound that the MIDI program changes and actions queued before it were meant for.
    void dropQueuedMidiWork();

    orvo::torven::StateEditNotice stateEdits { *this };

    // Sets one parameter to a real value inside a change gesture.
    void setParameterValue (int index, float value);
    // Whether applying values would change table parameter index.
    bool wouldChange (int index, const float* values) const;

    // Parts of one audio block.
    void handleController (int status, int controller, int value);
    TransportInfo readTransport() const;
    // Clears the enabled own-output buses, points the routed drums at them; returns the main bus's channels.
    int routeOwnOutputs (juce::AudioBuffer<float>& buffer);
    void publishPadTransport (const TransportInfo& transport);
    void renderBlock (juce::AudioBuffer<float>& buffer, int mainChannels, const TransportInfo& transport,
                      int eventCount);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvoTorvenProcessor)
};
