// Lets tests reach the processor's private steps, as the editor does as its friend.
#pragma once

#include "engine/processor/OrvoTorvenProcessor.h"
#include "model/UndoNames.h"

struct ProcessorTestAccess
{
    static void addHeldStep (OrvoTorvenProcessor& p, const OrvoTorvenProcessor::Held& before) { p.addHeldStep (before); }
    static TransportInfo readTransport (const OrvoTorvenProcessor& p) { return p.readTransport(); }
};

namespace orvo::test
{
// A play head that reports whatever a test puts into it.
struct FakePlayHead : public juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override { return hasPosition ? juce::Optional<PositionInfo> (info) : juce::nullopt; }

    PositionInfo info;
    bool hasPosition = true;
};

// The real values of all 198 table parameters.
inline orvo::torven::Values currentValues (const OrvoTorvenProcessor& p)
{
    orvo::torven::Values v;
    p.readCurrentValues (v.data());
    return v;
}

inline float valueOf (const OrvoTorvenProcessor& p, int index) { return currentValues (p)[(size_t) index]; }

// The plug-in state as a host saves it, and restoring one as a host does.
inline juce::MemoryBlock savedState (OrvoTorvenProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

inline void restoreState (OrvoTorvenProcessor& p, const juce::MemoryBlock& block)
{
    p.setStateInformation (block.getData(), (int) block.getSize());
}

// The label of the step that the next undo would take back.
inline juce::String undoLabel (OrvoTorvenProcessor& p)
{
    return orvo::torven::transactionLabel (p.undoManager.getUndoDescription());
}
} // namespace orvo::test
