// Mouse and keys: the key table, right clicks on controls and on modules through the menu seam, the module
// menus' choices, and the names that gestures give their undo steps.
#include "editor/LiveEditorRig.h"

#include "model/StepStorage.h"
#include "model/UndoNames.h"

#include <cmath>
#include <thread>

using namespace orvo::torven;
using orvo::test::LiveEditorTest;

namespace
{
using EditorInput = LiveEditorTest;
using Mods = juce::ModifierKeys;

const Mods rightButton (Mods::rightButtonModifier);
const Mods altKey (Mods::altModifier);

// The newest undo step's label. The stored description goes through transactionLabel, the
// counterpart of the transactionName used when steps are made, so tests compare the readable part.
// With nothing to undo the result is "(none)", which differs from the empty description of an
// unnamed step.
juce::String lastStepLabel (const OrvoTorvenProcessor& processor)
{
    return processor.undoManager.canUndo() ? transactionLabel (processor.undoManager.getUndoDescription())
                                           : juce::String ("(none)");
}

// Goes through the parameter's own conversion to the 0 to 1 range and its own text function, cut
// at 24 characters. Expected labels are thus built from the same text as the parameter gives, and
// a changed number format needs no change in the tests.
juce::String textOf (const OrvoTorvenProcessor& processor, int index, float realValue)
{
    const auto& parameter = *processor.tableParameters[(size_t)index];
    return parameter.getText (parameter.convertTo0to1 (realValue), 24);
}
} // namespace

