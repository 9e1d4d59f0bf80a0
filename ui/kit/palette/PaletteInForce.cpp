// The two process-wide look variables.
#include "ui/kit/palette/PaletteInForce.h"

namespace orvo::torven
{
Skin currentSkin = Skin::blanco;
const SkinPalette* currentPalette = nullptr;

const SkinPalette& paletteInForce() noexcept
{
    return currentPalette != nullptr ? *currentPalette : skinPalette (currentSkin);
}
} // namespace orvo::torven
