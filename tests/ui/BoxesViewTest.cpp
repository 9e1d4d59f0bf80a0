// THE BOXES view: its areas, picks by mouse (on the release over the pressed area) and by digit keys, the glow
// from published hits, tooltips and hover, and a view too small for its cards.
#include <gtest/gtest.h>

#include "model/BoxModels.h"
#include "support/EngineRig.h"
#include "support/HeadlessWindow.h"
#include "ui/KitLook.h"
#include "ui/ViewTestSupport.h"
#include "ui/kit/pages/BoxesView.h"

namespace
{
using namespace orvo::test;
using orvo::torven::ui::BoxesView;

// Modifiers for key presses, with no mouse button among them; the mouse cases below pass
// leftButton, rightButton or shiftLeft instead.
const juce::ModifierKeys ctrlKey (juce::ModifierKeys::ctrlModifier);
const juce::ModifierKeys altKey (juce::ModifierKeys::altModifier);
const juce::ModifierKeys shiftKey (juce::ModifierKeys::shiftModifier);

// What the view asked for, in order: "pick 3", "pick 3 circuits", "mix", "close".
struct Recorder
{
    BoxesView view;
    // One list for all three callbacks, so a comparison with it checks their order and catches a
    // call made twice or one too many.
    std::vector<std::string> calls;

    // The callbacks capture this, so a Recorder has to stay where it was built for as long as its
    // view can call back.
    Recorder()
    {
        // The areas are worked out from the view's size, and a new component is 0 by 0; without
        // this centreOf would not give points on the cards and keys.
        view.setSize (952, 776);
        view.onPick = [this] (int box, bool circuitsOnly)
        { calls.push_back ("pick " + std::to_string (box) + (circuitsOnly ? " circuits" : "")); };
        view.onMix = [this] { calls.push_back ("mix"); };
        view.onClose = [this] { calls.push_back ("close"); };
    }

    // Reads the size the view has now, so after a setSize the same area number gives a new point.
    juce::Point<float> centreOf (int area) const
    {
        return BoxesView::areaBounds ((float)view.getWidth(), (float)view.getHeight(), area).getCentre();
    }

