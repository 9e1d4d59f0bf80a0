// Switching the look of the open window: a skin the player picks, and the palette of the box all drums share.
#include "ui/editor/OrvoTorvenEditor.h"

#include "ui/editor/EditorSettings.h"
#include "ui/kit/PaletteInForce.h"
#include "ui/kit/SkinSwitching.h"

using namespace orvo::torven;

void OrvoTorvenEditor::applySkin (Skin skin)
{
    currentSkin = skin;
    lookAndFeel.applyPalette();

    if (padPanel != nullptr)
    {
        toggleOrvoPad();
        toggleOrvoPad();
    }

    layoutContent();
    writeEditorSetting (settingsFile.get(), settingsKeys::skin, skinSettingValue (skin));
    repaintWalk (content);
    repaint();
}

void OrvoTorvenEditor::followBox (bool force)
{
    const auto* target = boxPaletteToFollow (skinFollowsBox, [this] (int drum)
                                             { return processorRef.rawValues[(size_t)index::model (drum)]->load(); });
    if (!followBoxPalette (target, force))
        return;

    lookAndFeel.applyPalette();
    content.sendLookAndFeelChange();

    if (padPanel != nullptr)
    {
        toggleOrvoPad();
        toggleOrvoPad();
    }

    layoutContent();
    repaintWalk (content);
    repaint();
}

OrvoTorvenEditor* OrvoTorvenEditor::asEditor (const juce::Component::SafePointer<juce::Component>& component)
{
    return dynamic_cast<OrvoTorvenEditor*> (component.getComponent());
}
