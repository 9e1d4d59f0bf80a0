// RANDOM and RESET in the window: only the chosen parts change, as one named step each; ORIGINAL and BACK TO
// RANDOM; one dock open at a time; each dock's ticks and amount kept whenever it closes, the window's close included.
#include "editor/LiveEditorRig.h"

#include "model/UndoNames.h"
#include "support/TextProbe.h"
#include "ui/commands/DockParts.h"

using namespace orvo::torven;
using orvo::test::LiveEditorTest;

namespace
{
using RandomAndReset = LiveEditorTest;

// Every entry away from its default (within its range), so a reset shows wherever it lands.
Values awayFromDefaults()
{
    Values values;
    defaultValues (values.data());
    for (int i = 0; i < numParams; ++i)
    {
        const auto& spec = paramSpecs()[(size_t)i];
        // An entry whose default sits at its maximum drops to its minimum; any other default jumps
        // to the maximum. Either way the entry moves, provided its minimum and maximum differ.
        values[(size_t)i] = values[(size_t)i] == spec.max ? spec.min : spec.max;
    }
    return values;
}

juce::String stored (const std::unique_ptr<juce::PropertiesFile>& settings, const char* key)
{
    return settings->getValue (key, "<none>");
}
} // namespace

TEST_F (RandomAndReset, TheRandomKeyOpensTheDockAndClosingKeepsItsState)
{
    auto& e = openLive();
    window->click (centreOf (e.randomKey));
    ASSERT_NE (e.randomDock, nullptr);
    // This reference dies with the dock. After the posted close below, the test goes through
    // e.randomDock again.
    auto& dock = *e.randomDock;
    EXPECT_TRUE (e.randomKey.getToggleState());
    EXPECT_EQ (dock.getBounds(), juce::Rectangle<int> (24, 664, 600, 176));
    // The state text is the amount, a bar, then the ticked parts separated by blanks. Here that is
    // amount 60 with three parts ticked, which is what opens when nothing was stored.
    EXPECT_EQ (dock.getState(), "60|KICK SNARE HATS");
    EXPECT_EQ (dock.getTextLine(), "");
    EXPECT_FALSE (dock.originalKey.isVisible());
    EXPECT_EQ (dock.goKey.getButtonText(), "ROLL");
    EXPECT_EQ (dock.quickKeyFor ("THE GROOVE")->getTooltip(), "Tick GROOVE, PATTERN");

    dock.tickOnly ({"GROOVE"});
    dock.amount.setValue (80.0);
    // The key's centre is relative to the dock, while the click takes window coordinates, so the
    // dock's position is added.
    window->click (centreOf (dock.closeKey) + dock.getPosition().toFloat());
    ASSERT_NE (e.randomDock, nullptr) << "the close key closes one message later";
    runPostedCalls();
    EXPECT_EQ (e.randomDock, nullptr);
    EXPECT_FALSE (e.randomKey.getToggleState());
    EXPECT_EQ (stored (readSettings(), "random"), "80|GROOVE");

    // Closing wrote "80|GROOVE" to the settings, and the new dock starts from that text, not from
    // the old dock object.
    e.toggleRandomDock();
    EXPECT_EQ (e.randomDock->getState(), "80|GROOVE") << "reopened as it was left";

    // ESC in the dock closes it the same way; a close posted for a dock closed meanwhile does nothing.
    e.randomDock->tickOnly ({"TOM"});
    EXPECT_TRUE (e.randomDock->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    // ESC has only posted its close, so this toggle closes the old dock at once and stores
    // "80|TOM"; the next one opens a new dock. The posted close then arrives late and must leave
    // the new dock alone.
    e.toggleRandomDock();
    e.toggleRandomDock();
    runPostedCalls();
    ASSERT_NE (e.randomDock, nullptr) << "the reopened dock stays";
    EXPECT_EQ (stored (readSettings(), "random"), "80|TOM");
}

TEST_F (RandomAndReset, StoredStatesOpenAsStored)
{
    // Damaged text is repaired piece by piece. "lots" is no number, so the amount falls back to
    // 60, and KICK with a second bar after it ticks nothing. 9999 is held to 100, and "kick" in
    // small letters is dropped while TOM stays.
    const struct
    {
        const char* random;
        const char* reset;
        const char* randomOpens;
        const char* resetOpens;
    } cases[] = {
        {"45|", "60|BELLOWS", "45|", "60|BELLOWS"}, // a state without names ticks nothing
        {"", "", "60|KICK SNARE HATS", "60|KICK"},  // never written: the first ticks
        {"lots|KICK|", "9999|kick TOM", "60|", "100|TOM"},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.random);
        // Everything is torn down before the settings are written. The panel left open by the
        // previous case stores its state when the window closes, and would otherwise overwrite
        // this case's text. The editor must go before the processor it was made for.
        window.reset();
        editor.reset();
        processor.reset();
        storeSettings ({{"random", c.random}, {"reset", c.reset}});
        auto& e = openLive();
        e.toggleRandomDock();
        EXPECT_EQ (e.randomDock->getState(), c.randomOpens);
        // ROLL is enabled only with something ticked: the first and third cases open with it
        // disabled, the second with it enabled.
        EXPECT_EQ (e.randomDock->goKey.isEnabled(), !e.randomDock->tickedParts().isEmpty());
        e.toggleResetPanel();
        EXPECT_EQ (e.resetPanel->getState(), c.resetOpens);
    }
}

