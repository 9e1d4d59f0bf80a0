// The pad panel's look, made from a palette: its colours, the window's font and its panel frame.
#pragma once

#include "pad/panel/PadStyle.h"
#include "ui/kit/palette/SkinPalette.h"

namespace orvo::torven
{
orvo::pad::Style padStyle (const SkinPalette& palette);
} // namespace orvo::torven
