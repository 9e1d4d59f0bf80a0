// The editor's own actions, each with the status text it posts (or none), and HISTORY opened and closed.
#include "editor/LiveEditorRig.h"

#include "model/UndoNames.h"

using namespace orvo::torven;
using orvo::test::LiveEditorTest;

namespace
{
using EditorActions = LiveEditorTest;

juce::String lastStepLabel (const OrvoTorvenProcessor& processor)
{
    // Names the change that the next undo would take back. With an empty history it gives
    // "(none)", so a failed comparison shows that no step was recorded.
    return processor.undoManager.canUndo() ? transactionLabel (processor.undoManager.getUndoDescription())
                                           : juce::String ("(none)");
}

int soloMask (const OrvoTorvenProcessor& processor)
{
    // Bit d is set when the solo value of drum d is at least 0.5. Comparing the whole mask with 1
    // << kick therefore also checks that no other drum is soloed.
    int mask = 0;
    for (int d = 0; d < numDrums; ++d)
        if (processor.rawValues[(size_t)index::solo (d)]->load() >= 0.5f)
            mask |= 1 << d;
    return mask;
}
} // namespace

TEST_F (EditorActions, WithoutAnAudioOutputTheWindowSaysSoAndPlayWaits)
{
    auto& e = openLive (true);
    bool outputOpen = false;
    // Captures the flag by reference, so changing outputOpen below changes the answer the editor
    // gets the next time it asks.
    e.audioOutputOpen = [&outputOpen] { return outputOpen; };

    // What the window says about the transport: the clock, the key, its text, the hint.
    const auto shown = [&]
    {
        // The tick comes first, because the editor brings its keys and hint up to date there.
        // Joining clock, key state, key text and hint into one string lets a single comparison
        // catch a case where they disagree.
        e.timerCallback();
        return juce::String (processor->standalonePlaying.load() ? "running" : "stopped") + ", " +
               (e.playKey.getToggleState() ? "lit" : "dark") + ", " + e.playKey.getButtonText() + ", " + e.hintText;
    };
    const juce::String noOutput = "stopped, dark, PLAY, NO AUDIO OUTPUT  |  MIDI > PORTS PICKS ONE";

    EXPECT_EQ (shown(), noOutput);
    window->click (centreOf (e.playKey));
    EXPECT_EQ (e.statusText, "NO AUDIO OUTPUT  |  MIDI > PORTS PICKS ONE");
    EXPECT_EQ (shown(), noOutput);
    // Moves the test's clock past the life of the status line. The tick inside shown() then clears
    // the status, while the hint stays as long as there is no output.
    now += 6000;
    EXPECT_EQ (shown(), noOutput) << "after the status line has gone";
    EXPECT_EQ (e.statusText, "");

    // An output opens (MIDI > PORTS): PLAY starts the clock.
    outputOpen = true;
    EXPECT_EQ (shown(), "stopped, dark, PLAY, PRESS PLAY (OR SPACE)");
    window->click (centreOf (e.playKey));
    EXPECT_TRUE (processor->standalonePlaying.load());
    EXPECT_EQ (e.playKey.getButtonText(), "STOP");

    // The output goes while it plays: the window says so, and PLAY stays as the musician left it (the clock stands
    // still with the device). The audio thread's last picture, playing, stays behind; the window shows a transport
    // at rest.
    auto& left = processor->drumEngine.snapshot;
    // Set by hand to what playing audio would have left behind. With no output open nothing would
    // overwrite these values, so the editor has to blank its own copies.
    left.running = true;
    left.step = 5;
    left.flash[0] = left.level[0] = left.masterLevel = 0.9f;
    outputOpen = false;
    EXPECT_EQ (shown(), "running, lit, STOP, NO AUDIO OUTPUT  |  MIDI > PORTS PICKS ONE");
    // The editor, the grid and the song view hold separate snapshots, and each of them must show
    // the transport at rest. The flash and level values are summed to check them for zero in one
    // go.
    for (const auto* seen : {&e.snapshot, &e.grid.snapshot, &e.songView.snapshot})
    {
        EXPECT_FALSE (seen->running);
        EXPECT_EQ (seen->step, -1);
        EXPECT_EQ (seen->flash[0] + seen->level[0] + seen->masterLevel, 0.0f);
    }

    // It calls again: the pattern plays on.
    outputOpen = true;
    EXPECT_EQ (shown(), "running, lit, STOP, ");
}

