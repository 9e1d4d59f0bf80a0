// DRIVE: the six shapes, the DRIFT glide, and the engine moving X and Y in time with the song or its own clock.
#include <gtest/gtest.h>

#include <limits>

#include "pad/PadDrive.h"
#include "support/PadRig.h"
#include "support/TempHome.h"

using namespace orvo;
using orvo::pad::drive::Point;
using orvo::test::PadRig;

TEST (PadDriveShapes, CycleFollowsTheRateClamped)
{
    const std::pair<int, double> cases[] = {{-3, 1}, {0, 1}, {1, 2}, {2, 4}, {3, 8}, {4, 16}, {5, 32}, {9, 32}};
    for (auto [rate, quarters] : cases)
        EXPECT_EQ (pad::drive::cycleQuarterNotes (rate), quarters) << rate;

    // 120 BPM, one bar: a 16 ms tick is 0.008 of a turn.
    EXPECT_NEAR (pad::drive::phaseStep (0.016, 120.0, 2), 0.008, 1e-12);
}

TEST (PadDriveShapes, OffsetsAtGivenPhases)
{
    struct Case
    {
        const char* what;
        int shape;
        double phase;
        float dx, dy;
    };
    const float h = std::sqrt (0.5f);
    const Case cases[] = {
        {"circle start", 0, 0.0, 1.0f, 0.0f},
        {"circle quarter", 0, 0.25, 0.0f, 1.0f},
        {"unknown shape circles", 7, 0.25, 0.0f, 1.0f},
        {"negative shape circles", -1, 0.5, -1.0f, 0.0f},
        {"figure 8", 1, 0.125, h, 0.5f},
        {"figure 8 half", 1, 0.5, 0.0f, 0.0f},
        {"sweep", 2, 0.25, 1.0f, 0.0f},
        {"sweep three quarters", 2, 0.75, -1.0f, 0.0f},
        {"bounce start", 3, 0.0, -1.0f, 0.0f},
        {"bounce half", 3, 0.5, 1.0f, -1.0f},
        {"bounce quarter", 3, 0.25, 0.0f, 0.5f},
        {"square rests top left", 4, 0.1, -1.0f, 1.0f},
        {"square rests top right", 4, 0.35, 1.0f, 1.0f},
        {"square halfway", 4, 0.275, 0.0f, 1.0f},
        {"square bottom right", 4, 0.6, 1.0f, -1.0f},
        {"square bottom left", 4, 0.85, -1.0f, -1.0f},
        {"square before the song rests bottom left", 4, -0.15, -1.0f, -1.0f},
        {"square before the song, halfway", 4, -0.225, 0.0f, -1.0f},
        {"square far before the song", 4, -3.9, -1.0f, 1.0f},
    };

    for (const auto& c : cases)
    {
        const auto offset = pad::drive::shapeOffset (c.shape, c.phase);
        EXPECT_NEAR (offset.x, c.dx, 1e-5f) << c.what;
        EXPECT_NEAR (offset.y, c.dy, 1e-5f) << c.what;
    }
}

TEST (PadDriveShapes, PlacedPointsAreClampedPerCoordinate)
{
    const auto p = pad::drive::placeAround ({0.9f, 0.5f}, {1.0f, -1.0f}, 1.0f);
    EXPECT_FLOAT_EQ (p.x, 1.0f);
    EXPECT_FLOAT_EQ (p.y, 0.0f);
    const auto q = pad::drive::placeAround ({0.5f, 0.5f}, {1.0f, -1.0f}, 0.4f);
    EXPECT_FLOAT_EQ (q.x, 0.7f);
    EXPECT_FLOAT_EQ (q.y, 0.3f);
}

