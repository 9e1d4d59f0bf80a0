// A hand's edit of the pad from its beginning to its end, recorded as one step of what it changed; the values
// DRIVE moves, kept in the steps that start or stop it; a whole-state change landing under a touch.
#include "pad/PadEngine.h"

#include <algorithm>
#include <cmath>

namespace orvo::pad
{
void Engine::beginTouch (const juce::String& stepName)
{
    // An edit still going on ends first, as it stands.
    endTouch (false);

    // A burst still open (automation, DRIVE, an earlier wheel) began somewhere else: the touch starts its own.
    endGestures();

    touch = {};
    touch.active = true;
    touch.stepName = stepName;
    beginGestures();
}

void Engine::touchAxis (int axisIndex, float normalised)
{
    auto* axis = axes[(size_t)axisIndex];
    if (axis == nullptr)
        return;

    if (!touch.active)
    {
        axis->beginChangeGesture();
        writeParameter (*axis, normalised, false);
        axis->endChangeGesture();
        return;
    }

    if (!touch.axisGestures[(size_t)axisIndex])
    {
        touch.axisGestures[(size_t)axisIndex] = true;
        axis->beginChangeGesture();
    }
    writeParameter (*axis, normalised, false);
}

bool Engine::endTouch (bool springBack, bool joinCurrentStep)
{
    if (!touch.active)
        return false;

    const auto isAxis = [this] (const juce::RangedAudioParameter* parameter)
    { return std::find (axes.begin(), axes.end(), parameter) != axes.end(); };

    if (springBack)
    {
        // The targets first, then the dot; Z and W stay where the hand left them, only their targets return.
        const auto written = touch.written;
        for (const auto& [parameter, before] : written)
            if (!isAxis (parameter))
                writeParameter (*parameter, before, false);

        for (int i = 0; i < 2; ++i)
            for (const auto& [parameter, before] : written)
                if (parameter == axes[(size_t)i])
                    writeParameter (*parameter, before, false);
    }
    else
    {
        // The last moves of the hand reach the targets before they are left there.
        followAxes();
    }

    // What the axes are now is no move for the next tick, on all four of them.
    for (int i = 0; i < numSlots; ++i)
    {
        axisChanged[(size_t)i].store (false);
        lastAxis[(size_t)i] = axisValue (i);
    }

    for (int i = 0; i < numSlots; ++i)
        if (touch.axisGestures[(size_t)i])
            axes[(size_t)i]->endChangeGesture();
    endGestures();

    std::vector<ValueChange> changes;
    for (const auto& [parameter, before] : touch.written)
    {
        const float after = parameter->getValue();
        if (std::abs (after - before) > moveThreshold)
            changes.push_back (
                {parameter->getParameterID(), parameter->convertFrom0to1 (before), parameter->convertFrom0to1 (after)});
    }

    const auto stepName = touch.stepName;
    touch = {};
    bumpRevision();

    if (changes.empty())
        return false;

    recordTouchStep (stepName, std::move (changes), joinCurrentStep);
    return true;
}

void Engine::recordTouchStep (const juce::String& stepName, std::vector<ValueChange> changes, bool joinCurrentStep)
{
    auto* undo = state.undoManager;
    if (undo == nullptr)
        return;

    if (!joinCurrentStep)
    {
        // Values written before the touch belong to the step before it.
        state.copyState();
        undo->beginNewTransaction (stepName);
    }
    undo->perform (new ValuesStep (state, std::move (changes)));
}

void Engine::release (bool springBack)
{
    held = false;
    const bool drive = isDrive (state);
    endTouch (springBack && !drive);
    if (drive)
        recentreDrive ({axisValue (0), axisValue (1)});
}

void Engine::settleForNewState()
{
    // The touch ends here: the hand's further drags and its release move nothing.
    if (touch.active)
        release (false);

    endGestures();
}

void Engine::pinDriveValues()
{
    auto* undo = state.undoManager;
    if (undo == nullptr)
        return;

    // The targets follow the dot's last move at the next tick: they follow it now, so that the step keeps them where
    // they come to rest, as the screen then shows them, and not one tick behind the dot.
    followAxes();

    std::vector<juce::RangedAudioParameter*> moved{axes[0], axes[1]};
    const bool corners = isCorners (state);
    for (int slot = 0; slot < (corners ? numSlots : 2); ++slot)
        if (const int target = slotTarget (slot); target >= 0)
            moved.push_back (targets[(size_t)target]);

    std::vector<ValueChange> pinned;
    for (auto* parameter : moved)
    {
        if (parameter == nullptr)
            continue;
        const float value = parameter->convertFrom0to1 (parameter->getValue());
        pinned.push_back ({parameter->getParameterID(), value, value});
    }

    undo->perform (new ValuesStep (state, std::move (pinned)));
}
} // namespace orvo::pad
