// The eight drum scopes side by side: each drum's last hit over a faint grid, older hits fading behind.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "engine/drums/ScopeSnapshot.h"
#include "ui/kit/palette/ScopeStyle.h"

#include <functional>

namespace orvo::scope
{
using orvo::torven::ScopeTrace;

// Lays out and draws what its owner puts into its cells; holds no knowledge of drums. The owner's timer
// fills the cells (takeCells does it the standard way), keeps the history and flash levels, and repaints.
// A click on a cell calls onClick with its index, whatever the mouse button. Message thread only.
class Bank : public juce::Component, public juce::SettableTooltipClient
{
public:
    static constexpr int maxCells = 8;
    static constexpr int historyDepth = 3;
    static constexpr int gap = 6; // pixels between cells

    struct Cell
    {
        juce::String name; // drawn at the top left
        juce::String sub;  // the right-hand label
        bool dim = false;  // not heard: "MUTE" replaces sub and the traces are drawn faint
        ScopeTrace trace;
    };

    Bank();
    ~Bank() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    // Draws one trace into an area: a bar per column from its lowest to its highest value, the two envelopes,
    // and while live a dot where the recording has got to.
    static void drawTrace (juce::Graphics& g, const ScopeTrace& trace, juce::Rectangle<float> area, float gain,
                           juce::Colour colour, bool live);

    // The bottom labels of a cell with a hit: its peak level ("PK -6.0 dB", "PK -INF dB") and its time window.
    static juce::String peakLabel (float peak);
    static juce::String windowLabel (float windowMs);

    // The gain every trace of cell i is drawn with: the loudest of its current and older traces reaches 90 % of
    // the half height.
    float sharedGain (int i) const;

    // The index of the cell under x (and a y within the bank's height), or -1 in a gap or outside.
    int cellAt (juce::Point<float> position) const;
    // Cell i's rectangle in the current layout.
    juce::Rectangle<float> cellBounds (int i) const;

    // The owner's standard fill: takes eight new cells, moves replaced traces of more than four columns into
    // the history on a new hit, lights the flash, lets every flash fall by 0.08 and repaints the cells whose
    // content changed (all of them when the number of cells changed). Returns whether it repainted.
    bool takeCells (const Cell (&newCells)[maxCells]);

    std::function<Style()> getStyle;
    std::function<void (int)> onClick;
    int cellCount = 0;                            // cells shown, 0..8
    Cell cells[maxCells];                         // what each cell shows now
    ScopeTrace history[maxCells][historyDepth]{}; // per cell the three previous traces, newest first
    int historyCount[maxCells]{};                 // valid entries of history, 0..3
    float flashLevel[maxCells]{};                 // outline highlight of a new hit, 0..1

private:
    float cellWidth() const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Bank)
};
} // namespace orvo::scope
