// The pad engine on the real parameter layout: first template, AXES and CORNERS, gestures, resync.
#include <gtest/gtest.h>

#include "model/ParamSpec.h"
#include "support/PadRig.h"
#include "support/TempHome.h"

using namespace orvo;
using orvo::test::PadRig;

namespace
{
// Tests that apply a template through these helpers call rig.make() first, because useAxes and
// useCorners go through rig.engine. Tests that loop over cases build a local PadRig instead, so
// that no case inherits the state of the one before.
class PadEngine : public orvo::test::TempHomeTest
{
protected:
    PadRig rig;

    // A pad in a known mode with every slot named explicitly.
    void useAxes (std::array<const char*, 4> ids)
    {
        pad::PadTemplate tpl;
        tpl.name = "TEST";
        for (size_t i = 0; i < 4; ++i)
            tpl.axisTargets[i] = ids[i];
        // The second argument says whether the change is undoable; false keeps this setup out of
        // the undo history.
        rig.engine->applyTemplate (tpl, false);
    }

    // down[i] turns corner i's pull round: false draws its target towards 1, true towards 0.
    void useCorners (std::array<const char*, 4> ids, std::array<bool, 4> down)
    {
        pad::PadTemplate tpl;
        tpl.name = "TEST";
        tpl.corners = true;
        for (size_t i = 0; i < 4; ++i)
            tpl.cornerTargets[i] = ids[i];
        tpl.down = down;
        rig.engine->applyTemplate (tpl, false);
    }

    // Both axes are written before the single tick, so the engine sees one movement to the final
    // point. A tick between the two writes would add an intermediate point and its blend.
    void moveTo (float x, float y)
    {
        rig.set ("padX", x);
        rig.set ("padY", y);
        rig.tick();
    }
};
} // namespace

TEST_F (PadEngine, SetUpOffersSeventyTargetsInTableOrderWithTheirGroups)
{
    auto& engine = rig.make();

    ASSERT_EQ (engine.targets.size(), 70u);
    EXPECT_EQ (engine.targets[0]->getParameterID(), "swing");
    EXPECT_EQ (engine.targets[1]->getParameterID(), "accent");
    EXPECT_EQ (engine.targets[2]->getParameterID(), "kickTune");
    EXPECT_EQ (engine.targets[69]->getParameterID(), "output");
    // tempo is a real parameter but must not be a target, so that the pad cannot move it even when
    // a template names it.
    for (auto* target : engine.targets)
        EXPECT_NE (target->getParameterID(), "tempo");

    // These indices count within the 70 targets, so 0 to 69 are valid, and 65 and 66 sit on either
    // side of a group boundary. An index just outside, -1 or 70, gives an empty name.
    EXPECT_EQ (engine.targetGroupName (0), "THE PATTERN");
    EXPECT_EQ (engine.targetGroupName (2), "KICK");
    EXPECT_EQ (engine.targetGroupName (65), "METAL");
    EXPECT_EQ (engine.targetGroupName (66), "THE BELLOWS");
    EXPECT_EQ (engine.targetGroupName (-1), "");
    EXPECT_EQ (engine.targetGroupName (70), "");
    // This function counts in the parameter table, not in the target list: 183 is a valid index
    // here although there are only 70 targets. Table entries outside the target groups give an
    // empty name.
    EXPECT_EQ (pad::groupNameOfTableIndex (183), "SNARE");
    EXPECT_EQ (pad::groupNameOfTableIndex (7), "");
    EXPECT_EQ (pad::groupNameOfTableIndex (150), "");
    EXPECT_TRUE (engine.offersRandom);
    EXPECT_EQ (engine.paramPrefix, "pad");
}