TEST_F (EditorActions, EachActionAndItsStatus)
{
    // One row per action. The loop at the end opens a new editor for each row, so a row cannot
    // lean on what an earlier one left behind and has to build its starting state in before.
    const struct
    {
        const char* action;
        bool standalone;
        // before may be left empty and is then skipped. act must be set: the loop calls it without
        // a test, and an empty std::function would throw.
        std::function<void (OrvoTorvenEditor&)> before, act;
        // Compared exactly right after act, so an empty text states that the action posts nothing.
        const char* status;
        std::function<void (OrvoTorvenEditor&)> check;
    } cases[] = {
        {"setStatus",
         false,
         {},
         [] (OrvoTorvenEditor& e) { e.setStatus ("ANY TEXT"); },
         "ANY TEXT",
         [this] (OrvoTorvenEditor& e)
         {
             EXPECT_EQ (e.statusTime, now);
             // Exactly one repaint, limited to the status strip, may follow the new text. The loop
             // empties the list of repaints just before act, so earlier drawing does not count.
             EXPECT_TRUE (window->repainted.size() == 1 &&
                          window->repainted[0] == juce::Rectangle<int> (200, 48, 600, 15));
         }},
        {"setEditPattern 7",
         false,
         {},
         [] (OrvoTorvenEditor& e) { e.setEditPattern (7); },
         "",
         [this] (OrvoTorvenEditor& e)
         {
             // 7 is held to the last pattern, 3, and the limited value also lights the key and
             // goes into the settings as "3". In the next row, -1 is held to 0 in the same way.
             EXPECT_EQ (e.grid.editPattern, 3);
             EXPECT_TRUE (e.patternKeys[3].getToggleState());
             EXPECT_EQ (readSettings()->getValue ("edit"), "3");
         }},
        {"setEditPattern -1",
         false,
         {},
         [] (OrvoTorvenEditor& e) { e.setEditPattern (-1); },
         "",
         [] (OrvoTorvenEditor& e) { EXPECT_TRUE (e.patternKeys[0].getToggleState()); }},
        {"showSong, then STEPS", false, [] (OrvoTorvenEditor& e) { e.setEditPattern (1); },
         [] (OrvoTorvenEditor& e) { e.songKey.triggerClick(); }, "",
         [] (OrvoTorvenEditor& e)
         {
             // triggerClick only posts a message, so the click takes effect once the message loop
             // has run; without this the song view would not be showing yet.
             juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
             EXPECT_TRUE (e.songView.isVisible());
             EXPECT_TRUE (e.loopKey.isVisible());
             // While the song shows, no pattern key is lit, but the edited pattern is remembered:
             // going back to the steps lights key 1 again, as set in before.
             for (auto& key : e.patternKeys)
                 EXPECT_FALSE (key.getToggleState());
             e.showSong (false);
             EXPECT_TRUE (e.patternKeys[1].getToggleState());
         }},
        {"showBoxes",
         false,
         {},
         [] (OrvoTorvenEditor& e) { e.showBoxes (true); },
         "THE BOXES  |  PICK ONE TO PLAY IT  |  ESC: BACK",
         [] (OrvoTorvenEditor& e)
         {
             EXPECT_TRUE (e.boxesKey.getToggleState());
             // The status is cleared first, so that a text posted by the second call would be
             // noticed.
             e.setStatus ({});
             e.showBoxes (true);
             EXPECT_EQ (e.statusText, "") << "showing them again does nothing";
         }},
        {"togglePlay twice",
         true,
         {},
         [] (OrvoTorvenEditor& e)
         {
             // The playing state has to be checked between the two calls, since the second one
             // undoes it before check runs. This row leaves audioOutputOpen as the rig set it up.
             e.togglePlay();
             EXPECT_EQ (e.playKey.getButtonText(), "STOP");
             EXPECT_TRUE (e.playKey.getToggleState());
             e.togglePlay();
         },
         "",
         [this] (OrvoTorvenEditor& e)
         {
             EXPECT_FALSE (processor->standalonePlaying.load());
             EXPECT_EQ (e.playKey.getButtonText(), "PLAY");
         }},
        {"PLAY with no audio output open",
         true,
         [] (OrvoTorvenEditor& e) { e.audioOutputOpen = [] { return false; }; },
         [this] (OrvoTorvenEditor& e) { window->click (centreOf (e.playKey)); },
         "NO AUDIO OUTPUT  |  MIDI > PORTS PICKS ONE",
         [this] (OrvoTorvenEditor& e)
         {
             EXPECT_FALSE (processor->standalonePlaying.load()) << "no clock runs without a device";
             EXPECT_FALSE (e.playKey.getToggleState());
             EXPECT_EQ (e.playKey.getButtonText(), "PLAY");
             // Clears the first message, so the same text afterwards can only come from the second
             // press.
             e.setStatus ({});
             e.togglePlay();
             EXPECT_EQ (e.statusText, "NO AUDIO OUTPUT  |  MIDI > PORTS PICKS ONE") << "every press says it";
             EXPECT_FALSE (processor->standalonePlaying.load());
         }},
        {"PLAY while the output it played through is tried again",
         true,
         [] (OrvoTorvenEditor& e)
         {
             // Both callbacks are needed for this text: the output is closed and is being
             // reopened. With only the first one set, as in the row above, the part about trying
             // again is missing.
             e.audioOutputOpen = [] { return false; };
             e.audioOutputReopening = [] { return true; };
         },
         [this] (OrvoTorvenEditor& e) { window->click (centreOf (e.playKey)); },
         "NO AUDIO OUTPUT  |  TRYING IT AGAIN  |  MIDI > PORTS PICKS ONE",
         [this] (OrvoTorvenEditor&) { EXPECT_FALSE (processor->standalonePlaying.load()); }},
        {"SPACE with no audio output open",
         true,
         [] (OrvoTorvenEditor& e) { e.audioOutputOpen = [] { return false; }; },
         [] (OrvoTorvenEditor& e) { e.keyPressed (juce::KeyPress (juce::KeyPress::spaceKey)); },
         "NO AUDIO OUTPUT  |  MIDI > PORTS PICKS ONE",
         {}},
        {"PLAY with an audio output open",
         true,
         [] (OrvoTorvenEditor& e) { e.audioOutputOpen = [] { return true; }; },
         [this] (OrvoTorvenEditor& e) { window->click (centreOf (e.playKey)); },
         "",
         [this] (OrvoTorvenEditor&) { EXPECT_TRUE (processor->standalonePlaying.load()); }},
        {"a plug-in never speaks of audio outputs",
         false,
         [] (OrvoTorvenEditor& e) { e.audioOutputOpen = [] { return false; }; },
         [] (OrvoTorvenEditor& e)
         {
             // The output is reported closed here too, yet neither the key press nor the direct
             // call may post the notice, because the editor was not opened as standalone.
             e.keyPressed (juce::KeyPress (juce::KeyPress::spaceKey));
             e.togglePlay();
         },
         "",
         {}},
        {"soloAlone with nothing soloed",
         false,
         {},
         [] (OrvoTorvenEditor& e) { e.soloAlone (kick); },
         "",
         [this] (OrvoTorvenEditor&)
         {
             EXPECT_EQ (soloMask (*processor), 1 << kick);
             EXPECT_EQ (lastStepLabel (*processor), "SOLO  KICK ALONE");
         }},
        {"soloAlone again", false, [] (OrvoTorvenEditor& e) { e.soloAlone (kick); },
         [] (OrvoTorvenEditor& e) { e.soloAlone (kick); }, "",
         [this] (OrvoTorvenEditor&)
         {
             // Soloing the drum that is already the only one soloed works as a toggle: the mask
             // goes back to 0 and the step is named for all solos being off.
             EXPECT_EQ (soloMask (*processor), 0);
             EXPECT_EQ (lastStepLabel (*processor), "SOLO  ALL OFF");
         }},
        {"soloAlone over two solos", false,
         [this] (OrvoTorvenEditor&)
         {
             // The kick is soloed here but not alone, so soloAlone must drop the snare and keep
             // the kick. Turning solo off is reserved for a drum that is the only one soloed.
             setValue (index::solo (kick), 1.0f);
             setValue (index::solo (snare), 1.0f);
         },
         [] (OrvoTorvenEditor& e) { e.soloAlone (kick); }, "",
         [this] (OrvoTorvenEditor&)
         {
             EXPECT_EQ (soloMask (*processor), 1 << kick);
             EXPECT_EQ (lastStepLabel (*processor), "SOLO  KICK ALONE");
         }},
        {"the SOLO key's Alt-click",
         false,
         {},
         [this] (OrvoTorvenEditor& e)
         { window->click (centreOf (e.strips[tom].soloKey), juce::ModifierKeys (juce::ModifierKeys::altModifier)); },
         "",
         [this] (OrvoTorvenEditor&)
         {
             EXPECT_EQ (soloMask (*processor), 1 << tom);
             EXPECT_EQ (lastStepLabel (*processor), "SOLO  TOM ALONE");
         }},
        {"clearSolo with nothing soloed",
         false,
         {},
         [] (OrvoTorvenEditor& e) { e.clearSolo(); },
         "",
         [this] (OrvoTorvenEditor&) { EXPECT_FALSE (processor->undoManager.canUndo()); }},
        {"the CLEAR SOLO key", false,
         [this] (OrvoTorvenEditor& e)
         {
             setValue (index::solo (metal), 1.0f);
             // The tick comes after the value is set, so the editor has taken in the new solo
             // before its key is clicked.
             e.timerCallback();
         },
         [this] (OrvoTorvenEditor& e) { window->click (centreOf (e.clearSoloKey)); }, "",
         [this] (OrvoTorvenEditor&)
         {
             EXPECT_EQ (soloMask (*processor), 0);
             EXPECT_EQ (lastStepLabel (*processor), "SOLO  ALL OFF");
         }},
        {"a click on a drum's name",
         false,
         {},
         [this] (OrvoTorvenEditor& e) { window->click (centreOf (e.strips[clap].nameKey)); },
         "",
         [this] (OrvoTorvenEditor&) { EXPECT_FLOAT_EQ (processor->padHits[clap].load(), 0.8f); }},
        {"a Shift-click on a drum's name",
         false,
         {},
         [this] (OrvoTorvenEditor& e)
         { window->click (centreOf (e.strips[clap].nameKey), juce::ModifierKeys (juce::ModifierKeys::shiftModifier)); },
         "",
         [this] (OrvoTorvenEditor&) { EXPECT_FLOAT_EQ (processor->padHits[clap].load(), 1.0f); }},
        {"a click on a scope",
         false,
         {},
         [this] (OrvoTorvenEditor& e)
         {
             e.timerCallback();
             // cellBounds is relative to the scopes, so their own position is added to reach the
             // coordinates in which the click is given.
             window->click (e.scopes.cellBounds (rim).getCentre() + e.scopes.getPosition().toFloat());
         },
         "",
         [this] (OrvoTorvenEditor&) { EXPECT_FLOAT_EQ (processor->padHits[rim].load(), 0.8f); }},
        {"audition outside the drums",
         false,
         {},
         [] (OrvoTorvenEditor& e)
         {
             // One index below the first drum and one past the last. Both must be ignored, which
             // the check sees from the pad hits all staying at 0, the value for no hit waiting.
             e.audition (-1);
             e.audition (8);
         },
         "",
         [this] (OrvoTorvenEditor&)
         {
             for (auto& hit : processor->padHits)
                 EXPECT_EQ (hit.load(), 0.0f);
         }},
        {"the UNDO and REDO keys", false,
         [this] (OrvoTorvenEditor&)
         {
             // Reads the full set of values, changes one and applies them as a single named
             // transaction, so one undo is enough to take HEAT back.
             Values values;
             processor->readCurrentValues (values.data());
             values[index::heat] = 0.9f;
             processor->applyValues (values.data(), transactionName ("HEAT"));
         },
         [this] (OrvoTorvenEditor& e)
         {
             window->click (centreOf (e.undoKey));
             // Has to be checked here, because the redo that follows puts 0.9 back before check
             // runs.
             EXPECT_FLOAT_EQ (value (index::heat), paramSpecs()[index::heat].defaultValue);
             window->click (centreOf (e.redoKey));
         },
         "", [this] (OrvoTorvenEditor&) { EXPECT_FLOAT_EQ (value (index::heat), 0.9f); }},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.action);
        auto& e = reopenLive (c.standalone);
        // Emptied so that canUndo and the step labels speak only of what the row itself does. In
        // the clearSolo row, an empty history afterwards proves that nothing was recorded.
        processor->undoManager.clearUndoHistory();
        if (c.before)
            c.before (e);
        // Comes after before, whose own actions may have posted a text, and ahead of clearing the
        // repaints, because setting the status can itself ask for one.
        e.setStatus ({});
        window->repainted.clear();

        c.act (e);
        EXPECT_EQ (e.statusText, c.status);
        if (c.check)
            c.check (e);
    }
}

