// The one place that puts a popup menu on the screen.
#include "ui/commands/MenuShowing.h"

#include "ui/commands/MenuColumns.h"
#include "ui/kit/look/MenuWindows.h"

namespace orvo::torven::ui
{
namespace
{
    // The screen a menu opens on, in the menu's own units as the framework lays it out (the screen's logical
    // pixels divided by the scale the menu takes from its target); empty when no display is known.
    juce::Rectangle<int> menuArea (juce::Component* target)
    {
        const auto& displays = juce::Desktop::getInstance().getDisplays();
        const auto* display = target != nullptr ? displays.getDisplayForRect (target->getScreenBounds())
                                                : displays.getDisplayForPoint (juce::Desktop::getMousePosition());
        if (display == nullptr)
            return {};

        const float scale = target != nullptr ? juce::Component::getApproximateScaleFactorForComponent (target) : 1.0f;
        return (display->userArea.toFloat() / scale).getSmallestIntegerContainer();
    }
} // namespace

void showMenuOnScreen (const juce::PopupMenu& menu, juce::Component* target, MenuResult result)
{
    auto options = juce::PopupMenu::Options();
    if (target != nullptr)
        options = options.withTargetComponent (target);

    const auto area = menuArea (target);
    auto shown = area.isEmpty() ? menu : withColumnsFor (menu, area, juce::LookAndFeel::getDefaultLookAndFeel());

    shown.showMenuAsync (options, repaintingWindowFirst (target,
                                                         [result = std::move (result)] (int chosen)
                                                         {
                                                             if (result)
                                                                 result (chosen);
                                                         }));
}
} // namespace orvo::torven::ui
