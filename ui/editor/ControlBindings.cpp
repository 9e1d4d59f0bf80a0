// THE PATTERN's keys, views and choice boxes, and the groove and master knobs: texts, styles, tooltips, targets.
#include "ui/editor/OrvoTorvenEditor.h"

#include "model/StepStorage.h"

using namespace orvo::torven;

namespace
{
// The PLAY action's MIDI target.
constexpr int playStopTarget = 100003;

// attachToggle sets the same property itself; this is for the keys that are not bound to a
// parameter.
void setStyle (juce::Component& component, const char* style)
{
    component.getProperties().set ("style", style);
}
} // namespace

void OrvoTorvenEditor::setUpPatternModule()
{
    attachToggle (sequencerKey, index::seqOn, tips::sequencer, "light");
    attachToggle (lockKey, index::patternLock, tips::lock, "light");

    setStyle (playKey, "light");
    // The key must not flip by itself: togglePlay sets its state and text, and may refuse to start
    // when no audio output is open.
    playKey.setClickingTogglesState (false);
    playKey.setTooltip (tips::play);
    playKey.onClick = [this] { togglePlay(); };
    content.addChildComponent (playKey);
    playKey.setVisible (isStandalone());
    // An action's number, where attachSlider, attachToggle and attachChoice store a parameter's
    // index under the same name.
    playKey.getProperties().set ("midiTarget", playStopTarget);

    for (int i = 0; i < (int)patternKeys.size(); ++i)
    {
        auto& key = patternKeys[(size_t)i];
        const auto letter = patternLetter (i);
        key.setButtonText (letter);
        setStyle (key, "pill");
        key.setClickingTogglesState (false);
        key.setTooltip ("EDIT " + letter + ": the grid shows pattern " + letter + " (the dot: the one playing)");
        // The order matters: with the SONG view open, setEditPattern records the pattern but
        // lights no key; showSong (false) then brings back the grid and lights the key of the
        // pattern just recorded.
        key.onClick = [this, i]
        {
            setEditPattern (i);
            showSong (false);
        };
        content.addAndMakeVisible (key);
    }

    // Neither tab flips on a click: showSong sets both, so that exactly one is lit.
    for (auto* key : {&stepsKey, &songKey})
    {
        setStyle (*key, "tab");
        key->setClickingTogglesState (false);
        content.addAndMakeVisible (*key);
    }
    stepsKey.setTooltip (tips::steps);
    stepsKey.onClick = [this] { showSong (false); };
    songKey.setTooltip (tips::song);
    songKey.onClick = [this] { showSong (true); };

    // Added hidden; showSong decides between this view and the grid.
    content.addChildComponent (songView);
    songView.onStatus = [this] (const juce::String& text) { setStatus (text); };
    songView.onPickPattern = [this] (int pattern)
    {
        setEditPattern (pattern);
        showSong (false);
    };

    // attachToggle makes the key visible, so showSong has to run after this set-up to hide it
    // while the steps are shown.
    attachToggle (loopKey, index::songLoop, tips::loop, "light");

    for (auto* key : {&copyKey, &clearKey, &beatKey})
    {
        setStyle (*key, "pill");
        content.addAndMakeVisible (*key);
    }
    copyKey.setTooltip (tips::copy);
    copyKey.onClick = [this] { showCopyMenu(); };
    clearKey.setTooltip (tips::clear);
    clearKey.onClick = [this] { clearPattern(); };
    beatKey.setTooltip (tips::beat);
    beatKey.onClick = [this] { beatPattern(); };

    attachChoice (playModeBox, index::play, tips::playMode);
    attachChoice (rateBox, index::rate, tips::rate);
}

// To be run once per editor: each attachKnob call adds a caption and an attachment to the editor's
// lists, and a second run would add them again.
void OrvoTorvenEditor::setUpKnobs()
{
    attachKnob (lengthKnob, index::length, "LENGTH", tips::length, "text");
    attachKnob (swingKnob, index::swing, "SWING", tips::swing, "text");
    attachKnob (accentKnob, index::accent, "ACCENT", tips::accent, "text");
    attachKnob (heatKnob, index::heat, "HEAT", tips::heat, "light");
    attachKnob (pressKnob, index::press, "PRESS", tips::press, "light");
    attachKnob (toneKnob, index::tilt, "TONE", tips::tone, "text");
    // Set apart from attachKnob, which has no argument for it; setUpStrip does the same for PAN.
    toneKnob.getProperties().set ("bipolar", true);
    attachKnob (outKnob, index::output, "OUT", tips::out, "text");
    attachKnob (tempoKnob, index::tempo, "TEMPO", tips::tempo, "text");

    // Inside a host the song's tempo rules; the knob still follows the parameter.
    tempoKnob.setEnabled (isStandalone());
}
