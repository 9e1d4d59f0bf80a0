// Switching the look of the open window: a skin the player picks, and the palette of the box all drums share.
#include "ui/editor/OrvoTorvenEditor.h"

#include "ui/editor/EditorSettings.h"
#include "ui/kit/palette/PaletteInForce.h"
#include "ui/kit/palette/SkinSwitching.h"

using namespace orvo::torven;

void OrvoTorvenEditor::applySkin (Skin skin)
{
    currentSkin = skin;
    restyle();
    storeSetting (settingsKeys::skin, skinSettingValue (skin));
}

void OrvoTorvenEditor::followBox (bool force)
{
    const auto* target = boxPaletteToFollow (skinFollowsBox, [this] (int drum)
                                             { return processorRef.rawValues[(size_t)index::model (drum)]->load(); });
    if (followBoxPalette (target, force))
        restyle();
}

void OrvoTorvenEditor::restyle()
{
    lookAndFeel.applyPalette();
    // Every child repaints, and controls that keep colours of their own (a choice box's text) take the new ones.
    content.sendLookAndFeelChange();

    // The pad panel takes its look when it opens: a fresh one in the new palette.
    if (padPanel != nullptr)
    {
        toggleOrvoPad();
        toggleOrvoPad();
    }

    // The title font changes with the skin, and the header's left group with it.
    layoutContent();
    repaint();
}

OrvoTorvenEditor* OrvoTorvenEditor::asEditor (const juce::Component::SafePointer<juce::Component>& component)
{
    return dynamic_cast<OrvoTorvenEditor*> (component.getComponent());
}
