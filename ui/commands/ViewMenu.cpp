// The VIEW menu: building it, and what the editor does with its answer. It changes no parameter and makes no undo
// step; what it sets stays in the editor's settings file.
#include "ui/commands/ViewMenu.h"

#include "ui/editor/EditorGeometry.h"
#include "ui/editor/EditorSettings.h"
#include "ui/editor/OrvoTorvenEditor.h"
#include "ui/kit/palette/PaletteInForce.h"
#include "ui/kit/palette/SkinSwitching.h"

namespace orvo::torven::ui
{
juce::String sizeText (double scale)
{
    return juce::String (juce::roundToInt (scale * 100.0)) + " %";
}

juce::PopupMenu buildViewMenu (Skin current, bool followsBox, bool boxLendsLook, int editorWidth,
                               const FittingSizes& fits)
{
    const auto shows = [current, boxLendsLook] (Skin skin) { return !boxLendsLook && current == skin; };

    juce::PopupMenu menu;
    menu.addSectionHeader ("SKIN");
    menu.addItem (viewItems::blanco, "BLANCO", true, shows (Skin::blanco));
    menu.addItem (viewItems::noche, "NOCHE", true, shows (Skin::noche));
    menu.addItem (viewItems::orvo, "ORVO", true, shows (Skin::orvo));
    menu.addItem (viewItems::followsBox, "FOLLOWS THE BOX  (the kit's box lends its look)", true, followsBox);

    menu.addSectionHeader ("SIZE  (or drag the bottom-right corner)");
    const double widthScale = editorWidth / (double)geometry::designWidth;
    for (size_t i = 0; i < viewScales.size(); ++i)
        menu.addItem (viewItems::firstSize + (int)i, sizeText (viewScales[i]), fits[i],
                      std::abs (widthScale - viewScales[i]) <= 0.02 + 1e-9);
    return menu;
}
} // namespace orvo::torven::ui

using namespace orvo::torven;

void OrvoTorvenEditor::showViewMenu()
{
    juce::Component::SafePointer<OrvoTorvenEditor> editor (this);
    const auto room = screenRoom();
    showMenu (ui::buildViewMenu (currentSkin, skinFollowsBox, currentPalette != nullptr, getWidth(),
                                 room ? fittingViewSizes (*room) : ui::everySizeFits),
              &skinKey,
              [editor] (int chosen)
              {
                  if (editor != nullptr)
                      editor->viewMenuChosen (chosen);
              });
}

void OrvoTorvenEditor::viewMenuChosen (int chosen)
{
    namespace items = ui::viewItems;

    switch (chosen)
    {
    case items::noche:
        pickSkin (Skin::noche);
        return;
    case items::orvo:
        pickSkin (Skin::orvo);
        return;
    case items::blanco:
        pickSkin (Skin::blanco);
        return;
    case items::followsBox:
        skinFollowsBox = !skinFollowsBox;
        followBox (true);
        setStatus (skinFollowsBox ? "SKIN  |  FOLLOWS THE BOX" : "SKIN  |  FIXED");
        storeSetting (settingsKeys::skinFollowsBox, skinFollowsBox);
        return;
    default:
        break;
    }

    const int size = chosen - items::firstSize;
    if (!juce::isPositiveAndBelow (size, (int)ui::viewScales.size()))
        return;

    const double scale =
        juce::jlimit ((double)minimumEditorScale, (double)maximumEditorScale, ui::viewScales[(size_t)size]);
    // A size the menu showed as too large for the screen is never taken.
    if (const auto room = screenRoom(); room && !sizeFits (scale, *room))
        return;

    const auto wanted = geometry::editorSize ((float)scale);
    setSize (wanted.x, wanted.y);
    storeSetting (settingsKeys::scale, scale);
    // The window grew from its top left corner: back onto the screen where it went past an edge.
    keepWindowOnScreen();
}

void OrvoTorvenEditor::pickSkin (Skin skin)
{
    // While the kit's box lends the window its look a skin would not show: picking one is asking to see it, so the
    // look stops following the box, and the status says so.
    const bool boxLooks = skinFollowsBox && currentPalette != nullptr;
    if (boxLooks)
    {
        skinFollowsBox = false;
        storeSetting (settingsKeys::skinFollowsBox, false);
        followBoxPalette (nullptr, false);
    }

    applySkin (skin);

    if (boxLooks)
        setStatus ("SKIN  |  " + skinName (skin) + "  |  FIXED: IT NO LONGER FOLLOWS THE BOX");
}
