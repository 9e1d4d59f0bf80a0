// A choice box that tells its owner when the user picked from its menu, apart from every change that reaches the
// box from elsewhere (its parameter moved by the host, a learned controller, an undo, the first sync).
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace orvo::torven::ui
{
class ChoiceBox : public juce::ComboBox
{
public:
    explicit ChoiceBox (const juce::String& name = {}) : juce::ComboBox (name) {}

    // After the user's pick from the menu has set the box (its listeners already told); never for other changes.
    std::function<void()> onPick;

    // Receives the chosen item id, 0 when the menu was dismissed.
    using MenuAnswer = std::function<void (int)>;
    // How the menu reaches the screen; empty: the framework's popup menu. Tests replace it, since no menu can be
    // shown without a display.
    std::function<void (const juce::PopupMenu&, const juce::PopupMenu::Options&, MenuAnswer)> showMenu;

    // Opens the box's menu (a press on the box calls it), the current item ticked.
    void showPopup() override;

    // The menu's answer: closes the popup state; a chosen item sets the box and then calls onPick.
    void menuAnswered (int chosenId);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChoiceBox)
};
} // namespace orvo::torven::ui
