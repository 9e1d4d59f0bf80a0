// The choice box's menu: the framework's own, shown through a replaceable function, its answer marked as a pick.
#include "ui/kit/controls/ChoiceBox.h"

#include "ui/kit/look/MenuWindows.h"

namespace orvo::torven::ui
{
namespace
{
    // As the framework places a choice box's menu: under the box, at least as wide, the current item in view.
    juce::PopupMenu::Options menuOptions (juce::ComboBox& box)
    {
        for (auto* child : box.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                return box.getLookAndFeel().getOptionsForComboBoxPopupMenu (box, *label);

        return juce::PopupMenu::Options().withTargetComponent (&box).withMinimumWidth (box.getWidth());
    }
} // namespace

void ChoiceBox::showPopup()
{
    auto menu = *getRootMenu();
    if (menu.getNumItems() > 0)
    {
        const int selected = getSelectedId();
        for (juce::PopupMenu::MenuItemIterator it (menu, true); it.next();)
            if (auto& item = it.getItem(); item.itemID != 0)
                item.isTicked = item.itemID == selected;
    }
    else
    {
        menu.addItem (1, getTextWhenNoChoicesAvailable(), false, false);
    }

    menu.setLookAndFeel (&getLookAndFeel());
    const auto options = menuOptions (*this);

    juce::Component::SafePointer<ChoiceBox> box (this);
    auto answer = [box] (int chosen)
    {
        if (box != nullptr)
            box->menuAnswered (chosen);
    };

    if (showMenu)
        showMenu (menu, options, std::move (answer));
    else
        menu.showMenuAsync (options, repaintingWindowFirst (this, std::move (answer)));
}

void ChoiceBox::menuAnswered (int chosenId)
{
    hidePopup();
    if (chosenId == 0)
        return;

    setSelectedId (chosenId, juce::sendNotificationSync);
    if (onPick)
        onPick();
}
} // namespace orvo::torven::ui
