// The process-wide skin and box override, and the palette they put in force.
//
// Both belong to the process, not to an editor: they outlive a closed window, and with several
// instances open in one host a change made in one window shows in all. Message thread only.
#pragma once

#include "ui/kit/palette/SkinPalette.h"

namespace orvo::torven
{
// The skin the user picked; BLANCO until an editor reads its settings.
extern Skin currentSkin;

// The box palette laid over the skin, or null when the skin shows.
extern const SkinPalette* currentPalette;

// What every painter draws with: the box override when set, else the current skin's palette.
// Look it up at each paint; never keep it.
const SkinPalette& paletteInForce() noexcept;
} // namespace orvo::torven
