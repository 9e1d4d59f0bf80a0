// Menu windows: the window under a closed menu repainted.
#include "ui/kit/look/MenuWindows.h"

namespace orvo::torven::ui
{
std::function<void (int)> repaintingWindowFirst (juce::Component* shownOver, std::function<void (int)> answer)
{
    juce::Component::SafePointer<juce::Component> window (shownOver != nullptr ? shownOver->getTopLevelComponent()
                                                                               : nullptr);
    return [window, answer = std::move (answer)] (int chosen)
    {
        if (window != nullptr)
            window->repaint();
        if (answer)
            answer (chosen);
    };
}
} // namespace orvo::torven::ui
