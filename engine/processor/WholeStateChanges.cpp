// Whole-state changes: value arrays applied as one named undo step, the held names and their swap,
// the kit and sequence loaders, the locked values and the reader of saved preset files.
#include "engine/processor/OrvoTorvenProcessor.h"

#include "model/OutsideXml.h"
#include "model/UndoNames.h"
#include "pad/PadEngine.h"

#include <cmath>
#include <utility>

using namespace orvo::torven;

namespace
{
const juce::Identifier paramType { "PARAM" }, idKey { "id" }, valueKey { "value" };

// Which part of a given array each loader takes; the rest keeps the current values.
bool isKitEntry (int i)
{
    if (i >= index::drumBase && i < index::heat)
        return (i - index::drumBase) % index::fieldsPerDrum <= index::mute;

    return (i >= index::heat && i <= index::output) || (i >= index::models && i < index::solos);
}

bool isSequenceEntry (int i)
{
    if (i >= index::rate && i <= index::accent)
        return true;

    if (i >= index::drumBase && i < index::heat)
        return (i - index::drumBase) % index::fieldsPerDrum >= index::stepsA;

    return i >= index::patternsCD && i < index::models;
}
} // namespace

void OrvoTorvenProcessor::flushParameterChanges()
{
    // copyState() writes the pending parameter values into the tree, recorded in the open undo step.
    parameterState.copyState();
}

void OrvoTorvenProcessor::beginNamedTransaction (const juce::String& name)
{
    flushParameterChanges();
    undoManager.beginNewTransaction (name);
}

void OrvoTorvenProcessor::prepareWholeStateChange()
{
    if (padEngine != nullptr)
        padEngine->settleForNewState();
    flushParameterChanges();
}

bool OrvoTorvenProcessor::undo()
{
    prepareWholeStateChange();
    const bool undone = undoManager.undo();
    matchTreeToParameters();
    return undone;
}

bool OrvoTorvenProcessor::redo()
{
    prepareWholeStateChange();
    const bool redone = undoManager.redo();
    matchTreeToParameters();
    return redone;
}

// The history writes real values into the tree, and the state hands each to its parameter in the normalised form.
// On a skewed range that round trip can come to rest a rounding step away from the value written; the state would
// then take the difference for a change and record it, late on its own timer, in a new step that closes the redo
// side. The tree takes the value the state compares with instead, outside the history.
void OrvoTorvenProcessor::matchTreeToParameters()
{
    for (auto child : parameterState.state)
    {
        if (! child.hasType (paramType))
            continue;

        if (const auto* raw = parameterState.getRawParameterValue (child.getProperty (idKey).toString()))
        {
            const float kept = raw->load();

            if ((float) child.getProperty (valueKey) != kept)
                child.setProperty (valueKey, kept, nullptr);
        }
    }
}

void OrvoTorvenProcessor::readCurrentValues (float* values) const
{
    for (size_t i = 0; i < tableParameters.size(); ++i)
        values[i] = tableParameters[i]->convertFrom0to1 (tableParameters[i]->getValue());
}

void OrvoTorvenProcessor::setParameterValue (int index, float value)
{
    auto* parameter = tableParameters[(size_t) index];
    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    parameter->endChangeGesture();
}

void OrvoTorvenProcessor::applyValues (const float* values, const juce::String& stepName)
{
    lastApplied = { stepName, false };

    // Nothing to change begins no step: an empty one would stay open under this name, and the next change that
    // begins none of its own (automation, a learned controller) would be recorded as this action.
    bool changes = false;

    for (int i = 0; i < numParams && ! changes; ++i)
        changes = wouldChange (i, values);

    if (! changes)
        return;

    prepareWholeStateChange();
    undoManager.beginNewTransaction (stepName);
    lastApplied.beganStep = true;

    for (int i = 0; i < numParams; ++i)
        if (wouldChange (i, values))
            setParameterValue (i, values[i]);

    flushParameterChanges();
}

