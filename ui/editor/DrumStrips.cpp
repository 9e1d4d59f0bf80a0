// The drum strips, and binding any knob, key or choice box to its parameter.
#include "ui/editor/OrvoTorvenEditor.h"

#include "ui/editor/DrumHelpText.h"

using namespace orvo::torven;

namespace
{
const ParamSpec& entryAt (int index)
{
    return paramSpecs()[(size_t)juce::jlimit (0, numParams - 1, index)];
}

// The value popup shows while dragging and while the mouse rests on the control; no text box. It is a child of
// the window's content, never a window of its own: a display without a compositor shows a window's transparent
// corners black.
void showValueOnlyInPopup (juce::Slider& slider, juce::Component& content)
{
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.setPopupDisplayEnabled (true, true, &content, 2000);
}
} // namespace

void OrvoTorvenEditor::attachKnob (Knob& knob, int index, const juce::String& caption, const juce::String& tooltip,
                                   const juce::String& side)
{
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.getProperties().set ("side", side);
    attachSlider (knob, index, tooltip);

    if (caption.isNotEmpty())
        knobCaptions.emplace_back (&knob, caption);
}

void OrvoTorvenEditor::attachSlider (Knob& slider, int index, const juce::String& tooltip)
{
    showValueOnlyInPopup (slider, content);
    slider.setTooltip (tooltip);
    slider.getProperties().set ("midiTarget", index);
    // A press can move a slider before the editor hears of it (Alt-click, a click on a fader's track).
    slider.onDragStart = [this, &slider] { beginGestureBeforeControl (slider); };
    slider.onDragEnd = [this] { endGestureOfControl(); };

    // Bound without the undo manager, which would open a new step at every drag start: the editor opens each
    // gesture's step itself, so that a run of wheel notches stays one step.
    const auto& entry = entryAt (index);
    auto* parameter = processorRef.parameterState.getParameter (entry.id);
    sliderAttachments.push_back (
        parameter != nullptr ? std::make_unique<juce::SliderParameterAttachment> (*parameter, slider, nullptr) : nullptr);

    // Double-click, or a click with Alt, returns the slider to where the parameter starts.
    slider.setDoubleClickReturnValue (true, entry.defaultValue);
    content.addAndMakeVisible (slider);
}

void OrvoTorvenEditor::attachToggle (juce::Button& key, int index, const juce::String& tooltip,
                                     const juce::String& style)
{
    key.setClickingTogglesState (true);
    key.getProperties().set ("style", style);
    key.setTooltip (tooltip);

    const auto& entry = entryAt (index);
    if (key.getButtonText().isEmpty())
        key.setButtonText (entry.name);

    // A target set earlier (a MIDI action) stays.
    if (!key.getProperties().contains ("midiTarget"))
        key.getProperties().set ("midiTarget", index);

    buttonAttachments.push_back (processorRef.parameterState.getParameter (entry.id) != nullptr
                                     ? std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
                                           processorRef.parameterState, entry.id, key)
                                     : nullptr);
    content.addAndMakeVisible (key);
}

void OrvoTorvenEditor::attachChoice (ChoiceBox& box, int index, const juce::String& tooltip)
{
    const auto& entry = entryAt (index);
    for (int i = 0; i < entry.choices.size(); ++i)
        box.addItem (entry.choices[i], i + 1);

    box.setTooltip (tooltip);
    box.getProperties().set ("midiTarget", index);
    // The user's pick arrives from the box's menu long after the press and its release: name the step when it
    // lands. Changes from the host, a learned controller or an undo reach the box too, and name nothing.
    box.onPick = [this] { nameGesture(); };

    comboAttachments.push_back (processorRef.parameterState.getParameter (entry.id) != nullptr
                                    ? std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (
                                          processorRef.parameterState, entry.id, box)
                                    : nullptr);
    content.addAndMakeVisible (box);
}

//==============================================================================
void OrvoTorvenEditor::setUpStrip (int drum)
{
    auto& strip = strips[(size_t)drum];
    const auto name = drumName (drum);
    const auto field = [drum] (int k) { return index::drum (drum, k); };
    const auto& labels = drumKnobLabels[(size_t)drum];

    strip.nameKey.setButtonText (name);
    strip.nameKey.getProperties().set ("style", "pill");
    strip.nameKey.setTriggeredOnMouseDown (true);
    strip.nameKey.setTooltip ("Click: the " + name + " plays (MIDI note " + juce::String (drumNote (drum)) +
                              "). Shift-click: as an accent. Right-click the strip: RESET " + name);
    strip.nameKey.onClick = [this, drum] { audition (drum); };
    content.addAndMakeVisible (strip.nameKey);

    attachKnob (strip.knobs[0], field (index::tune), "TUNE", drumHelpText (drum, 0), "text");
    attachKnob (strip.knobs[1], field (index::decay), "DECAY", drumHelpText (drum, 1), "text");
    attachKnob (strip.knobs[2], field (index::tone), labels[0], drumHelpText (drum, 2), "light");
    attachKnob (strip.knobs[3], field (index::shapeA), labels[1], drumHelpText (drum, 3), "light");
    attachKnob (strip.knobs[4], field (index::shapeB), labels[2], drumHelpText (drum, 4), "light");
    attachKnob (strip.knobs[5], field (index::drive), "DRIVE", drumHelpText (drum, 5), "light");
    attachKnob (strip.knobs[6], field (index::pan), "PAN", drumHelpText (drum, 7), "text");
    strip.knobs[6].getProperties().set ("bipolar", true);

    // LEVEL: a horizontal fader without caption or arc colour.
    strip.knobs[7].setSliderStyle (juce::Slider::LinearHorizontal);
    attachSlider (strip.knobs[7], field (index::level), drumHelpText (drum, 6));

    attachToggle (strip.muteKey, field (index::mute), drumHelpText (drum, 8), "pill");

    attachToggle (strip.soloKey, index::solo (drum), tips::solo, "solo");
    strip.soloKey.onAltClick = [this, drum] { soloAlone (drum); };

    strip.modelChip.setTooltip ("MODEL: the box the " + name +
                                " is built from. Click: pick its box (only the circuit, or AS IT CAME), or open THE "
                                "BOXES. Each drum its own: mix the boxes. One undo step");
    strip.modelChip.onClick = [this, drum] { showModelMenu (drum); };
    strip.modelChip.getProperties().set ("midiTarget", index::model (drum));
    content.addAndMakeVisible (strip.modelChip);
}