TEST_F (RandomAndReset, OneDockAtATimeAndTheWindowsCloseKeepsTheirState)
{
    auto& e = openLive();
    e.toggleRandomDock();
    e.randomDock->tickOnly ({"METAL"});

    window->click (centreOf (e.resetKey));
    // No posted calls have run since the click. Opening one dock closes the other directly, unlike
    // the close key, which needs one more message.
    EXPECT_EQ (e.randomDock, nullptr);
    ASSERT_NE (e.resetPanel, nullptr);
    EXPECT_FALSE (e.randomKey.getToggleState());
    EXPECT_TRUE (e.resetKey.getToggleState());
    EXPECT_EQ (stored (readSettings(), "random"), "60|METAL");
    EXPECT_EQ (e.resetPanel->getState(), "60|KICK");
    // RESET hides the amount but still carries it in its state text, which is why 60 leads
    // "60|KICK" above.
    EXPECT_FALSE (e.resetPanel->amount.isVisible());
    EXPECT_EQ (e.resetPanel->goKey.getButtonText(), "RESET");
    EXPECT_EQ (e.resetPanel->closeKey.getButtonText(), "CANCEL");
    EXPECT_NE (e.resetPanel->quickKeyFor ("ALL BUT THE PATTERN"), nullptr);

    e.toggleRandomDock();
    EXPECT_EQ (e.resetPanel, nullptr);
    EXPECT_EQ (stored (readSettings(), "reset"), "60|KICK");

    // THE BOXES close the dock, and so does ESC in the window.
    e.showBoxes (true);
    EXPECT_EQ (e.randomDock, nullptr);
    e.showBoxes (false);
    e.toggleResetPanel();
    // ESC in the window closes the panel within the call, so no posted calls have to run before
    // the check.
    e.escape();
    EXPECT_EQ (e.resetPanel, nullptr);

    // The window closes with a dock open: its ticks and amount are kept all the same.
    e.toggleRandomDock();
    e.randomDock->tickOnly ({"CLAP", "RIM"});
    e.randomDock->amount.setValue (12.0);
    // The old editor is replaced here, so e must not be used below this line; again is the new
    // one.
    auto& again = reopenLive();
    EXPECT_EQ (stored (readSettings(), "random"), "12|CLAP RIM");
    again.toggleRandomDock();
    EXPECT_EQ (again.randomDock->getState(), "12|CLAP RIM");
}

TEST_F (RandomAndReset, ARollChangesOnlyItsPartsAsOneStep)
{
    auto& e = openLive();
    auto& p = *processor;
    e.toggleRandomDock();
    e.randomDock->tickOnly ({"KICK", "GROOVE"});
    const auto before = liveValues();

    e.randomDock->amount.setValue (100.0);
    e.randomDock->go();

    const auto after = liveValues();
    bool kickMoved = false;
    for (int i = 0; i < numParams; ++i)
    {
        const auto part = ui::partOfEntry (i);
        if (part != "KICK" && part != "GROOVE")
        {
            EXPECT_EQ (after[(size_t)i], before[(size_t)i]) << "entry " << i;
        }
        // One moved KICK entry is enough, since a random draw may land on an entry's old value.
        // GROOVE may change but is not required to.
        kickMoved = kickMoved || (part == "KICK" && after[(size_t)i] != before[(size_t)i]);
    }
    EXPECT_TRUE (kickMoved);
    EXPECT_EQ (transactionLabel (p.undoManager.getUndoDescription()), "RANDOM  KICK GROOVE");
    EXPECT_EQ (e.randomDock->getTextLine(),
               "RANDOM  KICK GROOVE   (LEVELS, PANS, MUTES, OUT, TEMPO AND LOCK NEVER CHANGE)");
    EXPECT_TRUE (e.randomDock->originalKey.isVisible());
    EXPECT_EQ (e.randomDock->originalKey.getButtonText(), "ORIGINAL");

    // A single undo has to restore KICK and GROOVE together. Had the roll been split into two
    // steps, one part would still differ.
    e.undoStep();
    EXPECT_EQ (liveValues(), before);
}

