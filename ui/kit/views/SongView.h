// The SONG view: sixteen slots with their pattern letters and repeats, the song length and where the song is.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "engine/drums/ScopeSnapshot.h"
#include "model/ParamSpec.h"
#include "ui/kit/palette/PerPalette.h"

#include <array>
#include <functional>

class OrvoTorvenProcessor;

namespace orvo::torven::ui
{
// Shows and edits the song held in the processor's parameters. A click on a slot number sets the song
// length; on a letter steps the slot's pattern (shift: backwards); on the repeats adds one (shift: takes one
// away); the wheel does the same on letters and repeats. Each edit is one named undo step and posts a status.
// A double click on a letter takes the first click back and opens that pattern. Message thread only.
class SongView : public juce::Component
{
public:
    explicit SongView (OrvoTorvenProcessor& processor);
    ~SongView() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void paint (juce::Graphics& g) override;

    // Zones of a slot column, top to bottom; none is the status line.
    enum Zone
    {
        noZone = 0,
        lengthZone = 1,
        patternZone = 2,
        repeatsZone = 3
    };

    // One edit of slot 0..15 in zone 1..3; delta is +1 or -1 (it plays no part in the length strip).
    void editSlot (int slot, int zone, int delta);

    // The slot 0..15 and zone under a point of this component.
    int slotAt (juce::Point<float> position) const;
    int zoneAt (juce::Point<float> position) const;

    // The status line: the song summed up on the left, where it plays (or why it does not) on the right.
    juce::String summaryText() const;
    juce::String positionText() const;

    std::function<void (const juce::String&)> onStatus;
    std::function<void (int)> onPickPattern; // opens pattern 0..3 in the step grid
    OrvoTorvenProcessor& processor;
    ScopeSnapshot snapshot;

private:
    // The texts' colours for a palette, each lifted to read on its ground. A slot's number stands on THE
    // PATTERN's plate, its letter and repeats on its face; each indexed [playing][in the song].
    struct Texts
    {
        std::array<std::array<juce::Colour, 2>, 2> number, letter, repeats;
        juce::Colour status;
    };
    static Texts textsFor (const SkinPalette& p);

    // The second click of a double click on a letter: takes the first click's step back while it is still the
    // last step, then opens the slot's pattern.
    void pickPattern (int slot);
    void paintPips (juce::Graphics& g, float x, float iw, float centreY, int count, bool playing) const;
    void paintStatus (juce::Graphics& g) const;

    float wheelTotal = 0.0f;      // wheel movement gathered towards the next whole step
    juce::Time lastPress;         // when this view was last pressed
    juce::String lastPatternEdit; // the full name of the undo step the last letter edit made, until another edit
    PerPalette<Texts> texts{textsFor};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SongView)
};
} // namespace orvo::torven::ui
