// THE BOXES: the ten boxes side by side as cards, each with a drawing of the box, its year, name and description,
// and three keys under them: ONE OF EACH, KEEP MY KNOBS and the way back. A card, a digit key or ONE OF EACH asks
// the editor to put the kit on a box; the view itself never changes the kit. While the page shows, each card glows
// with the hits of the drums that play on its box. The page repaints only what changed (a card or key the mouse
// enters or leaves, a glow that moved, the kit's boxes) and keeps its picture, so at rest it costs nothing.
// Message thread only.
#pragma once

#include "engine/drums/ScopeSnapshot.h"
#include "ui/kit/pages/BoxFaces.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace orvo::torven::ui
{
class BoxesView : public juce::Component, public juce::SettableTooltipClient
{
public:
    // What the mouse can be over: the boxes 0 to 9 by their index, then the three keys; -1 for none.
    enum Area
    {
        oneOfEach = 10,
        keepMyKnobs = 11,
        back = 12,
        numAreas = 13
    };

    using FaceContext = faces::FaceContext;

    BoxesView();
    ~BoxesView() override;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void visibilityChanged() override;

    // Takes the editor's snapshot and the box of each drum, works out each box's glow and, while shown, repaints
    // the cards whose glow moved by what they can show, or the whole page when the kit's boxes changed.
    void update (const ScopeSnapshot& newSnapshot, const int (&newModels)[8]);

    // The rectangle of an area for a view of the given size; the painter lays the cards and keys out by these.
    static juce::Rectangle<float> areaBounds (float width, float height, int area);
    // Where a box's drawing stands on its card, and its lamp on ONE OF EACH, for a view of the given size.
    static juce::Rectangle<float> faceBounds (float width, float height, int box);
    static juce::Rectangle<float> swatchLampBounds (float width, float height, int box);
    // The area under a point for a view of the given size, or -1 (the first of 0..12 that holds it wins).
    static int areaAt (float width, float height, juce::Point<float> point);
    // The tooltip of an area; empty for -1.
    static juce::String tipFor (int area);
    // The description of a box, also painted on its card.
    static juce::String boxTip (int box);

    std::function<void (int box, bool circuitsOnly)> onPick;
    std::function<void()> onMix;
    std::function<void()> onClose; // the back key and ESC

    bool keepKnobs = false; // KEEP MY KNOBS: a pick changes only the circuits
    ScopeSnapshot snapshot;
    int models[8]{};
    float glow[10]{};
    int hover = -1;

    // What repaints when a box's glow moves: its face on its card and its lamp on ONE OF EACH.
    juce::RectangleList<int> glowAreas (int box) const;

private:
    // Carries out a click that was pressed and released on the same area.
    void act (int area, bool shiftHeld);
    // The whole page, with every glow as it now shows.
    void repaintWhole();
    // One card or key, as the mouse enters or leaves it; nothing for -1.
    void repaintArea (int area);

    int pressed = -1;      // the area the current press began on
    float shownGlow[10]{}; // each box's glow as last asked to be painted

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BoxesView)
};
} // namespace orvo::torven::ui