TEST (PadDriveShapes, AnyPhaseOrTempoGivesAPointOnThePad)
{
    // Phases a host's position or a long run can give, and ones no host should: every shape still gives an offset
    // within -1..1 (no integer overflow on the way), and the own clock never steps by more than a sane tempo allows.
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double max = std::numeric_limits<double>::max();
    const double phases[] = {1.0e300, -1.0e300, 1.0e308 / 4.0, max, -max, 2.5e9, -2.5e9, 9.3e18, -9.3e18, inf, -inf,
                             nan};

    juce::Random random (3);
    for (const double phase : phases)
    {
        for (int shape = 0; shape < 6; ++shape)
        {
            SCOPED_TRACE (juce::String (phase) + ", shape " + juce::String (shape));
            const auto offset = pad::drive::shapeOffset (shape, phase);
            EXPECT_TRUE (offset.x >= -1.0f && offset.x <= 1.0f) << offset.x;
            EXPECT_TRUE (offset.y >= -1.0f && offset.y <= 1.0f) << offset.y;
        }

        pad::drive::Drift drift;
        for (int tick = 0; tick < 3; ++tick)
        {
            const auto p = drift.pointAt (phase, {0.5f, 0.5f}, 0.7f, random);
            EXPECT_TRUE (p.x >= 0.0f && p.x <= 1.0f) << phase;
            EXPECT_TRUE (p.y >= 0.0f && p.y <= 1.0f) << phase;
        }
    }

    // A tempo that is no number does not move the own clock; a huge one moves it no faster than 1000 BPM would.
    for (const double bpm : {inf, -inf, nan, 0.0, -120.0})
        EXPECT_EQ (pad::drive::phaseStep (0.25, bpm, 0), 0.0) << bpm;
    for (const double bpm : {1.0e308, max, 1.0e6})
        EXPECT_EQ (pad::drive::phaseStep (0.25, bpm, 0), pad::drive::phaseStep (0.25, 1000.0, 0)) << bpm;
    EXPECT_EQ (pad::drive::phaseStep (nan, 120.0, 0), 0.0);
    EXPECT_EQ (pad::drive::phaseStep (inf, 120.0, 0), 0.0);
}

TEST (PadDriveShapes, DriftChainsGlidesAlsoBeforeTheSongStarts)
{
    const Point centre{0.5f, 0.5f};
    const float size = 0.6f;
    juce::Random random (42), reference (42);
    pad::drive::Drift drift;

    const auto nextGoal = [&]
    {
        const float ux = reference.nextFloat();
        const float uy = reference.nextFloat();
        return pad::drive::placeAround (centre, {2 * ux - 1, 2 * uy - 1}, size);
    };

    // Segment -2 begins: the first glide starts at the centre.
    auto p = drift.pointAt (-0.5, centre, size, random);
    const auto firstGoal = nextGoal();
    EXPECT_FLOAT_EQ (p.x, centre.x);
    EXPECT_FLOAT_EQ (p.y, centre.y);
    EXPECT_EQ (drift.segment, -2);

    // Segment -1, halfway: from the previous goal, not from the centre again.
    p = drift.pointAt (-0.125, centre, size, random);
    const auto secondGoal = nextGoal();
    EXPECT_FLOAT_EQ (drift.from.x, firstGoal.x);
    EXPECT_FLOAT_EQ (drift.from.y, firstGoal.y);
    EXPECT_NEAR (p.x, firstGoal.x + 0.5f * (secondGoal.x - firstGoal.x), 1e-6f);
    EXPECT_NEAR (p.y, firstGoal.y + 0.5f * (secondGoal.y - firstGoal.y), 1e-6f);

    // The same segment draws nothing new; the end of the quarter reaches the goal.
    p = drift.pointAt (-0.0000001, centre, size, random);
    EXPECT_NEAR (p.x, secondGoal.x, 1e-4f);
    EXPECT_EQ (drift.segment, -1);

    // A restart glides from the centre again.
    drift.restart();
    p = drift.pointAt (0.0, centre, size, random);
    EXPECT_FLOAT_EQ (p.x, centre.x);
    for (auto goal : {firstGoal, secondGoal})
    {
        EXPECT_GE (goal.x, centre.x - size / 2);
        EXPECT_LE (goal.x, centre.x + size / 2);
    }
}

TEST (PadDriveShapes, DriftGoalsNearAnEdgeStayOnThePad)
{
    juce::Random random (7);
    pad::drive::Drift drift;
    for (int quarter = 0; quarter < 200; ++quarter)
    {
        drift.pointAt (quarter * 0.25, {0.95f, 0.02f}, 1.0f, random);
        ASSERT_GE (drift.to.x, 0.0f);
        ASSERT_LE (drift.to.x, 1.0f);
        ASSERT_GE (drift.to.y, 0.0f);
        ASSERT_LE (drift.to.y, 1.0f);
    }
}

namespace
{
class PadDrive : public orvo::test::TempHomeTest
{
protected:
    PadRig rig;

    void SetUp() override { rig.make(); }

    void setProperty (const char* name, juce::var value) { rig.engine->setPadProperty (name, value); }
};
} // namespace

