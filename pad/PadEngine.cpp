// The pad engine's tick: resync, moved axes onto targets, DRIVE, and closing idle gestures.
#include "pad/PadEngine.h"

#include <algorithm>
#include <cmath>

namespace orvo::pad
{
namespace
{
    const juce::Identifier idKey{"id"}, valueKey{"value"};

    std::array<juce::String, numSlots> axisIdsFor (const juce::String& prefix)
    {
        return {prefix + "X", prefix + "Y", prefix + "Z", prefix + "W"};
    }
} // namespace

Engine::Engine (juce::AudioProcessorValueTreeState& stateToUse, PadSetup setup, Clock& clockToUse)
    : state (stateToUse), targets (std::move (setup.targets)), targetGroupName (std::move (setup.targetGroupName)),
      builtInTemplates (std::move (setup.builtInTemplates)), userTemplatesFile (std::move (setup.userTemplatesFile)),
      offersRandom (setup.offersRandom), paramPrefix (std::move (setup.paramPrefix)), axisIds (axisIdsFor (paramPrefix)),
      clock (clockToUse)
{
    for (int i = 0; i < numSlots; ++i)
    {
        const auto& id = axisIds[(size_t)i];
        axes[(size_t)i] = state.getParameter (id);
        if (axes[(size_t)i] != nullptr)
            state.addParameterListener (id, this);
        lastAxis[(size_t)i] = axisValue (i);
    }

    ensureTargets();
    state.state.addListener (this);
    startTimer (tickMs);
}

Engine::~Engine()
{
    stopTimer();
    state.state.removeListener (this);

    for (int i = 0; i < numSlots; ++i)
        if (axes[(size_t)i] != nullptr)
            state.removeParameterListener (axisIds[(size_t)i], this);
}

float Engine::axisValue (int i) const
{
    const auto* axis = axes[(size_t)i];
    return axis != nullptr ? axis->getValue() : 0.0f;
}

//==============================================================================
void Engine::ensureTargets()
{
    auto tree = pad();
    if (!tree.hasProperty (props::axisTarget (0)) && !tree.hasProperty (props::cornerTarget (0)) &&
        !builtInTemplates.empty())
    {
        const juce::ScopedValueSetter<bool> filling (fillingInTargets, true);
        applyTemplate (builtInTemplates.front(), false);
    }
}

void Engine::applyTemplate (const PadTemplate& tpl, bool undoable)
{
    endGestures();

    auto* undo = undoable ? state.undoManager : nullptr;
    auto tree = pad();

    tree.setProperty (props::corners, tpl.corners, undo);
    for (int i = 0; i < numSlots; ++i)
    {
        tree.setProperty (props::axisTarget (i), tpl.axisTargets[(size_t)i], undo);
        tree.setProperty (props::cornerTarget (i), tpl.cornerTargets[(size_t)i], undo);
        tree.setProperty (props::down (i), tpl.down[(size_t)i], undo);
    }
    tree.setProperty (props::templateName, tpl.name, undo);

    bumpRevision();
}

void Engine::setPadProperty (const juce::String& name, const juce::var& value)
{
    pad().setProperty (name, value, state.undoManager);
    bumpRevision();
}

void Engine::setDrive (bool on)
{
    if (on == isDrive (state))
        return;

    // The step keeps the values before the gestures close: the targets catch up with the dot on the way, inside the
    // burst DRIVE opened.
    pinDriveValues();
    if (on)
        recentreDrive ({axisValue (0), axisValue (1)});
    else
        endGestures();

    setPadProperty (props::drive.toString(), on);
}

void Engine::recentreDrive (drive::Point centre)
{
    driveCentre = centre;
    drivePhase = 0.0;
    drift.restart();
}

//==============================================================================
int Engine::resolveTarget (const juce::Identifier& property)
{
    const auto id = pad().getProperty (property).toString();
    if (id.isEmpty())
        return -1;

    for (size_t t = 0; t < targets.size(); ++t)
        if (targets[t] != nullptr && targets[t]->getParameterID() == id)
            return (int)t;

    return -1;
}

int Engine::axisTarget (int i)
{
    return resolveTarget (props::axisTarget (i));
}
int Engine::cornerTarget (int i)
{
    return resolveTarget (props::cornerTarget (i));
}
int Engine::slotTarget (int i)
{
    return isCorners (state) ? cornerTarget (i) : axisTarget (i);
}

//==============================================================================
void Engine::beginGestures()
{
    if (gesturesOpen)
        return;

    gesturesOpen = true;
    gestureStart = {axisValue (0), axisValue (1)};
    gestures.clear();

    for (int slot = 0; slot < numSlots; ++slot)
    {
        const int target = slotTarget (slot);
        if (target < 0)
            continue;

        const bool listed = std::any_of (gestures.begin(), gestures.end(),
                                         [target] (const PadGesture& g) { return g.target == target; });
        if (listed)
            continue;

        // The change gesture waits for the first value: a target the burst never writes gets none.
        gestures.push_back ({target, targets[(size_t)target]->getValue(), false});
    }
}

void Engine::endGestures()
{
    if (!gesturesOpen)
        return;

    gesturesOpen = false;
    for (const auto& gesture : gestures)
        if (gesture.begun)
            targets[(size_t)gesture.target]->endChangeGesture();
    gestures.clear();
    bumpRevision();
}

float Engine::gestureStartValue (int target) const
{
    for (const auto& gesture : gestures)
        if (gesture.target == target)
            return gesture.startValue;
    return targets[(size_t)target]->getValue();
}

//==============================================================================
void Engine::parameterChanged (const juce::String& parameterID, float)
{
    if (restoring.load())
        return;

    for (int i = 0; i < numSlots; ++i)
    {
        if (parameterID == axisIds[(size_t)i])
        {
            axisChanged[(size_t)i].store (true);
            return;
        }
    }
}

void Engine::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    if (tree.hasType (props::padType))
    {
        bumpRevision();
        if (!fillingInTargets && onSettingsEdited)
            onSettingsEdited();
        return;
    }

