// The pad panel's keys: each edit of the pad's settings is one named undo step, ends the target gestures when it
// must, and shows on the keys; the layout in both modes; RESET; SIZE; ESC; a panel that follows undo.
#include <gtest/gtest.h>

#include "support/PadPanelRig.h"

using namespace orvo;
using namespace orvo::pad;
using orvo::test::PadPanelTest;

namespace
{
using PadPanelKeys = PadPanelTest;
namespace props = pad::props;

// Opens target gestures the way a movement does.
void moveX (orvo::test::PadRig& rig, float x)
{
    rig.set ("padX", x);
    rig.tick();
}
} // namespace

TEST_F (PadPanelKeys, EachSettingKeyIsOneNamedUndoStep)
{
    // before is also the fallback when the property is read after undo, since undoing the first
    // write may remove the property altogether. shown must hold after the click and fail again
    // after the undo, which proves that the key follows in both directions.
    struct Case
    {
        const char* what;
        bool corners;
        // The key is looked up through a function because every case opens its own panel, so a
        // reference taken here would have nothing to refer to yet.
        std::function<juce::Button&(pad::Panel&)> key;
        juce::Identifier property;
        juce::var before, after;
        const char* label;
        bool endsGestures, emptiesTemplate;
        std::function<bool (pad::Panel&)> shown;
    };
    const Case cases[] = {
        {"ON", false, [] (pad::Panel& p) -> juce::Button& { return p.onKey; }, props::on, true, false, "PAD  OFF", true,
         false, [] (pad::Panel& p) { return p.onKey.getButtonText() == "OFF" && !p.onKey.getToggleState(); }},
        {"AXES / CORNERS", false, [] (pad::Panel& p) -> juce::Button& { return p.modeKey; }, props::corners, false,
         true, "PAD  CORNERS", true, false,
         [] (pad::Panel& p) { return p.modeKey.getButtonText() == "CORNERS" && p.signKeys[0].isVisible(); }},
        {"HOLD", false, [] (pad::Panel& p) -> juce::Button& { return p.holdKey; }, props::hold, false, true,
         "PAD  HOLD ON", false, false, [] (pad::Panel& p) { return p.holdKey.getToggleState(); }},
        {"DRIVE", false, [] (pad::Panel& p) -> juce::Button& { return p.driveKey; }, props::drive, false, true,
         "PAD  DRIVE ON", false, false,
         [] (pad::Panel& p) { return p.driveKey.getButtonText() == "DRIVE ON" && p.driveKey.getToggleState(); }},
        {"a corner's sign", true, [] (pad::Panel& p) -> juce::Button& { return p.signKeys[1]; }, props::down (1), false,
         true, "PAD  CORNER X  -", true, true, [] (pad::Panel& p) { return p.signKeys[1].getButtonText() == "-"; }},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The template at index 9 is in CORNERS mode, where the sign keys are visible; the other
        // cases start from the first template, in AXES mode.
        restartWith (c.corners ? 9 : 0);
        open();
        moveX (rig, 0.8f);
        flush();
        ASSERT_TRUE (engine().gesturesOpen);

        click (c.key (*panel));
        EXPECT_EQ (rig.pad().getProperty (c.property), c.after);
        EXPECT_TRUE (c.shown (*panel));
        // ON, the mode and a corner's sign change what the pad does to its targets, so they end
        // the open gestures. HOLD and DRIVE leave them open.
        EXPECT_EQ (engine().gesturesOpen, !c.endsGestures);
        // Changing a sign departs from the template, so its name is cleared. Switching the mode
        // does not, and the name stays.
        EXPECT_EQ (currentTemplateName (state()).isEmpty(), c.emptiesTemplate);
        EXPECT_EQ (undoLabel(), c.label);
        EXPECT_EQ (lastStatus(), juce::String()) << "the keys post nothing";

        // One undo takes the whole edit back, and the keys follow at the panel's next tick.
        engine().endGestures();
        flush();
        undo().undo();
        EXPECT_EQ (rig.pad().getProperty (c.property, c.before), c.before);
        EXPECT_NE (currentTemplateName (state()), "");
        tickPanel();
        EXPECT_FALSE (c.shown (*panel));
    }
}