bool OrvoTorvenProcessor::wouldChange (int index, const float* values) const
{
    // By more than a millionth in its own units, and in the normalised form it holds: a range of thousands of
    // milliseconds or hertz cannot hold a millionth, and what only rounding separates (the same preset loaded
    // twice) is no change.
    const auto& parameter = *tableParameters[(size_t) index];
    const float current = parameter.convertFrom0to1 (parameter.getValue());
    return std::abs (values[index] - current) > 1e-6f
           && std::abs (parameter.convertTo0to1 (values[index]) - parameter.getValue()) > 1e-6f;
}

void OrvoTorvenProcessor::addHeldStep (const Held& before)
{
    // Swaps the held names with the values of the same undo step.
    struct HeldSwap : public juce::UndoableAction
    {
        HeldSwap (OrvoTorvenProcessor& p, const Held& b, const Held& a) : processor (p), before (b), after (a) {}

        bool perform() override
        {
            // The caller has already set the new names; only a redo sets them.
            if (firstPerform)
                firstPerform = false;
            else
                processor.held = after;

            namesChanged();
            return true;
        }

        bool undo() override
        {
            processor.held = before;
            namesChanged();
            return true;
        }

        // The names are saved with the project, and no parameter tells the host of them.
        void namesChanged()
        {
            if (before != after)
                processor.stateEdited();
        }

        OrvoTorvenProcessor& processor;
        Held before, after;
        bool firstPerform = true;
    };

    // The values changed nothing: the names alone make the step, under the name the values would have had; when
    // the names stay too, there is no step.
    const auto applied = std::exchange (lastApplied, {});

    if (! applied.beganStep)
    {
        if (held == before)
            return;

        beginNamedTransaction (applied.stepName);
    }

    undoManager.perform (new HeldSwap (*this, before, held));
}

void OrvoTorvenProcessor::keepLockedValues (float* values) const
{
    const auto keep = [&] (int i) { values[i] = rawValues[(size_t) i]->load(); };

    keep (index::tempo);
    keep (index::seqOn);

    for (int d = 0; d < numDrums; ++d)
        keep (index::solo (d));

    keep (index::patternLock);

    if (rawValues[(size_t) index::patternLock]->load() < 0.5f)
        return;

    for (int i = index::rate; i <= index::accent; ++i)
        keep (i);

    for (int d = 0; d < numDrums; ++d)
        for (int field = index::stepsA; field <= index::accentsB; ++field)
            keep (index::drum (d, field));

    for (int i = index::patternsCD; i < index::models; ++i)
        keep (i);
}

void OrvoTorvenProcessor::applyKit (const float* values, const juce::String& name)
{
    applyPart (values, isKitEntry, transactionName ("KIT  " + name), held.kitName, name);
}

void OrvoTorvenProcessor::applySequence (const float* values, const juce::String& name)
{
    applyPart (values, isSequenceEntry, transactionName ("SEQUENCE  " + name), held.sequenceName, name);
}

void OrvoTorvenProcessor::applyPart (const float* values, bool (*takes) (int), const juce::String& stepName,
                                     juce::String& heldName, const juce::String& name)
{
    const auto before = held;

    Values result;
    readCurrentValues (result.data());

    for (int i = 0; i < numParams; ++i)
        if (takes (i))
            result[(size_t) i] = values[i];

    applyValues (result.data(), stepName);
    heldName = name;
    addHeldStep (before);
    hasOriginal = showingOriginal = false;
}

bool OrvoTorvenProcessor::readPresetValues (const juce::File& file, float* values) const
{
    const auto document = readOutsideXmlFile (file);
    return document.root != nullptr && readPresetValues (*document.root, values).outcome == PresetValues::Outcome::read;
}

PresetValues OrvoTorvenProcessor::readPresetValues (const juce::XmlElement& document, float* values) const
{
    if (! document.hasTagName (parameterState.state.getType().toString()))
        return { PresetValues::Outcome::notOurs, -1 };

    return orvo::torven::readPresetValues (juce::ValueTree::fromXml (document), values);
}
