// The VIEW menu of the skin key: the three skins, whether the look follows the kit's box, and seven window sizes.
#pragma once

#include "ui/kit/palette/SkinPalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace orvo::torven::ui
{
namespace viewItems
{
    inline constexpr int noche = 1, orvo = 2, blanco = 3, firstSize = 10, followsBox = 40;
} // namespace viewItems

// The sizes the menu offers, as scales of the design space.
inline constexpr std::array<double, 7> viewScales{0.7, 0.85, 1.0, 1.15, 1.3, 1.5, 1.75};

// "115 %": the scale as a rounded percentage.
juce::String sizeText (double scale);

// Which sizes fit the screen, in the order of viewScales.
using FittingSizes = std::array<bool, viewScales.size()>;
inline constexpr FittingSizes everySizeFits{true, true, true, true, true, true, true};

// The menu as the look stands: the current skin, ticked only while no box lends the window its look (the skin is
// then what shows), the follow flag and the editor's width (a size is ticked when the width lies within 0.02 of its
// scale); a size that does not fit the screen is shown and cannot be chosen.
juce::PopupMenu buildViewMenu (Skin current, bool followsBox, bool boxLendsLook, int editorWidth,
                               const FittingSizes& fits = everySizeFits);
} // namespace orvo::torven::ui
