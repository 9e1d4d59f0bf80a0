// The SOLO key's Alt-click.
#include "ui/kit/controls/SoloKey.h"

namespace orvo::torven::ui
{
void SoloKey::mouseUp (const juce::MouseEvent& e)
{
    // Released over the key itself, not over a child of it. Asked of the key's own geometry rather than
    // the mouse sources, so the check holds for any event the key is handed.
    const bool overKey = getComponentAt (e.getEventRelativeTo (this).position) == this;
    if (e.mods.isAltDown() && !isLearnClick (e) && onAltClick != nullptr && overKey)
    {
        setState (juce::Button::buttonNormal);
        onAltClick();
        return;
    }

    Learnable<juce::TextButton>::mouseUp (e);
}
} // namespace orvo::torven::ui