TEST_F (PadPanelKeys, TheLayoutFollowsTheMode)
{
    open();
    using R = juce::Rectangle<int>;
    // Rectangles are x, y, width, height. The rows line up by their edges: 13 + 96 + 2 = 111
    // starts the RANDOM key, 111 + 96 = 207 is also where RESET ends (160 + 47), and the right
    // column ends at 688 like the close key (624 + 64).
    const std::pair<juce::Component*, R> fixed[] = {
        {&panel->closeKey, R (624, 13, 64, 22)},     {&panel->onKey, R (13, 164, 47, 22)},
        {&panel->modeKey, R (62, 164, 47, 22)},      {&panel->holdKey, R (111, 164, 47, 22)},
        {&panel->resetKey, R (160, 164, 47, 22)},    {&panel->templatesKey, R (13, 190, 96, 22)},
        {&panel->randomKey, R (111, 190, 96, 22)},   {&panel->driveKey, R (560, 42, 128, 30)},
        {&panel->shapeKey, R (560, 78, 128, 24)},    {&panel->rateKey, R (560, 106, 128, 24)},
        {&panel->sizeSlider, R (560, 152, 128, 22)},
    };
    // Run in both modes, because changing the mode may rearrange the target rows but must not
    // shift the pad or the other keys.
    const auto checkFixed = [&]
    {
        for (const auto& [component, bounds] : fixed)
            EXPECT_EQ (component->getBounds(), bounds) << component->getName();
        EXPECT_EQ (panel->padArea, R (218, 42, 332, 246));
    };

    checkFixed();
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (panel->targetKeys[(size_t)i].getBounds(), R (12, 44 + 28 * i, 196, 24));
        EXPECT_FALSE (panel->signKeys[(size_t)i].isVisible());
    }
    EXPECT_EQ (panel->targetKeys[2].getButtonText(), "Z   KICK DRIVE");

    click (panel->modeKey);
    checkFixed();
    for (int i = 0; i < 4; ++i)
    {
        // The target key gives up 28 pixels for the sign key: 12 + 168 = 180, a gap of 3, then 183
        // + 25 = 208, the same right edge as the full-width key (12 + 196). Rows are 28 apart and
        // 24 high, which leaves 4 between them.
        EXPECT_EQ (panel->targetKeys[(size_t)i].getBounds(), R (12, 44 + 28 * i, 168, 24));
        EXPECT_EQ (panel->signKeys[(size_t)i].getBounds(), R (183, 44 + 28 * i, 25, 24));
        EXPECT_TRUE (panel->signKeys[(size_t)i].isVisible());
    }
    // THE HAMMER has no corner targets: every corner shows "-" for its target, under its corner name.
    EXPECT_EQ (panel->targetKeys[0].getButtonText(), "W   -");
    // A letter stands for a different slot in each mode: Z is slot 2 in AXES but slot 3 in
    // CORNERS, so texts and tooltips have to be renewed with the mode.
    EXPECT_EQ (panel->targetKeys[3].getTooltip(), "What Z moves (click to choose; MIDI LEARN is in the same menu)");

    click (panel->modeKey);
    EXPECT_EQ (panel->targetKeys[0].getBounds().getWidth(), 196);
    EXPECT_FALSE (panel->signKeys[0].isVisible());
}

