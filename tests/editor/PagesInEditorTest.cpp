// THE BOXES and the thanks page in the open window: picks by mouse and by keys through the window's own dispatch,
// each one named undo step that leaves the step grid under the page alone; the name spot, ESC and a click on the page.
#include "editor/LiveEditorRig.h"

#include "model/StepStorage.h"
#include "model/UndoNames.h"

using namespace orvo::torven;
using orvo::test::LiveEditorTest;
using orvo::torven::ui::BoxesView;

namespace
{
using PagesInEditor = LiveEditorTest;
using Mods = juce::ModifierKeys;

// A copy of the parameters at one moment, so a reading taken before a pick stays comparable after
// the pick and after its undo.
struct Kit
{
    std::array<int, numDrums> models{};
    std::array<float, numParams> values{};
};

// Reads all parameters in one go, then derives each drum's box from that same array, so models and
// values can't disagree. Parameters are floats, hence the rounding: 7.0 becomes box 7.
Kit kitOf (const OrvoTorvenProcessor& processor)
{
    Kit kit;
    processor.readCurrentValues (kit.values.data());
    for (int d = 0; d < numDrums; ++d)
        kit.models[(size_t)d] = juce::roundToInt (kit.values[(size_t)index::model (d)]);
    return kit;
}

// Turns the undo history into the labels the tests compare. Joined with "|", two steps would read
// "A|B", so equality with a single label also proves there is just one step.
juce::StringArray stepLabels (juce::UndoManager& manager)
{
    juce::StringArray labels;
    for (const auto& name : manager.getUndoDescriptions())
        labels.add (transactionLabel (name));
    return labels;
}
} // namespace

TEST_F (PagesInEditor, PicksByMouseAndKeysAreOneNamedStepEach)
{
    // areaBounds() answers in the page's own coordinates for a 952 x 776 page; adding the page's
    // position gives the point the window's clicks take. A page of another size would need other
    // numbers here.
    const auto cardCentre = [] (OrvoTorvenEditor& e, int area)
    { return BoxesView::areaBounds (952.0f, 776.0f, area).getCentre() + e.boxesView.getPosition().toFloat(); };

    const struct Case
    {
        const char* what;
        // Most of these lambdas hold cardCentre by reference, so the table has to stay in the
        // scope that declares it.
        std::function<void (OrvoTorvenEditor&, orvo::test::HeadlessWindow&)> act;
        const char* label;         // "" : no step
        std::array<int, 8> models; // the kit's boxes afterwards
        // Whether the snare knob turned before the pick keeps its value. The cases with an empty
        // label never read it.
        bool circuitsOnly;
    } cases[] = {
        {"a click on a card over the step grid",
         [&] (OrvoTorvenEditor& e, orvo::test::HeadlessWindow& w) { w.click (cardCentre (e, 7)); },
         "2013 PERCUSSION SYNTH  AS IT CAME",
         {7, 7, 7, 7, 7, 7, 7, 7},
         false},
        {"a Shift-click",
         [&] (OrvoTorvenEditor& e, orvo::test::HeadlessWindow& w)
         { w.click (cardCentre (e, 3), Mods (Mods::shiftModifier)); },
         "2006 FILTER BOX  CIRCUITS ONLY",
         {3, 3, 3, 3, 3, 3, 3, 3},
         true},
        {"a right click",
         [&] (OrvoTorvenEditor& e, orvo::test::HeadlessWindow& w)
         { w.click (cardCentre (e, 1), Mods (Mods::rightButtonModifier)); },
         "1999 THE RACK  AS IT CAME",
         {1, 1, 1, 1, 1, 1, 1, 1},
         false},
        {"KEEP MY KNOBS, then a card",
         [&] (OrvoTorvenEditor& e, orvo::test::HeadlessWindow& w)
         {
             // The first click must leave the page open, or the second would find no card. It
             // turns a plain click into the pick that Shift gives.
             w.click (cardCentre (e, BoxesView::keepMyKnobs));
             w.click (cardCentre (e, 0));
         },
         "1996 FIRST BOX  CIRCUITS ONLY",
         {0, 0, 0, 0, 0, 0, 0, 0},
         true},
        {"ONE OF EACH",
         [&] (OrvoTorvenEditor& e, orvo::test::HeadlessWindow& w) { w.click (cardCentre (e, BoxesView::oneOfEach)); },
         "ONE OF EACH BOX",
         {6, 3, 0, 1, 7, 2, 8, 9},
         false},
        {"the key 5",
         [] (OrvoTorvenEditor&, orvo::test::HeadlessWindow& w) { w.getPeer()->handleKeyPress (juce::KeyPress ('5')); },
         "2007 PLAIN BOX  AS IT CAME",
         {4, 4, 4, 4, 4, 4, 4, 4},
         false},
        {"Shift and the key 1, as the X window system hands it over",
         [] (OrvoTorvenEditor&, orvo::test::HeadlessWindow& w)
         { w.getPeer()->handleKeyPress (juce::KeyPress ('!', Mods::shiftModifier, '!')); },
         "1996 FIRST BOX  CIRCUITS ONLY",
         {0, 0, 0, 0, 0, 0, 0, 0},
         true},
        {"pressed on one card, released on another",
         [&] (OrvoTorvenEditor& e, orvo::test::HeadlessWindow& w)
         {
             // Neither card may be taken: the expected boxes stay at 9, not 2 or 8, and the page
             // stays open.
             w.press (cardCentre (e, 2));
             w.drag (cardCentre (e, 8));
             w.release (cardCentre (e, 8));
         },
         "",
         {9, 9, 9, 9, 9, 9, 9, 9},
         false},
        {"BACK",
         [&] (OrvoTorvenEditor& e, orvo::test::HeadlessWindow& w) { w.click (cardCentre (e, BoxesView::back)); },
         "",
         {9, 9, 9, 9, 9, 9, 9, 9},
         false},
    };

    // Each case starts from a reopened editor, so no pick carries over. The two cases without a
    // step rely on it: they expect every drum still on box 9.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& e = reopenLive();
        auto& p = *processor;
        // A knob away from its box setting, to tell AS IT CAME from CIRCUITS ONLY.
        setValue (index::drum (snare, 0), 3.0f);
        // The flush brings the knob's change into the undo history first, so the clear drops it
        // too. Otherwise it could turn up as a step beside the pick's own.
        p.flushParameterChanges();
        p.undoManager.clearUndoHistory();
        e.showBoxes (true);
        settle();

        // Taken after the knob is turned, so its snare value is the 3.0 set above.
        const auto before = kitOf (p);
        const auto grid = p.getStep (kick, 0, 0);
        c.act (e, *window);
        // The tick is called by hand, so the checks don't depend on a timer firing in time.
        e.timerCallback();
        const auto after = kitOf (p);

        // The two arrays compare only while numDrums is 8; another drum count means new rows in
        // the table.
        EXPECT_EQ (after.models, c.models);
        EXPECT_EQ (p.getStep (kick, 0, 0), grid) << "the step grid under the page is untouched";
        if (c.label[0] == 0)
        {
            EXPECT_TRUE (stepLabels (p.undoManager).isEmpty());
            // The case's name decides here: BACK closes the page, the dragged press leaves it
            // open. Renaming that case changes what is expected.
            EXPECT_EQ (e.boxesView.isVisible(), juce::String (c.what) != "BACK");
            continue;
        }

        EXPECT_EQ (stepLabels (p.undoManager).joinIntoString ("|"), c.label);
        EXPECT_FALSE (e.boxesView.isVisible());
        EXPECT_FALSE (e.boxesKey.getToggleState());
        // With circuits only, 3.0 == 3.0 gives true. As it came, the box's own value replaces 3.0
        // and the comparison gives false. This needs a box setting other than 3.0.
        EXPECT_EQ (after.values[(size_t)index::drum (snare, 0)] == before.values[(size_t)index::drum (snare, 0)],
                   c.circuitsOnly)
            << "a pick as it came puts the snare's TUNE back on its box";

        e.undoStep();
        EXPECT_EQ (kitOf (p).models, before.models) << "one UNDO takes it all back";
    }
}

