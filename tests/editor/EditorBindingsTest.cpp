// Every control bound to its parameter both ways, and carrying the right MIDI-learn target.
#include "editor/EditorRig.h"

#include "ui/editor/DrumHelpText.h"

#include <set>

using namespace orvo::torven;
using orvo::test::EditorTest;

namespace
{
using EditorBindings = EditorTest;

// A missing property read through juce::var converts to 0, and 0 is itself a target in the set the
// whole-editor test expects. Absence therefore gets its own value, -1, which no parameter index or
// action uses.
int midiTargetOf (const juce::Component& c)
{
    return c.getProperties().contains ("midiTarget") ? (int)c.getProperties()["midiTarget"] : -1;
}

// The pointer does not own the control. It refers into the editor passed to boundControls, so a
// list of these is good only while that editor stays open.
struct Bound
{
    juce::Component* control;
    int index;
    const char* what;
};

// Every parameter control of the editor with the parameter it stands for.
std::vector<Bound> boundControls (OrvoTorvenEditor& e)
{
    // The model chips are not in this list; the test of the whole editor's MIDI targets covers
    // them. The text is there to tell controls apart in a failure message.
    std::vector<Bound> all{
        {&e.sequencerKey, index::seqOn, "SEQUENCER"}, {&e.rateBox, index::rate, "RATE"},
        {&e.swingKnob, index::swing, "SWING"},        {&e.lengthKnob, index::length, "LENGTH"},
        {&e.playModeBox, index::play, "PLAY"},        {&e.accentKnob, index::accent, "ACCENT"},
        {&e.lockKey, index::patternLock, "LOCK"},     {&e.tempoKnob, index::tempo, "TEMPO"},
        {&e.loopKey, index::songLoop, "LOOP"},        {&e.heatKnob, index::heat, "HEAT"},
        {&e.pressKnob, index::press, "PRESS"},        {&e.toneKnob, index::tilt, "TONE"},
        {&e.outKnob, index::output, "OUT"},
    };

    // Knob k of a strip and the field it moves: PAN sits before LEVEL on the strip, after it in the table.
    const int knobField[8] = {index::tune,   index::decay, index::tone, index::shapeA,
                              index::shapeB, index::drive, index::pan,  index::level};
    for (int d = 0; d < numDrums; ++d)
    {
        auto& strip = e.strips[(size_t)d];
        // k counts positions on the strip and knobField turns them into table fields. Knob 6 of
        // drum d therefore maps to index::drum (d, index::pan) and knob 7 to index::level, and a
        // reordered strip needs a change in that table alone.
        for (int k = 0; k < 8; ++k)
            all.push_back ({&strip.knobs[(size_t)k], index::drum (d, knobField[k]), "strip knob"});
        all.push_back ({&strip.muteKey, index::drum (d, index::mute), "MUTE"});
        all.push_back ({&strip.soloKey, index::solo (d), "SOLO"});
    }
    return all;
}
} // namespace

