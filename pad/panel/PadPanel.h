// The ORVO PAD's panel inside the editor: the surface the hand plays, the four target keys, the keys of the pad's
// settings, DRIVE with its choosers, TEMPLATES and RANDOM.
//
// The panel owns no pad state: it reads and writes the PAD child through the processor's engine, which keeps
// running while the panel is closed. Every edit it makes is one named undo step ("PAD  ..."). Message thread only.
#pragma once

#include "pad/PadEngine.h"
#include "pad/panel/PadSizeSlider.h"
#include "pad/panel/PadStyle.h"
#include "ui/commands/AlertShowing.h"
#include "ui/commands/MenuShowing.h"

#include <array>
#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace orvo::pad
{
struct TemplateFileContents;

// One point of the dot's fading trail, in pad coordinates (y = 1 at the top); age runs from 0 (new) to 1 (gone).
struct PadTrailPoint
{
    float x = 0.0f, y = 0.0f, age = 1.0f;
};

// What the pad shows that can change while the engine's revision stays: the four axes, the hand's hold, the centre
// of DRIVE's path and the values of X's and Y's targets that the readout prints (-1 for no target).
struct PadLook
{
    std::array<float, numSlots> axes{};
    std::array<float, 2> readout{};
    drive::Point driveCentre;
    bool held = false;

    bool operator== (const PadLook& other) const
    {
        return axes == other.axes && readout == other.readout && driveCentre.x == other.driveCentre.x &&
               driveCentre.y == other.driveCentre.y && held == other.held;
    }
    bool operator!= (const PadLook& other) const { return !(*this == other); }
};

class Panel : public juce::Component, public juce::Timer
{
public:
    // Opens the owner's MIDI learn menu for pad axes (0 X, 1 Y, 2 Z, 3 W) under a title, next to a component.
    using MidiMenu = std::function<void (std::vector<int>, const juce::String&, juce::Component*)>;
    using Status = std::function<void (const juce::String&)>;

    static constexpr int trailLength = 32;
    static constexpr int refreshMs = 33;

    // The engine must outlive the panel.
    Panel (Engine& engine, Style style, MidiMenu midiMenu, Status status);
    // Ends a hold that is still on (as a release does) and dismisses an open dialog.
    ~Panel() override;

    // Re-reads the PAD settings, updates every key and repaints.
    void refresh();

    // The template the title names: the PAD's "template" while it names a built-in template or one that the user
    // templates file held when the panel last read it, so a deleted template's name leaves the title (the property
    // itself stays, and UNDO may bring it back). While the file cannot be read, every name shows.
    juce::String templateInUse() const;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;
    void timerCallback() override;

    // The pad's inner area, where pad points 0..1 lie: padArea less the margins that keep the marks around the dot
    // whole on the pad (marks::marginX at the sides, marks::marginY at the top and bottom).
    juce::Rectangle<float> innerArea() const;
    // A pad point's place in the panel, and the pad point of a place (clamped to 0..1; nothing for an empty area).
    juce::Point<float> placeOf (float x, float y) const;
    std::optional<juce::Point<float>> padPointAt (juce::Point<float> place) const;

    // Set by the owner; CLOSE and ESC call it, and the owner deletes the panel later, never inside the call.
    std::function<void()> onClose;

    // Seams: how the panel's menus and its questions reach the screen. The owner and tests replace them.
    torven::ui::ShowMenu showMenu = torven::ui::showMenuOnScreen;
    torven::ui::ShowAlert showAlert = torven::ui::showAlertOnScreen;

    Engine& engine;
    Style style;
    MidiMenu midiMenu;
    Status status;

    std::array<juce::TextButton, numSlots> targetKeys;
    std::array<juce::TextButton, numSlots> signKeys;
    juce::TextButton onKey{"ON"}, modeKey{"AXES"}, holdKey{"HOLD"}, resetKey{"RESET"}, templatesKey{"TEMPLATES"},
        randomKey{"RANDOM"}, closeKey{"CLOSE"}, driveKey{"DRIVE"}, shapeKey, rateKey;
    SizeSlider sizeSlider{style};

    juce::Rectangle<int> padArea;
    juce::Random rng;

    int dragAxis = -1; // -1 while the mouse moves X and Y; 2 or 3 while it drags Z or W
    int dragStartY = 0;
    int lastRevision = -1;
    float dragStartValue = 0.0f;
    bool lastCorners = false;
    std::array<PadTrailPoint, trailLength> trail{};
    int trailHead = 0;
    juce::Point<float> lastDot{-1.0f, -1.0f};
    PadLook lastLook; // as the timer last saw it: the pad repaints only when it changes or the trail still fades

    // The question the panel has open, if any; it goes with the panel.
    torven::ui::OpenQuestion question;

private:
    void setUpKeys();

    // The name of a pad step: "PAD  " + label, with its time.
    static juce::String stepName (const juce::String& label);
    // Opens the undo step the next edit goes into, named "PAD  " + label; while DRIVE is on, the step first keeps
    // the values DRIVE has moved (pinsDrive false for the edits that switch DRIVE, which keep them themselves).
    void beginStep (const juce::String& label, bool pinsDrive = true);
    void post (const juce::String& text) const;

    // The keys' actions. A switch of the PAD child is one named undo step.
    void writeSwitch (const juce::Identifier& property, bool value, const juce::String& label, bool endsGestures);
    void flipDown (int corner);
    void flipDrive();
    void resetPad();
    void sizeMoved();

    // The release: ends the hold and settles the targets (DRIVE re-centres, HOLD stays, else they spring back).
    void release();
    void moveDotTo (juce::Point<float> place);
    void addTrailPoint (float x, float y);
    PadLook currentLook();

    // Target and chooser menus.
    void showTargetMenu (int slot);
    void targetChosen (int slot, int chosen);
    void showChoice (juce::Button& key, const juce::String& title, int current, int count, const char* (*nameOf) (int),
                     std::function<void (int)> onPick);

    // TEMPLATES, the save dialog and RANDOM.
    void showTemplates();
    // Takes the user templates' names from the file as just read.
    void learnUserTemplates (const TemplateFileContents& file);
    void templateChosen (int chosen, const std::vector<PadTemplate>& shown);
    void askTemplateName();
    void saveTemplate (const juce::String& name);
    void askToDelete (const juce::String& name);
    void randomiseTargets();

    // Painting, in the order paint runs it.
    void paintFrame (juce::Graphics& g);
    void paintPad (juce::Graphics& g);
    void paintDrivePath (juce::Graphics& g);
    void paintCorners (juce::Graphics& g, juce::Point<float> dot, juce::Rectangle<int> labels);
    void paintAxes (juce::Graphics& g, juce::Point<float> dot, juce::Rectangle<int> labels);
    void paintGauge (juce::Graphics& g, juce::Point<float> dot, float start, float sweep, float value,
                     const juce::String& letter, juce::Colour ink);
    void paintReadout (juce::Graphics& g, juce::Point<float> dot, juce::Rectangle<int> labels,
                       const std::vector<juce::Rectangle<float>>& clearOf);

    juce::String sizeStep;  // the name of the SIZE step a slider drag has open
    juce::String wheelStep; // the name of the last wheel step, which further turns of its axis join
    int wheelAxis = -1;
    juce::uint32 lastWheelMs = 0;
    // The user templates' names as the file held them when the panel last read it.
    std::set<juce::String> userTemplateNames;
    bool userTemplatesUnreadable = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Panel)
};
} // namespace orvo::pad