TEST_F (PadEngine, BuiltInTemplatesNameOnlyTargets)
{
    auto& engine = rig.make();
    ASSERT_EQ (engine.builtInTemplates.size(), 12u);
    EXPECT_EQ (engine.builtInTemplates[11].name, "DARK FORGE");
    EXPECT_EQ (engine.builtInTemplates[11].down, (std::array<bool, 4>{true, true, true, false}));

    for (const auto& tpl : engine.builtInTemplates)
    {
        // slotTarget has to follow the mode that the template just set. The first template fills
        // axis slots and no corner slots, while the one at index 9 is a corners template, so
        // reading a fixed set of slots would give -1 for one of them.
        engine.applyTemplate (tpl, false);
        for (int slot = 0; slot < 4; ++slot)
            EXPECT_GE (engine.slotTarget (slot), 0) << tpl.name << " slot " << slot;
        EXPECT_EQ (pad::currentTemplateName (rig.holder.state), tpl.name);
    }
}

TEST_F (PadEngine, NewEngineStartsWithTheHammerOutsideTheUndoHistory)
{
    auto& engine = rig.make();
    auto tree = rig.pad();

    EXPECT_EQ (tree.getParent(), rig.holder.state.state);
    EXPECT_EQ (tree["t0"].toString(), "kickDecay");
    EXPECT_EQ (tree["t1"].toString(), "kickShapeA");
    EXPECT_EQ (tree["t2"].toString(), "kickDrive");
    EXPECT_EQ (tree["t3"].toString(), "kickTone");
    EXPECT_EQ (tree["c0"].toString(), "");
    EXPECT_FALSE (pad::isCorners (rig.holder.state));
    EXPECT_EQ (pad::currentTemplateName (rig.holder.state), "THE HAMMER");
    // The first template is written without an undo step. Otherwise a user's first undo could
    // strip a new pad of its targets.
    EXPECT_FALSE (rig.holder.undo.canUndo());

    EXPECT_EQ (engine.axisTarget (0), 3); // kickDecay: the kick's block starts at 2
    EXPECT_EQ (engine.cornerTarget (0), -1);
}

TEST_F (PadEngine, DefaultsOfAnEmptyPad)
{
    // No engine is made here, so nothing fills the pad in. The getters have to supply these values
    // themselves when a property is absent.
    auto& state = rig.holder.state;
    EXPECT_TRUE (pad::isOn (state));
    EXPECT_FALSE (pad::isDrive (state));
    EXPECT_EQ (pad::getRate (state), 2);
    EXPECT_EQ (pad::getShape (state), 0);
    EXPECT_FLOAT_EQ (pad::getSize (state), 0.7f);
    EXPECT_FALSE (pad::isHold (state));
    EXPECT_FALSE (pad::isDown (state, 3));
    EXPECT_EQ (pad::currentTemplateName (state), "");
}

TEST_F (PadEngine, ExistingTargetsAreKept)
{
    struct Case
    {
        const char* property;
        const char* value;
    };
    // One target property already in the tree, whether for a corner or an axis, keeps the first
    // template out: the template name stays empty and t1 is not added.
    for (auto c : {Case{"c0", "heat"}, Case{"t0", ""}})
    {
        PadRig local;
        // The property must be there before make(), since a new engine fills a pad that has no
        // targets.
        local.pad().setProperty (c.property, c.value, nullptr);
        local.make();
        local.tick();
        EXPECT_EQ (local.pad()[c.property].toString(), c.value);
        EXPECT_EQ (pad::currentTemplateName (local.holder.state), "") << c.property;
        EXPECT_FALSE (local.pad().hasProperty ("t1")) << c.property;
    }
}

TEST_F (PadEngine, TimerRunsEverySixteenMilliseconds)
{
    // The engine is built directly on the state and the rig's clock. Its 16 ms period matches the
    // step by which a plain rig.tick() advances that clock.
    pad::Engine engine (rig.holder.state, pad::makeInstrumentSetup (rig.holder.state, {}), rig.clock);
    EXPECT_TRUE (engine.isTimerRunning());
    EXPECT_EQ (engine.getTimerInterval(), 16);
}