// Every part rolled makes the longest result: beside the keys it wraps, whole, at every size of the window.
TEST_F (RandomAndReset, TheResultLineReadsWholeBesideTheKeys)
{
    auto& e = openLive();
    e.toggleRandomDock();
    auto& dock = *e.randomDock;
    dock.tickOnly (ui::dockParts());

    // Paints the dock and looks at the glyphs that touch the text area. Each must lie inside it,
    // which catches overflow, and their number must match the text, which catches a line cut
    // short.
    const auto expectWhole = [&dock] (const char* after)
    {
        const auto line = dock.getTextLine();
        // An empty line would draw no glyph and match a count of zero, so it has to fail here
        // first.
        ASSERT_TRUE (line.isNotEmpty());
        for (const float scale : {0.7f, 1.0f, 1.75f})
        {
            // The scaled area is rounded outwards and widened by one pixel, so glyph edges that
            // fall between pixels still count as inside. A left edge at 15 scaled by 0.7 is 10.5,
            // which becomes 10 and then 9.
            const auto area = (dock.textLineArea().toFloat() * scale).getSmallestIntegerContainer().expanded (1);
            int drawn = 0;
            for (const auto& glyph : orvo::test::paintGlyphs (dock, scale))
                if (glyph.box.intersects (area))
                {
                    ++drawn;
                    EXPECT_TRUE (area.contains (glyph.box)) << after << " at " << scale << ": a glyph at "
                                                            << glyph.box.toString() << " leaves " << area.toString();
                }
            // Blanks draw no glyph, so they are left out of the count. "ORIGINAL: WHAT YOU HAD
            // BEFORE YOU ROLLED" has 40 characters, 6 of them blanks, and must draw 34 glyphs.
            EXPECT_EQ (drawn, line.removeCharacters (" ").length()) << after << " at " << scale << ": " << line;
        }
    };

    dock.go();
    expectWhole ("a roll");
    e.toggleOriginal();
    expectWhole ("ORIGINAL, beside the wide BACK TO RANDOM key");
}

TEST_F (RandomAndReset, OriginalAndBackToRandom)
{
    auto& e = openLive();
    auto& p = *processor;
    p.held.presetName = "MY SET";
    const auto original = liveValues();

    e.toggleRandomDock();
    auto& dock = *e.randomDock;
    dock.tickOnly ({"SNARE"});
    dock.go();
    // The name changes after the roll, so it shows when the roll is remembered: ROLLED can come
    // back only if the state is taken at the ORIGINAL click and not at the roll.
    p.held.presetName = "ROLLED";
    const auto rolled = liveValues();
    // Had the roll changed nothing, the value checks below would pass without proving anything.
    ASSERT_NE (rolled, original);

    // ORIGINAL: the values and names from before the first roll, as one step.
    window->click (centreOf (dock.originalKey) + dock.getPosition().toFloat());
    EXPECT_EQ (liveValues(), original);
    EXPECT_EQ (p.held.presetName, "MY SET");
    EXPECT_TRUE (p.showingOriginal);
    EXPECT_EQ (transactionLabel (p.undoManager.getUndoDescription()), "ORIGINAL");
    EXPECT_EQ (dock.originalKey.getButtonText(), "BACK TO RANDOM");
    EXPECT_EQ (dock.getTextLine(), "ORIGINAL: WHAT YOU HAD BEFORE YOU ROLLED");

    // One undo brings the roll back with its names.
    e.undoStep();
    EXPECT_EQ (liveValues(), rolled);
    EXPECT_EQ (p.held.presetName, "ROLLED");
    // Redo must also put the original back on show, because the next toggle relies on that to go
    // back to the roll.
    e.redoStep();
    EXPECT_EQ (p.held.presetName, "MY SET");

    // BACK TO RANDOM: the roll as it stood at the ORIGINAL click.
    e.toggleOriginal();
    EXPECT_EQ (liveValues(), rolled);
    EXPECT_EQ (p.held.presetName, "ROLLED");
    EXPECT_FALSE (p.showingOriginal);
    EXPECT_EQ (transactionLabel (p.undoManager.getUndoDescription()), "BACK TO RANDOM");
    EXPECT_EQ (dock.getTextLine(), "BACK TO THE ROLL");

    // A knob turned after the roll is part of what BACK TO RANDOM brings back.
    p.beginNamedTransaction (transactionName ("TURN"));
    setValue (index::drum (snare, index::tune), paramSpecs()[(size_t)index::drum (snare, index::tune)].min);
    // The first toggle below remembers this state and shows the original; the second brings it
    // back. Returning the earlier rolled values would lose the turned knob.
    const auto turned = liveValues();
    e.toggleOriginal();
    EXPECT_EQ (liveValues(), original);
    e.toggleOriginal();
    EXPECT_EQ (liveValues(), turned);

    // A roll while the original shows takes that moment, names and all, as the new original.
    e.toggleOriginal();
    p.beginNamedTransaction (transactionName ("HEAT"));
    setValue (index::heat, 0.25f);
    p.held.presetName = "EDITED";
    // These values replace the original held since the first roll. After the TOM roll, ORIGINAL
    // must give back heat at 0.25 and the name EDITED, no longer MY SET.
    const auto edited = liveValues();
    dock.tickOnly ({"TOM"});
    dock.go();
    e.toggleOriginal();
    EXPECT_EQ (liveValues(), edited);
    EXPECT_EQ (p.held.presetName, "EDITED");
}