TEST_F (PadPanelKeys, ResetPutsTheDotInTheMiddleAndStopsDrive)
{
    open();
    rig.set ("padZ", 0.6f);
    rig.set ("padW", 0.3f);
    engine().setDrive (true);
    moveX (rig, 0.9f);
    ASSERT_TRUE (engine().gesturesOpen);
    const int begunBefore = rig.gestures.totalBegun();

    click (panel->resetKey);
    // DRIVE has to stop as part of the reset, or it would carry the dot away from the middle
    // again.
    EXPECT_FALSE (isDrive (state()));
    EXPECT_FALSE (engine().gesturesOpen);
    const float expected[] = {0.5f, 0.5f, 0.0f, 0.0f};
    const char* ids[] = {"padX", "padY", "padZ", "padW"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (rig.value (ids[i]), expected[i]) << ids[i];
    // rig.set opens no gesture of its own, so the one counted here for each axis comes from the
    // reset.
    for (const char* id : ids)
        EXPECT_EQ (rig.gestures.begun[rig.param (id)->getParameterIndex()], 1) << id << " written inside a gesture";
    // Seven is the four pad axes plus three targets. Y gets a gesture for its own write, but its
    // target has nothing to follow.
    EXPECT_EQ (rig.gestures.totalBegun() - begunBefore, 7) << "and X, Z and W's targets, which follow at once";
    EXPECT_TRUE (rig.gestures.balanced());
    EXPECT_EQ (lastStatus(), "PAD  |  RESET  |  THE DOT IN THE MIDDLE, Z / W AT 0, DRIVE OFF");
    flush();
    EXPECT_EQ (undoLabel(), "PAD  RESET");
    EXPECT_EQ (currentTemplateName (state()), "THE HAMMER") << "the targets stay";
}

TEST_F (PadPanelKeys, ADragOfSizeIsOneStepWithinItsRange)
{
    open();
    const auto y = (float)panel->sizeSlider.getBounds().getCentreY();
    const float left = (float)panel->sizeSlider.getX(), right = (float)panel->sizeSlider.getRight();
    // Nothing is written under this name, so it adds no undo step. It separates the drag from
    // earlier edits, so the label read below must have been set by the drag.
    undo().beginNewTransaction ("BEFORE");

    window->press ({left + 20.0f, y});
    window->drag ({left + 60.0f, y});
    // Dragging past either end stops at the limit, 1.0 on the right and 0.1 on the left, and the
    // drag goes on from there.
    window->drag ({right + 80.0f, y});
    EXPECT_FLOAT_EQ (getSize (state()), 1.0f);
    window->drag ({left - 50.0f, y});
    EXPECT_FLOAT_EQ (getSize (state()), 0.1f);
    window->release ({left - 50.0f, y});

    // The label carries the value the drag ended on, 0.1 as 10%, and not the 100% it passed on the
    // way.
    EXPECT_EQ (undoLabel(), "PAD  DRIVE SIZE  10%");
    undo().undo();
    EXPECT_FLOAT_EQ (getSize (state()), 0.7f);
    EXPECT_FALSE (undo().canUndo()) << "the whole drag was one step";
}

TEST_F (PadPanelKeys, EscapeClosesThroughTheOwnerOnlyWithoutModifiers)
{
    open();
    int closes = 0;
    using Mods = juce::ModifierKeys;
    struct Case
    {
        int mods;
        bool closes;
    };
    const Case cases[] = {
        {0, true}, {Mods::shiftModifier, false}, {Mods::ctrlModifier, false}, {Mods::altModifier, false}};

    // Without an owner the key is reported as unused, so another component can still act on it.
    // With one, plain ESC is consumed and a modified ESC still passes on.
    EXPECT_FALSE (panel->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey))) << "no owner: the key goes on";

    panel->onClose = [&closes] { ++closes; };
    for (const auto& c : cases)
    {
        const int before = closes;
        EXPECT_EQ (panel->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, Mods (c.mods), 0)), c.closes);
        EXPECT_EQ (closes - before, c.closes ? 1 : 0);
    }
    EXPECT_FALSE (panel->keyPressed (juce::KeyPress ('a')));

    click (panel->closeKey);
    // One close from the plain ESC above and one from the close key: both go through onClose, so
    // the owner decides how the panel goes away.
    EXPECT_EQ (closes, 2);
}

