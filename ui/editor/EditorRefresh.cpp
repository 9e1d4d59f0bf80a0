// The 33 ms tick: the editor's only poll of the processor. It brings the keys, the scopes, the views, the box
// names, the hint and the status line into line with the processor, and repaints only what changed: a stopped,
// unchanged window repaints nothing.
#include "ui/editor/OrvoTorvenEditor.h"

#include "model/BoxModels.h"
#include "ui/commands/OutsMenu.h"
#include "ui/editor/EditorGeometry.h"
#include "ui/editor/EditorHint.h"
#include "ui/kit/palette/PaletteInForce.h"

#include <algorithm>
#include <iterator>

using namespace orvo::torven;

namespace
{
bool songNeedsRepaint (const ScopeSnapshot& before, const ScopeSnapshot& now)
{
    return before.songSlot != now.songSlot || before.songRepeat != now.songRepeat || before.running != now.running ||
           before.songMode != now.songMode || before.songEnded != now.songEnded || before.step != now.step;
}

// What the transport readout shows.
bool readoutChanged (const ScopeSnapshot& before, const ScopeSnapshot& now)
{
    return before.running != now.running || before.songMode != now.songMode || before.songEnded != now.songEnded ||
           before.songSlot != now.songSlot || before.pattern != now.pattern || before.step != now.step ||
           before.length != now.length || before.bpm != now.bpm;
}

// The master level as the wordmark's glow and the meter can show it; a level still falling below what they show
// repaints nothing.
int shownLevel (float level)
{
    const float clamped = juce::jlimit (0.0f, 1.0f, level);
    return 2 * juce::roundToInt (clamped * 1000.0f) + (level > 0.98f ? 1 : 0);
}

constexpr juce::uint32 statusLifetimeMs = 5000;

// What the audio thread leaves when it stops, as a stopped transport would leave it: nothing runs, nothing sounds;
// the traces of the last hits stay.
void comeToRest (ScopeSnapshot& snapshot)
{
    snapshot.running = false;
    snapshot.step = -1;
    std::fill (std::begin (snapshot.level), std::end (snapshot.level), 0.0f);
    std::fill (std::begin (snapshot.flash), std::end (snapshot.flash), 0.0f);
    snapshot.masterLevel = 0.0f;
    snapshot.gainReduction = 0.0f;
}
} // namespace

void OrvoTorvenEditor::timerCallback()
{
    followBox (false);
    refreshHeldNames();
    takeMidiRandom();
    refreshKeyLamps();

    const auto before = snapshot;
    copySnapshot();
    refreshScopes();

    outsKey.setToggleState (processorRef.ownOutputs.load() != 0, juce::dontSendNotification);

    bool anySolo = false;
    for (int d = 0; d < numDrums; ++d)
        anySolo = anySolo || processorRef.rawValues[(size_t)index::solo (d)]->load() >= 0.5f;
    if (clearSoloKey.isVisible() != anySolo)
        clearSoloKey.setVisible (anySolo);

    refreshViews (before);
    refreshHint();
    refreshModels();
    refreshMarks();
    refreshPatternStamp();
    expireStatus();

    // An area a closed dialog uncovered waits unpainted when a call that waited for the display read its news.
    heldWindowEvents.handOn (*this);
}

void OrvoTorvenEditor::copySnapshot()
{
    {
        auto& engine = processorRef.drumEngine;
        const juce::SpinLock::ScopedLockType lock (engine.scopeLock);
        snapshot = engine.snapshot;
    }

    // A device that stopped or went away left its last block's picture behind, playing.
    if (isStandalone() && !audioOutputOpen())
        comeToRest (snapshot);
}

void OrvoTorvenEditor::refreshViews (const ScopeSnapshot& before)
{
    // The transport readout follows the playing step.
    if (snapshot.running && readoutChanged (before, snapshot))
        content.repaint (geometry::readoutArea());

    repaintGrid (grid.snapshot, snapshot);
    grid.snapshot = snapshot;

    const bool songChanged = songNeedsRepaint (songView.snapshot, snapshot);
    songView.snapshot = snapshot;
    if (songChanged)
        songView.repaint();

    if (snapshot.running != before.running || snapshot.pattern != before.pattern)
        content.repaint (geometry::patternLeftColumn());

    // The master meter, and on dark palettes the wordmark's glow, follow the master level; once it has fallen
    // below what they can show, they rest.
    if (shownLevel (snapshot.masterLevel) != shownLevel (before.masterLevel))
    {
        if (!paletteInForce().lightSkin)
            content.repaint (glowingWordArea());
        content.repaint (geometry::meterBar());
    }
}

