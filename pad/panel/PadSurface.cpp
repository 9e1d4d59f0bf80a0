// The pad surface: the hand moves X and Y by pointing, Z and W by dragging or the wheel; the release springs the
// targets back, leaves them (HOLD) or hands the dot back to DRIVE. The timer keeps the trail and repaints the pad
// while anything on it changes or the trail still fades.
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

    engine.touchAxis (0, point->x);
    engine.touchAxis (1, point->y);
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

    // The touch becomes a step when it lets go, and only when it changed something.
    engine.held = true;
    engine.beginTouch (stepName (dragAxis == 2 ? "Z" : dragAxis == 3 ? "W" : "X / Y"));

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

    // Dragging up raises the value; the pad's full height spans the whole range.
    const int span = padArea.getHeight() >= 2 ? padArea.getHeight() : 1;
    engine.touchAxis (
        dragAxis, juce::jlimit (0.0f, 1.0f, dragStartValue + (float)(dragStartY - e.getPosition().y) / (float)span));
}

void Panel::mouseUp (const juce::MouseEvent&)
{
    dragAxis = -1;
    if (engine.held)
        release();
}

void Panel::release()
{
    engine.release (!isHold (engine.state));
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

    const float delta = std::abs (wheel.deltaY) > std::abs (wheel.deltaX) ? wheel.deltaY : wheel.deltaX;
    const float value = juce::jlimit (0.0f, 1.0f, axis->getValue() + 0.5f * delta);

    // Turned while the hand holds the pad: part of that touch.
    if (engine.isTouching())
    {
        engine.touchAxis (axisIndex, value);
        return;
    }

    // A notch is a touch of its own: the axis and the target that follows it, one step of what changed.
    engine.beginTouch (stepName (axisIndex == 2 ? "Z" : "W"));
    engine.touchAxis (axisIndex, value);
    if (!engine.endTouch (false, joins))
        return;

    if (undo != nullptr)
        wheelStep = undo->getUndoDescription();
    wheelAxis = axisIndex;
    lastWheelMs = now;
}

//==============================================================================
void Panel::addTrailPoint (float x, float y)
{
    trail[(size_t)trailHead] = {x, y, 0.0f};
    trailHead = (trailHead + 1) % trailLength;
}

PadLook Panel::currentLook()
{
    PadLook look;
    for (int i = 0; i < numSlots; ++i)
        look.axes[(size_t)i] = engine.axisValue (i);
    for (int i = 0; i < 2; ++i)
    {
        // A target moved from elsewhere (a knob, automation, a learned controller) changes the readout.
        const int target = engine.axisTarget (i);
        look.readout[(size_t)i] = target >= 0 ? engine.targets[(size_t)target]->getValue() : -1.0f;
    }
    look.driveCentre = engine.driveCentre;
    look.held = engine.held;
    return look;
}

void Panel::timerCallback()
{
    const float x = engine.axisValue (0), y = engine.axisValue (1);
    if (x != lastDot.x || y != lastDot.y)
    {
        lastDot = {x, y};
        addTrailPoint (x, y);
    }

    // A point still fading repaints, up to the tick that takes it away; a faded trail asks for nothing.
    bool trailFading = false;
    for (auto& point : trail)
    {
        if (point.age >= 1.0f)
            continue;
        point.age = std::min (1.0f, point.age + ageStep);
        trailFading = true;
    }

    const auto look = currentLook();
    const bool lookChanged = look != lastLook;
    lastLook = look;

    const int revision = engine.revision.load();
    if (revision != lastRevision)
    {
        lastRevision = revision;
        refresh();
        return;
    }

    // At rest nothing on the pad changes: no repaint, so an open panel costs next to nothing.
    if (!trailFading && !lookChanged)
        return;

    const auto area = padArea.expanded (4).getIntersection (getLocalBounds());
    if (!area.isEmpty())
        repaint (area);
}
} // namespace orvo::pad
