// The pad surface: presses and drags with and without Alt and Shift, the wheel, the release with and without HOLD
// and DRIVE through the engine, the trail, what makes the pad repaint and its rest, the DRIVE path as painted, and a
// surface too small to play.
#include <gtest/gtest.h>

#include "pad/PadDrive.h"
#include "support/PadPanelRig.h"

#include <algorithm>
#include <functional>

using namespace orvo;
using namespace orvo::pad;
using orvo::test::PadPanelTest;

namespace
{
using PadSurface = PadPanelTest;

const auto alt = juce::ModifierKeys (juce::ModifierKeys::altModifier);
const auto shift = juce::ModifierKeys (juce::ModifierKeys::shiftModifier);

// The editor's panel: the pad at (218, 42, 332, 246), its inner area at (250, 62, 268, 206): 32 in at the sides and
// 20 at the top and bottom, where the marks around the dot still fit on the pad.
constexpr float innerLeft = 250.0f, innerTop = 62.0f, centreX = 384.0f, centreY = 165.0f;
} // namespace

// The dot's place is read from the inner area, with x growing to the right and y growing upwards,
// so the top edge gives y = 1 and the bottom edge y = 0.
TEST_F (PadSurface, APressPutsTheDotUnderThePointerOnlyInsideThePad)
{
    open();
    EXPECT_EQ (panel->padArea, juce::Rectangle<int> (218, 42, 332, 246));

    // Here x and y are the values expected after the press, not pixels.
    struct Case
    {
        const char* what;
        juce::Point<float> place;
        float x, y;
    };
    // The quarter case works out as 67 / 268 = 0.25 across and 154.5 / 206 = 0.75 down from the
    // top, which is y = 0.25. The rim case lies on the pad but outside the inner area, so it
    // clamps to the nearest corner (0, 1). The last two places sit at x = 218 + 332 = 550 and y =
    // 42 + 246 = 288, the first column and row that no longer belong to the pad.
    const Case cases[] = {
        {"the middle", {centreX, centreY}, 0.5f, 0.5f},
        {"the inner left edge", {innerLeft, centreY}, 0.0f, 0.5f},
        {"the inner top edge", {centreX, innerTop}, 0.5f, 1.0f},
        {"a quarter of the inner area in from its left and bottom", {innerLeft + 67.0f, innerTop + 154.5f}, 0.25f, 0.25f},
        {"the pad's rim, outside the inner area", {219.0f, 43.0f}, 0.0f, 1.0f},
        {"the column just right of the pad", {550.0f, centreY}, 0.3f, 0.3f},
        {"the row just below the pad", {centreX, 288.0f}, 0.3f, 0.3f},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Starting from 0.3 on both axes, a place no on-pad case expects, lets an ignored press
        // show up as an unchanged 0.3.
        rig.set ("padX", 0.3f);
        rig.set ("padY", 0.3f);
        window->press (c.place);
        EXPECT_NEAR (rig.value ("padX"), c.x, 1.0e-4f);
        EXPECT_NEAR (rig.value ("padY"), c.y, 1.0e-4f);
        window->release (c.place);
        EXPECT_FALSE (engine().held);
    }
    // Balanced means that each parameter gesture that was begun has also been ended, after the
    // ignored presses as well as the played ones.
    EXPECT_TRUE (rig.gestures.balanced());
}

