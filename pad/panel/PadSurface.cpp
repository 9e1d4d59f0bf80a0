// The pad surface: the hand moves X and Y by pointing, Z and W by dragging or the wheel; the release springs the
// targets back, leaves them (HOLD) or hands the dot back to DRIVE. The timer keeps the trail and repaints.
#include "pad/panel/PadPanel.h"

#include "pad/panel/PadMarks.h"

namespace orvo::pad
{
namespace
{
    constexpr float ageStep = 0.04f; // a trail point fades out in 25 ticks
} // namespace

juce::Rectangle<float> Panel::innerArea() const
{
    using marks::marginX, marks::marginY;
    return {(float)(padArea.getX() + marginX), (float)(padArea.getY() + marginY),
            (float)std::max (0, padArea.getWidth() - 2 * marginX), (float)std::max (0, padArea.getHeight() - 2 * marginY)};
}

juce::Point<float> Panel::placeOf (float x, float y) const
{
    const auto inner = innerArea();
    return {inner.getX() + x * inner.getWidth(), inner.getY() + (1.0f - y) * inner.getHeight()};
}

std::optional<juce::Point<float>> Panel::padPointAt (juce::Point<float> place) const
{
    // A pad with no inner area has no points: nothing may divide by its size.
    const auto inner = innerArea();
    if (inner.getWidth() <= 0.0f || inner.getHeight() <= 0.0f)
        return std::nullopt;

    return juce::Point<float> (juce::jlimit (0.0f, 1.0f, (place.x - inner.getX()) / inner.getWidth()),
                               juce::jlimit (0.0f, 1.0f, (inner.getBottom() - place.y) / inner.getHeight()));
}

void Panel::moveDotTo (juce::Point<float> place)
{
    const auto point = padPointAt (place);
    if (!point)
        return;

    if (auto* x = engine.axes[0])
        x->setValueNotifyingHost (point->x);
    if (auto* y = engine.axes[1])
        y->setValueNotifyingHost (point->y);
}

//==============================================================================
void Panel::mouseDown (const juce::MouseEvent& e)
{
    if (!padArea.contains (e.getPosition()))
        return;

    if (e.mods.isPopupMenu())
    {
        if (midiMenu)
            midiMenu ({0, 1, 2, 3}, "THE PAD", this);
        return;
    }

    if (!isOn (engine.state))
    {
        post ("PAD IS OFF  |  PRESS ON");
        return;
    }

    // In CORNERS the hand always moves the dot; in AXES Alt takes Z (over Shift) and Shift takes W.
    dragAxis = -1;
    if (!isCorners (engine.state))
        dragAxis = e.mods.isAltDown() ? 2 : e.mods.isShiftDown() ? 3 : -1;

    beginStep (dragAxis == 2 ? "Z" : dragAxis == 3 ? "W" : "X / Y");
    engine.held = true;
    engine.beginGestures();
    for (auto* axis : engine.axes)
        if (axis != nullptr)
            axis->beginChangeGesture();

    if (dragAxis < 0)
    {
        moveDotTo (e.position);
        return;
    }

    dragStartValue = engine.axisValue (dragAxis);
    dragStartY = e.getPosition().y;
}

void Panel::mouseDrag (const juce::MouseEvent& e)
{
    if (!engine.held)
        return;

    if (dragAxis < 0)
    {
        moveDotTo (e.position);
        return;
    }

    if (auto* axis = engine.axes[(size_t)dragAxis])
    {
        // Dragging up raises the value; the pad's full height spans the whole range.
        const int span = padArea.getHeight() >= 2 ? padArea.getHeight() : 1;
        axis->setValueNotifyingHost (
            juce::jlimit (0.0f, 1.0f, dragStartValue + (float)(dragStartY - e.getPosition().y) / (float)span));
    }
}

void Panel::mouseUp (const juce::MouseEvent&)
{
    dragAxis = -1;
    if (engine.held)
        release();
}

void Panel::release()
{
    engine.held = false;
    for (auto* axis : engine.axes)
        if (axis != nullptr)
            axis->endChangeGesture();

    if (isDrive (engine.state))
    {
        // The drive carries on from where the hand left the dot; the targets stay where they are.
        engine.recentreDrive ({engine.axisValue (0), engine.axisValue (1)});
        engine.endGestures();
        return;
    }

    if (!engine.gesturesOpen)
        return;

    if (!isHold (engine.state))
        springBack();
    engine.endGestures();
}

void Panel::springBack()
{
    for (const auto& gesture : engine.gestures)
        engine.targets[(size_t)gesture.target]->setValueNotifyingHost (gesture.startValue);

    // The dot goes back too, without the engine taking its return for a movement. Z and W stay where they are.
    const float starts[2] = {engine.gestureStart.x, engine.gestureStart.y};
    for (int i = 0; i < 2; ++i)
    {
        auto* axis = engine.axes[(size_t)i];
        if (axis == nullptr)
            continue;

        engine.restoring = true;
        axis->setValueNotifyingHost (starts[i]);
        engine.restoring = false;
        engine.axisChanged[(size_t)i].store (false);
        engine.lastAxis[(size_t)i] = axis->getValue();
    }
}

void Panel::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (!padArea.contains (e.getPosition()) || isCorners (engine.state))
        return;

    const int axisIndex = e.mods.isShiftDown() ? 3 : 2;
    auto* axis = engine.axes[(size_t)axisIndex];
    if (axis == nullptr)
        return;

    // Turns of one axis in quick succession are one undo step, as long as nothing else began a step since.
    const auto now = juce::Time::getMillisecondCounter();
    auto* undo = engine.state.undoManager;
    const bool joins = undo != nullptr && axisIndex == wheelAxis && now - lastWheelMs <= 1000 &&
                       undo->getNumActionsInCurrentTransaction() > 0 && undo->getUndoDescription() == wheelStep;
    if (!joins)
        beginStep (axisIndex == 2 ? "Z" : "W");

    const float delta = std::abs (wheel.deltaY) > std::abs (wheel.deltaX) ? wheel.deltaY : wheel.deltaX;
    axis->beginChangeGesture();
    axis->setValueNotifyingHost (juce::jlimit (0.0f, 1.0f, axis->getValue() + 0.5f * delta));
    axis->endChangeGesture();

    if (undo != nullptr)
    {
        engine.state.copyState();
        wheelStep = undo->getUndoDescription();
    }
    wheelAxis = axisIndex;
    lastWheelMs = now;
}

//==============================================================================
void Panel::addTrailPoint (float x, float y)
{
    trail[(size_t)trailHead] = {x, y, 0.0f};
    trailHead = (trailHead + 1) % trailLength;
}

void Panel::timerCallback()
{
    const float x = engine.axisValue (0), y = engine.axisValue (1);
    if (x != lastDot.x || y != lastDot.y)
    {
        lastDot = {x, y};
        addTrailPoint (x, y);
    }

    for (auto& point : trail)
        point.age = std::min (1.0f, point.age + ageStep);

    const int revision = engine.revision.load();
    if (revision != lastRevision)
    {
        lastRevision = revision;
        refresh();
        return;
    }

    const auto area = padArea.expanded (4).getIntersection (getLocalBounds());
    if (!area.isEmpty())
        repaint (area);
}
} // namespace orvo::pad
