// The 33 ms tick: what it updates and the only areas it repaints, the hint line's priorities and the status
// line's time-out.
#include "editor/LiveEditorRig.h"

#include "model/StepStorage.h"
#include "ui/editor/EditorHint.h"

using namespace orvo::torven;
using orvo::test::LiveEditorTest;

namespace
{
using EditorRefresh = LiveEditorTest;
using Regions = std::set<std::string>;

// Changes the live snapshot in place, so fields the callback leaves alone keep their values. That
// lets a case move one field against the state its "before" wrote.
void writeSnapshot (OrvoTorvenProcessor& processor, const std::function<void (ScopeSnapshot&)>& change)
{
    // Held until the function returns, so the whole change lands between two reads of the
    // snapshot. The lock is not re-entrant: a callback must not call writeSnapshot itself.
    const juce::SpinLock::ScopedLockType lock (processor.drumEngine.scopeLock);
    change (processor.drumEngine.snapshot);
}
} // namespace

// Each row opens the window, lets it settle, makes one change and runs a single tick. The
// repainted regions must match the set exactly, so a region too many fails as surely as a missing
// one.
TEST_F (EditorRefresh, EachTickRepaintsOnlyWhatChanged)
{
    const int kickMute = index::drum (kick, index::mute);
    const struct
    {
        const char* state;
        std::function<void()> before; // the state the window settles in first
        std::function<void()> change;
        // An empty set means the tick may repaint nothing, as when the level goes from 0.0003 to
        // 0.0002.
        Regions repainted;
        std::function<void (OrvoTorvenEditor&)> check;
    } cases[] = {
        {"stopped and unchanged",
         {},
         {},
         {},
         [] (OrvoTorvenEditor& e) { EXPECT_EQ (e.hintText, "THE SONG IS STOPPED  |  PRESS PLAY IN YOUR DAW"); }},
        {"starts playing",
         {},
         [this]
         {
             // The start changes running, step and level together, so the whole grid is expected
             // here, where a mere step forward repaints two steps.
             writeSnapshot (*processor,
                            [] (ScopeSnapshot& s)
                            {
                                s.running = true;
                                s.step = 4;
                                s.masterLevel = 0.5f;
                            });
         },
         {"title", "readout", "grid", "patternLeft", "meterBar"},
         [] (OrvoTorvenEditor& e)
         {
             EXPECT_EQ (e.hintText, "");
             EXPECT_EQ (e.grid.snapshot.step, 4);
             // The song view takes the new snapshot too, though it adds no region to the set.
             EXPECT_TRUE (e.songView.snapshot.running);
         }},
        {"plays on, the meter still",
         [this]
         {
             // The same values as in the start above, settled beforehand so that the start's own
             // repaints are over. Moving from step 4 to 5 then touches the step left, the step
             // reached and the readout; the level stays at 0.5, so the meter bar is not in the
             // set.
             writeSnapshot (*processor,
                            [] (ScopeSnapshot& s)
                            {
                                s.running = true;
                                s.step = 4;
                                s.masterLevel = 0.5f;
                            });
         },
         [this] { writeSnapshot (*processor, [] (ScopeSnapshot& s) { s.step = 5; }); },
         {"readout", "step 4", "step 5"},
         {}},
        {"the level moves on a dark skin",
         [this] { editor->applySkin (Skin::noche); },
         [this] { writeSnapshot (*processor, [] (ScopeSnapshot& s) { s.masterLevel = 0.3f; }); },
         {"glow", "meterBar"},
         {}},
        {"the level falls below what the meter shows",
         [this] { writeSnapshot (*processor, [] (ScopeSnapshot& s) { s.masterLevel = 0.0003f; }); },
         [this] { writeSnapshot (*processor, [] (ScopeSnapshot& s) { s.masterLevel = 0.0002f; }); },
         {},
         {}},
        {"a MIDI learn pending",
         {},
         [this] { processor->midiMap->learnTarget = index::swing; },
         {"midiKey"},
         [] (OrvoTorvenEditor& e) { EXPECT_TRUE (e.midiKey.getToggleState()); }},
        {"a strip muted",
         {},
         [this, kickMute] { setValue (kickMute, 1.0f); },
         {"content", "grid", "scope 0"},
         [] (OrvoTorvenEditor& e)
         {
             // The numbers in the region names are drum indices: kick is 0, so its cell is "scope
             // 0".
             EXPECT_TRUE (e.muteMarks[kick]);
             EXPECT_TRUE (e.scopes.cells[kick].dim);
         }},
        {"SEQUENCE switched on",
         [this] { setValue (index::seqOn, 0.0f); },
         [this] { setValue (index::seqOn, 1.0f); },
         {"content", "grid", "title"},
         [] (OrvoTorvenEditor& e) { EXPECT_TRUE (e.sequencerMark); }},
        {"a new hit",
         {},
         [this]
         {
             writeSnapshot (*processor,
                            [] (ScopeSnapshot& s)
                            {
                                s.scope[rim].triggers = 1;
                                s.scope[rim].count = 12;
                                // The cell shows 0.92 for a snapshot flash of 0.8, so the value is
                                // not simply copied. The two cases below bracket the faintest
                                // visible flash: going from 0.024 to about 0.0199 repaints the
                                // name key once more, going from 0.02 to 0.015 repaints nothing.
                                s.flash[rim] = 0.8f;
                            });
         },
         {"scope 3", "name key 3"},
         [] (OrvoTorvenEditor& e) { EXPECT_FLOAT_EQ (e.scopes.flashLevel[rim], 0.92f); }},
        {"a hit flash goes out",
         [this] { writeSnapshot (*processor, [] (ScopeSnapshot& s) { s.flash[rim] = 0.024f; }); },
         [this] { writeSnapshot (*processor, [] (ScopeSnapshot& s) { s.flash[rim] = 0.024f * 0.83f; }); },
         {"name key 3"},
         {}},
        {"a flash too faint to show fades on",
         [this] { writeSnapshot (*processor, [] (ScopeSnapshot& s) { s.flash[rim] = 0.02f; }); },
         [this] { writeSnapshot (*processor, [] (ScopeSnapshot& s) { s.flash[rim] = 0.015f; }); },
         {},
         {}},
        {"a step set", {}, [this] { setValue (hitMaskIndex (tom, 2), 1.0f); }, {"grid"}, {}},
        {"a drum soloed",
         {},
         [this] { setValue (index::solo (snare), 1.0f); },
         {"clearSolo", "scope 0", "scope 1", "scope 2", "scope 3", "scope 4", "scope 5", "scope 6", "scope 7", "grid"},
         [] (OrvoTorvenEditor& e)
         {
             // One solo changes the state of the other drums as well, hence all eight scopes in
             // the set and not just the snare's.
             EXPECT_TRUE (e.clearSoloKey.isVisible());
             EXPECT_TRUE (e.scopes.cells[snare].sub.startsWith ("SOLO  "));
         }},
        {"a drum on its own output",
         {},
         [this]
         {
             // Output bus 0 is the main one, so a drum's own bus is its index plus one. Clap is 2:
             // it gets bus 3, which the cell counts from one and calls OUT 4.
             processor->getBus (false, clap + 1)->enable (true);
             // One bit for each drum; for clap this is 1 << 2 = 4.
             processor->ownOutputs = 1 << clap;
         },
         {"outsKey", "scope 2"},
         [] (OrvoTorvenEditor& e)
         {
             EXPECT_TRUE (e.outsKey.getToggleState());
             EXPECT_TRUE (e.scopes.cells[clap].sub.endsWith ("  > OUT 4")) << e.scopes.cells[clap].sub;
         }},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.state);
        // The lambdas captured the fixture, not its pointers, so they reach the processor and
        // editor in place after this call.
        auto& e = reopenLive();
        if (c.before)
            c.before();
        settle();
        if (c.change)
            c.change();
        // Cleared after the change, not before it: repaints that the change itself sets off must
        // not be counted as the tick's.
        window->repainted.clear();

        e.timerCallback();
        EXPECT_EQ (repaintedRegions(), c.repainted);
        if (c.check)
            c.check (e);
    }
}