TEST_F (PadSurface, AltAndShiftDragZAndWInAxesOnly)
{
    // z, w and x are the values expected at the end of the drag. x stays at 0.5 when an axis took
    // the drag and reaches 0.75 when the dot moved instead.
    struct Case
    {
        const char* what;
        bool corners;
        juce::ModifierKeys mods;
        float z, w, x;
    };
    // A drag up by half the pad's height, from the middle of the pad to its right half.
    const Case cases[] = {
        {"Alt drags Z", false, alt, 0.5f, 0.0f, 0.5f},
        {"Alt wins over Shift", false, alt.withFlags (juce::ModifierKeys::shiftModifier), 0.5f, 0.0f, 0.5f},
        {"Shift drags W", false, shift, 0.0f, 0.5f, 0.5f},
        {"a plain drag moves the dot", false, {}, 0.0f, 0.0f, 0.75f},
        {"CORNERS ignores Alt", true, alt, 0.0f, 0.0f, 0.75f},
    };

    open();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The values are set back for each case because the drag of the case before has moved
        // them.
        rig.set ("padX", 0.5f);
        rig.set ("padY", 0.5f);
        rig.set ("padZ", 0.0f);
        rig.set ("padW", 0.0f);
        rig.pad().setProperty (pad::props::corners, c.corners, nullptr);
        rig.pad().setProperty (pad::props::hold, true, nullptr);

        window->press ({centreX, centreY}, c.mods);
        // The axis is settled at the press, before any movement: 2 for Z, 3 for W, and -1 when the
        // drag will move the dot. The expected axis is worked out from which of z and w the case
        // says will change.
        EXPECT_EQ (panel->dragAxis, c.z > 0.0f ? 2 : c.w > 0.0f ? 3 : -1);
        // One drag tests both readings. Upwards it covers 123 of the pad's 246 pixels, which adds
        // 0.5 to Z or W, measured on the whole pad and not on the 206 pixel inner area. Sideways
        // it ends at x = 0.75, which counts only when the dot is what moves.
        window->drag ({at (0.75f, 0.5f).x, centreY - 123.0f}, c.mods);
        EXPECT_NEAR (rig.value ("padZ"), c.z, 1.0e-4f);
        EXPECT_NEAR (rig.value ("padW"), c.w, 1.0e-4f);
        EXPECT_NEAR (rig.value ("padX"), c.x, 1.0e-4f);
        window->release ({centreX, centreY}, c.mods);
    }
    EXPECT_TRUE (rig.gestures.balanced());
}

TEST_F (PadSurface, TheReleaseSpringsBackHoldsOrHandsTheDotToDrive)
{
    // decayAfter and xAfter are what the target and the dot must read straight after the release:
    // the start value 0.25 for a spring back, the dragged 0.75 for HOLD and DRIVE.
    struct Case
    {
        const char* what;
        bool hold, drive;
        float decayAfter, xAfter;
    };
    const Case cases[] = {
        {"spring back", false, false, 0.25f, 0.25f},
        {"HOLD", true, false, 0.75f, 0.75f},
        {"DRIVE", false, true, 0.75f, 0.75f},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        restartWith (0); // THE HAMMER: X moves KICK DECAY
        open();
        rig.set ("padX", 0.25f);
        rig.set ("padY", 0.5f);
        // The target starts at the same 0.25 as X, so settling that first move leaves it there,
        // and 0.25 is the value a spring back has to find again.
        rig.set ("kickDecay", 0.25f);
        rig.tick();
        rig.tick (500); // the move above is settled and its gestures closed
        rig.pad().setProperty (pad::props::hold, c.hold, nullptr);
        engine().setDrive (c.drive);

        // The press lands where the dot already is, so the whole movement of 0.5 comes from the
        // drag.
        window->press (at (0.25f, 0.5f));
        window->drag (at (0.75f, 0.5f));
        // The target is checked only after an engine tick, as it is the tick that carries the
        // dot's new place on to the parameter.
        rig.tick();
        EXPECT_NEAR (rig.value ("kickDecay"), 0.75f, 1.0e-4f);
        // DRIVE waits while the hand holds the pad.
        rig.tick();
        EXPECT_NEAR (rig.value ("padX"), 0.75f, 1.0e-4f);

        // No tick runs between the release and the checks below: the release itself has to put the
        // values back, let go of the pad and close the gestures.
        window->release (at (0.75f, 0.5f));
        EXPECT_NEAR (rig.value ("kickDecay"), c.decayAfter, 1.0e-4f);
        EXPECT_NEAR (rig.value ("padX"), c.xAfter, 1.0e-4f);
        EXPECT_FALSE (engine().held);
        EXPECT_FALSE (engine().gesturesOpen);
        EXPECT_TRUE (rig.gestures.balanced());
        if (c.drive)
        {
            // DRIVE circles around the place where the hand let go, not around the dot's place
            // before the press. The phase is compared exactly with 0.0 because no tick has
            // advanced it yet.
            EXPECT_NEAR (engine().driveCentre.x, 0.75f, 1.0e-4f);
            EXPECT_EQ (engine().drivePhase, 0.0);
        }

        // The return of the dot is no movement: the next tick leaves the targets alone.
        rig.tick();
        EXPECT_NEAR (rig.value ("kickDecay"), c.decayAfter, 1.0e-4f);

        if (c.drive)
        {
            // The direction depends on the shape, so the check asks only that X has moved more
            // than 0.001 away from 0.75 in either direction.
            rig.tick (100);
            EXPECT_GT (std::abs (rig.value ("padX") - 0.75f), 1.0e-3f) << "DRIVE carries on after the release";
        }
    }
}