// Each case starts from a reopened editor with two undo steps on SWING, runs its preparation,
// sends one key straight to keyPressed, then checks the return value and what the key did.
TEST_F (EditorInput, KeyTable)
{
    const int swing = index::swing;
    const auto& swingSpec = paramSpecs()[index::swing];
    // Two points at 20 and 60 percent of the range. After the two steps SWING stands at second, so
    // one undo gives first and a redo after it gives second again.
    const float first = swingSpec.min + 0.2f * (swingSpec.max - swingSpec.min),
                second = swingSpec.min + 0.6f * (swingSpec.max - swingSpec.min);
    // The functions capture this and read processor when they are called, not when the table is
    // built, so they see the one the current case runs with.
    const struct
    {
        const char* what;
        bool standalone;
        std::function<void (OrvoTorvenEditor&)> before;
        juce::KeyPress key;
        // What keyPressed must return. False means the editor leaves the key to others, which
        // matters as much as the effect itself.
        bool used;
        std::function<void (OrvoTorvenEditor&)> check;
    } cases[] = {
        {"ESC with a learn pending only cancels it", false,
         [this] (OrvoTorvenEditor& e)
         {
             // THE BOXES are opened as well, to show the order of ESC: a pending learn is
             // cancelled first and the view survives until the next press.
             e.showBoxes (true);
             processor->midiMap->learnTarget = swing;
         },
         juce::KeyPress (juce::KeyPress::escapeKey), true,
         [this] (OrvoTorvenEditor& e)
         {
             // -1 stands for no learn pending, since 0 and up are targets.
             EXPECT_EQ (processor->midiMap->learnTarget.load(), -1);
             EXPECT_EQ (e.statusText, "MIDI LEARN CANCELLED");
             EXPECT_TRUE (e.boxesView.isVisible());
             EXPECT_TRUE (e.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
             EXPECT_FALSE (e.boxesView.isVisible()) << "the second ESC closes THE BOXES";
         }},
        {"ESC closes THE BOXES before HISTORY", false,
         [] (OrvoTorvenEditor& e)
         {
             e.toggleHistory();
             e.showBoxes (true);
         },
         juce::KeyPress (juce::KeyPress::escapeKey), true,
         [] (OrvoTorvenEditor& e)
         {
             EXPECT_FALSE (e.boxesView.isVisible());
             EXPECT_NE (e.historyPanel, nullptr);
             e.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
             // Closing HISTORY destroys the panel, so the pointer is tested and not its
             // visibility.
             EXPECT_EQ (e.historyPanel, nullptr);
             EXPECT_FALSE (e.historyKey.getToggleState());
         }},
        {"ESC hides the thanks page", false, [] (OrvoTorvenEditor& e) { e.thanksPage.showOver (e.content); },
         juce::KeyPress (juce::KeyPress::escapeKey), true,
         [] (OrvoTorvenEditor& e) { EXPECT_FALSE (e.thanksPage.isVisible()); }},
        {"ESC with nothing open", false, {}, juce::KeyPress (juce::KeyPress::escapeKey), true, {}},
        {"Shift+ESC", false, {}, juce::KeyPress (juce::KeyPress::escapeKey, Mods::shiftModifier, 0), false, {}},
        {"SPACE standalone",
         true,
         {},
         juce::KeyPress (juce::KeyPress::spaceKey),
         true,
         [this] (OrvoTorvenEditor& e)
         {
             EXPECT_TRUE (processor->standalonePlaying.load());
             EXPECT_EQ (e.playKey.getButtonText(), "STOP");
         }},
        {"SPACE in a host goes to the host",
         false,
         {},
         juce::KeyPress (juce::KeyPress::spaceKey),
         false,
         [this] (OrvoTorvenEditor&) { EXPECT_FALSE (processor->standalonePlaying.load()); }},
        {"Ctrl+Z",
         false,
         {},
         juce::KeyPress ('Z', Mods::ctrlModifier, 0),
         true,
         [&] (OrvoTorvenEditor&) { EXPECT_FLOAT_EQ (value (swing), first); }},
        {"Ctrl+z",
         false,
         {},
         juce::KeyPress ('z', Mods::ctrlModifier, 0),
         true,
         [&] (OrvoTorvenEditor&) { EXPECT_FLOAT_EQ (value (swing), first); }},
        {"Ctrl+Shift+Z", false, [this] (OrvoTorvenEditor&) { processor->undo(); },
         juce::KeyPress ('Z', Mods::ctrlModifier | Mods::shiftModifier, 0), true,
         [&] (OrvoTorvenEditor&) { EXPECT_FLOAT_EQ (value (swing), second); }},
        {"Ctrl+Y", false, [this] (OrvoTorvenEditor&) { processor->undo(); },
         juce::KeyPress ('Y', Mods::ctrlModifier, 0), true,
         [&] (OrvoTorvenEditor&) { EXPECT_FLOAT_EQ (value (swing), second); }},
        {"Ctrl+Alt+Z",
         false,
         {},
         juce::KeyPress ('Z', Mods::ctrlModifier | Mods::altModifier, 0),
         false,
         [&] (OrvoTorvenEditor&) { EXPECT_FLOAT_EQ (value (swing), second); }},
        {"Shift+Z",
         false,
         {},
         juce::KeyPress ('Z', Mods::shiftModifier, 0),
         false,
         [&] (OrvoTorvenEditor&) { EXPECT_FLOAT_EQ (value (swing), second); }},
        {"A plain letter", false, {}, juce::KeyPress ('a'), false, {}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& e = reopenLive (c.standalone);

        // Two named steps of SWING.
        for (const float swingValue : {first, second})
        {
            // applyValues takes the full set of values, so the current ones are read first and one
            // is changed. Starting from an empty set would move the other parameters along with
            // SWING.
            Values values;
            processor->readCurrentValues (values.data());
            values[(size_t)swing] = swingValue;
            processor->applyValues (values.data(), transactionName ("SWING"));
        }

        // Cases may leave out either function, and calling an empty std::function throws.
        if (c.before)
            c.before (e);
        EXPECT_EQ (e.keyPressed (c.key), c.used);
        if (c.check)
            c.check (e);
    }
}

// A key reaches the editor's window after a click in it (the window then holds the system's keyboard focus). Inside
// a host the keys the window does not use go on to the host's window; the window's own keys stay here, also when a
// panel holds the keyboard; the standalone program keeps every key.
TEST_F (EditorInput, KeysTheWindowDoesNotUseGoOnToTheHost)
{
    // The window reports a key as used for here and for toHost, since the host took it. For
    // nowhere it reports it as unused.
    enum class Goes
    {
        here,
        toHost,
        nowhere
    };
    const auto& swingSpec = paramSpecs()[index::swing];
    const struct
    {
        const char* what;
        bool standalone;
        std::function<void (OrvoTorvenEditor&)> before;
        juce::KeyPress key;
        Goes goes;
        std::function<void (OrvoTorvenEditor&)> check;
    } cases[] = {
        {"SPACE in a host", false, {}, juce::KeyPress (juce::KeyPress::spaceKey), Goes::toHost,
         [this] (OrvoTorvenEditor&) { EXPECT_FALSE (processor->standalonePlaying.load()); }},
        {"Ctrl+S in a host", false, {}, juce::KeyPress ('S', Mods::ctrlModifier, 0), Goes::toHost, {}},
        {"a plain letter in a host", false, {}, juce::KeyPress ('a', {}, 'a'), Goes::toHost, {}},
        {"Shift+ESC in a host", false, {}, juce::KeyPress (juce::KeyPress::escapeKey, Mods::shiftModifier, 0),
         Goes::toHost, {}},
        {"F5 in a host", false, {}, juce::KeyPress (juce::KeyPress::F5Key), Goes::toHost, {}},
        {"SPACE in a host with the pad panel holding the keyboard", false,
         [] (OrvoTorvenEditor& e) { e.toggleOrvoPad(); }, juce::KeyPress (juce::KeyPress::spaceKey), Goes::toHost,
         [] (OrvoTorvenEditor& e) { EXPECT_NE (e.padPanel, nullptr); }},
        {"ESC in a host closes HISTORY", false, [] (OrvoTorvenEditor& e) { e.toggleHistory(); },
         juce::KeyPress (juce::KeyPress::escapeKey), Goes::here,
         [] (OrvoTorvenEditor& e) { EXPECT_EQ (e.historyPanel, nullptr); }},
        {"ESC in a host with nothing open", false, {}, juce::KeyPress (juce::KeyPress::escapeKey), Goes::here, {}},
        {"Ctrl+Z in a host", false, {}, juce::KeyPress ('Z', Mods::ctrlModifier, 0), Goes::here,
         [this] (OrvoTorvenEditor&) { EXPECT_FALSE (processor->undoManager.canUndo()); }},
        {"Ctrl+Shift+Z in a host", false, {}, juce::KeyPress ('Z', Mods::ctrlModifier | Mods::shiftModifier, 0),
         Goes::here, {}},
        {"Ctrl+Y in a host", false, {}, juce::KeyPress ('Y', Mods::ctrlModifier, 0), Goes::here, {}},
        {"SPACE standalone", true, {}, juce::KeyPress (juce::KeyPress::spaceKey), Goes::here,
         [this] (OrvoTorvenEditor&) { EXPECT_TRUE (processor->standalonePlaying.load()); }},
        {"Ctrl+S standalone", true, {}, juce::KeyPress ('S', Mods::ctrlModifier, 0), Goes::nowhere, {}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& e = reopenLive (c.standalone);
        // Stands in for the check of the audio output, so that SPACE in the standalone case does
        // not depend on a sound device being there.
        e.audioOutputOpen = [] { return true; };
        std::vector<juce::KeyPress> handed;
        // Plays the host: it notes the key and reports it as taken. It refers to a local of this
        // pass, so the editor must get no more keys once the pass has ended.
        e.handKeyToHost = [&handed] (const juce::KeyPress& key)
        {
            handed.push_back (key);
            return true;
        };

        // A click on the ground between THE VOICES and THE PATTERN, then one named step to undo.
        window->click (at (12, 504));
        // Whatever the setup and the click recorded is removed. The step added next is then the
        // only one, and a single Ctrl+Z has to leave nothing to undo.
        processor->undoManager.clearUndoHistory();
        Values values;
        processor->readCurrentValues (values.data());
        values[(size_t)index::swing] = swingSpec.min + 0.6f * (swingSpec.max - swingSpec.min);
        processor->applyValues (values.data(), transactionName ("SWING"));

        if (c.before)
            c.before (e);

        EXPECT_EQ (window->type (c.key), c.goes != Goes::nowhere);
        // The count matters as well as the fact: a key handed over twice would make the host act
        // twice.
        EXPECT_EQ (handed.size(), c.goes == Goes::toHost ? 1u : 0u);
        // A failed count above does not stop the test, so the list is checked before its first
        // entry is read.
        if (c.goes == Goes::toHost && !handed.empty())
        {
            EXPECT_EQ (handed.front(), c.key);
        }
        if (c.check)
            c.check (e);
    }
}

// The menus are not shown on screen: the rig collects them in menus, with the target component,
// the rows and the function that answers a choice.
TEST_F (EditorInput, RightClickOnAControlOpensItsLearnMenuThere)
{
    auto& e = openLive();
    auto& tune = e.strips[kick].knobs[0];
    const float before = value (index::drum (kick, index::tune));
    const int presses = e.gestureCount;

    // An upward drag of 30 pixels with the right button held. A knob that received these events
    // would turn, which the comparison with the earlier value would show.
    window->press (centreOf (tune), rightButton);
    window->drag (centreOf (tune) + juce::Point<float> (0, -30), rightButton);
    window->release (centreOf (tune) + juce::Point<float> (0, -30), rightButton);

    ASSERT_EQ (menus.size(), 1u);
    EXPECT_EQ (menus[0].target, &tune);
    const auto rows = orvo::test::rowsOf (menus[0].menu);
    ASSERT_FALSE (rows.empty());
    EXPECT_EQ (rows[0].text, "KICK TUNE  |  MIDI");
    // The heading row is not enabled, and of the rows below it only the one with ID 1 can be
    // chosen at this point.
    EXPECT_EQ (orvo::test::enabledIds (menus[0].menu), (std::vector<int>{1}));
    EXPECT_EQ (e.gestureCount, presses) << "a right click on a control begins no gesture";
    EXPECT_FLOAT_EQ (value (index::drum (kick, index::tune)), before) << "the knob never sees the right button";

    // A choice box carries its target itself; its inner label is what the mouse hits.
    window->click (centreOf (e.rateBox), rightButton);
    ASSERT_EQ (menus.size(), 2u);
    EXPECT_EQ (orvo::test::rowsOf (menus[1].menu)[0].text, paramSpecs()[index::rate].name + "  |  MIDI");
    EXPECT_EQ (menus[1].target, e.rateBox.getChildComponent (0)) << "the menu opens at the component clicked";
}

TEST_F (EditorInput, RightClickOnAModuleOpensItsMenu)
{
    auto& e = openLive();
    // The strips lie 119 apart, starting at x = 24. The METAL is drum 7, so its strip begins at 24
    // + 833 = 857, and adding 60 lands about halfway across it.
    const struct
    {
        const char* where;
        juce::Point<float> point;
        std::vector<juce::String> rows; // header, then items
    } cases[] = {
        {"an empty part of the KICK strip",
         at (84, 280),
         {"KICK", "RESET KICK  (back to the start; UNDO takes it back)", "CLEAR ITS STEPS IN A", "HEAR IT"}},
        {"the METAL strip",
         at (24 + 7 * 119 + 60, 490),
         {"METAL", "RESET METAL  (back to the start; UNDO takes it back)", "CLEAR ITS STEPS IN A", "HEAR IT"}},
        {"THE BELLOWS", at (600, 800), {"THE BELLOWS", "RESET THE BELLOWS  (back to the start; UNDO takes it back)"}},
        {"the step grid",
         centreOf (e.grid),
         {"THE PATTERN", "RESET THE PATTERN  (back to the start; UNDO takes it back)"}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.where);
        // The list is emptied for each case, so that one entry afterwards means exactly one menu
        // for this click.
        menus.clear();
        const int presses = e.gestureCount;
        window->click (c.point, rightButton);
        ASSERT_EQ (menus.size(), 1u);
        EXPECT_EQ (menus[0].target, nullptr) << "module menus open at the mouse";
        std::vector<juce::String> texts;
        for (const auto& row : orvo::test::rowsOf (menus[0].menu))
            texts.push_back (row.text);
        EXPECT_EQ (texts, c.rows);
        EXPECT_EQ (e.gestureCount, presses);
    }

    // Above the strips (THE VOICES' title row) no zone matches: an ordinary press.
    menus.clear();
    const int presses = e.gestureCount;
    // The strip zones begin at y = 226, so 210 lies just above them. The press counts as a gesture
    // here, while the clicks that opened a module menu did not.
    window->click (at (84, 210), rightButton);
    EXPECT_TRUE (menus.empty());
    EXPECT_EQ (e.gestureCount, presses + 1);
}

TEST_F (EditorInput, ModuleTargetsAreTheVisibleTableControls)
{
    auto& e = openLive();
    const auto zones = e.moduleZones();
    ASSERT_EQ (zones.size(), 10u);
    // The second strip: 24 + 119 = 143 from the left and 119 wide. It reaches down to 226 + 274 =
    // 500.
    EXPECT_EQ (zones[1].area, juce::Rectangle<int> (143, 226, 119, 274));

    std::vector<int> bellows, pattern, snareTargets;
    // The drum zones come first and are indexed by drum, then zone 8 is THE PATTERN and zone 9 THE
    // BELLOWS.
    e.collectModule (zones[9], bellows);
    e.collectModule (zones[8], pattern);
    e.collectModule (zones[snare], snareTargets);
    EXPECT_EQ (bellows, (std::vector<int>{index::heat, index::press, index::tilt, index::output}))
        << "TEMPO is never part of a module";
    // These are compared as sets because the order in which a module's controls are collected does
    // not matter here.
    EXPECT_EQ (std::set<int> (pattern.begin(), pattern.end()),
               (std::set<int>{index::seqOn, index::patternLock, index::play, index::rate, index::length, index::swing,
                              index::accent}))
        << "PLAY's MIDI action and the hidden LOOP key are not";

    std::set<int> expectedSnare{index::model (snare), index::solo (snare)};
    for (int k = 0; k <= index::mute; ++k)
        expectedSnare.insert (index::drum (snare, k));
    EXPECT_EQ (std::set<int> (snareTargets.begin(), snareTargets.end()), expectedSnare);
}

TEST_F (EditorInput, ModuleMenuChoices)
{
    auto& e = openLive (true);
    // Right-clicks the point and answers the menu as if the user had picked the item with that ID.
    // The assertion inside leaves only this helper, so the checks after the call still run.
    const auto chooseOn = [&] (juce::Point<float> point, int id)
    {
        menus.clear();
        window->click (point, rightButton);
        ASSERT_EQ (menus.size(), 1u);
        menus[0].choose (id);
    };

    // RESET THE PATTERN: its knobs and keys go back; TEMPO and the steps stay.
    setValue (index::swing, 40.0f);
    setValue (index::tempo, 140.0f);
    const float kickSteps = value (hitMaskIndex (kick, 0));
    chooseOn (centreOf (e.grid), 1);
    EXPECT_FLOAT_EQ (value (index::swing), paramSpecs()[index::swing].defaultValue);
    EXPECT_FLOAT_EQ (value (index::tempo), 140.0f);
    EXPECT_FLOAT_EQ (value (hitMaskIndex (kick, 0)), kickSteps);
    EXPECT_EQ (lastStepLabel (*processor), "RESET  THE PATTERN");
    EXPECT_EQ (e.statusText, "RESET  THE PATTERN   (UNDO TAKES IT BACK)");

    // Nothing left to reset: no step, and no promise of one.
    const auto steps = processor->undoManager.getUndoDescriptions().size();
    chooseOn (centreOf (e.grid), 1);
    EXPECT_EQ (processor->undoManager.getUndoDescriptions().size(), steps);
    EXPECT_EQ (e.statusText, "RESET  THE PATTERN");

    // CLEAR the KICK's steps in the pattern the grid edits when the choice is made.
    setValue (hitMaskIndex (kick, 2), 0x1111);
    setValue (accentMaskIndex (kick, 2), 0x0101);
    setValue (hitMaskIndex (snare, 2), 0x0f0f);
    menus.clear();
    window->click (at (84, 280), rightButton);
    // The menu was opened while the grid showed another pattern. Switching to pattern 2 before
    // answering means the clear has to ask for the pattern at the moment of the choice; one fixed
    // at the click would empty pattern 0.
    e.setEditPattern (2);
    menus[0].choose (2);
    EXPECT_FLOAT_EQ (value (hitMaskIndex (kick, 2)), 0.0f);
    EXPECT_FLOAT_EQ (value (accentMaskIndex (kick, 2)), 0.0f);
    EXPECT_FLOAT_EQ (value (hitMaskIndex (kick, 0)), kickSteps);
    EXPECT_FLOAT_EQ (value (hitMaskIndex (snare, 2)), (float)0x0f0f);
    EXPECT_EQ (lastStepLabel (*processor), "CLEAR  KICK C");
    EXPECT_EQ (e.statusText, "CLEAR  |  KICK  |  UNDO TAKES IT BACK");

    // HEAR IT.
    chooseOn (at (84, 280), 3);
    // HEAR IT leaves the strike in padHits. No audio block runs in this test, so it is still there
    // to be read.
    EXPECT_FLOAT_EQ (processor->padHits[kick].load(), 0.9f);

    // Dismissed, unknown, or answered after the editor has gone: nothing.
    processor->padHits[kick] = 0.0f;
    setValue (index::drum (kick, index::decay), 0.9f);
    const float before = value (index::drum (kick, index::decay));
    // 0 is JUCE's answer for a menu closed without a choice. 4 and -1 match no item of this menu.
    for (const int id : {0, 4, -1})
        chooseOn (at (84, 280), id);
    EXPECT_FLOAT_EQ (value (index::drum (kick, index::decay)), before);
    EXPECT_FLOAT_EQ (processor->padHits[kick].load(), 0.0f);

    menus.clear();
    window->click (at (84, 280), rightButton);
    auto late = menus[0].choose;
    // The answer function has been copied out, and now the window goes first, then the editor it
    // shows. Choosing RESET after that must neither touch the deleted editor nor change the
    // parameter.
    window.reset();
    editor.reset();
    late (1);
    EXPECT_FLOAT_EQ (value (index::drum (kick, index::decay)), before);
}

TEST_F (EditorInput, TheValueBubbleIsPaintedInsideTheWindow)
{
    auto& e = openLive();
    auto& knob = e.strips[kick].knobs[0];
    // A bubble with a window of its own would raise this count, so it is taken before the drag
    // that brings the bubble up.
    const int windowsBefore = juce::Desktop::getInstance().getNumComponents();

    const auto c = centreOf (knob);
    window->press (c);
    window->drag (c + juce::Point<float> (0, -20));
    // The slider has this display only while it is shown, so the pointer is fetched in the middle
    // of the drag, before the release.
    auto* bubble = knob.getCurrentPopupDisplay();
    ASSERT_NE (bubble, nullptr);
    EXPECT_TRUE (bubble->isShowing());

    // No window of its own, whose transparent corners a display without a compositor shows black: a part of the
    // window's content, painted over it.
    EXPECT_FALSE (bubble->isOnDesktop());
    EXPECT_EQ (bubble->getParentComponent(), &e.content);
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), windowsBefore);

    // Two pictures of the same editor, with and without the bubble, give for each corner the
    // colour shown and the colour that lies under it.
    const auto withBubble = e.createComponentSnapshot (e.getLocalBounds());
    bubble->setVisible (false);
    const auto without = e.createComponentSnapshot (e.getLocalBounds());
    bubble->setVisible (true);
    // The bubble lives in the content, which has a transform of its own, so its area is converted
    // to the editor's coordinates before pixels are read.
    const auto area = e.getLocalArea (bubble, bubble->getLocalBounds());
    // The right and bottom edges of a rectangle lie one past its last pixel, hence the subtraction
    // of 1.
    for (const auto corner :
         {area.getTopLeft(), area.getTopRight() - juce::Point<int> (1, 0),
          area.getBottomLeft() - juce::Point<int> (0, 1), area.getBottomRight() - juce::Point<int> (1, 1)})
    {
        const auto shown = withBubble.getPixelAt (corner.x, corner.y), under = without.getPixelAt (corner.x, corner.y);
        // A see-through corner is about as bright as the ground under it, while a black one has
        // brightness 0. Half the ground's brightness leaves room for a shadow or soft edge.
        EXPECT_GT (shown.getBrightness(), 0.5f * under.getBrightness())
            << "the corner at " << corner.toString() << " shows " << shown.toDisplayString (true) << " over "
            << under.toDisplayString (true);
    }
    window->release (c + juce::Point<float> (0, -20));
}

TEST_F (EditorInput, GesturesNameTheirUndoSteps)
{
    const int tune = index::drum (kick, index::tune), level = index::drum (kick, index::level),
              mute = index::drum (kick, index::mute);
    const struct
    {
        const char* what;
        int index;
        float before; // set before the gesture (as its own undo step); NaN: as it is
        std::function<void (OrvoTorvenEditor&)> gesture;
    } cases[] = {
        {"dragging KICK TUNE", tune, NAN,
         [this] (OrvoTorvenEditor& e)
         {
             const auto c = centreOf (e.strips[kick].knobs[0]);
             // One press, two moves and one release: however many values the drag passes through,
             // the result must be a single step from the first value to the last.
             window->press (c);
             window->drag (c + juce::Point<float> (0, -20));
             window->drag (c + juce::Point<float> (0, -40));
             window->release (c + juce::Point<float> (0, -40));
         }},
        // The knob resets inside its own press, before the editor hears of the press.
        {"Alt-click resets KICK TUNE", tune, 90.0f,
         [this] (OrvoTorvenEditor& e) { window->click (centreOf (e.strips[kick].knobs[0]), altKey); }},
        {"a click on the KICK LEVEL fader's track", level, NAN,
         [this] (OrvoTorvenEditor& e)
         {
             // A point 8 pixels in from the fader's left end. The press itself moves the value
             // there, with no drag.
             const auto b = e.strips[kick].knobs[7].getBounds().toFloat();
             window->click ({b.getX() + 8.0f, b.getCentreY()});
         }},
        {"KICK MUTE", mute, NAN, [this] (OrvoTorvenEditor& e) { window->click (centreOf (e.strips[kick].muteKey)); }},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& e = reopenLive();

        // NaN is not equal to itself, so the marker has to be found with isnan and not by
        // comparing.
        if (!std::isnan (c.before))
        {
            Values values;
            processor->readCurrentValues (values.data());
            values[(size_t)c.index] = c.before;
            processor->applyValues (values.data(), transactionName ("BEFORE"));
        }
        // Taken after the preparing step, so start is what the label must name and what UNDO must
        // return to. For the Alt-click that is 90, not the default the click moves to.
        const float start = value (c.index);
        const auto steps = processor->undoManager.getUndoDescriptions().size();

        c.gesture (e);
        const float end = value (c.index);
        // A gesture that moved nothing would make the label and undo checks below meaningless.
        ASSERT_NE (start, end);
        EXPECT_EQ (lastStepLabel (*processor), paramSpecs()[(size_t)c.index].name.toUpperCase() + "  " +
                                                   textOf (*processor, c.index, start) + " > " +
                                                   textOf (*processor, c.index, end));
        EXPECT_EQ (processor->undoManager.getUndoDescriptions().size(), steps + 1) << "one step for the gesture";

        // UNDO right after it takes back the gesture, not the step before.
        EXPECT_TRUE (e.keyPressed (juce::KeyPress ('Z', Mods::ctrlModifier, 0)));
        EXPECT_FLOAT_EQ (value (c.index), start);
    }
}

TEST_F (EditorInput, GestureNamesFromWhatChanged)
{
    auto& e = openLive();
    processor->undoManager.clearUndoHistory();

    // Two parameters: the lower index names the step.
    e.beginGesture();
    setValue (index::heat, 0.7f);
    setValue (index::swing, 33.0f);
    e.nameGesture();
    // The number counts the parameters changed besides the one named, so two changes read as one
    // more.
    EXPECT_EQ (lastStepLabel (*processor), "SWING + 1 MORE");

    // Moved and back: the step holds changes but no difference.
    e.beginGesture();
    setValue (index::accent, 0.9f);
    // The flush records the first move before the second is made. Without it the way out and back
    // might never reach the undo history, and there would be no step to name.
    processor->flushParameterChanges();
    setValue (index::accent, paramSpecs()[index::accent].defaultValue);
    e.nameGesture();
    EXPECT_EQ (lastStepLabel (*processor), "CHANGE");
    EXPECT_EQ (processor->undoManager.getUndoDescriptions().size(), 2);

    // A gesture that changed nothing names nothing: the last step keeps its name.
    e.beginGesture();
    e.nameGesture();
    EXPECT_EQ (lastStepLabel (*processor), "CHANGE");
    EXPECT_EQ (processor->undoManager.getUndoDescriptions().size(), 2);

    // A choice from a choice box's menu comes after the release, and is named when it lands.
    e.beginGesture();
    // The answer is a menu ID, one above the index: 3 picks item 2, the value the label ends with.
    e.playModeBox.menuAnswered (3);
    EXPECT_EQ (lastStepLabel (*processor),
               "PLAY  " + textOf (*processor, index::play, 0.0f) + " > " + textOf (*processor, index::play, 2.0f));

    // A step a menu action named keeps its name.
    setValue (index::solo (rim), 1.0f);
    e.beginGesture();
    // clearSolo gives its step a name of its own inside the gesture, and nameGesture afterwards
    // has to leave that name alone.
    e.clearSolo();
    e.nameGesture();
    EXPECT_EQ (lastStepLabel (*processor), "SOLO  ALL OFF");
}

TEST_F (EditorInput, LateChangesAreNamedUnlessANewPressCame)
{
    openLive();
    processor->undoManager.clearUndoHistory();
    const int pan = index::drum (snare, index::pan);
    const auto background = at (600, 830);
    // Runs the message loop for 400 ms, longer than the 300 ms of the late naming, so a pending
    // naming has surely had its turn.
    const auto wait = [] { juce::MessageManager::getInstance()->runDispatchLoopUntil (400); };

    // A change that reaches the parameter state only after the release is named 300 ms later.
    window->click (background);
    // The click has already been released when this change arrives, so naming at the release found
    // nothing and the delayed one has to pick it up.
    setValue (pan, 0.4f);
    wait();
    EXPECT_EQ (lastStepLabel (*processor),
               "SNARE PAN  " + textOf (*processor, pan, 0.0f) + " > " + textOf (*processor, pan, 0.4f));

    // A new press within the 300 ms: the first gesture's late naming does nothing.
    window->click (background);
    setValue (index::heat, 0.2f);
    // Stands for a new press. The waiting call belongs to the gesture before, and naming the
    // change now would credit it to the wrong one.
    editor->beginGesture();
    wait();
    // The step exists but has an empty name: the old naming gave up, and the new gesture has not
    // been released yet.
    EXPECT_EQ (processor->undoManager.getUndoDescription(), "");
}

TEST_F (EditorInput, UndoRightAfterAClickTakesBackThatClickOnly)
{
    auto& e = openLive();
    processor->undoManager.clearUndoHistory();
    const int kickMute = index::drum (kick, index::mute), snareMute = index::drum (snare, index::mute);

    // Two clicks without a pause. Each must get a step of its own, or the undo below would release
    // both keys at once.
    window->click (centreOf (e.strips[kick].muteKey));
    window->click (centreOf (e.strips[snare].muteKey));
    ASSERT_FLOAT_EQ (value (kickMute), 1.0f);
    ASSERT_FLOAT_EQ (value (snareMute), 1.0f);

    EXPECT_TRUE (e.keyPressed (juce::KeyPress ('Z', Mods::ctrlModifier, 0)));
    EXPECT_FLOAT_EQ (value (snareMute), 0.0f);
    EXPECT_FLOAT_EQ (value (kickMute), 1.0f);
    EXPECT_EQ (lastStepLabel (*processor),
               "KICK MUTE  " + textOf (*processor, kickMute, 0.0f) + " > " + textOf (*processor, kickMute, 1.0f));

    // The click on REDO is a press in the window too. It must not record a change of its own,
    // because a new action in a juce::UndoManager drops the steps waiting to be redone.
    window->click (centreOf (e.redoKey));
    EXPECT_FLOAT_EQ (value (snareMute), 1.0f);
}

TEST_F (EditorInput, OnlyTheUsersOwnPickNamesAChoiceStep)
{
    using ChoiceBox = OrvoTorvenEditor::ChoiceBox;
    // Sets the parameter from a thread that is not the message thread, as a host may. The box then
    // hears of it through a posted call, so the queue is run after the thread has ended.
    const auto setFromElsewhere = [this] (int index, float realValue)
    {
        auto* parameter = processor->tableParameters[(size_t)index];
        std::thread host ([parameter, realValue] { parameter->setValueNotifyingHost (parameter->convertTo0to1 (realValue)); });
        host.join();
        runPostedCalls();
    };

    const struct
    {
        const char* what;
        // Runs before the editor exists, for a change that the editor meets only when it first
        // reads its parameters.
        std::function<void (int index, float to)> beforeTheEditor;
        std::function<void (ChoiceBox& box, int index, float to)> change;
        bool named;
    } cases[] = {
        {"the new editor's first sync",
         [this] (int index, float to)
         {
             processor->undoManager.beginNewTransaction();
             setValue (index, to);
             processor->flushParameterChanges();
         },
         {},
         false},
        {"host automation from another thread", {}, [&] (ChoiceBox&, int index, float to) { setFromElsewhere (index, to); },
         false},
        {"a learned controller",
         {},
         [this] (ChoiceBox&, int index, float to)
         {
             const int cc = 20;
             // The table stores the parameter's index plus one.
             processor->midiMap->links[(size_t)cc] = index + 1;
             processor->prepareToPlay (48000.0, 64);
             std::thread audio (
                 [this, cc, index, to]
                 {
                     juce::AudioBuffer<float> buffer (2, 64);
                     juce::MidiBuffer midi;
                     const auto& parameter = *processor->tableParameters[(size_t)index];
                     // A controller carries 0 to 127, so the wanted choice is scaled and rounded.
                     // With four choices, item 2 is 2 / 3 of the way: 84.7, sent as 85, which
                     // reads back as 2.008 and rounds to item 2.
                     midi.addEvent (juce::MidiMessage::controllerEvent (
                                        1, cc, juce::roundToInt (parameter.convertTo0to1 (to) * 127.0f)),
                                    0);
                     processor->processBlock (buffer, midi);
                 });
             audio.join();
             runPostedCalls();
         },
         false},
        {"the user's pick from the menu",
         {},
         [this] (ChoiceBox& box, int, float to)
         {
             ChoiceBox::MenuAnswer answer;
             // Keeps the answer function instead of showing a menu, so the test can pick an item
             // later, as a user would.
             box.showMenu = [&answer] (const juce::PopupMenu&, const juce::PopupMenu::Options&, ChoiceBox::MenuAnswer a)
             { answer = std::move (a); };
             window->click (centreOf (box));
             // The box opens its menu through a posted call, so there is no answer function before
             // the queue has run.
             runPostedCalls();
             ASSERT_TRUE (answer) << "a press on the box opens its menu";
             answer (juce::roundToInt (to) + 1);
         },
         true},
    };

    for (const int index : {index::play, index::rate})
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.what) + " on " + paramSpecs()[(size_t)index].name);
            // The window goes before the editor it shows, and the editor before the processor it
            // belongs to.
            window.reset();
            editor.reset();
            processor = orvo::test::makeProcessor (true);
            processor->undoManager.clearUndoHistory();

            // Two places up from the default, or two down if it is already 2 or more, so the
            // target is never negative and always differs from the start.
            const float from = value (index), to = from >= 2.0f ? from - 2.0f : from + 2.0f;
            if (c.beforeTheEditor)
                c.beforeTheEditor (index, to);

            auto& e = openLive (true);
            auto& box = index == index::play ? e.playModeBox : e.rateBox;
            if (c.change)
                c.change (box, index, to);

            // Moves waiting parameter changes into the undo history, so that the names read below
            // include the step under test.
            processor->flushParameterChanges();
            EXPECT_FLOAT_EQ (value (index), to);
            EXPECT_EQ (box.getSelectedItemIndex(), juce::roundToInt (to));

            if (c.named)
            {
                EXPECT_EQ (lastStepLabel (*processor), paramSpecs()[(size_t)index].name.toUpperCase() + "  " +
                                                           textOf (*processor, index, from) + " > " +
                                                           textOf (*processor, index, to));
            }
            else
            {
                // An empty list passes too: what is ruled out is a name on a change the user did
                // not make.
                for (const auto& name : processor->undoManager.getUndoDescriptions())
                    EXPECT_EQ (name, "") << "a step no gesture made keeps no name";
            }
        }
}

