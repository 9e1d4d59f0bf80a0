// The editor's size limits and aspect, and the edge of the screen for its own corner: while the corner is dragged,
// the window grows no further than the display's user area from where it stands, so the corner stays in reach.
// Sizes a host or the window manager asks for keep to the limits and the aspect alone. Message thread only.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

namespace orvo::torven
{
class EditorConstrainer final : public juce::ComponentBoundsConstrainer
{
public:
    EditorConstrainer();

    // The largest editor size the window has room for on its display, worked out as a corner drag begins; none
    // when the window is on no display known.
    std::function<std::optional<juce::Point<int>>()> largestSizeOnScreen;

    void resizeStart() override;
    void resizeEnd() override;
    void checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                      const juce::Rectangle<int>& limits, bool isStretchingTop, bool isStretchingLeft,
                      bool isStretchingBottom, bool isStretchingRight) override;

private:
    std::optional<juce::Point<int>> dragLimit;

    JUCE_DECLARE_NON_COPYABLE (EditorConstrainer)
};
} // namespace orvo::torven
