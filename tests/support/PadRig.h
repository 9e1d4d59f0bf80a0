// A pad engine on the real parameter layout, with a hand-stepped clock and a gesture counter.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "engine/processor/ParameterLayout.h"
#include "support/StubProcessor.h"
#include "pad/PadEngine.h"
#include "pad/PadTemplateFile.h"

#include <map>

namespace orvo::test
{
// The smallest processor that can own the instrument's parameter state.
class StateHolder final : public StubProcessor
{
public:
    StateHolder() = default;

    const juce::String getName() const override { return "STATE"; }

    // Declared before the state, whose constructor takes its address, so it also outlives the
    // state on destruction.
    juce::UndoManager undo{30000, 50};
    juce::AudioProcessorValueTreeState state{*this, &undo, "ORVO_TORVEN", torven::createParameterLayout()};
};

class ManualClock final : public pad::Clock
{
public:
    double hiResMs() override { return hiRes; }
    juce::uint32 millisecondCounter() override { return counter; }

    // Moves both readings together, but the counter gains whole milliseconds only: ten steps of
    // 16.5 add 165 to hiRes and 160 to counter. The step must not be negative, as the cast to
    // unsigned has no defined result for that.
    void advance (double ms)
    {
        hiRes += ms;
        counter += (juce::uint32)ms;
    }

    double hiRes = 1000.0;
    juce::uint32 counter = 5000;
};

// Counts change gestures per parameter index, so tests can see that every begin has its end.
class GestureCounter final : public juce::AudioProcessorListener
{
public:
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { ++begun[index]; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { ++ended[index]; }

    int totalBegun() const { return total (begun); }
    int totalEnded() const { return total (ended); }
    // Compares index by index, which equal totals would not prove: a begin on 3 and an end on 4
    // total one each, yet the maps differ. The order of begin and end is not checked.
    bool balanced() const { return begun == ended; }

    std::map<int, int> begun, ended;

private:
    static int total (const std::map<int, int>& counts)
    {
        int sum = 0;
        for (const auto& entry : counts)
            sum += entry.second;
        return sum;
    }
};

struct PadRig
{
    PadRig() { holder.addListener (&gestures); }
    // The engine goes first, while the listener is still attached, so a gesture ended during its
    // destruction would still count.
    ~PadRig()
    {
        engine.reset();
        holder.removeListener (&gestures);
    }

    // Must run before tick(). On a second call the new engine is built while the old one still
    // exists.
    pad::Engine& make()
    {
        engine = std::make_unique<pad::Engine> (
            holder.state, pad::makeInstrumentSetup (holder.state, pad::defaultUserTemplatesFile()), clock);
        // Ticks come from the tests alone.
        engine->stopTimer();
        return *engine;
    }

    // Time moves before the callback, so the engine sees the new time in that tick.
    void tick (double ms = pad::Engine::tickMs)
    {
        clock.advance (ms);
        engine->timerCallback();
    }

    // Null for an unknown id, which value() and set() would dereference.
    juce::RangedAudioParameter* param (const juce::String& id) { return holder.state.getParameter (id); }
    float value (const juce::String& id) { return param (id)->getValue(); }
    // Opens no gesture of its own, so the gesture counts stay as they were.
    void set (const juce::String& id, float normalised) { param (id)->setValueNotifyingHost (normalised); }
    juce::ValueTree pad() { return pad::padTree (holder.state); }

    StateHolder holder;
    ManualClock clock;
    GestureCounter gestures;
    std::unique_ptr<pad::Engine> engine;
};
} // namespace orvo::test
