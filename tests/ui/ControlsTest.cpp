// The kit's controls under real mouse dispatch: right clicks go to the editor's listener and nowhere else.
#include <gtest/gtest.h>

#include "support/HeadlessWindow.h"
#include "ui/kit/controls/IconKey.h"
#include "ui/kit/controls/Learnable.h"
#include "ui/kit/controls/ModelChip.h"
#include "ui/kit/controls/SoloKey.h"

namespace
{
using namespace orvo::torven;
using orvo::test::HeadlessWindow;

const juce::ModifierKeys right (juce::ModifierKeys::rightButtonModifier);
const juce::ModifierKeys alt (juce::ModifierKeys::altModifier);
const juce::ModifierKeys altRight (juce::ModifierKeys::altModifier | juce::ModifierKeys::rightButtonModifier);

// Stands in for the editor, which listens to every child's mouse for its learn menu.
struct LearnListener : juce::MouseListener
{
    // A click that a control ignores must still arrive here, so presses and releases are counted
    // apart.
    int presses = 0, releases = 0;
    void mouseDown (const juce::MouseEvent&) override { ++presses; }
    void mouseUp (const juce::MouseEvent&) override { ++releases; }
};

struct Rig
{
    HeadlessWindow window{300, 200};
    LearnListener listener;

    // The second argument asks for the events of nested children too; without it the listener
    // would hear just the window's own mouse.
    Rig() { window.addMouseListener (&listener, true); }
    ~Rig() { window.removeMouseListener (&listener); }

    // The window does not take ownership. A control may be destroyed before the rig, as the knobs
    // are, or outlive it, as the keys do.
    void add (juce::Component& c, juce::Rectangle<int> bounds)
    {
        window.addAndMakeVisible (c);
        c.setBounds (bounds);
    }
};

// The start value 0.5 differs from the double-click value 0.2, so a test can tell an untouched
// knob from one that was reset.
struct Knob : ui::Learnable<juce::Slider>
{
    Knob() : ui::Learnable<juce::Slider> (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox)
    {
        setRange (0.0, 1.0);
        setValue (0.5, juce::dontSendNotification);
        setDoubleClickReturnValue (true, 0.2);
    }
};

TEST (Controls, KnobTurnsForTheLeftButtonOnly)
{
    Rig rig;
    Knob knob;
    rig.add (knob, {10, 10, 60, 60});

    rig.window.press ({40, 40}, right);
    // The drag ends above the knob's top edge at y = 10. That is a long enough way to turn it if
    // the right button counted, so an unchanged 0.5 means something.
    rig.window.drag ({40, 0}, right);
    rig.window.release ({40, 0}, right);
    EXPECT_EQ (knob.getValue(), 0.5);
    EXPECT_EQ (rig.listener.presses, 1);
    EXPECT_EQ (rig.listener.releases, 1);

    rig.window.press ({40, 40});
    rig.window.drag ({40, 10});
    rig.window.release ({40, 10});
    EXPECT_GT (knob.getValue(), 0.5);
}

TEST (Controls, KnobDoubleClickReturnsToDefaultForTheLeftButtonOnly)
{
    Rig rig;
    Knob knob;
    rig.add (knob, {10, 10, 60, 60});

    rig.window.doubleClick ({40, 40}, right);
    EXPECT_EQ (knob.getValue(), 0.5);
    // A double click is two presses, and the listener must get both even though the knob acts on
    // neither.
    EXPECT_EQ (rig.listener.presses, 2);

    rig.window.doubleClick ({40, 40});
    EXPECT_EQ (knob.getValue(), 0.2);
}

// Each key gets a right click, which must change nothing but the listener's counts, then a left
// click at the same point. The second click proves that the point lies on the key, so the zero
// before it is not just a miss.
TEST (Controls, KeysIgnoreRightClicksAndLeaveThemToTheListener)
{
    ui::Learnable<juce::TextButton> mute ("MUTE");
    mute.setClickingTogglesState (true);
    ui::Learnable<ui::IconKey> reset ("RESET", ui::IconKey::knob);
    reset.setClickingTogglesState (true);
    ui::ModelChip chip;
    ui::SoloKey solo ("SOLO");
    solo.setClickingTogglesState (true);
    // An action is set, though it does nothing, so the key is tested with its Alt path in place: a
    // plain click must still reach onClick.
    solo.onAltClick = [] {};

    juce::Button* keys[] = {&mute, &reset, &chip, &solo};
    for (auto* key : keys)
    {
        // A fresh rig for each key starts the listener's counts at 0.
        Rig rig;
        rig.add (*key, {20, 20, 60, 24});
        int clicks = 0;
        key->onClick = [&clicks] { ++clicks; };

        rig.window.click ({40, 30}, right);
        EXPECT_EQ (clicks, 0) << key->getName();
        EXPECT_FALSE (key->getToggleState()) << key->getName();
        EXPECT_EQ (rig.listener.presses, 1) << key->getName();
        EXPECT_EQ (rig.listener.releases, 1) << key->getName();

        rig.window.click ({40, 30});
        EXPECT_EQ (clicks, 1) << key->getName();
        // The key outlives this pass of the loop but the counter does not, so the callback that
        // refers to it is removed.
        key->onClick = nullptr;
    }
}

// The same modifiers are held from press to release. The action runs for Alt with the left button,
// released on the key; if no action is set, the Alt-click falls back to the ordinary toggle.
TEST (Controls, SoloKeyAltClick)
{
    struct Case
    {
        const char* what;
        juce::ModifierKeys mods;
        bool withAltAction;
        juce::Point<float> releaseAt;
        int altRuns;
        bool toggled;
    };
    const juce::Point<float> inside{40, 30}, outside{150, 150};
    const Case cases[] = {
        {"Alt-click runs the action instead of the toggle", alt, true, inside, 1, false},
        {"Alt with the right button does nothing", altRight, true, inside, 0, false},
        {"an Alt-press released outside does nothing", alt, true, outside, 0, false},
        {"Alt-click without an action toggles", alt, false, inside, 0, true},
        {"a plain click toggles", {}, true, inside, 0, true},
    };

    for (const auto& c : cases)
    {
        Rig rig;
        ui::SoloKey solo ("SOLO");
        solo.setClickingTogglesState (true);
        rig.add (solo, {20, 20, 60, 24});
        int runs = 0;
        if (c.withAltAction)
            solo.onAltClick = [&runs] { ++runs; };

        rig.window.press (inside, c.mods);
        // A drag is sent when the pointer has to leave the key, so that the key sees it go before
        // the button comes up.
        if (c.releaseAt != inside)
            rig.window.drag (c.releaseAt, c.mods);
        rig.window.release (c.releaseAt, c.mods);

        EXPECT_EQ (runs, c.altRuns) << c.what;
        EXPECT_EQ (solo.getToggleState(), c.toggled) << c.what;
        // Whichever path the release takes, the key must not stay in its pressed state.
        EXPECT_NE (solo.getState(), juce::Button::buttonDown) << c.what;
    }
}
} // namespace