TEST_F (PadSurface, AZDragSpringsItsTargetBackButLeavesZ)
{
    open();
    // Z is set and given 500 ms to settle first, so that the value read next is the target's
    // resting value and not one still on its way.
    rig.set ("padZ", 0.0f);
    rig.tick (500);
    const float drive = rig.value ("kickDrive");

    window->press ({centreX, centreY}, alt);
    // 123 of 246 pixels is half the pad's height, so Z goes from 0 to 0.5, and the next tick takes
    // KICK DRIVE to 0.5 with it.
    window->drag ({centreX, centreY - 123.0f}, alt);
    rig.tick();
    EXPECT_NEAR (rig.value ("kickDrive"), 0.5f, 1.0e-4f);
    window->release ({centreX, centreY - 123.0f}, alt);

    // Z differs from the dot here. Without HOLD the target goes back to the value it had before
    // the press, yet padZ keeps the 0.5 it was dragged to, where padX would have returned as well.
    EXPECT_NEAR (rig.value ("kickDrive"), drive, 1.0e-4f);
    EXPECT_NEAR (rig.value ("padZ"), 0.5f, 1.0e-4f);
    EXPECT_TRUE (rig.gestures.balanced());
}

TEST_F (PadSurface, APadThatIsOffTellsSoAndMovesNothingButTheWheel)
{
    open();
    rig.pad().setProperty (pad::props::on, false, nullptr);

    window->press ({centreX + 50.0f, centreY});
    window->drag ({centreX + 80.0f, centreY});
    EXPECT_FALSE (engine().held);
    EXPECT_NEAR (rig.value ("padX"), 0.5f, 1.0e-4f);
    EXPECT_EQ (lastStatus(), "PAD IS OFF  |  PRESS ON");
    window->release ({centreX + 80.0f, centreY});
    // The count is taken before the wheel turns, since a turn of the wheel opens a gesture of its
    // own.
    EXPECT_EQ (rig.gestures.totalBegun(), 0);

    // The wheel works with the pad off and adds half its delta: 0.2 turns Z from 0 to 0.1.
    window->wheel ({centreX, centreY}, 0.0f, 0.2f);
    EXPECT_NEAR (rig.value ("padZ"), 0.1f, 1.0e-4f);
}

TEST_F (PadSurface, ARightClickOnThePadOpensMidiLearnForAllFourAxes)
{
    open();
    const auto right = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);

    window->click ({centreX, centreY}, right);
    // An ASSERT, because the lines below index the first call and would read past the end of an
    // empty list.
    ASSERT_EQ (midiCalls.size(), 1u);
    EXPECT_EQ (midiCalls[0].axes, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ (midiCalls[0].title, "THE PAD");
    // The learn window is placed next to the whole panel, where a slot's own menu passes the
    // slot's key instead.
    EXPECT_EQ (midiCalls[0].near, panel.get());
    EXPECT_FALSE (engine().held);

    // x = 100 lies left of the pad, which starts at 218, so the count stays at the one call made
    // before.
    window->click ({100.0f, 250.0f}, right);
    EXPECT_EQ (midiCalls.size(), 1u);
}

