// The pattern editor: eight drum rows by sixteen steps of the pattern the editor has chosen.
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
// Shows and edits one pattern (A to D) of the processor's step masks. A click cycles a step
// off -> on -> accent -> off as a named undo step; dragging on paints that state into every cell entered,
// within the same step. A click on a drum's name key plays the drum. The editor writes editPattern and
// snapshot and repaints; the grid never calls onStatus itself. Message thread only.
class StepGrid : public juce::Component
{
public:
    explicit StepGrid (OrvoTorvenProcessor& processor);
    ~StepGrid() override;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    // The cell under a point: step -1 over the names column or the number strip, row -1 over the number strip.
    struct Cell
    {
        int step = -1;
        int row = -1;
        bool operator== (const Cell& other) const { return step == other.step && row == other.row; }
    };
    Cell cellAt (juce::Point<int> position) const;

    std::function<void (const juce::String&)> onStatus;
    OrvoTorvenProcessor& processor;
    int editPattern = 0; // 0..3 for A..D; written by the editor, already limited
    ScopeSnapshot snapshot;

    // Geometry of the layout, shared by painting and hit testing.
    static constexpr int namesWidth = 66;
    static constexpr int numbersHeight = 14;

    // What the playing step and a hit flash change, for repainting no more than that: one step's column (its
    // number and its eight cells; empty outside 0..15) and one drum's name key (empty outside 0..7).
    juce::Rectangle<int> stepColumn (int step) const;
    juce::Rectangle<int> nameKeyArea (int drum) const;

    // Whether a hit flash of this level lights its name key: at or below the threshold nothing is drawn, so a
    // flash that falls across it needs one more repaint to leave no plate behind.
    static bool flashShows (float flash) noexcept { return flash > 0.02f; }

private:
    // The texts' colours for a palette, each lifted to read on its ground: the step numbers on THE PATTERN's
    // plate, a drum's name and mute mark on its key's face (unlit, lit).
    struct Texts
    {
        juce::Colour playingStep, beatStep, step, pastLength;
        std::array<juce::Colour, 2> name, mutedName, muteMark;
    };
    static Texts textsFor (const SkinPalette& p);

    float cellWidth() const;
    float cellHeight() const;
    void paintNumbers (juce::Graphics& g, int length, bool playingHere) const;
    void paintNameKey (juce::Graphics& g, int drum, bool muted) const;
    void paintCells (juce::Graphics& g, const Values& values, int drum, bool muted, int length, bool playingHere) const;

    int dragState = -1;  // the state a cell drag paints, -1 when no drag is under way
    int pressedRow = -1; // the drum whose name key is held down
    int hoverStep = -1, hoverRow = -1;
    int lastStep = -1, lastRow = -1; // the cell the current click or drag wrote last
    juce::Time lastPress;            // when this grid was last pressed
    PerPalette<Texts> texts{textsFor};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepGrid)
};
} // namespace orvo::torven::ui
