// What the editor's skin operations need of the kit: the "skin" setting and the box palette that follows
// the drums.
#pragma once

#include "ui/kit/palette/PaletteInForce.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvo::torven
{
// The settings value of a skin: 1 NOCHE, 2 BLANCO, 0 for anything else.
int skinSettingValue (Skin skin) noexcept;

// The skin a stored "skin" value names: 0 ORVO, 1 NOCHE, anything else BLANCO.
Skin skinFromSetting (int value) noexcept;

// The box palette of box b (0..8), or null for the tenth box and anything outside.
const SkinPalette* boxPaletteFor (int box);

// The box palette the window should show: when following is on and the eight drums' MODEL values,
// each rounded, all name one box with a palette, that palette; else null. modelOf (drum) returns a
// drum's raw MODEL value; it is called at most eight times and stops at the first drum on another box.
template <typename ModelOf> const SkinPalette* boxPaletteToFollow (bool skinFollowsBox, ModelOf&& modelOf)
{
    if (!skinFollowsBox)
        return nullptr;

    const int box = juce::roundToInt (modelOf (0));
    for (int drum = 1; drum < 8; ++drum)
        if (juce::roundToInt (modelOf (drum)) != box)
            return nullptr;

    return boxPaletteFor (box);
}

// Puts target in force as the box override. Returns false, changing nothing, when target is already
// in force and force is false; the caller then has nothing to repaint.
bool followBoxPalette (const SkinPalette* target, bool force) noexcept;
} // namespace orvo::torven
