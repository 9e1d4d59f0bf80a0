// Menu windows: submenus beside their item, and the window under a closed menu repainted.
#include "ui/kit/look/MenuWindows.h"

#include "ui/kit/look/LookAndFeel.h"

namespace orvo::torven
{
namespace ui
{
    juce::Rectangle<int> submenuBeside (juce::Rectangle<int> submenu, juce::Rectangle<int> item,
                                        juce::Rectangle<int> parentMenu, juce::Rectangle<int> area)
    {
        if (!submenu.intersects (parentMenu))
            return submenu;

        const juce::Rectangle<int> sides[] = {submenu.withX (item.getRight()),
                                              submenu.withX (item.getX() - submenu.getWidth())};
        const auto fits = [area] (juce::Rectangle<int> r)
        { return r.getX() >= area.getX() && r.getRight() <= area.getRight(); };

        for (const auto side : sides)
            if (fits (side) && !side.intersects (parentMenu))
                return side;
        for (const auto side : sides)
            if (fits (side))
                return side;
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

juce::Component* LookAndFeel::getParentComponentForMenuOptions (const juce::PopupMenu::Options& options)
{
    // Asked by every menu window as it is made, before it is prepared: a submenu's target is its item's row.
    nextMenuTarget = options.getTargetScreenArea();
    return juce::LookAndFeel_V4::getParentComponentForMenuOptions (options);
}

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
            const auto item = (nextMenuTarget.toFloat() / scale).getSmallestIntegerContainer();
            const auto placed = ui::submenuBeside (window.getBounds(), item, parent.getBounds(), area);
            if (placed != window.getBounds())
                window.setBounds (placed);
        }
    }

    openMenuWindows.emplace_back (&window);
}
} // namespace orvo::torven