TEST_F (EditorInput, WheelNotchesWithoutAPauseAreOneNamedStep)
{
    const int tune = index::drum (kick, index::tune), decay = index::drum (snare, index::decay);
    struct Notch
    {
        int knob;
        juce::uint32 pauseBefore; // ms since the notch before
    };
    // The notches, first and last included, that must end up in one undo step.
    struct Step
    {
        size_t firstNotch, lastNotch;
    };
    // The limit is 300 ms. A pause of exactly 300 still joins the step before, 301 starts a new
    // one. Turning another knob also starts a new one, however short the pause.
    const struct
    {
        const char* what;
        std::vector<Notch> notches;
        std::vector<Step> steps;
    } cases[] = {
        {"five notches on one knob", {{tune, 0}, {tune, 40}, {tune, 120}, {tune, 300}, {tune, 10}}, {{0, 4}}},
        {"a pause longer than the naming delay", {{tune, 0}, {tune, 50}, {tune, 301}, {tune, 50}}, {{0, 1}, {2, 3}}},
        {"two knobs in turn", {{tune, 0}, {decay, 50}, {tune, 50}}, {{0, 0}, {1, 1}, {2, 2}}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& e = reopenLive();
        processor->undoManager.clearUndoHistory();
        const auto knobFor = [&e] (int index) -> OrvoTorvenEditor::Knob&
        { return index == index::drum (kick, index::tune) ? e.strips[kick].knobs[0] : e.strips[snare].knobs[1]; };

        std::vector<float> before, after;
        for (const auto& notch : c.notches)
        {
            // The rig's clock is moved by hand, so the pauses are exact and the test does not have
            // to wait for them.
            now += notch.pauseBefore;
            // The value before and after each notch is kept, because the expected label runs from
            // before the step's first notch to after its last.
            before.push_back (value (notch.knob));
            window->wheel (centreOf (knobFor (notch.knob)), 0.0f, 0.25f);
            after.push_back (value (notch.knob));
            ASSERT_NE (before.back(), after.back()) << "each notch moves its knob";
        }

        const auto names = processor->undoManager.getUndoDescriptions(); // the newest first
        ASSERT_EQ ((size_t)names.size(), c.steps.size());
        for (size_t s = 0; s < c.steps.size(); ++s)
        {
            const auto& step = c.steps[s];
            const int knob = c.notches[step.firstNotch].knob;
            // The names come newest first while the steps are listed oldest first. With two steps,
            // step 0 is found at names[1].
            EXPECT_EQ (transactionLabel (names[(int)(c.steps.size() - 1 - s)]),
                       paramSpecs()[(size_t)knob].name.toUpperCase() + "  " +
                           textOf (*processor, knob, before[step.firstNotch]) + " > " +
                           textOf (*processor, knob, after[step.lastNotch]))
                << "step " << s;
        }

        // UNDO takes back the last run of notches whole.
        const auto& last = c.steps.back();
        EXPECT_TRUE (e.keyPressed (juce::KeyPress ('Z', Mods::ctrlModifier, 0)));
        EXPECT_FLOAT_EQ (value (c.notches[last.firstNotch].knob), before[last.firstNotch]);
    }
}

TEST_F (EditorInput, KeysKnobsAndBoxesTakeNoKeyboardFocus)
{
    // With nothing focused the pointer is null; a dynamic_cast of null is null again, so that
    // counts as no control.
    const auto isControl = [] (const juce::Component* c)
    {
        return dynamic_cast<const juce::Button*> (c) != nullptr || dynamic_cast<const juce::Slider*> (c) != nullptr ||
               dynamic_cast<const juce::ComboBox*> (c) != nullptr;
    };
    // Keys go in through the window's peer, the way real ones arrive, so Tab moves the focus and
    // focused controls get their chance. Calling keyPressed on the editor would skip both.
    const auto type = [this] (int keyCode) { window->getPeer()->handleKeyPress (juce::KeyPress (keyCode)); };

    const struct
    {
        const char* what;
        std::function<void (OrvoTorvenEditor&)> click;
    } cases[] = {
        {"nothing clicked", {}},
        {"a MUTE key clicked", [this] (OrvoTorvenEditor& e) { window->click (centreOf (e.strips[kick].muteKey)); }},
        {"a knob clicked", [this] (OrvoTorvenEditor& e) { window->click (centreOf (e.lengthKnob)); }},
        {"THE BOXES opened and closed by their key",
         [this] (OrvoTorvenEditor& e)
         {
             window->click (centreOf (e.boxesKey));
             window->click (centreOf (e.boxesKey));
         }},
        {"the PLAY box's menu dismissed",
         [this] (OrvoTorvenEditor& e)
         {
             // Answers at once with 0, a menu closed without a choice.
             e.playModeBox.showMenu = [] (const juce::PopupMenu&, const juce::PopupMenu::Options&,
                                          OrvoTorvenEditor::ChoiceBox::MenuAnswer answer) { answer (0); };
             window->click (centreOf (e.playModeBox));
             runPostedCalls();
         }},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& e = reopenLive (true);
        e.grabKeyboardFocus();
        if (c.click)
            c.click (e);

        // The state is noted after the click, because clicking MUTE makes an undo step and changes
        // the key itself. What follows has to stay equal to this.
        const auto steps = processor->undoManager.getUndoDescriptions();
        const bool kickMuted = e.strips[kick].muteKey.getToggleState();
        const auto menusShown = menus.size();
        int boxMenus = 0;
        // Replaces the function a case may have set, and from here on counts any menu the keys
        // manage to open.
        e.playModeBox.showMenu = [&boxMenus] (const juce::PopupMenu&, const juce::PopupMenu::Options&,
                                              OrvoTorvenEditor::ChoiceBox::MenuAnswer) { ++boxMenus; };

        EXPECT_FALSE (isControl (juce::Component::getCurrentlyFocusedComponent()));
        if (c.click)
        {
            EXPECT_TRUE (e.hasKeyboardFocus (true)) << "a click hands the keyboard to the window";
        }
        // Tab could move the focus to a control, Return press it, and Down change or open a box.
        // Doing this more than once reaches controls further along the focus order.
        for (const int key : {juce::KeyPress::tabKey, juce::KeyPress::tabKey, juce::KeyPress::returnKey,
                              juce::KeyPress::tabKey, juce::KeyPress::downKey, juce::KeyPress::returnKey})
        {
            type (key);
            EXPECT_FALSE (isControl (juce::Component::getCurrentlyFocusedComponent())) << "after key " << key;
        }
        // A key press can act through a posted call, so the queue is emptied before checking that
        // nothing happened.
        runPostedCalls();

        EXPECT_FALSE (e.boxesView.isVisible());
        EXPECT_EQ (processor->undoManager.getUndoDescriptions(), steps) << "no key pressed a control";
        EXPECT_EQ (e.strips[kick].muteKey.getToggleState(), kickMuted);
        EXPECT_EQ (menus.size(), menusShown);
        EXPECT_EQ (boxMenus, 0);

        // The window's own keys still reach it.
        type (juce::KeyPress::spaceKey);
        EXPECT_TRUE (processor->standalonePlaying.load());
    }

    // Panels that join the window later bring no focusable control either.
    auto& e = reopenLive (true);
    e.toggleHistory();
    e.showBoxes (true);
    e.thanksPage.showOver (e.content);
    // A std::function and not auto, because the function calls itself for the children.
    std::function<void (juce::Component&)> walk = [&] (juce::Component& c)
    {
        if (isControl (&c))
        {
            // Here the setting is checked and not the current focus: a control that wants the
            // keyboard could get it later, even if it does not hold it now.
            EXPECT_FALSE (c.getWantsKeyboardFocus())
                << c.getName() << " " << c.getTitle() << " under " << c.getParentComponent()->getName();
        }
        for (auto* child : c.getChildren())
            walk (*child);
    };
    walk (e);
}

TEST_F (EditorInput, TheWindowKeepsTheKeyboardFromTheControlsBesideIt)
{
    auto& e = openLive (true);
    const auto type = [this] (int keyCode) { window->getPeer()->handleKeyPress (juce::KeyPress (keyCode)); };

    // What the standalone program's window puts beside the editor: its Options key, which the framework focuses
    // when the window is first focused; and a text field, which keeps what it is given.
    juce::TextButton options ("Options");
    juce::TextEditor field;
    // Both are locals added to the rig's window. They are destroyed at the end of the test, and a
    // JUCE component then takes itself out of its parent.
    for (auto* c : {(juce::Component*)&options, (juce::Component*)&field})
    {
        c->setBounds (0, 0, 60, 20);
        window->addAndMakeVisible (*c);
    }

    options.grabKeyboardFocus();
    // The editor takes the keyboard back through a posted call, so the focus is where it belongs
    // only after the queue has run.
    runPostedCalls();
    // False asks whether the editor itself holds the focus, not one of its children.
    EXPECT_TRUE (e.hasKeyboardFocus (false));
    type (juce::KeyPress::spaceKey);
    EXPECT_TRUE (processor->standalonePlaying.load()) << "SPACE reaches the window from the start";

    field.grabKeyboardFocus();
    runPostedCalls();
    // Taking the focus back stops at controls that need typing, or a field beside the editor could
    // never be filled in.
    EXPECT_TRUE (field.hasKeyboardFocus (false));
}