// Rows that break several conditions at once show which hint wins; the others show a condition on
// its own.
TEST_F (EditorRefresh, HintPriorities)
{
    // The base has the sequencer on, all four patterns emptied and a single kick hit, so no hint
    // depends on the default pattern.
    Values base;
    defaultValues (base.data());
    base[index::seqOn] = 1.0f;
    for (int d = 0; d < numDrums; ++d)
        for (int p = 0; p < 4; ++p)
            base[(size_t)hitMaskIndex (d, p)] = base[(size_t)accentMaskIndex (d, p)] = 0.0f;
    base[(size_t)hitMaskIndex (kick, 0)] = 1.0f;

    const struct
    {
        const char* state;
        std::function<void (Values&)> change;
        bool running, standalone;
        const char* hint;
    } cases[] = {
        {"OUT at its floor wins over everything",
         [] (Values& v)
         {
             // The sequencer is off as well, and OUT still wins. The last row sets -23.8 and gets
             // the ordinary stopped hint, so the floor is taken to begin between the two values.
             v[index::output] = -23.9f;
             v[index::seqOn] = 0.0f;
         },
         true, true, "OUT IS ALL THE WAY DOWN  |  NOTHING IS HEARD"},
        {"sequencer off while running", [] (Values& v) { v[index::seqOn] = 0.0f; }, true, false,
         "SEQUENCER OFF  |  MIDI NOTES AND CLICKS ON THE NAMES STILL PLAY"},
        {"only accents",
         [] (Values& v)
         {
             // Accents without a hit play nothing, so the pattern counts as empty. The song is
             // stopped here too: the empty pattern is said first.
             v[(size_t)hitMaskIndex (kick, 0)] = 0.0f;
             v[(size_t)accentMaskIndex (snare, 1)] = 255.0f;
         },
         false, false, "THE PATTERN IS EMPTY  |  CLICK THE GRID, OR BEAT"},
        {"one hit in D",
         [] (Values& v)
         {
             // A hit in the last of the four patterns is enough; the search must not end at the
             // first.
             v[(size_t)hitMaskIndex (kick, 0)] = 0.0f;
             v[(size_t)hitMaskIndex (metal, 3)] = 8.0f;
         },
         true, false, ""},
        {"all muted, no steps",
         [] (Values& v)
         {
             // Without steps and with every drum muted, the empty pattern is named before the
             // mutes.
             v[(size_t)hitMaskIndex (kick, 0)] = 0.0f;
             for (int d = 0; d < numDrums; ++d)
                 v[(size_t)index::drum (d, index::mute)] = 1.0f;
         },
         false, false, "THE PATTERN IS EMPTY  |  CLICK THE GRID, OR BEAT"},
        {"all muted",
         [] (Values& v)
         {
             for (int d = 0; d < numDrums; ++d)
                 v[(size_t)index::drum (d, index::mute)] = 1.0f;
         },
         true, false, "EVERY DRUM IS MUTED"},
        {"running", {}, true, false, ""},
        {"stopped standalone", {}, false, true, "PRESS PLAY (OR SPACE)"},
        {"stopped in a host", [] (Values& v) { v[index::output] = -23.8f; }, false, false,
         "THE SONG IS STOPPED  |  PRESS PLAY IN YOUR DAW"},
    };

    for (const auto& c : cases)
    {
        // A fresh copy for each row, or one row's changes would leak into the next.
        auto values = base;
        if (c.change)
            c.change (values);
        EXPECT_EQ (hintFor (values.data(), c.running, c.standalone), c.hint) << c.state;
    }

    // The standalone program without an audio output: nothing can be heard, whatever else holds; a host plays.
    auto values = base;
    // OUT is at its floor, which wins in the table above, yet the missing audio output comes
    // first.
    values[index::output] = -23.9f;
    EXPECT_EQ (hintFor (values.data(), false, true, false), "NO AUDIO OUTPUT  |  MIDI > PORTS PICKS ONE");
    EXPECT_EQ (hintFor (values.data(), false, true, false, true),
               "NO AUDIO OUTPUT  |  TRYING IT AGAIN  |  MIDI > PORTS PICKS ONE")
        << "while the output it played through is tried again";
    // The same missing output passed for a host is ignored.
    EXPECT_EQ (hintFor (base.data(), false, false, false), "THE SONG IS STOPPED  |  PRESS PLAY IN YOUR DAW");

    // Through the parameter: OUT set to exactly -23.9 dB.
    auto& e = openLive (true);
    // The value travels as a fraction of the parameter's range and may come back slightly off
    // -23.9; the floor must still be recognised.
    setValue (index::output, -23.9f);
    e.timerCallback();
    EXPECT_EQ (e.hintText, "OUT IS ALL THE WAY DOWN  |  NOTHING IS HEARD");
}