// Each control is first moved by its own setter and the parameter read, then the parameter is set
// and the control read. The second value differs from the first, so a link that works one way only
// fails one of the two halves.
TEST_F (EditorBindings, EveryControlMovesItsParameterAndFollowsIt)
{
    auto& e = open (true); // standalone, so TEMPO can move too
    const auto& specs = paramSpecs();

    for (const auto& bound : boundControls (e))
    {
        const auto& spec = specs[(size_t)bound.index];
        SCOPED_TRACE (spec.name + " (" + bound.what + ")");
        EXPECT_EQ (midiTargetOf (*bound.control), bound.index);

        if (auto* slider = dynamic_cast<juce::Slider*> (bound.control))
        {
            EXPECT_DOUBLE_EQ (slider->getMinimum(), spec.min);
            EXPECT_DOUBLE_EQ (slider->getMaximum(), spec.max);

            // The synchronous notification lets the parameter be read on the next line without
            // running a message loop. The point is 37 percent up the range, which is 37 on a range
            // of 0 to 100. The comparison is with the slider's own value, since a slider with
            // steps may snap the one it was given.
            slider->setValue (spec.min + 0.37 * (spec.max - spec.min), juce::sendNotificationSync);
            EXPECT_NEAR (value (bound.index), slider->getValue(), 1e-3 * (spec.max - spec.min));
            // Were the default to lie at the 37 percent point, the check above could pass with
            // nothing moved. This line rules that out.
            EXPECT_NE (value (bound.index), spec.defaultValue);

            // Four fifths of a range can fall between the steps of a parameter that is not a
            // Float: a range of 1 to 4 would give 3.4. Those types get the maximum instead, a
            // value they can hold exactly.
            const auto fromHost = spec.type == ParamSpec::Float ? spec.min + 0.8f * (spec.max - spec.min) : spec.max;
            setValue (bound.index, fromHost);
            EXPECT_NEAR (slider->getValue(), fromHost, 1e-3 * (spec.max - spec.min));

            // Double-click and Alt-click go back to where the parameter starts.
            EXPECT_TRUE (slider->isDoubleClickReturnEnabled());
            EXPECT_DOUBLE_EQ (slider->getDoubleClickReturnValue(), spec.defaultValue);
            EXPECT_EQ (slider->getTextBoxPosition(), juce::Slider::NoTextBox);
        }
        else if (auto* key = dynamic_cast<juce::Button*> (bound.control))
        {
            const bool was = key->getToggleState();
            EXPECT_EQ (was, value (bound.index) > 0.5f);
            key->setToggleState (!was, juce::sendNotificationSync);
            EXPECT_EQ (value (bound.index) > 0.5f, !was);

            // The key was just flipped away from its first state, so finding it back there shows
            // that it followed the parameter.
            setValue (bound.index, was ? 1.0f : 0.0f);
            EXPECT_EQ (key->getToggleState(), was);
        }
        else if (auto* box = dynamic_cast<juce::ComboBox*> (bound.control))
        {
            // The loop below reads item i and choice i together, so unequal counts end the test
            // here instead of giving a row of misleading text failures.
            ASSERT_EQ (box->getNumItems(), spec.choices.size());
            for (int i = 0; i < spec.choices.size(); ++i)
            {
                EXPECT_EQ (box->getItemText (i), spec.choices[i]);
                // Item IDs start at 1 because JUCE keeps 0 for a box with nothing selected. A
                // choice's ID is thus its index plus one, which the menu answers in the input
                // tests also rely on.
                EXPECT_EQ (box->getItemId (i), i + 1);
            }

            // Index 2 and then index 1 are used so that the box has to move both times. A choice
            // parameter's real value is the item index itself.
            box->setSelectedItemIndex (2, juce::sendNotificationSync);
            EXPECT_EQ (juce::roundToInt (value (bound.index)), 2);
            setValue (bound.index, 1.0f);
            EXPECT_EQ (box->getSelectedItemIndex(), 1);
        }
        else
        {
            // A control of another class added to the list fails here instead of passing
            // unchecked.
            ADD_FAILURE() << "not a parameter control";
        }
    }
}

TEST_F (EditorBindings, MidiTargetsOfTheWholeEditor)
{
    auto& e = open (true);

    // A multiset counts repeats, so a target carried by two controls fails just as a missing or an
    // extra one does. The entries from 100000 up are the keys that trigger an action and not a
    // parameter; the checks at the end tie each to its key.
    std::multiset<int> expected{0, 1, 2, 3, 4, 5, 6, 7, 149, 112, 113, 114, 115, 100000, 100001, 100002, 100003};
    for (int d = 0; d < numDrums; ++d)
    {
        // The bound is inclusive: a drum's fields run from 0 up to and including index::mute. SOLO
        // and the model have index functions of their own and are added apart.
        for (int k = 0; k <= index::mute; ++k)
            expected.insert (index::drum (d, k));
        expected.insert (index::solo (d));
        expected.insert (index::model (d));
    }

    std::multiset<int> found;
    // The walk covers direct children of the content and goes no deeper, so a control moved into a
    // nested component would drop out of the found set and fail the comparison.
    for (auto* child : e.content.getChildren())
        if (child->getProperties().contains ("midiTarget"))
            found.insert (midiTargetOf (*child));
    EXPECT_EQ (found, expected);

    EXPECT_EQ (midiTargetOf (e.randomKey), 100000);
    EXPECT_EQ (midiTargetOf (e.nextPresetKey), 100001);
    EXPECT_EQ (midiTargetOf (e.previousPresetKey), 100002);
    EXPECT_EQ (midiTargetOf (e.playKey), 100003);
    EXPECT_EQ (midiTargetOf (e.strips[5].modelChip), index::model (5));
    for (auto* key : {&e.undoKey, &e.redoKey, &e.historyKey, &e.resetKey})
        EXPECT_EQ (midiTargetOf (*key), -1) << key->getName();
    EXPECT_EQ (midiTargetOf (e.strips[0].nameKey), -1) << "the name key plays the drum and learns nothing";
}