TEST_F (PadSurface, TheWheelTurnsZOrWInAxesAsOneNamedStepPerTurn)
{
    struct Case
    {
        const char* what;
        bool corners;
        juce::Point<float> place;
        juce::ModifierKeys mods;
        float dx, dy, z, w;
    };
    // Half the delta is added, so 0.3 gives 0.15. In the second case -0.4 outweighs 0.1 by size
    // and would take Z to -0.2, which stops at 0; had the smaller delta counted, Z would read
    // 0.05.
    const Case cases[] = {
        {"up turns Z", false, {centreX, centreY}, {}, 0.0f, 0.3f, 0.15f, 0.0f},
        {"the larger delta counts", false, {centreX, centreY}, {}, -0.4f, 0.1f, 0.0f, 0.0f},
        {"Shift turns W", false, {centreX, centreY}, shift, 0.0f, 0.3f, 0.0f, 0.15f},
        {"nothing in CORNERS", true, {centreX, centreY}, {}, 0.0f, 0.3f, 0.0f, 0.0f},
        {"nothing outside the pad", false, {100.0f, 250.0f}, {}, 0.0f, 0.3f, 0.0f, 0.0f},
    };

    open();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        rig.set ("padZ", 0.0f);
        rig.set ("padW", 0.0f);
        rig.pad().setProperty (pad::props::corners, c.corners, nullptr);
        flush();
        // A transaction of another name is opened first, so that a label read after the turn can
        // only come from the turn and not from the case before.
        undo().beginNewTransaction ("BEFORE");

        window->wheel (c.place, c.dx, c.dy, c.mods);
        EXPECT_NEAR (rig.value ("padZ"), c.z, 1.0e-4f);
        EXPECT_NEAR (rig.value ("padW"), c.w, 1.0e-4f);
        if (c.z > 0.0f || c.w > 0.0f)
        {
            EXPECT_EQ (undoLabel(), c.w > 0.0f ? "PAD  W" : "PAD  Z");
        }
    }
    EXPECT_TRUE (rig.gestures.balanced());
    // Three of the five cases open a gesture: Z up, W with Shift, and the sideways turn, which
    // counts even though Z was already at its lower end. The CORNERS case and the one outside the
    // pad open none.
    const auto begunFor = [this] (const char* id) { return rig.gestures.begun[rig.param (id)->getParameterIndex()]; };
    EXPECT_EQ (begunFor ("padZ") + begunFor ("padW"), 3) << "one gesture per turn, in AXES and on the pad";
}

TEST_F (PadSurface, TheTrailKeepsThirtyTwoFadingPointsOfAMovingDot)
{
    open();
    tickPanel();
    // A trail slot is in use while its age is below 1. Empty and faded slots both read 1 or more,
    // so counting ages needs no separate length.
    const auto laid = [this]
    {
        int count = 0;
        for (const auto& point : panel->trail)
            count += point.age < 1.0f ? 1 : 0;
        return count;
    };
    EXPECT_EQ (laid(), 1); // the first tick finds the dot where it is

    tickPanel (3);
    EXPECT_EQ (laid(), 1) << "a dot that does not move lays no point";

    // 40 moves lay 40 points. A point ages 0.04 per tick, starting with the tick that lays it, so
    // the newest reads 0.04, the 24th newest 0.96, and the 25th reaches 1.0 and drops out of the
    // count.
    for (int i = 0; i < 40; ++i)
    {
        rig.set ("padX", 0.01f * (float)i);
        tickPanel();
    }
    EXPECT_EQ (laid(), 24) << "each point is gone 25 ticks after it was laid";
    // trailHead is the slot that will be written next, so the newest point is one slot before it.
    // Adding trailLength before taking the remainder keeps the index from going below zero when
    // the head stands at 0.
    const auto& newest =
        panel->trail[(size_t)((panel->trailHead + pad::Panel::trailLength - 1) % pad::Panel::trailLength)];
    EXPECT_NEAR (newest.x, 0.39f, 1.0e-5f);
    EXPECT_NEAR (newest.age, 0.04f, 1.0e-5f);
    // One point from the first tick and 40 from the loop make 41 writes, wrapped round the ring.
    EXPECT_EQ (panel->trailHead, 41 % pad::Panel::trailLength);
}