TEST_F (RandomAndReset, OriginalWithNothingHeldOnlyResyncsItsKey)
{
    auto& e = openLive();
    auto& p = *processor;
    e.toggleRandomDock();
    e.randomDock->go();
    p.loadFactoryPreset (1); // a load forgets what came before the rolls
    const auto before = liveValues();
    // The whole list of step names is compared, so even a step that changes no value would be
    // noticed.
    const auto steps = p.undoManager.getUndoDescriptions();

    // Clears the roll's own result, so that any text found afterwards must come from the toggle.
    e.randomDock->setTextLine ({});
    e.toggleOriginal();
    EXPECT_EQ (liveValues(), before);
    EXPECT_EQ (p.undoManager.getUndoDescriptions(), steps);
    // No timer tick has run since the load, so the toggle itself has to hide the key.
    EXPECT_FALSE (e.randomDock->originalKey.isVisible());
    EXPECT_EQ (e.randomDock->getTextLine(), "") << "nothing to say for nothing";
}

TEST_F (RandomAndReset, ResetPutsBackOnlyTheTickedParts)
{
    // Both ends are included: range (8, 16) gives nine entries.
    const auto range = [] (int from, int to)
    {
        std::vector<int> entries;
        for (int i = from; i <= to; ++i)
            entries.push_back (i);
        return entries;
    };
    const auto join = [] (std::vector<int> a, const std::vector<int>& b)
    {
        a.insert (a.end(), b.begin(), b.end());
        return a;
    };

    // The expected entries are spelt out by index instead of being asked from ui::partOfEntry, so
    // a wrong mapping there cannot confirm itself. Moving a parameter to another index means
    // updating these numbers too.
    std::vector<int> pattern;
    for (int d = 0; d < numDrums; ++d)
        pattern = join (pattern, range (index::drum (d, index::stepsA), index::drum (d, index::accentsB)));
    pattern = join (pattern, range (116, 181));

    const struct
    {
        juce::StringArray parts;
        std::vector<int> entries;
    } cases[] = {
        {{"KICK"}, join (range (8, 16), {182})},
        {{"HATS"}, join (join (range (73, 81), range (86, 94)), {187, 188})},
        {{"BELLOWS"}, range (112, 115)},
        {{"GROOVE"}, range (1, 5)},
        {{"PATTERN"}, pattern},
        {{"METAL", "GROOVE"}, join (join (range (99, 107), {189}), range (1, 5))},
    };

    for (const auto& c : cases)
    {
        const auto label = "RESET  " + c.parts.joinIntoString (" ");
        SCOPED_TRACE (label);
        auto& e = reopenLive();
        auto& p = *processor;
        const auto away = awayFromDefaults();
        // The away values are a step of their own, so undoing the reset returns to them and not to
        // the defaults.
        p.applyValues (away.data(), transactionName ("AWAY"));
        const auto before = liveValues();
        Values defaults;
        defaultValues (defaults.data());

        e.toggleResetPanel();
        e.resetPanel->tickOnly (c.parts);
        e.resetPanel->go();

        const auto after = liveValues();
        for (int i = 0; i < numParams; ++i)
        {
            const bool resets = std::find (c.entries.begin(), c.entries.end(), i) != c.entries.end();
            // Because the starting values are away from the defaults, this catches both mistakes:
            // a ticked entry left behind and an unticked one reset by accident.
            EXPECT_NEAR (after[(size_t)i], resets ? defaults[(size_t)i] : before[(size_t)i], 1e-4f) << "entry " << i;
        }
        EXPECT_EQ (transactionLabel (p.undoManager.getUndoDescription()), label);
        EXPECT_EQ (e.resetPanel->getTextLine(), label + "  (UNDO TAKES IT BACK)") << "one case in one line";
        ASSERT_NE (e.resetPanel, nullptr) << "the panel stays open";

        e.undoStep();
        EXPECT_EQ (liveValues(), before);
    }
}

