// The pad panel's frame: its keys and their actions, refresh, the layout and ESC.
#include "pad/panel/PadPanel.h"

#include "model/UndoNames.h"
#include "pad/PadTemplateFile.h"
#include "pad/panel/PadNames.h"

namespace orvo::pad
{
namespace
{
    constexpr const char* separator = "  |  ";

    juce::String targetTip (const juce::String& label)
    {
        return "What " + label + " moves (click to choose; MIDI LEARN is in the same menu)";
    }
} // namespace

// The order matters: refresh writes into keys that setUpKeys has prepared, the template names are
// read before the first paint can ask for them, and the timer starts last, on a complete panel.
Panel::Panel (Engine& engineToUse, Style styleToUse, MidiMenu midiMenuToUse, Status statusToUse)
    : engine (engineToUse), style (std::move (styleToUse)), midiMenu (std::move (midiMenuToUse)),
      status (std::move (statusToUse))
{
    setUpKeys();
    setWantsKeyboardFocus (true);
    learnUserTemplates (readTemplateFile (engine.userTemplatesFile));
    refresh();
    startTimer (refreshMs);
}

Panel::~Panel()
{
    // First, so that no tick reaches the panel while it is being taken apart.
    stopTimer();

    // Closed while the hand holds the pad: no gesture may stay open, and DRIVE must carry on.
    if (engine.held)
        release();
}

// Runs once, from the constructor. It wires the keys and sets their tips; texts, lit states and
// the sign keys' visibility come from refresh. The lambdas may capture this, as the keys are
// members and go with the panel.
void Panel::setUpKeys()
{
    for (int i = 0; i < numSlots; ++i)
    {
        auto& target = targetKeys[(size_t)i];
        target.onClick = [this, i] { showTargetMenu (i); };
        addAndMakeVisible (target);

        auto& sign = signKeys[(size_t)i];
        sign.onClick = [this, i] { flipDown (i); };
        sign.setTooltip ("+ pulls this corner's control up as the dot comes near, - pulls it down");
        addChildComponent (sign);
    }

    const std::pair<juce::TextButton*, const char*> keys[] = {
        {&onKey, "The pad ON / OFF (OFF: moving it changes nothing; every setting stays)"},
        {&modeKey, "AXES: X, Y, Z and W each move one control.  CORNERS: W X Y Z are four corners; the dot blends "
                   "them"},
        {&holdKey, "HOLD off: let go and the controls spring back.  On: they stay where you leave them"},
        {&resetKey,
         "RESET: the dot back to the middle, Z and W to 0, DRIVE off (the targets stay; UNDO takes it back)"},
        {&templatesKey, "TEMPLATES: ready-made pad setups, and yours (SAVE THIS PAD AS A TEMPLATE)"},
        {&randomKey, "RANDOM: four new targets for the pad (UNDO takes them back)"},
        {&closeKey, "Close the pad (ESC). It keeps working: MIDI and the DAW still move it"},
        {&driveKey, "DRIVE: the dot moves by itself in a shape, in time with the song. Touch the pad: your hand takes "
                    "over; let go and the drive carries on from there"},
        {&shapeKey, "The shape the dot draws: CIRCLE, FIGURE 8, SWEEP, BOUNCE, SQUARE (corner to corner), DRIFT "
                    "(wanders)"},
        {&rateKey, "How long one turn of the shape takes, in time with the tempo: 1/4 note .. 8 bars"},
    };
    // A click never lights a key by itself. The action writes the setting and refresh lights the
    // key from it, so the keys show the engine's state after an UNDO as well.
    for (const auto& [key, tip] : keys)
    {
        key->setClickingTogglesState (false);
        key->setTooltip (tip);
    }

    // The present setting is read at the click, not remembered here, so the key flips whatever the
    // state holds by then, even if something other than the panel changed it.
    onKey.onClick = [this]
    {
        const bool on = !isOn (engine.state);
        writeSwitch (props::on, on, on ? "ON" : "OFF", true);
        refresh();
    };
    modeKey.onClick = [this]
    {
        const bool corners = !isCorners (engine.state);
        writeSwitch (props::corners, corners, corners ? "CORNERS" : "AXES", true);
        refresh();
    };
    // Unlike ON and AXES / CORNERS, HOLD leaves open gestures alone: it alters what happens at the
    // release, not which controls the hand moves.
    holdKey.onClick = [this]
    {
        const bool hold = !isHold (engine.state);
        writeSwitch (props::hold, hold, hold ? "HOLD ON" : "HOLD OFF", false);
        refresh();
    };
    resetKey.onClick = [this] { resetPad(); };
    templatesKey.onClick = [this] { showTemplates(); };
    randomKey.onClick = [this] { randomiseTargets(); };
    closeKey.onClick = [this]
    {
        if (onClose)
            onClose();
    };
    driveKey.onClick = [this] { flipDrive(); };
    shapeKey.onClick = [this]
    {
        // The count must match the names shapeName knows and the clamp below: six shapes, 0 to 5.
        // The step is opened inside the pick, so a menu closed without a choice leaves no step
        // behind.
        showChoice (shapeKey, "DRIVE SHAPE", getShape (engine.state), 6, shapeName,
                    [this] (int i)
                    {
                        beginStep ("DRIVE SHAPE  " + juce::String (shapeName (i)));
                        engine.setPadProperty (props::shape.toString(), juce::jlimit (0, 5, i));
                        // A new shape, or the same one picked again, starts DRIFT afresh from the centre.
                        engine.drift.restart();
                    });
    };
    rateKey.onClick = [this]
    {
        showChoice (rateKey, "ONE TURN TAKES", getRate (engine.state), numRates, rateName,
                    [this] (int i)
                    {
                        beginStep ("DRIVE RATE  " + juce::String (rateName (i)));
                        engine.setPadProperty (props::rate.toString(), juce::jlimit (0, numRates - 1, i));
                    });
    };

    sizeSlider.setSliderStyle (juce::Slider::LinearHorizontal);
    sizeSlider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // An interval of 0 makes the slider continuous. The range is the one sizeMoved clamps to.
    sizeSlider.setRange (0.1, 1.0, 0.0);
    sizeSlider.setTooltip ("DRIVE SIZE: how far the shape reaches from where the dot was");
    // One drag is one step; the next drag starts another.
    sizeSlider.onDragStart = [this] { sizeStep.clear(); };
    sizeSlider.onValueChange = [this] { sizeMoved(); };
    sizeSlider.onDragEnd = [this] { sizeStep.clear(); };

    for (auto* key : {&onKey, &modeKey, &holdKey, &resetKey, &templatesKey, &closeKey, &driveKey, &shapeKey, &rateKey})
        addAndMakeVisible (key);
    addChildComponent (randomKey);
    // Only an engine that offers RANDOM shows the key; resized gives TEMPLATES the whole row
    // otherwise.
    randomKey.setVisible (engine.offersRandom);
    addAndMakeVisible (sizeSlider);
}

//==============================================================================
juce::String Panel::stepName (const juce::String& label)
{
    return torven::transactionName ("PAD  " + label);
}

// Call it before the edit: what is written afterwards goes into the new step. Without an undo
// manager it does nothing and the edit is simply made.
void Panel::beginStep (const juce::String& label, bool pinsDrive)
{
    auto* undo = engine.state.undoManager;
    if (undo == nullptr)
        return;

    // Values written before this edit belong to the step before it.
    engine.state.copyState();
    undo->beginNewTransaction (stepName (label));

    // The values DRIVE has moved are outside the history; the step keeps them as they are when it is taken.
    if (pinsDrive && isDrive (engine.state))
        engine.pinDriveValues();
}

void Panel::post (const juce::String& text) const
{
    if (status)
        status (text);
}

// The gestures are closed after the step is opened and before the setting changes, so they end
// while the pad still has the targets they were opened for.
void Panel::writeSwitch (const juce::Identifier& property, bool value, const juce::String& label, bool endsGestures)
{
    beginStep (label);
    // A change of what the hand moves closes the gestures the last movement left open.
    if (endsGestures)
        engine.endGestures();
    engine.setPadProperty (property.toString(), value);
}

void Panel::flipDown (int corner)
{
    const bool down = !isDown (engine.state, corner);
    writeSwitch (props::down (corner), down,
                 "CORNER " + juce::String (slotLabel (true, corner)) + (down ? "  -" : "  +"), true);
    // The pad no longer matches the template it came from, so the title must stop naming it. This
    // lands in the step writeSwitch has just opened, and one UNDO brings back both sign and name.
    engine.setPadProperty (props::templateName.toString(), juce::String());
    refresh();
}

void Panel::flipDrive()
{
    const bool drive = !isDrive (engine.state);
    // setDrive keeps the values DRIVE moves in the step itself.
    beginStep (drive ? "DRIVE ON" : "DRIVE OFF", false);
    engine.setDrive (drive);
    refresh();
}

// With DRIVE on, the step is opened here and DRIVE stopped before the dot is moved, so the two do
// not pull against each other. With DRIVE off, only the touch carries the name RESET.
void Panel::resetPad()
{
    // Stopping DRIVE is a change in itself; otherwise only what the dot's return changes makes the step.
    const bool stopsDrive = isDrive (engine.state);
    if (stopsDrive)
    {
        beginStep ("RESET", false);
        engine.setDrive (false);
    }

    // The targets follow the axes at once, inside the same step.
    const float values[numSlots] = {0.5f, 0.5f, 0.0f, 0.0f};
    engine.beginTouch (stepName ("RESET"));
    for (int i = 0; i < numSlots; ++i)
        engine.touchAxis (i, values[i]);
    engine.endTouch (false, stopsDrive);

    post ("PAD" + juce::String (separator) + "RESET" + separator + "THE DOT IN THE MIDDLE, Z / W AT 0, DRIVE OFF");
    refresh();
}

// Runs for each value of a drag and keeps them in one step. The first value finds sizeStep empty
// and opens a step; it is then renamed, say to 45%, and that name is kept. The next value finds
// the same name on top of the history, joins, and renames it to 46%. If another edit has opened a
// step meanwhile, the names differ and a new step begins. The count of actions catches a step that
// was opened but holds nothing yet.
void Panel::sizeMoved()
{
    auto* undo = engine.state.undoManager;
    const bool joins = undo != nullptr && sizeStep.isNotEmpty() && undo->getNumActionsInCurrentTransaction() > 0 &&
                       undo->getUndoDescription() == sizeStep;
    if (!joins)
        beginStep ("DRIVE SIZE");

    const float size = juce::jlimit (0.1f, 1.0f, (float)sizeSlider.getValue());
    engine.setPadProperty (props::size.toString(), size);

    if (undo != nullptr)
    {
        // The step says where the drag ended.
        undo->setCurrentTransactionName (
            torven::transactionName ("PAD  DRIVE SIZE  " + juce::String (juce::roundToInt (size * 100.0f)) + "%"));
        // Read back from the undo manager, so the next comparison is with exactly the text it
        // reports.
        sizeStep = undo->getUndoDescription();
    }
    // The slider already shows the value; only the painted percentage and DRIVE's path have to
    // follow.
    repaint();
}

//==============================================================================
void Panel::refresh()
{
    const bool corners = isCorners (engine.state);

    for (int i = 0; i < numSlots; ++i)
    {
        const juce::String label = slotLabel (corners, i);
        auto& target = targetKeys[(size_t)i];
        target.setButtonText (label + "   " + targetName (engine.targets, engine.slotTarget (i)));
        target.setTooltip (targetTip (label));

        auto& sign = signKeys[(size_t)i];
        sign.setVisible (corners);
        sign.setButtonText (isDown (engine.state, i) ? "-" : "+");
    }

    const bool on = isOn (engine.state);
    onKey.setButtonText (on ? "ON" : "OFF");
    onKey.setToggleState (on, juce::dontSendNotification);
    modeKey.setButtonText (corners ? "CORNERS" : "AXES");
    holdKey.setToggleState (isHold (engine.state), juce::dontSendNotification);

    const bool drive = isDrive (engine.state);
    driveKey.setButtonText (drive ? "DRIVE ON" : "DRIVE");
    driveKey.setToggleState (drive, juce::dontSendNotification);
    shapeKey.setButtonText (shapeName (getShape (engine.state)));
    rateKey.setButtonText (rateName (getRate (engine.state)));
    // Without dontSendNotification this would call sizeMoved, and merely showing the state would
    // write it back as an undo step.
    sizeSlider.setValue (getSize (engine.state), juce::dontSendNotification);

    // The layout depends on the mode only through lastCorners, so it must be set before resized
    // runs. It starts false, so a pad already in CORNERS is laid out for it by the first refresh.
    if (corners != lastCorners)
    {
        lastCorners = corners;
        resized();
    }
    repaint();
}

// Cuts strips off one rectangle, so each call takes from what the earlier ones left and their
// order is the layout. The pad gets the rest: a panel 700 by 400 has 676 inside its margins, less
// 196 on the left and 128 on the right, less 10 at each side, which leaves a pad 332 wide and 346
// high.
void Panel::resized()
{
    const int width = getWidth(), height = getHeight();
    auto area = juce::Rectangle<int> (12, 12, std::max (0, width - 24), std::max (0, height - 24));

    auto top = area.removeFromTop (24);
    closeKey.setBounds (top.removeFromRight (64).reduced (0, 1));
    area.removeFromTop (6);

    auto left = area.removeFromLeft (std::min (area.getWidth(), 196));
    const int columnWidth = left.getWidth();
    // In CORNERS the sign key takes 28 off the row's right end, 3 of them as a gap: a column of
    // 196 gives a target key of 168 and a sign key of 25. In AXES the target key has the whole
    // row.
    for (int i = 0; i < numSlots; ++i)
    {
        auto row = left.removeFromTop (28);
        auto key = row.reduced (0, 2);
        // In AXES the sign keys keep their bounds, hidden.
        if (lastCorners)
            signKeys[(size_t)i].setBounds (key.removeFromRight (28).withTrimmedLeft (3));
        targetKeys[(size_t)i].setBounds (key);
    }

    left.removeFromTop (8);
    auto settings = left.removeFromTop (26);
    // The division drops the remainder, so RESET takes what is left instead of a fourth quarter: a
    // column of 150 gives 37, 37, 37 and 39.
    const int quarter = columnWidth / 4;
    for (auto* key : {&onKey, &modeKey, &holdKey})
        key->setBounds (settings.removeFromLeft (quarter).reduced (1, 2));
    resetKey.setBounds (settings.reduced (1, 2));

    auto files = left.removeFromTop (std::min (26, left.getHeight()));
    if (engine.offersRandom)
    {
        templatesKey.setBounds (files.removeFromLeft (columnWidth / 2).reduced (1, 2));
        randomKey.setBounds (files.reduced (1, 2));
    }
    else
    {
        templatesKey.setBounds (files.reduced (1, 2));
    }

    auto right = area.removeFromRight (std::min (area.getWidth(), 128));
    driveKey.setBounds (right.removeFromTop (30));
    right.removeFromTop (6);
    shapeKey.setBounds (right.removeFromTop (24));
    right.removeFromTop (4);
    rateKey.setBounds (right.removeFromTop (24));
    // Not spare room: paintFrame writes the SIZE caption into this gap, from 16 above the slider.
    right.removeFromTop (22);
    sizeSlider.setBounds (right.removeFromTop (22));

    // Painting and the inner area both start from this rectangle, so the pad follows a new layout
    // without further steps.
    padArea = area.reduced (10, 0);
}

// Takes plain ESC only. The mask leaves out the other flags, such as mouse buttons, so they do not
// block it. False hands the key on to the parent, also when no owner has set onClose.
bool Panel::keyPressed (const juce::KeyPress& key)
{
    using Mods = juce::ModifierKeys;
    const int held = key.getModifiers().getRawFlags() & (Mods::shiftModifier | Mods::ctrlModifier | Mods::altModifier);
    if (key.getKeyCode() != juce::KeyPress::escapeKey || held != 0 || !onClose)
        return false;

    onClose();
    return true;
}
} // namespace orvo::pad
