// The undoable change of which drums play through their own output buses.
#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <atomic>
#include <cstdint>
#include <functional>

namespace orvo::multiout
{
// The route mask is not a parameter, so the undo history carries its changes as this action.
// Unlike the held-name swap, the first perform does the work: the creator leaves the mask alone.
struct RouteStep : public juce::UndoableAction
{
    RouteStep (std::atomic<int>* mask, std::uint8_t before, std::uint8_t after, std::function<void()> onChange = {});

    bool perform() override;
    bool undo() override;
    int getSizeInUnits() override;

    std::atomic<int>* ownOutputs = nullptr; // not owned
    std::uint8_t before = 0;
    std::uint8_t after = 0;
    std::function<void()> onChange;
};
} // namespace orvo::multiout