TEST_F (PadPanelKeys, DamagedSettingsShowAndRunSafely)
{
    // shapeText and shape can disagree on purpose: for a stored shape that cannot be used the key
    // shows CIRCLE, while the chooser gets noShape and ticks nothing.
    struct Case
    {
        const char* what;
        juce::Identifier property;
        juce::var stored;
        const char* shapeText;
        const char* rateText;
        float size;
        int shape; // what the shape chooser ticks; noShape ticks none
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const int none = pad::noShape, circle = pad::Shape::circle;
    // Each setting falls back in its own way. A rate or size out of range goes to the nearest
    // limit (9 gives 8 BARS, 40 gives 1.0), while a shape out of range becomes noShape. Text must
    // be a number as a whole: " 3 " counts, "3 ways" does not. "-5E-1" reads as -0.5 and is then
    // raised to 0.1.
    const Case cases[] = {
        {"a shape past the list", props::shape, 7, "CIRCLE", "1 BAR", 0.7f, none},
        {"a negative shape", props::shape, -2, "CIRCLE", "1 BAR", 0.7f, none},
        {"a shape that is not a number", props::shape, nan, "CIRCLE", "1 BAR", 0.7f, none},
        {"a shape that is a word", props::shape, "abc", "CIRCLE", "1 BAR", 0.7f, none},
        {"a shape with a word after it", props::shape, "3 ways", "CIRCLE", "1 BAR", 0.7f, none},
        {"a rate past the list", props::rate, 9, "CIRCLE", "8 BARS", 0.7f, circle},
        {"a rate that is not a number", props::rate, nan, "CIRCLE", "1 BAR", 0.7f, circle},
        {"a rate that is a word", props::rate, "abc", "CIRCLE", "1 BAR", 0.7f, circle},
        {"an empty rate", props::rate, "", "CIRCLE", "1 BAR", 0.7f, circle},
        {"a size that is not a number", props::size, nan, "CIRCLE", "1 BAR", 0.7f, circle},
        {"a size that is a word", props::size, "abc", "CIRCLE", "1 BAR", 0.7f, circle},
        {"a size of infinity as text", props::size, "inf", "CIRCLE", "1 BAR", 0.7f, circle},
        {"a size too large", props::size, 40.0, "CIRCLE", "1 BAR", 1.0f, circle},
        {"a size too small", props::size, -1.0, "CIRCLE", "1 BAR", 0.1f, circle},
        // Numbers come back from a saved state as texts, and still count.
        {"a shape as text", props::shape, " 3 ", "BOUNCE", "1 BAR", 0.7f, pad::Shape::bounce},
        {"a rate as text", props::rate, "4", "CIRCLE", "4 BARS", 0.7f, circle},
        {"a size as text with an exponent", props::size, "-5E-1", "CIRCLE", "1 BAR", 0.1f, circle},
        {"a size as text", props::size, "0.25", "CIRCLE", "1 BAR", 0.25f, circle},
    };

    open();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The three settings are cleared first, so that a bad value from the previous case cannot
        // affect this one and the untouched settings show their defaults.
        rig.pad().removeProperty (props::shape, nullptr);
        rig.pad().removeProperty (props::rate, nullptr);
        rig.pad().removeProperty (props::size, nullptr);
        rig.pad().setProperty (c.property, c.stored, nullptr);
        // Called directly, so the keys show the stored value at once instead of at the panel's
        // next tick.
        panel->refresh();

        EXPECT_EQ (panel->shapeKey.getButtonText(), c.shapeText);
        EXPECT_EQ (panel->rateKey.getButtonText(), c.rateText);
        EXPECT_FLOAT_EQ ((float)panel->sizeSlider.getValue(), c.size);
        EXPECT_EQ (pad::getShape (state()), c.shape);

        // DRIVE runs on it and writes only numbers.
        engine().setDrive (true);
        // DRIVE works out padX and padY from the stored shape, rate and size, so a NaN or an
        // infinity let through would show up in these two parameters.
        rig.tick();
        rig.tick (40);
        EXPECT_TRUE (std::isfinite (rig.value ("padX")));
        EXPECT_TRUE (std::isfinite (rig.value ("padY")));
        engine().setDrive (false);
        // 500 ms is longer than the 400 ms of quiet after which gestures close, so the next case
        // starts with none open.
        rig.tick (500);
    }
}
