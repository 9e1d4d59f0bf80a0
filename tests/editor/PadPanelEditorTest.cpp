// The pad panel in the editor: the pad key, CLOSE and ESC, what closes it, its rest, its look in every palette,
// the MIDI menu and the questions through the editor's seams, named undo steps through the window's mouse, and
// closing the window while the hand holds the pad.
#include "editor/LiveEditorRig.h"

#include "model/UndoNames.h"
#include "pad/panel/PadMenus.h"
#include "pad/PadState.h"
#include "pad/panel/PadNames.h"
#include "support/PadRig.h"
#include "support/TextProbe.h"
#include "ui/commands/MidiMenus.h"
#include "ui/editor/PadLook.h"
#include "ui/kit/palette/Contrast.h"

#include <algorithm>
#include <numeric>

using namespace orvo::torven;
using orvo::test::LiveEditorTest;

namespace
{
// Each test opens the editor through openPad, then drives it with the window's mouse or by calling
// handlers directly. The point helpers add the panel's position to its own coordinates, so they
// need the panel open. Timers and posted messages are run by hand, which lets a test look at the
// state between two of them.
class PadPanelInEditor : public LiveEditorTest
{
protected:
    // The reference holds while the panel is open; once the panel closes, tests go back to
    // editor->padPanel.
    orvo::pad::Panel& openPad()
    {
        auto& e = openLive();
        window->click (centreOf (e.padKey));
        EXPECT_NE (e.padPanel, nullptr);
        return *e.padPanel;
    }

    // A point of the pad in window coordinates.
    juce::Point<float> onPad (float x, float y) const
    {
        // placeOf answers in the panel's coordinates. With the panel at 150, 540, a place at 10,
        // 20 inside it is clicked at 160, 560.
        return editor->padPanel->placeOf (x, y) + editor->padPanel->getPosition().toFloat();
    }

    juce::Point<float> centreOfKey (const juce::Component& key) const
    {
        return centreOf (key) + editor->padPanel->getPosition().toFloat();
    }

    juce::String undoLabel() const
    {
        // Pending parameter changes land in the history here; without the flush the description
        // could still be that of the step before.
        processor->flushParameterChanges();
        return transactionLabel (processor->undoManager.getUndoDescription());
    }

    float padValue (const char* id) const { return processor->parameterState.getParameter (id)->getValue(); }

    static juce::String targetNameOf (orvo::pad::Engine& engine, int index)
    {
        return orvo::pad::targetName (engine.targets, index);
    }
};
} // namespace

TEST_F (PadPanelInEditor, ThePadKeyOpensAndClosesThePanelOverThePattern)
{
    auto& panel = openPad();
    auto& e = *editor;
    EXPECT_EQ (panel.getBounds(), juce::Rectangle<int> (150, 540, 700, 300));
    // JUCE paints children in order, so the last child is the one in front.
    EXPECT_EQ (e.content.getChildComponent (e.content.getNumChildComponents() - 1), &panel) << "in front";
    EXPECT_TRUE (e.padKey.getToggleState());
    EXPECT_EQ (panel.style.title, "WXYZ");

    // The key lies outside the panel, so the panel goes at once, with no posted call to wait for.
    // The panel reference must not be used from here on.
    window->click (centreOf (e.padKey));
    EXPECT_EQ (e.padPanel, nullptr);
    EXPECT_FALSE (e.padKey.getToggleState());
}

TEST_F (PadPanelInEditor, AtRestTheOpenPanelAsksForNoRepaint)
{
    auto& panel = openPad();
    auto& e = *editor;
    // The window's refresh, the pad engine's and the panel's, as their timers make them.
    const auto tick = [&]
    {
        e.timerCallback();
        processor->padEngine->timerCallback();
        panel.timerCallback();
    };

    // Once the trail of the dot's first place has faded, the window asks for nothing, tick after tick.
    for (int ticks = 0; ticks < 30; ++ticks)
        tick();
    settle();
    for (int ticks = 0; ticks < 10; ++ticks)
        tick();
    // A timer that repaints although nothing has changed would leave an area here.
    EXPECT_TRUE (window->repainted.empty()) << window->repainted.size() << " areas repainted at rest";

    // Just the panel's own tick follows, so the repaint has to come from the panel noticing the
    // new value.
    processor->parameterState.getParameter ("padX")->setValueNotifyingHost (0.9f);
    panel.timerCallback();
    const auto padInWindow = panel.padArea + panel.getPosition();
    // One area has to cover the whole pad: a larger one passes, several partial ones do not.
    EXPECT_TRUE (std::any_of (window->repainted.begin(), window->repainted.end(),
                              [&] (const auto& area) { return area.contains (padInWindow); }))
        << "a dot move repaints the pad";
}