TEST_F (RandomAndReset, AfterAResetTheCloseKeySaysTheResetStays)
{
    auto& e = openLive();
    const auto away = awayFromDefaults();
    processor->applyValues (away.data(), transactionName ("AWAY"));

    e.toggleResetPanel();
    // The key belongs to the panel and goes with it, so this reference is not used once the posted
    // close has run.
    auto& close = e.resetPanel->closeKey;
    EXPECT_EQ (close.getButtonText(), "CANCEL") << "before a reset, closing changes nothing";

    e.resetPanel->tickOnly ({"KICK"});
    e.resetPanel->go();
    const auto reset = liveValues();
    EXPECT_EQ (close.getButtonText(), "CLOSE");
    EXPECT_TRUE (close.getTooltip().contains ("the reset stays")) << close.getTooltip();
    EXPECT_FALSE (close.getTooltip().contains ("nothing changes"));

    // And so it does.
    window->click (centreOf (close) + e.resetPanel->getPosition().toFloat());
    runPostedCalls();
    EXPECT_EQ (e.resetPanel, nullptr);
    EXPECT_EQ (liveValues(), reset);

    // A panel opened afresh offers CANCEL again; RANDOM's CLOSE never changes.
    e.toggleResetPanel();
    EXPECT_EQ (e.resetPanel->closeKey.getButtonText(), "CANCEL");
    e.toggleRandomDock();
    e.randomDock->go();
    EXPECT_EQ (e.randomDock->closeKey.getButtonText(), "CLOSE");
}

TEST_F (RandomAndReset, EverythingNeverTouchesSequenceLockTempoOrSolo)
{
    auto& e = openLive();
    auto& p = *processor;
    const auto away = awayFromDefaults();
    p.applyValues (away.data(), transactionName ("AWAY"));
    const auto before = liveValues();

    e.toggleResetPanel();
    // The quick key only sets ticks; nothing is reset until go() runs.
    window->click (centreOf (*e.resetPanel->quickKeyFor ("EVERYTHING")) + e.resetPanel->getPosition().toFloat());
    e.resetPanel->go();

    const auto after = liveValues();
    // These entries were moved away from their defaults above, so a reset that reached them would
    // show.
    for (const int i : {index::seqOn, index::patternLock, index::tempo, index::solo (0), index::solo (7)})
        EXPECT_EQ (after[(size_t)i], before[(size_t)i]) << "entry " << i;

    // Again, with everything on its defaults: no parameter moves, and an empty list says so.
    e.resetPanel->go();
    EXPECT_EQ (liveValues(), after);
    // The empty list is passed in directly, because the panel still has the ticks set by
    // EVERYTHING.
    e.resetParts ({}, 0.6f);
    EXPECT_EQ (e.resetPanel->getTextLine(), "NOTHING TICKED");
    EXPECT_EQ (liveValues(), after);
}

TEST_F (RandomAndReset, MidiRandomOpensTheDockAndRolls)
{
    auto& e = openLive();
    auto& p = *processor;
    storeSettings ({{"random", "70|CLAP"}});
    // The settings were written after the editor had opened, so it must read them again before the
    // dock can open with "70|CLAP".
    e.settingsFile->reload();

    // The request is only a flag on the processor. The editor acts on it at its next timer tick,
    // which opens the dock if needed and rolls with the stored ticks and amount.
    p.randomRequested = true;
    e.timerCallback();
    ASSERT_NE (e.randomDock, nullptr);
    EXPECT_EQ (e.randomDock->getState(), "70|CLAP");
    EXPECT_EQ (transactionLabel (p.undoManager.getUndoDescription()), "RANDOM  CLAP");
    EXPECT_TRUE (p.hasOriginal);

    // With nothing ticked the request rolls nothing.
    e.randomDock->tickOnly ({});
    const auto before = liveValues();
    p.randomRequested = true;
    e.timerCallback();
    EXPECT_EQ (liveValues(), before);

    // The tick keeps the ORIGINAL key on the processor's memory: a load hides it.
    p.loadFactoryPreset (2);
    e.timerCallback();
    EXPECT_FALSE (e.randomDock->originalKey.isVisible());
}
