// Menu windows: submenus beside their menu, and the window under a closed menu repainted.
#include "ui/kit/look/MenuWindows.h"

#include "ui/kit/look/LookAndFeel.h"

namespace orvo::torven
{
namespace ui
{
    juce::Rectangle<int> submenuBeside (juce::Rectangle<int> submenu, juce::Rectangle<int> parentMenu,
                                        juce::Rectangle<int> area)
    {
        if (!submenu.intersects (parentMenu))
            return submenu;

        const auto right = submenu.withX (parentMenu.getRight());
        if (right.getRight() <= area.getRight())
            return right;

        const auto left = submenu.withX (parentMenu.getX() - submenu.getWidth());
        if (left.getX() >= area.getX())
            return left;

        return submenu;
    }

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
} // namespace ui

void LookAndFeel::preparePopupMenuWindow (juce::Component& window)
{
    // The framework shows a submenu while the menu it opens from is still showing: the newest menu window still
    // open is that menu.
    openMenuWindows.erase (std::remove_if (openMenuWindows.begin(), openMenuWindows.end(),
                                           [] (const auto& open) { return open == nullptr || !open->isVisible(); }),
                           openMenuWindows.end());

    if (!openMenuWindows.empty())
    {
        const auto& parent = *openMenuWindows.back();
        if (const auto* display =
                juce::Desktop::getInstance().getDisplays().getDisplayForRect (parent.getScreenBounds()))
        {
            // Menu windows are placed in the screen's logical pixels divided by the menu's own scale.
            const float scale = window.getDesktopScaleFactor() / juce::Desktop::getInstance().getGlobalScaleFactor();
            const auto area = (display->userArea.toFloat() / scale).getSmallestIntegerContainer();
            const auto placed = ui::submenuBeside (window.getBounds(), parent.getBounds(), area);
            if (placed != window.getBounds())
                window.setBounds (placed);
        }
    }

    openMenuWindows.emplace_back (&window);
}
} // namespace orvo::torven
