// The instrument's audio processor: one per instance, owner of the parameter state and its undo history.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "model/ParamSpec.h"

// Ties the framework's processor interface to the parameter tree, its undo history and two tables
// of pointers into that tree. The tables are filled once in the constructor and stay valid as long
// as the tree, which owns what they point to.
class OrvoTorvenProcessor : public juce::AudioProcessor
{
public:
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

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    // Static because its result feeds the base class constructor, before any member exists.
    static BusesProperties makeBusesProperties();

    // Must stay declared before parameterState, which keeps a pointer to it: members are built in
    // this order and destroyed in reverse. At least 50 transactions are kept, even past 30000
    // units.
    juce::UndoManager undoManager { 30000, 50 };
    juce::AudioProcessorValueTreeState parameterState;
    std::array<juce::RangedAudioParameter*, orvo::torven::numParams> tableParameters {};
    // Atomics the tree updates with plain, unnormalised values, so the audio thread can read them
    // without a lock.
    std::array<std::atomic<float>*, orvo::torven::numParams> rawValues {};

private:
    static juce::AudioProcessorValueTreeState::ParameterLayout createLayout();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrvoTorvenProcessor)
};