TEST_F (PadPanelInEditor, CloseAndEscapeCloseItOneMessageLater)
{
    using Mods = juce::ModifierKeys;
    struct Case
    {
        const char* what;
        std::function<void (OrvoTorvenEditor&)> act;
        // Whether the panel is gone right after the act, and whether it is gone once posted calls
        // have run. CLOSE and ESC in the panel are handled by the panel itself, which must outlive
        // its own handler, so they expect false, then true.
        bool atOnce, later;
    };
    const Case cases[] = {
        {"CLOSE", [this] (OrvoTorvenEditor& e) { window->click (centreOfKey (e.padPanel->closeKey)); }, false, true},
        {"ESC in the panel", [] (OrvoTorvenEditor& e) { e.padPanel->keyPressed (juce::KeyPress (27)); }, false, true},
        {"Shift+ESC in the panel",
         [] (OrvoTorvenEditor& e) { e.padPanel->keyPressed (juce::KeyPress (27, Mods (Mods::shiftModifier), 0)); },
         false, false},
        {"ESC in the editor", [] (OrvoTorvenEditor& e) { e.keyPressed (juce::KeyPress (27)); }, true, true},
        {"THE BOXES", [] (OrvoTorvenEditor& e) { e.showBoxes (true); }, true, true},
    };

    openPad();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& e = *editor;
        if (e.boxesView.isVisible())
            e.showBoxes (false);
        // After Shift+ESC the panel is still open, and an unconditional toggle would close it just
        // before the next case.
        if (e.padPanel == nullptr)
            e.toggleOrvoPad();

        c.act (e);
        EXPECT_EQ (e.padPanel == nullptr, c.atOnce);
        runPostedCalls();
        EXPECT_EQ (e.padPanel == nullptr, c.later);
        EXPECT_EQ (e.padKey.getToggleState(), e.padPanel != nullptr);
    }
}

TEST_F (PadPanelInEditor, ItsLookComesFromThePaletteInForce)
{
    // The list holds addresses, so the palettes handed out by skinPalette and boxPalettes must
    // outlive the loop.
    std::vector<const SkinPalette*> palettes;
    for (int skin = 0; skin < numSkins; ++skin)
        palettes.push_back (&skinPalette ((Skin)skin));
    for (const auto& box : boxPalettes())
        palettes.push_back (&box);

    for (const auto* p : palettes)
    {
        const auto style = padStyle (*p);
        EXPECT_EQ (style.padFill, p->c3);
        EXPECT_EQ (style.background, p->lightSkin ? p->c4 : p->c0);
        EXPECT_EQ (style.line, p->lightSkin ? p->c5 : p->c6);
        EXPECT_GE (contrastRatio (style.dimText, p->c3), 4.99f);
        // Small sizes are raised to a floor: asking for 10.5 or 11 must still give a font at least
        // 14 high.
        for (const float height : {10.5f, 11.0f, 14.0f})
            EXPECT_GE (style.font (height).getHeight(), 14.0f);
        ASSERT_TRUE (style.paintTitle);
    }

    // A skin change gives an open panel the new colours at once; its settings stay.
    auto& panel = openPad();
    juce::ignoreUnused (panel);
    // CORNERS is set before the skin changes, so the key's text below shows that the setting came
    // through. It is kept by the processor's engine, not by the panel's look.
    processor->padEngine->setPadProperty ("corners", true);
    editor->applySkin (Skin::noche);
    ASSERT_NE (editor->padPanel, nullptr);
    EXPECT_EQ (editor->padPanel->style.padFill, skinPalette (Skin::noche).c3);
    EXPECT_EQ (editor->padPanel->modeKey.getButtonText(), "CORNERS");
}