TEST_F (PadDrive, FollowsTheSongPositionWhileTheHostPlays)
{
    rig.engine->setDrive (true);
    rig.engine->playing = true;
    rig.engine->ppq = 0.0;
    rig.tick();
    EXPECT_NEAR (rig.value ("padX"), 0.85f, 1e-5f);
    EXPECT_NEAR (rig.value ("padY"), 0.5f, 1e-5f);

    rig.engine->ppq = 1.0; // a quarter of the bar
    rig.tick();
    EXPECT_NEAR (rig.value ("padX"), 0.5f, 1e-5f);
    EXPECT_NEAR (rig.value ("padY"), 0.85f, 1e-5f);
    EXPECT_EQ (rig.engine->drivePhase, 0.0) << "the own clock waits while the song plays";

    // The targets follow through the ordinary path at the next tick.
    rig.tick();
    EXPECT_NEAR (rig.value ("kickDecay"), 0.5f, 1e-5f);
    EXPECT_NEAR (rig.value ("kickShapeA"), 0.85f, 1e-5f);
}

TEST_F (PadDrive, RateOutOfRangeIsClamped)
{
    struct Case
    {
        int rate;
        double ppq;
    };
    for (auto c : {Case{9, 8.0}, Case{-3, 0.25}})
    {
        PadRig local;
        local.make();
        local.engine->setPadProperty ("rate", c.rate);
        local.engine->setDrive (true);
        local.engine->playing = true;
        local.engine->ppq = c.ppq;
        local.tick();
        EXPECT_NEAR (local.value ("padX"), 0.5f, 1e-5f) << c.rate;
        EXPECT_NEAR (local.value ("padY"), 0.85f, 1e-5f) << c.rate;
    }
}

TEST_F (PadDrive, OwnClockAdvancesWithTheTempoAndIsClampedAfterAStall)
{
    rig.engine->setDrive (true);
    rig.tick(); // the first tick after construction advances nothing
    EXPECT_EQ (rig.engine->drivePhase, 0.0);

    for (int i = 0; i < 10; ++i)
        rig.tick();
    EXPECT_NEAR (rig.engine->drivePhase, 0.08, 1e-9);

    rig.tick (5000); // a stall counts as a quarter of a second
    EXPECT_NEAR (rig.engine->drivePhase, 0.08 + 0.125, 1e-9);

    rig.engine->bpm = 60.0;
    rig.tick();
    EXPECT_NEAR (rig.engine->drivePhase, 0.205 + 0.004, 1e-9);

    // Stopping the host resumes the own clock where it stood.
    rig.engine->playing = true;
    rig.tick();
    rig.engine->playing = false;
    rig.tick();
    EXPECT_NEAR (rig.engine->drivePhase, 0.209 + 0.004, 1e-9);
}

TEST_F (PadDrive, TheClockRunsWhileDriveIsOff)
{
    rig.tick();
    rig.tick (100);
    rig.engine->setDrive (true);
    rig.tick();
    EXPECT_NEAR (rig.engine->drivePhase, 0.008, 1e-9) << "the gap before switching on is not counted";
}

TEST_F (PadDrive, PausesWhileHeldOrOff)
{
    rig.engine->setDrive (true);
    rig.engine->playing = true;
    rig.engine->ppq = 1.0;

    rig.engine->held = true;
    rig.tick();
    EXPECT_FLOAT_EQ (rig.value ("padY"), 0.5f);

    rig.engine->held = false;
    setProperty ("on", false);
    rig.tick();
    EXPECT_FLOAT_EQ (rig.value ("padY"), 0.5f);

    setProperty ("on", true);
    rig.tick();
    EXPECT_NEAR (rig.value ("padY"), 0.85f, 1e-5f);
}

TEST_F (PadDrive, GesturesStayOpenWhileDriveRunsAndCloseWhenSwitchedOff)
{
    rig.engine->setDrive (true);
    for (int i = 0; i < 100; ++i)
        rig.tick();
    EXPECT_TRUE (rig.engine->gesturesOpen);

    rig.engine->held = true;
    rig.tick (1000);
    EXPECT_TRUE (rig.engine->gesturesOpen) << "held: no time-out";
    rig.engine->held = false;

    rig.engine->setDrive (false);
    EXPECT_FALSE (rig.engine->gesturesOpen);
    EXPECT_TRUE (rig.gestures.balanced());
    EXPECT_FALSE (pad::isDrive (rig.holder.state));
}