TEST_F (EditorActions, HistoryOpensAndClosesItsPanel)
{
    auto& e = openLive();
    Values values;
    processor->readCurrentValues (values.data());
    // One recorded change gives the history a step to go back over; clicking row 1 below must
    // return PRESS to its default.
    values[index::press] = 0.5f;
    processor->applyValues (values.data(), transactionName ("PRESS"));

    window->click (centreOf (e.historyKey));
    // Stops the test if the panel is missing, since the lines after it dereference the pointer.
    ASSERT_NE (e.historyPanel, nullptr);
    EXPECT_EQ (e.historyPanel->getParentComponent(), &e.content);
    EXPECT_EQ (e.historyPanel->getBounds(), juce::Rectangle<int> (656, 64, 320, 400));
    EXPECT_TRUE (e.historyKey.getToggleState());

    // A click on a row posts what it did.
    e.historyPanel->refreshRows();
    e.historyPanel->listBoxItemClicked (1,
                                        juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {}, {},
                                                          0.0f, 0.0f, 0.0f, 0.0f, 0.0f, &e, &e, {}, {}, {}, 1, false));
    EXPECT_TRUE (e.statusText.isNotEmpty());
    EXPECT_FLOAT_EQ (value (index::press), paramSpecs()[index::press].defaultValue);

    // CLOSE asks for the panel to go; it goes after its own handler returned.
    e.historyPanel->closeKey.triggerClick();
    // Both the posted click and the delayed removal of the panel need the message loop to run;
    // until then the pointer would still be set.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_EQ (e.historyPanel, nullptr);
    EXPECT_FALSE (e.historyKey.getToggleState());

    // The HISTORY key again opens it; the editor's teardown with the panel open is clean.
    e.toggleHistory();
    EXPECT_NE (e.historyPanel, nullptr);
    // Takes a copy of the callback, because the panel that holds the original goes away together
    // with the editor.
    auto closeLater = e.historyPanel->onClose;
    window.reset();
    editor.reset();
    // Called when the editor no longer exists. The callback has to cope with that twice: here, and
    // when a message it may have posted is delivered by the loop below.
    closeLater();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
}