    // Calls the view's handler directly: no window, mouse source or message loop takes part, and a
    // press is followed by a release only if the test sends one.
    void press (juce::Point<float> p, juce::ModifierKeys mods) { view.mouseDown (mouseAt (view, p, mods)); }
    void release (juce::Point<float> p, juce::ModifierKeys mods) { view.mouseUp (mouseAt (view, p, mods)); }
    void click (int area, juce::ModifierKeys mods = leftButton)
    {
        press (centreOf (area), mods);
        release (centreOf (area), mods);
    }
};

using Calls = std::vector<std::string>;

// The expected numbers follow from the page's spacing: five columns with margins of 20 and gaps of
// 12 leave (952 - 40 - 48) / 5 = 172.8 for a card, so column 4 starts at 20 + 4 * 184.8 = 759.2.
// The second row starts at 74 + 300 + 12 = 386. The keys fill the same 912: 444 + 12 + 222 + 12 +
// 222.
TEST (BoxesView, AreasOfTheEditorsPage)
{
    const float w = 952.0f, h = 776.0f;
    const struct
    {
        // 0 to 9 are the cards, row by row; the keys have the named values.
        int area;
        juce::Rectangle<float> bounds;
    } cases[] = {
        {0, {20.0f, 74.0f, 172.8f, 300.0f}},
        {4, {759.2f, 74.0f, 172.8f, 300.0f}},
        {5, {20.0f, 386.0f, 172.8f, 300.0f}},
        {9, {759.2f, 386.0f, 172.8f, 300.0f}},
        {BoxesView::oneOfEach, {20.0f, 716.0f, 444.0f, 44.0f}},
        {BoxesView::keepMyKnobs, {476.0f, 716.0f, 222.0f, 44.0f}},
        {BoxesView::back, {710.0f, 716.0f, 222.0f, 44.0f}},
    };
    for (const auto& c : cases)
    {
        const auto r = BoxesView::areaBounds (w, h, c.area);
        // A tolerance, because 172.8 and the sums made from it have no exact float value.
        EXPECT_NEAR (r.getX(), c.bounds.getX(), 1e-3f) << c.area;
        EXPECT_NEAR (r.getY(), c.bounds.getY(), 1e-3f) << c.area;
        EXPECT_NEAR (r.getWidth(), c.bounds.getWidth(), 1e-3f) << c.area;
        EXPECT_NEAR (r.getHeight(), c.bounds.getHeight(), 1e-3f) << c.area;
    }

    // Left and top edges belong to an area, right and bottom edges do not; the gaps belong to none.
    const struct
    {
        // Most points sit right at an edge. Card 0 ends at 20 + 172.8 = 192.8, so x = 192.79 is on
        // it and 192.8 is not; card 1 begins one gap later, at 204.8, and that x already belongs
        // to it. The keys end at 716 + 44 = 760, so y = 760 is below them.
        juce::Point<float> at;
        int area;
    } points[] = {
        {{20.0f, 74.0f}, 0},
        {{192.79f, 373.9f}, 0},
        {{192.8f, 200.0f}, -1},
        {{200.0f, 200.0f}, -1},
        {{204.8f, 74.0f}, 1},
        {{100.0f, 374.0f}, -1},
        {{100.0f, 386.0f}, 5},
        {{10.0f, 100.0f}, -1},
        {{463.9f, 759.9f}, BoxesView::oneOfEach},
        {{470.0f, 730.0f}, -1},
        {{931.9f, 716.0f}, BoxesView::back},
        {{932.0f, 716.0f}, -1},
        {{500.0f, 760.0f}, -1},
    };
    for (const auto& p : points)
        EXPECT_EQ (BoxesView::areaAt (w, h, p.at), p.area) << p.at.toString();
}

TEST (BoxesView, MouseActsOnTheReleaseOverThePressedArea)
{
    const struct Case
    {
        const char* what;
        // Area numbers; -1 stands for a point in the page's margin, on no area.
        int pressOn, releaseOn;
        // Sent with the press and the release alike, so these cases do not settle which of the two
        // the view reads Shift from.
        juce::ModifierKeys mods;
        bool keepKnobs;
        // The calls after the release; an empty list means the click must come to nothing.
        Calls expected;
    } cases[] = {
        {"a card", 3, 3, leftButton, false, {"pick 3"}},
        {"the tenth card", 9, 9, leftButton, false, {"pick 9"}},
        {"Shift on a card", 0, 0, shiftLeft, false, {"pick 0 circuits"}},
        {"KEEP MY KNOBS ticked", 7, 7, leftButton, true, {"pick 7 circuits"}},
        {"a right click picks too", 2, 2, rightButton, false, {"pick 2"}},
        {"pressed on one card, released on another", 1, 2, leftButton, false, {}},
        {"pressed on a card, released in a gap", 1, -1, leftButton, false, {}},
        {"pressed in a gap, released on a card", -1, 4, leftButton, false, {}},
        {"ONE OF EACH", BoxesView::oneOfEach, BoxesView::oneOfEach, leftButton, false, {"mix"}},
        {"BACK", BoxesView::back, BoxesView::back, rightButton, false, {"close"}},
        {"pressed on BACK, released on a card", BoxesView::back, 0, leftButton, false, {}},
    };

    for (const auto& c : cases)
    {
        Recorder r;
        r.view.keepKnobs = c.keepKnobs;
        // (10, 10) lies left of the first column, which starts at 20, and above the first row at
        // 74, so no area is there.
        const auto at = [&r] (int area) { return area < 0 ? juce::Point<float> (10.0f, 10.0f) : r.centreOf (area); };

        r.press (at (c.pressOn), c.mods);
        EXPECT_TRUE (r.calls.empty()) << c.what << ": nothing happens on the press";
        r.release (at (c.releaseOn), c.mods);
        EXPECT_EQ (r.calls, c.expected) << c.what;

        // A release with no press of its own (the press went to a page now closed) does nothing either.
        r.calls.clear();
        // The first release has to forget the pressed area as well as act on it. If the view kept
        // it, this second release over the same spot would pick again.
        r.release (at (c.releaseOn), c.mods);
        EXPECT_TRUE (r.calls.empty()) << c.what;
    }
}

// The ticks are told apart by what the next pick says: ticked, card 3 gives "pick 3 circuits";
// unticked by a right click, it gives "pick 3".
TEST (BoxesView, KeepMyKnobsTogglesAndEmptyCallbacksAreSkipped)
{
    Recorder r;
    r.click (BoxesView::keepMyKnobs);
    EXPECT_TRUE (r.view.keepKnobs);
    r.click (3);
    r.click (BoxesView::keepMyKnobs, rightButton);
    EXPECT_FALSE (r.view.keepKnobs);
    r.click (3);
    // Four clicks but two calls: the key changes the view's own state and reports nothing through
    // the callbacks.
    EXPECT_EQ (r.calls, (Calls{"pick 3 circuits", "pick 3"}));

    // None of the three callbacks is set here, so getting through the clicks and keys below
    // without a failure is the test.
    BoxesView bare;
    bare.setSize (952, 776);
    // The casts give the braced list one element type, which the loop needs to deduce it.
    for (const int area : {0, 9, (int)BoxesView::oneOfEach, (int)BoxesView::back})
    {
        const auto p = BoxesView::areaBounds (952.0f, 776.0f, area).getCentre();
        bare.mouseDown (mouseAt (bare, p));
        bare.mouseUp (mouseAt (bare, p));
    }
    // The key still counts as used with nobody listening; what keyPressed returns depends on the
    // key, not on whether a callback was there.
    EXPECT_TRUE (bare.keyPressed (juce::KeyPress ('4')));
    EXPECT_TRUE (bare.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
}

TEST (BoxesView, DigitKeysPickAndEscapeCloses)
{
    const struct Case
    {
        const char* what;
        // Digit d picks box d - 1, and 0 picks the tenth: '5' gives 4, '0' gives 9. With Shift the
        // key code may still be the digit or may be the sign typed, as on a US layout: ')' is
        // Shift+0, so box 9, and '(' is Shift+9, so box 8. The sign counts as a digit only while
        // Shift is held.
        juce::KeyPress key;
        bool keepKnobs;
        // What keyPressed must return: true ends the key's journey, false lets JUCE offer it to
        // the parent components, so SPACE and the Ctrl and Alt combinations still reach them.
        bool used;
        Calls expected;
    } cases[] = {
        {"1: the first box", juce::KeyPress ('1'), false, true, {"pick 0"}},
        {"9: the ninth", juce::KeyPress ('9'), false, true, {"pick 8"}},
        {"0: the tenth", juce::KeyPress ('0'), false, true, {"pick 9"}},
        {"Shift+1 types ! and still picks", juce::KeyPress ('1', shiftKey, '!'), false, true, {"pick 0 circuits"}},
        {"Shift+1 as Linux hands it over", juce::KeyPress ('!', shiftKey, '!'), false, true, {"pick 0 circuits"}},
        {"Shift+0 as Linux hands it over", juce::KeyPress (')', shiftKey, ')'), false, true, {"pick 9 circuits"}},
        {"Shift+9 as Linux hands it over", juce::KeyPress ('(', shiftKey, '('), false, true, {"pick 8 circuits"}},
        {"a ( typed without Shift", juce::KeyPress ('('), false, false, {}},
        {"KEEP MY KNOBS ticked", juce::KeyPress ('5'), true, true, {"pick 4 circuits"}},
        {"the number pad", juce::KeyPress (juce::KeyPress::numberPad3), false, true, {"pick 2"}},
        {"Ctrl+3 is not the view's", juce::KeyPress ('3', ctrlKey, 0), false, false, {}},
        {"Alt+3 is not the view's", juce::KeyPress ('3', altKey, 0), false, false, {}},
        {"a letter", juce::KeyPress ('a'), false, false, {}},
        {"ESC", juce::KeyPress (juce::KeyPress::escapeKey), false, true, {"close"}},
        {"Shift+ESC goes on", juce::KeyPress (juce::KeyPress::escapeKey, shiftKey, 0), false, false, {}},
        {"Ctrl+ESC goes on", juce::KeyPress (juce::KeyPress::escapeKey, ctrlKey, 0), false, false, {}},
        {"SPACE goes on", juce::KeyPress (juce::KeyPress::spaceKey), false, false, {}},
    };

    for (const auto& c : cases)
    {
        // A new recorder for each case, so neither the calls nor a ticked keepKnobs carry over to
        // the next.
        Recorder r;
        r.view.keepKnobs = c.keepKnobs;
        EXPECT_EQ (r.view.keyPressed (c.key), c.used) << c.what;
        EXPECT_EQ (r.calls, c.expected) << c.what;
    }
}

TEST (BoxesView, GlowIsTheStrongestFlashOfTheDrumsOnEachBox)
{
    const struct Case
    {
        const char* what;
        // Indexed by drum: the box that drum plays on. The flash at the same index belongs to the
        // same drum.
        int models[8];
        float flash[8];
        std::vector<std::pair<int, float>> glow; // box, glow; every other box 0
    } cases[] = {
        {"one drum", {0, 1, 1, 1, 1, 1, 1, 1}, {0.5f, 0, 0, 0, 0, 0, 0, 0}, {{0, 0.7f}}},
        {"two drums on one box: the stronger", {4, 4, 1, 1, 1, 1, 1, 1}, {0.2f, 0.6f, 0, 0, 0, 0, 0, 0}, {{4, 0.84f}}},
        {"1/1.4 and more glow fully",
         {2, 3, 1, 1, 1, 1, 1, 1},
         {0.72f, 1.0f, 0, 0, 0, 0, 0, 0},
         {{2, 1.0f}, {3, 1.0f}}},
        {"models outside 0..9 count for the nearest box",
         {-3, 14, 1, 1, 1, 1, 1, 1},
         {0.1f, 0.2f, 0, 0, 0, 0, 0, 0},
         {{0, 0.14f}, {9, 0.28f}}},
    };

    for (const auto& c : cases)
    {
        BoxesView view;
        orvo::torven::ScopeSnapshot snapshot;
        std::copy (std::begin (c.flash), std::end (c.flash), std::begin (snapshot.flash));
        // The view has no size and no window here; update works the glow out all the same.
        view.update (snapshot, c.models);

        // Starts at zero throughout, so a box not named in the case is checked to be dark, box 1
        // with its silent drums included.
        float expected[10]{};
        for (const auto& [box, g] : c.glow)
            expected[box] = g;
        for (int b = 0; b < 10; ++b)
            EXPECT_NEAR (view.glow[b], expected[b], 1e-5f) << c.what << ", box " << b;
        // The models are kept exactly as given, -3 and 14 too; the move to the nearest box is made
        // for the glow and not stored. Code that indexes by view.models has to limit the number
        // itself.
        EXPECT_EQ (std::vector<int> (std::begin (view.models), std::end (view.models)),
                   std::vector<int> (std::begin (c.models), std::end (c.models)))
            << c.what;
    }
}

TEST (BoxesView, GlowFollowsHitsTheEnginePublishes)
{
    EngineRig rig;
    const DrumEvent hits[] = {{0, orvo::torven::kick, 1.0f, 0.0f}, {0, orvo::torven::rim, 0.3f, 0.0f}};
    const TransportInfo stopped;
    rig.render (256, stopped, hits, 2);

    orvo::torven::ScopeSnapshot snapshot;
    {
        // The snapshot is copied under its lock, and the inner braces release it at once. SpinLock
        // is not re-entrant, so it must not still be held when the same thread goes on to code
        // that may take it.
        const juce::SpinLock::ScopedLockType lock (rig.engine->scopeLock);
        snapshot = rig.engine->snapshot;
    }
    // Stops the test here if the hit left no flash; the glow checks below would otherwise compare
    // zero with zero.
    ASSERT_GT (snapshot.flash[orvo::torven::kick], 0.0f);

    // KICK on box 6, RIM on box 1, the rest on box 9, which no hit reaches.
    const int models[8] = {6, 9, 9, 1, 9, 9, 9, 9};
    BoxesView view;
    view.update (snapshot, models);
    EXPECT_NEAR (view.glow[6], std::min (1.0f, 1.4f * snapshot.flash[orvo::torven::kick]), 1e-5f);
    EXPECT_NEAR (view.glow[1], std::min (1.0f, 1.4f * snapshot.flash[orvo::torven::rim]), 1e-5f);
    // Holds only while the softer hit stays under the cap of 1; were both cut to 1, the two would
    // be equal.
    EXPECT_GT (view.glow[6], view.glow[1]) << "a harder hit glows brighter";
    EXPECT_EQ (view.glow[9], 0.0f);
    EXPECT_EQ (view.glow[0], 0.0f);

    // The flashes fade as the engine goes on; so does the glow.
    for (int block = 0; block < 400; ++block)
        rig.render (256, stopped);
    {
        const juce::SpinLock::ScopedLockType lock (rig.engine->scopeLock);
        snapshot = rig.engine->snapshot;
    }
    view.update (snapshot, models);
    // A glow under 0.05 means a flash under about 0.036, after 400 blocks of 256 samples, 102400
    // in all.
    EXPECT_LT (view.glow[6], 0.05f);
}

TEST (BoxesView, HoverAndTooltipsFollowTheMouse)
{
    Recorder r;
    auto& view = r.view;
    // Empty modifiers: no button is down, so this is plain hovering and not a drag.
    const auto move = [&view] (juce::Point<float> p) { view.mouseMove (mouseAt (view, p, {})); };

    move (r.centreOf (2));
    EXPECT_EQ (view.hover, 2);
    EXPECT_TRUE (
        view.getTooltip().startsWith (BoxesView::boxTip (2) + ".  CLICK: the kit becomes this box AS IT CAME"));
    EXPECT_TRUE (view.getTooltip().endsWith ("SHIFT-CLICK or KEEP MY KNOBS: only its circuits. One undo step"));

    // Moving within one area sets nothing again.
    view.setTooltip ("untouched");
    // The marker text shows whether the tooltip was set again. An offset of 5 from the centre
    // stays well inside a card of 172.8 by 300.
    move (r.centreOf (2) + juce::Point<float> (5.0f, 5.0f));
    EXPECT_EQ (view.getTooltip(), "untouched");

    const struct
    {
        int area;
        const char* startsWith;
    } keys[] = {
        {BoxesView::oneOfEach, "ONE OF EACH: the kick from the 2012 kick box"},
        {BoxesView::keepMyKnobs, "KEEP MY KNOBS: picking a box changes only the circuits"},
        {BoxesView::back, "Back to the instrument, nothing changed"},
    };
    for (const auto& k : keys)
    {
        move (r.centreOf (k.area));
        EXPECT_EQ (view.hover, k.area);
        EXPECT_TRUE (view.getTooltip().startsWith (k.startsWith)) << view.getTooltip();
    }

    // A move onto the margin clears the tooltip along with the hover; leaving the view, tested
    // next, clears the hover alone.
    move ({5.0f, 5.0f});
    EXPECT_EQ (view.hover, -1);
    EXPECT_EQ (view.getTooltip(), "");

    move (r.centreOf (7));
    view.mouseExit (mouseAt (view, {-5.0f, -5.0f}, {}));
    EXPECT_EQ (view.hover, -1);
    EXPECT_TRUE (view.getTooltip().startsWith ("2013:")) << "leaving keeps the tooltip text";

    for (int box = 0; box < 10; ++box)
        EXPECT_TRUE (
            BoxesView::boxTip (box).startsWith (juce::String (orvo::torven::boxShortNames[(size_t)box]) + ": "))
            << box;
}

// Two margins of 20 and four gaps of 12 take 88 of the width, so a card is (w - 88) / 5 wide: 0 at
// 88 and -5.6 at 60. Such an empty or reversed area must catch no point, edges included; a key may
// still be found there.
TEST (BoxesView, AViewTooSmallForItsCards)
{
    // Narrower than 88, no card has room; the keys keep their own layout.
    for (const float w : {88.0f, 60.0f, 3.0f, 0.0f})
        for (float y = 0.0f; y < 800.0f; y += 2.0f)
            for (float x = -2.0f; x < w + 2.0f; x += 0.5f)
                ASSERT_FALSE (juce::isPositiveAndBelow (BoxesView::areaAt (w, 776.0f, {x, y}), 10))
                    << "a card hit at " << x << ", " << y << " in a view " << w << " wide";

    // Painting any small size draws what fits and fails nowhere.
    KitLook kit;
    Recorder r;
    const int models[8] = {1, 1, 1, 1, 1, 1, 1, 1};
    // Each size lacks something else: 87 is one short of giving the cards any width, 3 by 2 and 0
    // by 0 have room for nearly nothing, 200 by 90 ends just below the cards' top at 74, and 952
    // by 40 is wide enough but ends above them.
    for (const auto size : {juce::Point<int> (87, 500), juce::Point<int> (3, 2), juce::Point<int> (0, 0),
                            juce::Point<int> (200, 90), juce::Point<int> (952, 40)})
    {
        r.view.setSize (size.x, size.y);
        r.view.update ({}, models);
        // Hover and the tick are set by hand so that the highlighted card and the lit key go
        // through painting at these sizes too.
        r.view.hover = 1;
        r.view.keepKnobs = true;
        const auto image = paintOverBackground (r.view);
        // A view 0 wide still gives a picture one pixel wide.
        EXPECT_EQ (image.getWidth(), std::max (1, size.x));
    }
}

TEST (BoxesView, RepaintsOnlyWhatChanged)
{
    HeadlessWindow window (952, 776);
    BoxesView view;
    window.addAndMakeVisible (view);
    view.setBounds (window.getLocalBounds());
    const float w = 952.0f, h = 776.0f;

    const int models[8] = {6, 3, 0, 1, 7, 2, 8, 9};
    const auto snapshotWith = [] (int drum, float flash)
    {
        // With drum -1 the snapshot stays as constructed, which the cases use for a kit at rest.
        orvo::torven::ScopeSnapshot s;
        if (drum >= 0)
            s.flash[drum] = flash;
        return s;
    };
    // One unit is added around the area, then the result is rounded outwards to whole pixels: card
    // 4's left edge goes from 759.2 to 758.2 and so to 758. The view has to round the same way,
    // since the rectangles are compared exactly.
    const auto areaOf = [&] (int area)
    { return BoxesView::areaBounds (w, h, area).expanded (1.0f).getSmallestIntegerContainer(); };
    // Copied in the list's own order, because the comparison below is of order as well as content.
    const auto glowOf = [&view] (int box)
    {
        std::vector<juce::Rectangle<int>> areas;
        for (const auto& r : view.glowAreas (box))
            areas.push_back (r);
        return areas;
    };
    const std::vector<juce::Rectangle<int>> whole{window.getLocalBounds()};
    const auto move = [&view] (juce::Point<float> p) { view.mouseMove (mouseAt (view, p, {})); };

    // Gives the view its models before the cases begin; the repaints this and the set-up caused
    // are then dropped, so the first case really starts from no change.
    view.update (snapshotWith (-1, 0.0f), models);
    window.repainted.clear();

    // The cases are steps of one story on one view, each starting from the state the last one
    // left, so they cannot be reordered or removed singly. The small fade is 0.003 * 1.4 = 0.0042
    // of glow, below the hundredth that matters; the next step, from a flash of 0.5 to 0.4, is
    // 0.14 and repaints.
    const struct Case
    {
        const char* what;
        std::function<void()> act;
        // In the order asked for: when the mouse goes from one area to another, the one it left
        // comes first.
        std::vector<juce::Rectangle<int>> repainted;
    } cases[] = {
        {"nothing changed", [&] { view.update (snapshotWith (-1, 0.0f), models); }, {}},
        {"the kick hits: only the kick's box glows", [&] { view.update (snapshotWith (0, 0.5f), models); }, glowOf (6)},
        {"the flash fades within a hundredth of a glow",
         [&] { view.update (snapshotWith (0, 0.5f - 0.003f), models); },
         {}},
        {"it fades by more", [&] { view.update (snapshotWith (0, 0.4f), models); }, glowOf (6)},
        {"it goes out", [&] { view.update (snapshotWith (0, 0.0f), models); }, glowOf (6)},
        {"the kit's boxes change",
         [&]
         {
             // A change of models repaints the whole page even with all lamps dark.
             const int allOnOne[8] = {2, 2, 2, 2, 2, 2, 2, 2};
             view.update (snapshotWith (-1, 0.0f), allOnOne);
         },
         whole},
        {"the mouse enters a card", [&] { move (BoxesView::areaBounds (w, h, 4).getCentre()); }, {areaOf (4)}},
        {"moves within it",
         [&] { move (BoxesView::areaBounds (w, h, 4).getCentre() + juce::Point<float> (9, 9)); },
         {}},
        {"on to a key",
         [&] { move (BoxesView::areaBounds (w, h, BoxesView::back).getCentre()); },
         {areaOf (4), areaOf (BoxesView::back)}},
        {"and out of the page",
         [&] {
             view.mouseExit (mouseAt (view, {-5.0f, -5.0f}, {}));
         },
         {areaOf (BoxesView::back)}},
        {"KEEP MY KNOBS ticked: the key and every card's hint",
         [&]
         {
             const auto key = BoxesView::areaBounds (w, h, BoxesView::keepMyKnobs).getCentre();
             view.mouseDown (mouseAt (view, key));
             // The press and the release together must ask for one whole repaint; a rectangle
             // added by the press would fail the comparison.
             view.mouseUp (mouseAt (view, key));
         },
         whole},
    };

    for (const auto& c : cases)
    {
        c.act();
        EXPECT_EQ (window.repainted, c.repainted) << c.what;
        window.repainted.clear();
    }

    // A hidden page asks for nothing; shown again, it is painted whole with the glows of its last update.
    view.setVisible (false);
    // Drops what hiding the view itself marked for repainting, so only the update below is judged.
    window.repainted.clear();
    // Changes the models back from all on box 2 and lights drum 2, which plays on box 0, so a
    // visible page would have had two reasons to repaint.
    view.update (snapshotWith (2, 1.0f), models);
    EXPECT_TRUE (window.repainted.empty());
    view.setVisible (true);
    window.repainted.clear();
    // The same update again. It asks for nothing only if the hidden one stored its models and
    // glows as those now shown.
    view.update (snapshotWith (2, 1.0f), models);
    EXPECT_TRUE (window.repainted.empty()) << "the glow it was shown with";

    // Each glow area holds the box's face and its lamp on ONE OF EACH.
    for (int box = 0; box < 10; ++box)
    {
        const auto areas = view.glowAreas (box);
        // The rectangle may be covered by several of the list together. Rounding it outwards makes
        // the areas cover the partly filled pixels at its edges, which would otherwise keep an old
        // glow.
        EXPECT_TRUE (areas.containsRectangle (BoxesView::faceBounds (w, h, box).getSmallestIntegerContainer())) << box;
        EXPECT_TRUE (areas.containsRectangle (BoxesView::swatchLampBounds (w, h, box).getSmallestIntegerContainer()))
            << box;
    }
}
} // namespace