TEST_F (EditorRefresh, StatusLineTimesOut)
{
    auto& e = openLive();
    const auto tickAt = [&] (juce::uint32 time)
    {
        now = time;
        e.timerCallback();
        return e.statusText;
    };

    // FIRST is 4000 ms old at 5000 and stays. SECOND is set at 5000, so it is 4000 ms old at 9000
    // and 5001 ms old at 10001, when it goes.
    now = 1000;
    e.setStatus ("FIRST");
    EXPECT_EQ (tickAt (5000), "FIRST");
    e.setStatus ("SECOND");
    EXPECT_EQ (tickAt (9000), "SECOND") << "the second text counts from its own time";
    settle();
    EXPECT_EQ (tickAt (10001), "");
    EXPECT_EQ (repaintedRegions(), (Regions{"status"}));

    // A pending learn keeps its line; it goes on the first tick after the learn ends.
    e.setStatus ("LEARNING");
    processor->midiMap->learnTarget = 3;
    // The text is 14999 ms old by now, far past the time-out; only the pending learn holds it.
    EXPECT_EQ (tickAt (25000), "LEARNING");
    processor->midiMap->learnTarget = -1;
    EXPECT_EQ (tickAt (25001), "");

    // The counter wraps after 49 days; the difference is taken unsigned.
    now = 0xfffff000u;
    e.setStatus ("AROUND");
    // From 0xfffff000 to 0x300 is 0x1300, or 4864 ms, so the text stays. The next tick makes it
    // 0x1500, or 5376 ms, and it goes.
    EXPECT_EQ (tickAt (0x00000300u), "AROUND");
    EXPECT_EQ (tickAt (0x00000500u), "");
}