    // Undo and redo set an axis through its value in the tree, and put its targets back themselves: following the
    // axis would write over them as a new edit and throw away every step that could be redone. The tree and the
    // undo manager change on the message thread only.
    const auto* undo = state.undoManager;
    if (undo == nullptr || !undo->isPerformingUndoRedo() || property != valueKey)
        return;

    const auto id = tree.getProperty (idKey).toString();
    for (int i = 0; i < numSlots; ++i)
        if (id == axisIds[(size_t)i])
            axisSetByHistory[(size_t)i].store (true);
}

void Engine::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree& child)
{
    if (child.hasType (props::padType))
        bumpRevision();
}

void Engine::valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree& child, int)
{
    if (child.hasType (props::padType))
        bumpRevision();
}

void Engine::valueTreeRedirected (juce::ValueTree&)
{
    resyncPending.store (true);
    bumpRevision();
}

//==============================================================================
void Engine::timerCallback()
{
    if (resyncPending.exchange (false))
        resync();

    ensureTargets();

    followAxes();

    const bool driveRan = stepDrive();
    axesMovedByDrive = driveRan;

    // The unsigned difference stays right across the counter's wrap.
    if (!driveRan && gesturesOpen && !held && clock.millisecondCounter() - lastMoveMs >= gestureTimeoutMs)
        endGestures();
}

void Engine::followAxes()
{
    // Where the history put an axis is no move: its targets came back with it.
    for (int i = 0; i < numSlots; ++i)
    {
        if (axisSetByHistory[(size_t)i].exchange (false))
        {
            axisChanged[(size_t)i].store (false);
            lastAxis[(size_t)i] = axisValue (i);
        }
    }

    std::array<bool, numSlots> moved{};
    if (!readMovedAxes (moved))
        return;

    bumpRevision();
    if (!isOn (state))
        return;

    lastMoveMs = clock.millisecondCounter();
    beginGestures();

    if (isCorners (state))
    {
        // Z and W have no place in the corner blend.
        if (moved[0] || moved[1])
            writeCornerTargets();
    }
    else
    {
        writeAxesTargets (moved);
    }
}

void Engine::resync()
{
    // The values behind open gestures belong to the replaced state; close them so no host waits for an end.
    endGestures();

    for (int i = 0; i < numSlots; ++i)
    {
        axisChanged[(size_t)i].store (false);
        axisSetByHistory[(size_t)i].store (false);
        lastAxis[(size_t)i] = axisValue (i);
    }

    driveCentre = {axisValue (0), axisValue (1)};
}

bool Engine::readMovedAxes (std::array<bool, numSlots>& moved)
{
    bool any = false;

    for (int i = 0; i < numSlots; ++i)
    {
        if (!axisChanged[(size_t)i].exchange (false))
            continue;

        const float value = axisValue (i);
        if (std::abs (value - lastAxis[(size_t)i]) > moveThreshold)
        {
            lastAxis[(size_t)i] = value;
            moved[(size_t)i] = true;
            any = true;
        }
    }

    return any;
}