TEST_F (PagesInEditor, ADoubleClickOnACardLeavesWhatLiesUnderThePageAlone)
{
    // Card 7's middle lies over a step of the grid and over a pattern letter of the SONG view.
    for (const bool song : {false, true})
    {
        SCOPED_TRACE (song ? "over the SONG view" : "over the step grid");
        auto& e = reopenLive();
        auto& p = *processor;
        e.showSong (song);
        p.undoManager.clearUndoHistory();
        e.showBoxes (true);
        settle();

        const auto before = kitOf (p);
        const auto card = BoxesView::areaBounds (952.0f, 776.0f, 7).getCentre() + e.boxesView.getPosition().toFloat();
        const juce::Component& under = song ? static_cast<juce::Component&> (e.songView) : e.grid;
        // Without this overlap the second click would land on nothing of interest, and the checks
        // below would pass without testing anything.
        ASSERT_TRUE (under.getBounds().toFloat().contains (card));
        // The first click picks the card and closes the page, so the second one of the pair
        // arrives where the step or pattern letter now lies open.
        window->doubleClick (card);

        // One label only: the second click added no step of its own.
        EXPECT_EQ (stepLabels (p.undoManager).joinIntoString ("|"), "2013 PERCUSSION SYNTH  AS IT CAME");
        EXPECT_EQ (e.songShown, song) << "no pattern was picked";
        const auto after = kitOf (p);
        for (int d = 0; d < numDrums; ++d)
            for (int pattern = 0; pattern < 4; ++pattern)
                EXPECT_EQ (after.values[(size_t)hitMaskIndex (d, pattern)],
                           before.values[(size_t)hitMaskIndex (d, pattern)]);

        // The grid's own double clicks still count: both clicks step the cell on (off, on, accent, off).
        if (!song)
        {
            // The cells lie drum after drum, 16 to a drum: drum 2, step 5 is at 2 * 16 + 5 = 37.
            std::vector<int> was;
            for (int d = 0; d < numDrums; ++d)
                for (int step = 0; step < 16; ++step)
                    was.push_back (p.getStep (d, 0, step));
            window->doubleClick (e.grid.getBounds().toFloat().getCentre());

            int changed = 0;
            for (int d = 0; d < numDrums; ++d)
                for (int step = 0; step < 16; ++step)
                    if (const int state = p.getStep (d, 0, step); state != was[(size_t)(d * 16 + step)])
                    {
                        ++changed;
                        // Two clicks move a cell two states on, modulo 3: off (0) becomes accent
                        // (2), on (1) becomes off (0), accent (2) becomes on (1).
                        EXPECT_EQ (state, (was[(size_t)(d * 16 + step)] + 2) % 3);
                    }
            // Both clicks must reach the same cell, and no other cell may move.
            EXPECT_EQ (changed, 1);
        }
    }
}