TEST_F (PadEngine, AxesMoveTheirTargets)
{
    rig.make();
    rig.set ("padX", 0.2f);
    rig.set ("padW", 0.9f);
    // Read after the axes are written and before the tick, so the increase checked below comes
    // from the tick itself.
    const int revision = rig.engine->revision.load();
    rig.tick();

    EXPECT_FLOAT_EQ (rig.value ("kickDecay"), 0.2f);
    EXPECT_FLOAT_EQ (rig.value ("kickTone"), 0.9f);
    EXPECT_GT (rig.engine->revision.load(), revision);
    EXPECT_FLOAT_EQ (rig.engine->lastAxis[0], 0.2f);
}

TEST_F (PadEngine, ATinyChangeMovesNothingAndOpensNoGesture)
{
    rig.make();
    const float before = rig.value ("kickDecay");
    // Floats just above 0.5 lie about 6e-8 apart, so this sum really differs from 0.5. The engine
    // has to ignore it because it is too small, not because it is equal.
    rig.set ("padX", 0.5f + 5.0e-7f);
    rig.tick();

    EXPECT_FLOAT_EQ (rig.value ("kickDecay"), before);
    EXPECT_FALSE (rig.engine->gesturesOpen);
    EXPECT_EQ (rig.gestures.totalBegun(), 0);
}

TEST_F (PadEngine, LaterAxisWinsWhenTwoNameTheSameTarget)
{
    rig.make();
    // Slots 0 and 2 belong to X and Z. Both write kickDecay in the same tick, 0.1 first and then
    // 0.8, so the value left is Z's, while the target's gesture must be opened once and not once
    // per axis.
    useAxes ({"kickDecay", "", "kickDecay", ""});
    rig.set ("padX", 0.1f);
    rig.set ("padZ", 0.8f);
    rig.tick();
    EXPECT_FLOAT_EQ (rig.value ("kickDecay"), 0.8f);
    EXPECT_EQ (rig.gestures.begun[rig.param ("kickDecay")->getParameterIndex()], 1) << "one gesture per target";
}

TEST_F (PadEngine, UnknownTargetIdsMoveNothingAndStayStored)
{
    rig.make();
    useAxes ({"noSuchParameter", "tempo", "", ""});
    // An id without a target resolves to -1, whether no such parameter exists or, like tempo, it
    // exists but is not offered. The stored text is left as it was.
    EXPECT_EQ (rig.engine->axisTarget (0), -1);
    EXPECT_EQ (rig.engine->axisTarget (1), -1);
    const float tempo = rig.value ("tempo");
    moveTo (0.3f, 0.9f);
    EXPECT_FLOAT_EQ (rig.value ("tempo"), tempo);
    EXPECT_EQ (rig.pad()["t0"].toString(), "noSuchParameter");
}