TEST_F (PadPanelInEditor, ARightClickOnThePadLearnsThroughTheEditorsMidiMenu)
{
    openPad();
    window->click (onPad (0.5f, 0.5f), juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier));
    ASSERT_EQ (menus.size(), 1u);
    EXPECT_EQ (menus[0].target, editor->padPanel.get());

    const auto rows = orvo::test::rowsOf (menus[0].menu);
    ASSERT_FALSE (rows.empty());
    EXPECT_EQ (rows[0].text, "THE PAD  |  MIDI");

    // Each entry of the list takes two item ids, so entry 3, counted from 0, starts at firstOfList
    // + 6. The pad's axes follow the table's parameters, which makes it numParams + 3.
    menus[0].choose (ui::midiLearnItems::firstOfList + 2 * 3);
    EXPECT_EQ (processor->midiMap->learnTarget.load(), numParams + 3);
    EXPECT_TRUE (editor->statusText.startsWith ("MIDI LEARN")) << editor->statusText;
}

TEST_F (PadPanelInEditor, PadEditsAreNamedStepsThroughTheWindow)
{
    auto& panel = openPad();
    window->click (centreOfKey (panel.modeKey));
    EXPECT_EQ (undoLabel(), "PAD  CORNERS");
    // HOLD has to be on for the drag below: without it X and Y spring back at the release and
    // leave no step to name.
    window->click (centreOfKey (panel.holdKey));
    EXPECT_EQ (undoLabel(), "PAD  HOLD ON");

    window->press (onPad (0.2f, 0.3f));
    window->drag (onPad (0.7f, 0.6f));
    processor->padEngine->timerCallback();
    window->release (onPad (0.7f, 0.6f));
    runPostedCalls(); // the editor's late naming, had it taken the step
    EXPECT_EQ (undoLabel(), "PAD  X / Y");

    // One undo takes X from 0.7 back to 0.5 and uncovers HOLD ON, so the whole drag was a single
    // step.
    processor->undo();
    EXPECT_NEAR (padValue ("padX"), 0.5f, 1.0e-4f);
    EXPECT_EQ (undoLabel(), "PAD  HOLD ON");
}

TEST_F (PadPanelInEditor, TemplatesAreSavedThroughTheEditorsQuestionSeam)
{
    std::vector<std::pair<ui::AlertRequest, ui::AlertAnswer>> asked;
    auto& panel = openPad();
    editor->showAlert = [&asked] (const ui::AlertRequest& request, juce::Component*,
                                  ui::AlertAnswer answer) -> juce::Component*
    {
        asked.push_back ({request, std::move (answer)});
        return nullptr;
    };

    window->click (centreOfKey (panel.templatesKey));
    ASSERT_EQ (menus.size(), 1u);
    menus[0].choose (orvo::pad::templateItems::save);
    ASSERT_EQ (asked.size(), 1u);
    EXPECT_EQ (asked[0].first.title, "SAVE THE PAD");

    asked[0].second (true, "ours");
    EXPECT_EQ (editor->statusText, "PAD  |  SAVED AS OURS");
    // The count of 1 also needs the test to start with no saved templates.
    EXPECT_EQ (orvo::pad::loadUserTemplates (*processor->padEngine).size(), 1u);
}