void Engine::writeAxesTargets (const std::array<bool, numSlots>& moved)
{
    // X, Y, Z, W in order: when two axes name one target, the later one wins.
    for (int i = 0; i < numSlots; ++i)
    {
        if (!moved[(size_t)i])
            continue;

        const int target = axisTarget (i);
        if (target >= 0)
            writeTarget (target, lastAxis[(size_t)i]);
    }
}

void Engine::writeCornerTargets()
{
    const float x = lastAxis[0], y = lastAxis[1];
    const std::array<float, numSlots> weights{(1.0f - x) * y, x * y, (1.0f - x) * (1.0f - y), x * (1.0f - y)};

    std::array<int, numSlots> cornerTargets{};
    for (int i = 0; i < numSlots; ++i)
        cornerTargets[(size_t)i] = cornerTarget (i);

    for (int i = 0; i < numSlots; ++i)
    {
        const int target = cornerTargets[(size_t)i];
        if (target < 0)
            continue;

        bool namedBefore = false;
        for (int j = 0; j < i; ++j)
            namedBefore = namedBefore || cornerTargets[(size_t)j] == target;
        if (namedBefore)
            continue;

        // Every tick of a burst blends from the values the burst began with.
        const float base = gestureStartValue (target);
        float value = base;
        for (int j = i; j < numSlots; ++j)
        {
            if (cornerTargets[(size_t)j] != target)
                continue;
            const float goal = isDown (state, j) ? 0.0f : 1.0f;
            value += weights[(size_t)j] * (goal - base);
        }

        writeTarget (target, juce::jlimit (0.0f, 1.0f, value));
    }
}

bool Engine::stepDrive()
{
    const double now = clock.hiResMs();
    // A stalled message thread must not throw the own clock far ahead.
    const double dt = lastTickMs > 0.0 ? juce::jlimit (0.0, 0.25, (now - lastTickMs) / 1000.0) : 0.0;
    lastTickMs = now;

    if (!isDrive (state) || held || !isOn (state))
        return false;

    const int rate = getRate (state);
    double phase;

    if (playing.load (std::memory_order_acquire))
    {
        const double position = ppq.load (std::memory_order_acquire);
        phase = std::isfinite (position) ? position / drive::cycleQuarterNotes (rate) : 0.0;
    }
    else
    {
        drivePhase += drive::phaseStep (dt, bpm.load (std::memory_order_acquire), rate);
        phase = drivePhase;
    }

    const float size = getSize (state);
    const int shape = getShape (state);
    const auto point = shape == Shape::drift
                           ? drift.pointAt (phase, driveCentre, size, random)
                           : drive::placeAround (driveCentre, drive::shapeOffset (shape, phase), size);

    const std::array<float, 2> values{juce::jlimit (0.0f, 1.0f, point.x), juce::jlimit (0.0f, 1.0f, point.y)};
    for (int i = 0; i < 2; ++i)
        if (axes[(size_t)i] != nullptr)
            writeParameter (*axes[(size_t)i], values[(size_t)i], true);

    return true;
}

void Engine::writeTarget (int target, float normalised)
{
    auto& parameter = *targets[(size_t)target];
    for (auto& gesture : gestures)
    {
        if (gesture.target == target && !gesture.begun)
        {
            gesture.begun = true;
            parameter.beginChangeGesture();
        }
    }

    writeParameter (parameter, normalised, axesMovedByDrive && !held);
}

void Engine::writeParameter (juce::RangedAudioParameter& parameter, float normalised, bool byDrive)
{
    if (touch.active)
    {
        const bool known = std::any_of (touch.written.begin(), touch.written.end(),
                                        [&parameter] (const auto& entry) { return entry.first == &parameter; });
        if (!known)
            touch.written.emplace_back (&parameter, parameter.getValue());
    }

    parameter.setValueNotifyingHost (normalised);

    // DRIVE moves its targets sixty times a second for as long as it runs, window open or not: recorded, every
    // move would pile into the open undo step without end, and UNDO would walk the pad's path back instead of
    // the user's last edit. A hand's edit is recorded once, as what it changed, when it ends. The host still
    // hears every move.
    if (byDrive || touch.active)
        writeIntoTree (state, parameter);
}
} // namespace orvo::pad
