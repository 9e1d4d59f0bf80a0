// The one place that puts a popup menu on the screen.
#include "ui/commands/MenuShowing.h"

#include "ui/kit/look/MenuWindows.h"

namespace orvo::torven::ui
{
void showMenuOnScreen (const juce::PopupMenu& menu, juce::Component* target, MenuResult result)
{
    auto options = juce::PopupMenu::Options();
    if (target != nullptr)
        options = options.withTargetComponent (target);

    juce::PopupMenu (menu).showMenuAsync (options, repaintingWindowFirst (target,
                                                                          [result = std::move (result)] (int chosen)
                                                                          {
                                                                              if (result)
                                                                                  result (chosen);
                                                                          }));
}
} // namespace orvo::torven::ui
