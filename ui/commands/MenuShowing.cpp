// The one place that puts a popup menu on the screen.
#include "ui/commands/MenuShowing.h"

#include "ui/commands/MenuColumns.h"
#include "ui/kit/look/MenuWindows.h"

#include <cstdint>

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

    // Puts the menu up at once, with its columns split for the screen it opens on.
    void showMenuNow (const juce::PopupMenu& menu, juce::Component* target, MenuResult result)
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
} // namespace

void showAfterQueuedEvents (ShowMenu show, const juce::PopupMenu& menu, juce::Component* target, MenuResult result)
{
    // Numbers the requests on the message thread: a request still waiting when a newer one comes gives way to it.
    static uint64_t latestRequest = 0;
    const auto request = ++latestRequest;

    juce::MessageManager::callAsync (
        [show = std::move (show), menu, request, hadTarget = target != nullptr,
         target = juce::Component::SafePointer<juce::Component> (target), result = std::move (result)]() mutable
        {
            if (request != latestRequest || (hadTarget && target == nullptr))
            {
                if (result)
                    result (0);
                return;
            }

            show (menu, target.getComponent(), std::move (result));
        });
}

void showMenuOnScreen (const juce::PopupMenu& menu, juce::Component* target, MenuResult result)
{
    showAfterQueuedEvents (showMenuNow, menu, target, std::move (result));
}
} // namespace orvo::torven::ui