TEST_F (EditorRefresh, HeldNamesLightKitAndSeqAndExtendThePresetTip)
{
    auto& e = openLive();
    settle();
    // Read before any name is held, as the plain tip that the later ones extend.
    const auto baseTip = e.presetKey.getTooltip();

    processor->held.kitName = "DRY WELL";
    e.timerCallback();
    EXPECT_TRUE (e.kitKey.getToggleState());
    EXPECT_FALSE (e.seqKey.getToggleState());
    EXPECT_EQ (e.presetKey.getTooltip(), baseTip + "\nNOW: a new combination until you save it  + KIT DRY WELL");
    // The preset key's tip has changed too, but a tip alone repaints nothing.
    EXPECT_EQ (repaintedRegions(), (Regions{"kitKey"}));

    processor->held.sequenceName = "TWELVE";
    // The preset name goes on the key's face and is left out of the tip.
    processor->held.presetName = "CHAIN";
    e.timerCallback();
    EXPECT_EQ (e.presetKey.getTooltip(),
               baseTip + "\nNOW: a new combination until you save it  + KIT DRY WELL  + SEQ TWELVE");
    EXPECT_EQ (e.presetKey.getButtonText(), "CHAIN");

    // The preset name stays held, yet the NOW line goes: it depends on the kit and sequence names
    // alone.
    processor->held.kitName = {};
    processor->held.sequenceName = {};
    e.timerCallback();
    EXPECT_EQ (e.presetKey.getTooltip(), baseTip);
    EXPECT_FALSE (e.kitKey.getToggleState());
    EXPECT_FALSE (e.seqKey.getToggleState());
}

TEST_F (EditorRefresh, PlayKeyFollowsTheStandaloneTransportOnly)
{
    {
        auto& e = openLive (true);
        processor->standalonePlaying = true; // as a MIDI PLAY / STOP leaves it
        e.timerCallback();
        EXPECT_TRUE (e.playKey.getToggleState());
        EXPECT_EQ (e.playKey.getButtonText(), "STOP");
    }

    auto& e = reopenLive (false);
    // The same flag as above, so only the kind of wrapper can make the difference.
    processor->standalonePlaying = true;
    e.timerCallback();
    EXPECT_FALSE (e.playKey.getToggleState()) << "in a host the PLAY key is never touched";
    EXPECT_EQ (e.playKey.getButtonText(), "PLAY");
}

TEST_F (EditorRefresh, MidiRandomRequestIsTakenOnce)
{
    auto& e = openLive();
    processor->randomRequested = true;
    e.timerCallback();
    // The tick clears the request as it takes it; left set, it would be acted on again at the next
    // tick.
    EXPECT_FALSE (processor->randomRequested);
}

TEST_F (EditorRefresh, EventsTheDisplayHoldsUnhandedAreHandedOnByTheNextTick)
{
    auto& e = openLive();
    int held = 0;
    std::vector<juce::ComponentPeer*> woken;
    // Both hooks are replaced, so the test decides how many events wait and sees which window is
    // woken.
    e.heldWindowEvents.count = [&] { return held; };
    e.heldWindowEvents.handOnNow = [&] (juce::ComponentPeer& peer)
    {
        woken.push_back (&peer);
        // Handing on empties the queue. Without this the following tick would find events again
        // and wake the window twice.
        held = 0;
    };

    e.timerCallback();
    EXPECT_TRUE (woken.empty()) << "nothing waits: the tick sends nothing";

    // The area a closed dialog uncovered, read by a call that waited for the display's answer.
    held = 6;
    e.timerCallback();
    // Stops the test here if nothing was woken, since the next line reads the first entry.
    ASSERT_EQ (woken.size(), 1u);
    EXPECT_EQ (woken[0], window->getPeer()) << "the editor's own window is woken";
    e.timerCallback();
    EXPECT_EQ (woken.size(), 1u) << "once handed on, nothing waits";

    // An editor not on the screen has no window to wake.
    window->removeChildComponent (&e);
    // Events do wait this time, so the count alone would call for a wake; without a peer there is
    // no window to pass on.
    held = 2;
    e.timerCallback();
    EXPECT_EQ (woken.size(), 1u);
}