void OrvoTorvenEditor::repaintGrid (const ScopeSnapshot& before, const ScopeSnapshot& now)
{
    if (before.running != now.running || before.length != now.length || before.pattern != now.pattern)
    {
        grid.repaint();
        return;
    }

    // The playing step moved: only the column it left and the one it reached.
    if (before.step != now.step)
    {
        grid.repaint (grid.stepColumn (before.step));
        grid.repaint (grid.stepColumn (now.step));
    }

    // The hit flashes light the drums' name keys; the tick on which one goes out clears its plate.
    for (int d = 0; d < numDrums; ++d)
        if (std::abs (before.flash[d] - now.flash[d]) > 0.02f ||
            ui::StepGrid::flashShows (before.flash[d]) != ui::StepGrid::flashShows (now.flash[d]))
            grid.repaint (grid.nameKeyArea (d));
}

void OrvoTorvenEditor::refreshScopes()
{
    const auto raw = [this] (int index) { return processorRef.rawValues[(size_t)index]->load(); };
    const int routed = processorRef.ownOutputs.load();

    bool anySolo = false;
    for (int d = 0; d < numDrums; ++d)
        anySolo = anySolo || raw (index::solo (d)) >= 0.5f;

    orvo::scope::Bank::Cell cells[orvo::scope::Bank::maxCells];
    for (int d = 0; d < numDrums; ++d)
    {
        auto& cell = cells[d];
        const int box = juce::jlimit (0, numBoxes - 1, juce::roundToInt (raw (index::model (d))));
        const bool soloed = raw (index::solo (d)) > 0.5f;

        cell.name = drumName (d);
        cell.sub = boxShortNames[(size_t)box];
        // Marked only where it is heard: a drum sent to an out that is not open plays on MAIN.
        if (((routed >> d) & 1) != 0 && orvo::multiout::isOutputOpen (processorRef, d))
            cell.sub << "  > " << orvo::multiout::outName (d);
        if (soloed)
            cell.sub = "SOLO  " + cell.sub;
        cell.dim = anySolo ? raw (index::solo (d)) <= 0.5f : raw (index::drum (d, index::mute)) > 0.5f;
        cell.trace = snapshot.scope[d];
    }

    scopes.takeCells (cells);
}

void OrvoTorvenEditor::refreshHint()
{
    std::array<float, numParams> values;
    processorRef.readCurrentValues (values.data());

    const bool outputOpen = !isStandalone() || audioOutputOpen();
    const auto hint = hintFor (values.data(), snapshot.running, isStandalone(), outputOpen,
                               !outputOpen && audioOutputReopening());
    if (hint == hintText)
        return;

    hintText = hint;
    content.repaint (geometry::scopeTitleStrip());
}

void OrvoTorvenEditor::refreshModels()
{
    int models[numDrums];
    int stamp = 0;
    for (int d = 0; d < numDrums; ++d)
    {
        models[d] =
            juce::jlimit (0, numBoxes - 1, juce::roundToInt (processorRef.rawValues[(size_t)index::model (d)]->load()));
        stamp = d == 0 ? models[0] : stamp * 11 + models[d];
    }

    if (boxesView.isVisible())
        boxesView.update (snapshot, models);

    if (stamp == modelsStamp)
        return;

    modelsStamp = stamp;
    for (int d = 0; d < numDrums; ++d)
    {
        strips[(size_t)d].modelChip.box = models[d];
        strips[(size_t)d].modelChip.repaint();
    }

    // The box name: one box for the whole kit, or how many are mixed.
    juce::SortedSet<int> distinct;
    for (auto m : models)
        distinct.add (m);

    boxNameKey.setButtonText (distinct.size() == 1 ? "THE BOXES:  " + boxName (models[0])
                                                   : "THE BOXES:  A MIX OF " + juce::String (distinct.size()));
}

void OrvoTorvenEditor::refreshMarks()
{
    // A MUTE or the SEQUENCER switched: the strip shading and THE PATTERN's panel change.
    const auto raw = [this] (int index) { return processorRef.rawValues[(size_t)index]->load(); };
    bool marksChanged = sequencerMark != (raw (index::seqOn) > 0.5f);
    for (int d = 0; d < numDrums; ++d)
        marksChanged = marksChanged || muteMarks[(size_t)d] != (raw (index::drum (d, index::mute)) > 0.5f);

    if (!marksChanged)
        return;

    sequencerMark = raw (index::seqOn) > 0.5f;
    for (int d = 0; d < numDrums; ++d)
        muteMarks[(size_t)d] = raw (index::drum (d, index::mute)) > 0.5f;
    content.repaint();
    grid.repaint();
}

void OrvoTorvenEditor::refreshPatternStamp()
{
    const int stamp = patternStampOf (processorRef.rawValues.data());
    if (stamp == patternStamp)
        return;

    patternStamp = stamp;
    grid.repaint();
    songView.repaint();
}

void OrvoTorvenEditor::expireStatus()
{
    // A pending MIDI learn keeps its instructions on screen until it ends.
    if (statusText.isEmpty() || processorRef.midiMap->learnTarget.load() >= 0)
        return;

    if (clock() - statusTime > statusLifetimeMs)
    {
        statusText.clear();
        content.repaint (geometry::statusStrip());
    }
}