TEST_F (PadPanelInEditor, ClosingTheWindowMidDragLeavesNoGestureOpen)
{
    orvo::test::GestureCounter gestures;
    openPad();
    processor->addListener (&gestures);
    processor->padEngine->setPadProperty ("drive", true);

    window->press (onPad (0.5f, 0.5f));
    const auto end = onPad (0.9f, 0.2f);
    window->drag (end);
    processor->padEngine->timerCallback();
    ASSERT_TRUE (processor->padEngine->held);
    // The drag must have a gesture open at this point, or the balance checked after the close
    // would prove nothing.
    ASSERT_FALSE (gestures.balanced());

    // The editor goes while the button is still down, so its teardown has to end the touch. The
    // engine belongs to the processor and lives on, which is why it can be read below.
    editor.reset();
    window->release (end); // the desktop lets go, with no window content left to hear it
    EXPECT_FALSE (processor->padEngine->held) << "DRIVE runs on without the window";
    EXPECT_FALSE (processor->padEngine->gesturesOpen);
    EXPECT_TRUE (gestures.balanced());
    // The touch ends where the hand last was: DRIVE's centre stays at the drag's 0.9, not at the
    // 0.5 it began from.
    EXPECT_NEAR (processor->padEngine->driveCentre.x, 0.9f, 1.0e-3f);
    // The counter is a local that dies before the processor, so it has to be taken off the
    // listeners first.
    processor->removeListener (&gestures);
}

// Wherever the dot is, the marks around it stay whole on the pad and nothing of the pad lies over a text: the gauges'
// ring (radius 16, its value arc stroked 3.5 wide) and the Z and W letters, the dot, the readout and the axis labels,
// with the two longest target names on X and Y.
TEST_F (PadPanelInEditor, TheMarksAroundTheDotStayWholeAndApartAllOverThePad)
{
    auto& panel = openPad();
    auto& engine = *processor->padEngine;
    std::vector<int> byLength ((size_t)engine.targets.size());
    std::iota (byLength.begin(), byLength.end(), 0);
    // Indices are sorted, longest name first, so the first two entries are different targets. The
    // stable sort keeps the engine's order among equal lengths, and the choice is the same on
    // every run.
    std::stable_sort (byLength.begin(), byLength.end(), [&] (int a, int b)
                      { return targetNameOf (engine, a).length() > targetNameOf (engine, b).length(); });
    engine.setPadProperty (orvo::pad::props::axisTarget (0).toString(), byLength[0]);
    engine.setPadProperty (orvo::pad::props::axisTarget (1).toString(), byLength[1]);
    engine.setPadProperty (orvo::pad::props::corners.toString(), false);
    panel.refresh();

    const auto pad = panel.padArea.toFloat().reduced (1.0f); // inside its outline
    // A stroke lies half on each side of its path, so the ring reaches 16 + 1.75 = 17.75 from the
    // dot, and a square 35.5 wide must fit inside the outline.
    constexpr float ringReach = 16.0f + 3.5f / 2.0f;
    for (int i = 0; i <= 8; ++i)
        for (int j = 0; j <= 8; ++j)
        {
            // Steps of 0.125 from 0 to 1 give 81 places, edges and corners included. At 0, 0 the
            // ring fits because placeOf keeps the dot in from the pad's edge.
            const float x = (float)i / 8.0f, y = (float)j / 8.0f;
            SCOPED_TRACE ("dot at " + juce::String (x) + ", " + juce::String (y));
            engine.axes[0]->setValueNotifyingHost (x);
            engine.axes[1]->setValueNotifyingHost (y);
            // The panel picks up the new axis values on its tick; painting without it could show
            // the dot at its last place.
            panel.timerCallback();

            const auto dot = panel.placeOf (x, y);
            EXPECT_TRUE (pad.contains (juce::Rectangle<float> (2.0f * ringReach, 2.0f * ringReach).withCentre (dot)))
                << "the ring";

            const auto glyphs = orvo::test::paintGlyphs (panel);
            for (const auto& glyph : glyphs)
                if (glyph.box.toFloat().intersects (panel.padArea.toFloat()))
                {
                    // A glyph partly over the edge intersects the pad but is not contained in it,
                    // so it fails here, while texts wholly outside the pad are passed over.
                    EXPECT_TRUE (pad.contains (glyph.box.toFloat()))
                        << "a glyph at " << glyph.box.toString() << " runs off the pad";
                    EXPECT_FALSE (glyph.overdrawn) << "the dot or its marks over a text at " << glyph.box.toString();
                }
            // This looks at the glyphs of the whole panel, not just those on the pad.
            for (const auto& [a, b] : orvo::test::overlappingGlyphs (glyphs))
                ADD_FAILURE() << "texts over each other at " << a.box.toString() << " and " << b.box.toString();
        }
}