TEST_F (PadSurface, AtRestThePadAsksForNoRepaintOnceItsTrailHasFaded)
{
    rig.make();
    // AXES mode is needed by the Alt press further down, as CORNERS ignores Alt and would move the
    // dot instead.
    rig.pad().setProperty (pad::props::corners, false, nullptr);
    open();

    // A tick of the engine and one of the panel, as their timers make them; true when the pad was repainted.
    const auto tick = [this]
    {
        // Clearing first makes the list hold this tick's repaints alone, which settlesToRest
        // relies on when it looks at the list after calling tick.
        window->repainted.clear();
        rig.tick (pad::Panel::refreshMs);
        tickPanel();
        // One repainted area has to cover the whole pad; a repaint of a key or of part of the pad
        // does not count.
        return std::any_of (window->repainted.begin(), window->repainted.end(),
                            [this] (const auto& area) { return area.contains (panel->padArea); });
    };
    const auto fading = [this]
    { return std::any_of (panel->trail.begin(), panel->trail.end(), [] (const auto& p) { return p.age < 1.0f; }); };
    // Ticks until one asks for nothing, every tick repainting the pad while a trail point is still fading; then
    // the panel must stay quiet.
    const auto settlesToRest = [&]
    {
        for (int ticks = 0; ticks < 200; ++ticks)
        {
            // Fading is read before the tick, because the tick may age the last point to 1. That
            // final step must still be repainted, or the faint end of the trail would stay on the
            // screen.
            const bool wasFading = fading();
            const bool repainted = tick();
            EXPECT_TRUE (repainted || !wasFading) << "the trail fades out on screen, tick " << ticks;
            if (window->repainted.empty())
            {
                for (int quiet = 0; quiet < 10; ++quiet)
                    tick();
                return window->repainted.empty() && !fading();
            }
        }
        return false;
    };

    ASSERT_TRUE (settlesToRest()) << "the panel as it opens";

    // The new value is at least 0.3 away from the old one whatever that was, so the change cannot
    // turn out to be none: 0.5 becomes 0.2 and 0.49 becomes 0.8.
    const auto flipped = [this] (juce::RangedAudioParameter& p) { return p.getValue() < 0.5f ? 0.8f : 0.2f; };
    const struct Case
    {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"a dot move", [&] { rig.set ("padX", flipped (*rig.param ("padX"))); }},
        {"Z turned", [&] { rig.set ("padZ", flipped (*rig.param ("padZ"))); }},
        {"X's target moved from elsewhere",
         [&]
         {
             // The target is looked up when the change runs, and moved directly as a host would,
             // without touching the dot.
             auto& target = *engine().targets[(size_t)engine().axisTarget (0)];
             target.setValueNotifyingHost (flipped (target));
         }},
        {"the hand presses for Z: the dot takes the accent", [&] { window->press ({centreX, centreY}, alt); }},
        {"the hand lets go", [&] { window->release ({centreX, centreY}, alt); }},
    };
    // The cases build on each other in this order: the hand stays down while the panel settles
    // after the Alt press, and the last case is its release.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        c.change();
        EXPECT_TRUE (tick()) << "the next tick repaints the pad";
        EXPECT_TRUE (settlesToRest());
    }

    // DRIVE moves the dot on every tick, and the panel follows it on every tick.
    engine().setDrive (true);
    // One tick is left unchecked to let DRIVE get going before the 40 that must each repaint.
    tick();
    for (int ticks = 0; ticks < 40; ++ticks)
        ASSERT_TRUE (tick()) << "DRIVE running, tick " << ticks;
    engine().setDrive (false);
    EXPECT_TRUE (settlesToRest()) << "DRIVE stopped";
}