TEST_F (EditorBindings, DrumStripsTextsStylesAndHelp)
{
    auto& e = open();

    auto& kick = e.strips[0];
    EXPECT_EQ (kick.nameKey.getButtonText(), "KICK");
    // The drum sounds when the button goes down, not when it is let go.
    EXPECT_TRUE (kick.nameKey.getTriggeredOnMouseDown());
    EXPECT_EQ (kick.nameKey.getTooltip(),
               "Click: the KICK plays (MIDI note 36). Shift-click: as an accent. Right-click the strip: RESET KICK");
    EXPECT_EQ (kick.knobs[0].getTooltip(), "TUNE: the KICK's pitch");
    EXPECT_EQ (kick.knobs[7].getTooltip(), "LEVEL: the KICK's level (double-click: back to the start)");
    EXPECT_EQ (kick.knobs[7].getSliderStyle(), juce::Slider::LinearHorizontal);
    EXPECT_EQ (kick.knobs[0].getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    // LEVEL is asked whether the property exists at all, because a missing one would read as an
    // empty string and look like a blank setting.
    EXPECT_FALSE (kick.knobs[7].getProperties().contains ("side"));
    EXPECT_EQ (kick.knobs[2].getProperties()["side"].toString(), "light");
    EXPECT_EQ (kick.knobs[6].getProperties()["side"].toString(), "text");
    EXPECT_TRUE ((bool)kick.knobs[6].getProperties()["bipolar"]);
    EXPECT_TRUE ((bool)e.toneKnob.getProperties()["bipolar"]);

    // MUTE and SOLO keep their own texts; SOLO draws in its own style.
    EXPECT_EQ (kick.muteKey.getButtonText(), "MUTE");
    EXPECT_EQ (kick.soloKey.getButtonText(), "SOLO");
    EXPECT_EQ (kick.soloKey.getProperties()["style"].toString(), "solo");
    EXPECT_NE (kick.soloKey.onAltClick, nullptr);
    EXPECT_EQ (e.sequencerKey.getButtonText(), "SEQUENCER");
    EXPECT_EQ (e.sequencerKey.getProperties()["style"].toString(), "light");

    // Captions: the hats share theirs; LEVEL has none.
    std::map<juce::Component*, juce::String> captions (e.knobCaptions.begin(), e.knobCaptions.end());
    // Looking up a knob without a caption through [] adds an empty string to this local map, so a
    // lost caption shows up as a plain mismatch.
    EXPECT_EQ (captions[&e.strips[5].knobs[3]], "METAL");
    EXPECT_EQ (captions[&e.strips[6].knobs[3]], "METAL");
    EXPECT_EQ (captions[&e.strips[0].knobs[4]], "BEND TIME");
    // LEVEL's absence has to be tested with count, since [] would create the very entry being
    // ruled out.
    EXPECT_EQ (captions.count (&e.strips[0].knobs[7]), 0u);
    EXPECT_EQ (captions[&e.tempoKnob], "TEMPO");
    // Seven captions for each drum, as LEVEL has none, and eight for the knobs that boundControls
    // lists outside the strips. The editor's own list is counted, not the map, whose lookups can
    // add entries.
    EXPECT_EQ (e.knobCaptions.size(), (size_t)(7 * numDrums + 8));

    EXPECT_EQ (drumHelpText (5, 3), drumHelpText (6, 3));
    // Control number 8 has the MUTE text; past it, and below 0, the function falls back to the
    // text of control 0.
    EXPECT_EQ (drumHelpText (0, 9), drumHelpText (0, 0));
    EXPECT_EQ (drumHelpText (0, -1), "TUNE: the KICK's pitch");
    EXPECT_EQ (drumHelpText (7, 8),
               "MUTE: the sequence stops playing the METAL. Its steps stay; MIDI notes still play it");
    // A drum number outside the table gives an empty name, which leaves the two spaces in the
    // sentence.
    EXPECT_EQ (drumHelpText (12, 1), "DECAY: how long the  rings");
}

TEST_F (EditorBindings, HeaderAndPatternKeys)
{
    auto& e = open();

    EXPECT_EQ (e.patternKeys[2].getTooltip(), "EDIT C: the grid shows pattern C (the dot: the one playing)");
    // The keys are listed as plain juce::Button pointers so that one loop can hold them all. None
    // flips its own state on a click: clicking the lit STEPS key, for one, must not put it out.
    for (juce::Button* key :
         std::initializer_list<juce::Button*>{&e.patternKeys[0], &e.stepsKey, &e.songKey, &e.playKey, &e.outsKey})
        EXPECT_FALSE (key->getClickingTogglesState()) << key->getName();

    EXPECT_EQ (e.randomKey.getTooltip(), tips::random);
    // UNDO and REDO name the keys that undo and redo on this platform (Ctrl here, Cmd on a Mac).
    EXPECT_EQ (e.undoKey.getTooltip(), "UNDO (Ctrl+Z)");
    EXPECT_EQ (e.redoKey.getTooltip(), "REDO (Ctrl+Shift+Z or Ctrl+Y)");
    // Passing true asks for the Mac wording directly, so those texts can be checked on a machine
    // that is not a Mac.
    EXPECT_EQ (juce::String (tips::undoOn (true)), "UNDO (cmd-Z)");
    EXPECT_EQ (juce::String (tips::redoOn (true)), "REDO (cmd-shift-Z)");
    EXPECT_EQ (e.midiKey.getName(), "MIDI");
    EXPECT_EQ (e.midiKey.getTooltip(), tips::midi);
    EXPECT_EQ (e.skinKey.getName(), "skin");
    EXPECT_EQ (e.clearSoloKey.getProperties()["style"].toString(), "solo");
    EXPECT_TRUE (e.clearSoloKey.getToggleState());
    EXPECT_FALSE (e.clearSoloKey.isVisible());
    EXPECT_EQ (e.stepsKey.getProperties()["style"].toString(), "tab");
    EXPECT_EQ (e.presetKey.getProperties()["style"].toString(), "preset");
    EXPECT_EQ (e.nextPresetKey.getProperties()["style"].toString(), "icon");

    // The tick shows the held preset and the box the kit is built from.
    e.timerCallback();
    // Calling the tick by hand makes these checks independent of when the real timer would fire.
    EXPECT_EQ (e.presetKey.getButtonText(), "INIT");
    EXPECT_TRUE (e.boxNameKey.getButtonText().startsWith ("THE BOXES:  ")) << e.boxNameKey.getButtonText();
    for (int d = 0; d < numDrums; ++d)
        EXPECT_EQ (e.strips[(size_t)d].modelChip.box, juce::roundToInt (value (index::model (d))));

    for (int d = 0; d < numDrums; ++d)
        setValue (index::model (d), 0.0f);
    e.timerCallback();
    EXPECT_EQ (e.boxNameKey.getButtonText(), "THE BOXES:  1996 FIRST BOX");
    // One drum now uses box 4 while the others stay on box 0. The text counts different boxes in
    // use, hence 2, and it changes with the next tick.
    setValue (index::model (2), 4.0f);
    e.timerCallback();
    EXPECT_EQ (e.boxNameKey.getButtonText(), "THE BOXES:  A MIX OF 2");
}