TEST_F (PagesInEditor, TheBoxesGlowWhileTheyShow)
{
    auto& e = openLive (true);
    auto& p = *processor;
    p.prepareToPlay (48000.0, 512);
    e.showBoxes (true);

    // The hit travels in this order: stored for the pad, taken up by the next audio block, then
    // shown by the editor's tick.
    p.padHits[(size_t)kick].store (1.0f);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    p.processBlock (buffer, midi);
    e.timerCallback();

    EXPECT_GT (e.boxesView.glow[9], 0.5f) << "every drum starts on the tenth box";
    for (int box = 0; box < 9; ++box)
        EXPECT_EQ (e.boxesView.glow[box], 0.0f);
    p.releaseResources();
}

TEST_F (PagesInEditor, ThanksPageOpensFromTheNameAndClosesItsWays)
{
    auto& e = openLive();
    const auto spot = centreOf (e.nameSpot);

    window->click (spot, Mods (Mods::rightButtonModifier));
    EXPECT_FALSE (e.thanksPage.isVisible()) << "a right click opens nothing";

    window->click (spot);
    ASSERT_TRUE (e.thanksPage.isVisible());
    // The page is a child of the content and fills it, which is why a click at any point reaches
    // it.
    EXPECT_EQ (e.thanksPage.getParentComponent(), &e.content);
    EXPECT_EQ (e.thanksPage.getBounds(), e.content.getLocalBounds());
    EXPECT_TRUE (e.thanksPage.isTimerRunning());

    // ESC reaches the page first; with a modifier it goes on to the editor, which hides the page too.
    window->getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::escapeKey, Mods::shiftModifier, 0));
    EXPECT_TRUE (e.thanksPage.isVisible()) << "Shift+ESC is not the page's and not the editor's";
    // Given straight to the editor, past the window's dispatch, so this tests the editor's own way
    // of hiding the page.
    e.keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_FALSE (e.thanksPage.isVisible());
    EXPECT_FALSE (e.thanksPage.isTimerRunning()) << "the clock stops with the page";

    window->click (spot);
    ASSERT_TRUE (e.thanksPage.isVisible());
    // A second opening starts again from zero, not from where the first one stopped.
    EXPECT_EQ (e.thanksPage.age, 0.0f);
    window->click ({500.0f, 700.0f});
    EXPECT_FALSE (e.thanksPage.isVisible()) << "a click anywhere closes it";
    EXPECT_TRUE (e.grid.isVisible());
}

TEST_F (PagesInEditor, AtRestThePagesAskForNoRepaint)
{
    // The first start opens THE BOXES by themselves: the stopped window then asks for nothing, tick after tick.
    auto& e = openLive (true);
    e.showBoxes (true);
    // Opening the page repaints by itself; that has to be over before the ticks, or it would count
    // against them.
    settle();
    for (int tick = 0; tick < 10; ++tick)
        e.timerCallback();
    EXPECT_TRUE (window->repainted.empty()) << window->repainted.size() << " areas repainted at rest";

    // Over the thanks page, whose own clock drifts its light for as long as it is open, the window's ticks ask for
    // nothing either; closed, the page's clock stops and the window rests.
    e.showBoxes (false);
    window->click (centreOf (e.nameSpot));
    ASSERT_TRUE (e.thanksPage.isVisible());
    // Drives the page's clock by hand past its opening phase. The loop ends only because each call
    // raises the age.
    while (e.thanksPage.age < e.thanksPage.settledAge())
        e.thanksPage.timerCallback();
    settle();
    for (int tick = 0; tick < 10; ++tick)
        e.timerCallback();
    EXPECT_TRUE (window->repainted.empty()) << window->repainted.size() << " areas repainted at rest";
    // The clock must still be running, or the quiet above would only show that a stopped page is
    // quiet.
    EXPECT_TRUE (e.thanksPage.isTimerRunning());

    window->click ({500.0f, 700.0f});
    ASSERT_FALSE (e.thanksPage.isVisible());
    EXPECT_FALSE (e.thanksPage.isTimerRunning());
    // Closing uncovers the content, which paints again; that is let through before counting.
    settle();
    for (int tick = 0; tick < 10; ++tick)
        e.timerCallback();
    EXPECT_TRUE (window->repainted.empty()) << window->repainted.size() << " areas repainted at rest";
}