TEST_F (PadEngine, CornersBlendTheirPulls)
{
    struct Case
    {
        const char* what;
        std::array<const char*, 4> ids;
        std::array<bool, 4> down;
        float x, y;
        std::array<float, 4> expected; // heat, press, tilt, output (normalised); < 0 means untouched
    };
    // In the expected values, -1 means that the parameter keeps its base and -2 that the result is
    // worked out from the corner's weight. With one target on four corners at the centre, each
    // weight is 0.25, so from 0.3 the pulls give 0.3 + 0.25 * (-0.3 + 0.7 - 0.3 + 0.7) = 0.5.
    const std::array<const char*, 4> ids4{"heat", "press", "tilt", "output"};
    const Case cases[] = {
        {"top left pulls corner 0 up", ids4, {}, 0.0f, 1.0f, {1.0f, -1, -1, -1}},
        {"top left pulls corner 0 down", ids4, {true, false, false, false}, 0.0f, 1.0f, {0.0f, -1, -1, -1}},
        {"bottom right pulls corner 3", ids4, {}, 1.0f, 0.0f, {-1, -1, -1, 1.0f}},
        {"one target on all corners, two down",
         {"heat", "heat", "heat", "heat"},
         {true, false, true, false},
         0.5f,
         0.5f,
         {0.5f, -1, -1, -1}},
        {"quarter of the way", ids4, {}, 0.25f, 0.75f, {-2, -2, -2, -2}},
    };

    for (const auto& c : cases)
    {
        PadRig local;
        local.make();
        // Start away from every case's point, so each case is a real movement.
        local.set ("padX", 0.123f);
        local.set ("padY", 0.456f);
        local.tick();
        std::array<float, 4> bases{};
        for (size_t i = 0; i < 4; ++i)
        {
            local.set (ids4[i], 0.3f + 0.1f * (float)i);
            // Read back from the parameter, so the expectation starts from what it really holds
            // after the write.
            bases[i] = local.value (ids4[i]);
        }

        pad::PadTemplate tpl;
        tpl.corners = true;
        for (size_t i = 0; i < 4; ++i)
            tpl.cornerTargets[i] = c.ids[i];
        tpl.down = c.down;
        // The bases are set before the template and the move after it. The results below only come
        // out if that move blends from these bases and not from anything recorded at the first
        // tick.
        local.engine->applyTemplate (tpl, false);

        local.set ("padX", c.x);
        local.set ("padY", c.y);
        local.tick();

        // The corners run top left, top right, bottom left, bottom right, with y growing upwards,
        // and the weights add up to 1. At (0.25, 0.75) they are 0.5625, 0.1875, 0.1875 and 0.0625,
        // so heat goes from 0.3 to 0.3 + 0.5625 * 0.7 = 0.69375.
        const std::array<float, 4> weights{(1 - c.x) * c.y, c.x * c.y, (1 - c.x) * (1 - c.y), c.x * (1 - c.y)};
        for (size_t i = 0; i < 4; ++i)
        {
            float expected = c.expected[i];
            if (expected == -1.0f)
                expected = bases[i];
            else if (expected == -2.0f)
                expected = bases[i] + weights[i] * (1.0f - bases[i]);
            EXPECT_NEAR (local.value (ids4[i]), expected, 1e-5f) << c.what << ", " << ids4[i];
        }
    }
}

TEST_F (PadEngine, CornersBlendFromTheBurstsStartValues)
{
    rig.make();
    rig.set ("heat", 0.4f);
    useCorners ({"heat", "", "", ""}, {});

    moveTo (0.0f, 0.5f); // weight 0.5: 0.4 + 0.5 * 0.6
    EXPECT_NEAR (rig.value ("heat"), 0.7f, 1e-5f);
    // Blending from the 0.7 already reached would give 0.7 + 0.75 * 0.3 = 0.925, and a slow drag
    // would then pull further than a quick one to the same point.
    moveTo (0.0f, 0.75f); // still from 0.4, not from 0.7
    EXPECT_NEAR (rig.value ("heat"), 0.85f, 1e-5f);
}

TEST_F (PadEngine, CornersIgnoreZAndWButOpenGestures)
{
    rig.make();
    useCorners ({"heat", "press", "tilt", "output"}, {});
    const float heat = rig.value ("heat");
    const int revision = rig.engine->revision.load();

    // Z has no part in the corner weights, yet it counts as a movement: the four targets get their
    // gestures and the revision rises, while heat stays put. A blend at the middle would have
    // lifted heat by a quarter of its way to 1.
    rig.set ("padZ", 0.7f);
    rig.tick();

    EXPECT_FLOAT_EQ (rig.value ("heat"), heat);
    EXPECT_GT (rig.engine->revision.load(), revision);
    EXPECT_TRUE (rig.engine->gesturesOpen);
    EXPECT_EQ (rig.engine->gestures.size(), 4u);
}

TEST_F (PadEngine, PadOffMovesNoTargetButFollowsTheAxes)
{
    rig.make();
    rig.engine->setPadProperty ("on", false);
    const float decay = rig.value ("kickDecay");

    moveTo (0.9f, 0.5f);
    EXPECT_FLOAT_EQ (rig.value ("kickDecay"), decay);
    // The engine keeps recording axis positions while the pad is off. That is why switching it on
    // finds no difference to apply: X is already known at 0.9, and kickDecay waits for the next
    // real change, to 0.6.
    EXPECT_FLOAT_EQ (rig.engine->lastAxis[0], 0.9f);
    EXPECT_FALSE (rig.engine->gesturesOpen);

    rig.engine->setPadProperty ("on", true);
    rig.tick();
    EXPECT_FLOAT_EQ (rig.value ("kickDecay"), decay) << "switching on moves nothing by itself";
    moveTo (0.6f, 0.5f);
    EXPECT_FLOAT_EQ (rig.value ("kickDecay"), 0.6f);
}

