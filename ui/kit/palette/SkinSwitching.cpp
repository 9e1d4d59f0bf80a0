// The kit side of switching skins and following the box.
#include "ui/kit/palette/SkinSwitching.h"

namespace orvo::torven
{
// Translates a Skin to and from the integer that is stored, and looks up and installs box
// palettes. The pointer from boxPaletteFor goes into the shared table, and followBoxPalette
// compares it with currentPalette by address, so a null target clears the override.
int skinSettingValue (Skin skin) noexcept
{
    switch (skin)
    {
    case Skin::noche:
        return 1;
    case Skin::blanco:
        return 2;
    case Skin::orvo:
    default:
        return 0;
    }
}

Skin skinFromSetting (int value) noexcept
{
    switch (value)
    {
    case 0:
        return Skin::orvo;
    case 1:
        return Skin::noche;
    default:
        return Skin::blanco;
    }
}

const SkinPalette* boxPaletteFor (int box)
{
    if (box < 0 || box >= numBoxPalettes)
        return nullptr;
    return &boxPalettes()[(size_t)box];
}

bool followBoxPalette (const SkinPalette* target, bool force) noexcept
{
    if (!force && target == currentPalette)
        return false;
    currentPalette = target;
    return true;
}
} // namespace orvo::torven