TEST_F (PadDrive, SwitchingToTheSameStateDoesNothing)
{
    rig.set ("padX", 0.3f);
    rig.tick();
    ASSERT_TRUE (rig.engine->gesturesOpen);

    rig.engine->setDrive (false);
    EXPECT_TRUE (rig.engine->gesturesOpen) << "switching off while off ends nothing";

    rig.holder.undo.beginNewTransaction ("DRIVE");
    rig.engine->setDrive (true);
    // The switch, and the values DRIVE is about to move as they stand.
    EXPECT_EQ (rig.holder.undo.getNumActionsInCurrentTransaction(), 2);
    EXPECT_FLOAT_EQ (rig.engine->driveCentre.x, 0.3f);

    rig.engine->drivePhase = 0.4;
    rig.engine->setDrive (true);
    EXPECT_EQ (rig.holder.undo.getNumActionsInCurrentTransaction(), 2);
    EXPECT_EQ (rig.engine->drivePhase, 0.4) << "no restart";

    rig.holder.undo.undo();
    EXPECT_FALSE (pad::isDrive (rig.holder.state));
}

TEST_F (PadDrive, SquareAndDriftMoveThePoint)
{
    rig.engine->setDrive (true);
    setProperty ("shape", (int)pad::Shape::square);
    rig.engine->playing = true;
    rig.engine->ppq = 0.4; // phase 0.1: resting on the top-left corner
    rig.tick();
    EXPECT_NEAR (rig.value ("padX"), 0.15f, 1e-5f);
    EXPECT_NEAR (rig.value ("padY"), 0.85f, 1e-5f);

    setProperty ("shape", (int)pad::Shape::drift);
    rig.engine->ppq = -2.0; // a new segment before the song: glides from the centre
    rig.tick();
    EXPECT_NEAR (rig.value ("padX"), 0.5f, 1e-5f);
    EXPECT_NEAR (rig.value ("padY"), 0.5f, 1e-5f);

    rig.engine->ppq = -1.0; // the next segment starts where the last glide was going
    const auto goal = rig.engine->drift.to;
    rig.tick();
    EXPECT_NEAR (rig.value ("padX"), goal.x, 1e-5f);
    EXPECT_NEAR (rig.value ("padY"), goal.y, 1e-5f);
}

TEST_F (PadDrive, MissingAxesAreSkipped)
{
    auto setup = pad::makeInstrumentSetup (rig.holder.state, {});
    setup.paramPrefix = "none";
    pad::Engine engine (rig.holder.state, std::move (setup), rig.clock);
    engine.stopTimer();

    EXPECT_EQ (engine.axes[0], nullptr);
    EXPECT_EQ (engine.lastAxis[0], 0.0f);
    engine.setDrive (true);
    const float x = rig.value ("padX");
    engine.timerCallback();
    engine.timerCallback();
    EXPECT_FLOAT_EQ (rig.value ("padX"), x);
    EXPECT_EQ (engine.driveCentre.x, 0.0f);
}

// DRIVE runs for as long as it is on, window open or not: its moves must not pile into the open undo step, and
// UNDO must take back the user's last edit, not the pad's path. A hand on the pad stays an edit.
TEST_F (PadDrive, ItsMovesStayOutOfTheUndoHistory)
{
    auto& undo = rig.holder.undo;
    auto& state = rig.holder.state;
    rig.engine->setDrive (true);
    undo.beginNewTransaction ("KNOB");
    rig.set ("heat", 0.9f);
    state.copyState(); // the knob's change lands in its step

    const int recordedByTheKnob = undo.getNumActionsInCurrentTransaction();
    for (int i = 0; i < 200; ++i)
    {
        rig.tick();
        state.copyState();
    }

    EXPECT_NE (rig.value ("kickDecay"), 0.5f) << "DRIVE moves its targets";
    EXPECT_EQ (undo.getNumActionsInCurrentTransaction(), recordedByTheKnob);

    // What DRIVE wrote is the state's value, saved with it.
    const auto saved = state.copyState().getChildWithProperty ("id", "kickDecay");
    EXPECT_NEAR ((float)saved["value"], state.getParameter ("kickDecay")->convertFrom0to1 (rig.value ("kickDecay")), 1e-6f);

    undo.undo();
    EXPECT_NEAR (rig.value ("heat"), state.getParameter ("heat")->getDefaultValue(), 1e-6f);

    // The hand takes the pad: its moves are recorded again.
    setProperty ("drive", false);
    undo.beginNewTransaction ("HAND");
    rig.engine->held = true;
    rig.set ("padX", 0.1f);
    rig.tick();
    state.copyState();
    EXPECT_GT (undo.getNumActionsInCurrentTransaction(), 0);
}