TEST_F (PadEngine, RestoringWritesAreNotSeen)
{
    rig.make();
    rig.engine->restoring = true;
    rig.set ("padX", 0.1f);
    // The flag is lowered before the tick, which shows that the write was dropped for good and not
    // merely put off until restoring ended.
    rig.engine->restoring = false;
    rig.tick();
    EXPECT_FALSE (rig.engine->axisChanged[0].load());
    EXPECT_FLOAT_EQ (rig.engine->lastAxis[0], 0.5f);
}

TEST_F (PadEngine, GesturesCloseAfter401QuietMilliseconds)
{
    // Start just before the 32-bit counter wraps, and after it.
    for (juce::uint32 start : {5000u, 0xFFFFFF00u})
    {
        PadRig local;
        // From 0xFFFFFF00 the counter wraps after 256 ms. The last movement is at 0xFFFFFF20 and
        // the check 400 ms later at 0xB0; the unsigned difference is still 0x190, or 400, so
        // elapsed time has to be taken by subtraction and not by comparing the two times.
        local.clock.counter = start;
        local.make();

        local.set ("padX", 0.2f);
        local.set ("padY", 0.3f);
        local.tick(); // the burst begins; lastMoveMs = start + 16
        EXPECT_EQ (local.gestures.totalBegun(), 2) << "the gestures of the two targets written: " << start;
        EXPECT_FLOAT_EQ (local.engine->gestureStart.x, 0.2f);

        local.set ("padX", 0.25f);
        local.tick();
        EXPECT_EQ (local.gestures.totalBegun(), 2) << "one burst opens its gestures once";

        local.clock.advance (400);
        // Called directly because a plain rig.tick() would advance the clock by another 16 ms and
        // step over the limit. At 400 ms the gestures are still open; one more millisecond closes
        // them.
        local.engine->timerCallback(); // exactly 400 ms since the last movement
        EXPECT_TRUE (local.engine->gesturesOpen) << start;
        EXPECT_EQ (local.gestures.totalEnded(), 0);

        local.tick (1); // 401 ms
        EXPECT_FALSE (local.engine->gesturesOpen) << start;
        EXPECT_TRUE (local.gestures.balanced()) << start;
        EXPECT_TRUE (local.engine->gestures.empty());
    }
}

TEST_F (PadEngine, HeldPadKeepsGesturesOpen)
{
    rig.make();
    rig.engine->held = true;
    moveTo (0.1f, 0.1f);
    // Two seconds is far past the 400 ms limit, so holding the pad is what keeps the gestures
    // open. The quiet time has already run out, so the first tick after release closes them.
    rig.tick (2000);
    EXPECT_TRUE (rig.engine->gesturesOpen);

    rig.engine->held = false;
    rig.tick();
    EXPECT_FALSE (rig.engine->gesturesOpen);
    EXPECT_TRUE (rig.gestures.balanced());
}

TEST_F (PadEngine, EveryWayOfEndingGesturesBalancesThem)
{
    rig.make();
    const std::vector<std::function<void()>> enders{
        [&] { rig.engine->applyTemplate (rig.engine->builtInTemplates[1], true); },
        [&] { rig.engine->endGestures(); },
        [&]
        {
            rig.engine->setDrive (true);
            rig.engine->setDrive (false);
        },
    };

    for (const auto& end : enders)
    {
        // Picks the far side from where X stands, going 0.8, 0.2, 0.8, so that every round is a
        // real movement and opens a new burst.
        rig.set ("padX", rig.value ("padX") > 0.5f ? 0.2f : 0.8f);
        rig.tick();
        ASSERT_TRUE (rig.engine->gesturesOpen);
        end();
        EXPECT_FALSE (rig.engine->gesturesOpen);
        EXPECT_TRUE (rig.gestures.balanced());
    }
    EXPECT_EQ (rig.gestures.totalBegun(), 3) << "X's target alone was written, once a burst";
}