TEST_F (PadSurface, TheDrivePathIsOneCycleOfTheShapeAroundTheCentre)
{
    open();
    // No tick runs in this test, so the dot stays put and the only thing that changes between two
    // snapshots of the pad is the path.
    const auto padPixels = [this] { return panel->createComponentSnapshot (panel->padArea, false, 1.0f); };
    const auto without = padPixels();
    engine().setDrive (true);
    engine().driveCentre = {0.4f, 0.6f};

    juce::Image circle;
    // The circle's picture has to be taken before DRIFT is reached, as DRIFT is compared with it
    // at the end of its own pass.
    for (int shape = 0; shape <= pad::Shape::drift; ++shape)
    {
        SCOPED_TRACE (shape);
        rig.pad().setProperty (pad::props::shape, shape, nullptr);
        const auto with = padPixels();
        if (shape == pad::Shape::circle)
            circle = with;

        // The sampled shape, in the pad area's own pixels.
        std::vector<juce::Point<float>> path;
        const int drawn = shape == pad::Shape::drift ? (int)pad::Shape::circle : shape;
        // 2001 samples, with both ends of the cycle included, lie close enough together to measure
        // a pixel's distance to the curve by its nearest sample.
        for (int i = 0; i <= 2000; ++i)
        {
            const auto point =
                pad::drive::placeAround (engine().driveCentre, pad::drive::shapeOffset (drawn, i / 2000.0), 0.7f);
            // placeOf answers in panel coordinates, while the snapshot starts at the pad's top
            // left corner, so that corner is taken off.
            path.push_back (panel->placeOf (point.x, point.y) - panel->padArea.getPosition().toFloat());
        }

        int changed = 0;
        for (int y = 0; y < with.getHeight(); ++y)
            for (int x = 0; x < with.getWidth(); ++x)
            {
                if (with.getPixelAt (x, y) == without.getPixelAt (x, y))
                    continue;
                ++changed;
                // Half a pixel is added to measure from the pixel's centre; the 2 pixels allowed
                // below leave room for the line's thickness and its soft edges.
                const juce::Point<float> pixel ((float)x + 0.5f, (float)y + 0.5f);
                float nearest = 1.0e9f;
                for (const auto& p : path)
                    nearest = std::min (nearest, pixel.getDistanceFrom (p));
                ASSERT_LT (nearest, 2.0f) << "a pixel off the path at " << x << ", " << y;
            }
        // Without this count a path that was not drawn at all would pass, since the distance check
        // runs only for pixels that changed.
        EXPECT_GT (changed, 100);

        if (shape == pad::Shape::drift)
        {
            bool same = true;
            for (int y = 0; y < with.getHeight(); ++y)
                for (int x = 0; x < with.getWidth(); ++x)
                    same = same && with.getPixelAt (x, y) == circle.getPixelAt (x, y);
            EXPECT_TRUE (same) << "DRIFT draws the circle of its size";
        }
    }
}

TEST_F (PadSurface, APadTooSmallToPlayWritesNothing)
{
    // 378 wide leaves the pad 10 pixels: no inner area.
    open (378, 300);
    ASSERT_EQ (panel->padArea.getWidth(), 10);

    // The press does land on the narrow pad, which spans x = 218 to 228, so it is the missing
    // inner area that must stop it from writing.
    window->press ({222.0f, 100.0f});
    window->drag ({300.0f, 60.0f});
    // An exact comparison, since the value must not have been written at all, not even with a
    // rounded copy of itself.
    EXPECT_EQ (rig.value ("padX"), 0.5f);
    EXPECT_EQ (rig.value ("padY"), 0.5f);
    window->release ({300.0f, 60.0f});
    EXPECT_TRUE (rig.gestures.balanced());

    // Painting it is safe too.
    EXPECT_TRUE (panel->createComponentSnapshot (panel->getLocalBounds()).isValid());
}

TEST_F (PadSurface, ClosingThePanelMidDragEndsEveryGestureAsAReleaseDoes)
{
    open();
    const float decay = rig.value ("kickDecay");
    const auto end = at (0.9f, 0.5f);
    window->press (at (0.5f, 0.5f));
    window->drag (end);
    rig.tick();
    ASSERT_TRUE (engine().held);
    // Shows that a gesture really is open in the middle of the drag; otherwise the balance checked
    // after the close would prove nothing.
    ASSERT_FALSE (rig.gestures.balanced());

    // Destroying the panel has to do the work of a release: let go of the pad, spring the target
    // back and end the gestures, with no mouse event to start it.
    panel.reset();
    EXPECT_FALSE (engine().held);
    EXPECT_FALSE (engine().gesturesOpen);
    EXPECT_TRUE (rig.gestures.balanced());
    EXPECT_NEAR (rig.value ("kickDecay"), decay, 1.0e-4f);
    window->release (end); // the desktop lets go, with no panel left to hear it

    // Nothing is held any more: DRIVE runs again.
    engine().setDrive (true);
    rig.tick();
    rig.tick (100);
    EXPECT_NE (rig.value ("padX"), 0.5f);
}
