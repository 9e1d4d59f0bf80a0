// Storing the route mask on perform and undo.
#include "engine/processor/RouteStep.h"

namespace orvo::multiout
{
// Each step carries both masks whole, so perform, redo and undo are plain stores that work
// whatever the mask held in between.
RouteStep::RouteStep (std::atomic<int>* mask, std::uint8_t maskBefore, std::uint8_t maskAfter,
                      std::function<void()> changed)
    : ownOutputs (mask), before (maskBefore), after (maskAfter), onChange (std::move (changed))
{
}

bool RouteStep::perform()
{
    ownOutputs->store (after);

    // Called after the store, so a callback that reads the mask finds the new value.
    if (onChange)
        onChange();

    return true;
}

bool RouteStep::undo()
{
    ownOutputs->store (before);

    if (onChange)
        onChange();

    return true;
}

int RouteStep::getSizeInUnits() { return 1; }
} // namespace orvo::multiout