TEST_F (PadEngine, UndoableTemplateIsOneUndoStep)
{
    rig.make();
    rig.holder.undo.beginNewTransaction ("PAD");
    rig.engine->applyTemplate (rig.engine->builtInTemplates[9], true);
    EXPECT_TRUE (pad::isCorners (rig.holder.state));

    // Read after the template was applied, so the rise checked below can come only from the undo.
    const int revision = rig.engine->revision.load();
    rig.holder.undo.undo();
    EXPECT_FALSE (pad::isCorners (rig.holder.state));
    EXPECT_EQ (pad::currentTemplateName (rig.holder.state), "THE HAMMER");
    EXPECT_GT (rig.engine->revision.load(), revision) << "undo reaches the engine as property changes";
}

TEST_F (PadEngine, ResyncAfterAStateLoadMovesNothingAndEndsGestures)
{
    rig.make();
    moveTo (0.2f, 0.2f);
    ASSERT_TRUE (rig.engine->gesturesOpen);

    // A saved state with other axis values and a pad without targets.
    auto saved = rig.holder.state.copyState();
    saved.removeChild (saved.getChildWithName ("PAD"), nullptr);
    // The parameter state keeps each parameter as a child with an id and a value, so the saved
    // axis positions can be edited here without touching the live ones.
    for (auto child : saved)
    {
        if (child["id"] == "padX")
            child.setProperty ("value", 0.9f, nullptr);
        if (child["id"] == "padY")
            child.setProperty ("value", 0.1f, nullptr);
    }
    // The live pad gets another template once the copy is taken. THE HAMMER at the end can then
    // come only from filling the loaded pad, not from what was there before.
    rig.engine->applyTemplate (rig.engine->builtInTemplates[6], false);
    const float decay = rig.value ("kickDecay");
    const float heat = rig.value ("heat");
    const int revision = rig.engine->revision.load();

    // Replacing the state only marks the resync as pending; the next tick carries it out. It must
    // take X at 0.9 as the new starting position: treated as a movement, the load would drag
    // kickDecay from 0.2 to 0.9.
    rig.holder.state.replaceState (saved);
    EXPECT_TRUE (rig.engine->resyncPending.load());
    EXPECT_GT (rig.engine->revision.load(), revision);

    rig.tick();
    EXPECT_FALSE (rig.engine->gesturesOpen);
    EXPECT_TRUE (rig.gestures.balanced()) << "dropped gestures are ended";
    EXPECT_FLOAT_EQ (rig.engine->lastAxis[0], 0.9f);
    EXPECT_FLOAT_EQ (rig.engine->driveCentre.x, 0.9f);
    EXPECT_FLOAT_EQ (rig.engine->driveCentre.y, 0.1f);
    EXPECT_FLOAT_EQ (rig.value ("kickDecay"), decay) << "the load itself moves no target";
    EXPECT_FLOAT_EQ (rig.value ("heat"), heat);
    EXPECT_EQ (pad::currentTemplateName (rig.holder.state), "THE HAMMER") << "a loaded pad without targets";
    EXPECT_FALSE (rig.holder.undo.canUndo());

    moveTo (0.4f, 0.1f);
    EXPECT_FLOAT_EQ (rig.value ("kickDecay"), 0.4f) << "the engine works on the new tree";
}

TEST_F (PadEngine, DestructionRemovesItsListeners)
{
    rig.make();
    rig.engine.reset();
    // A parameter change and a state swap are two things the engine listens for. A listener left
    // behind would be called on a destroyed object, so getting past both calls is the whole test.
    rig.set ("padX", 0.3f);
    rig.holder.state.replaceState (rig.holder.state.copyState());
    SUCCEED();
}
