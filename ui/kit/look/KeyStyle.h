// The key styles a button's "style" property asks for, and the colours of each.
#pragma once

#include "ui/kit/palette/SkinPalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvo::torven
{
enum class KeyStyle
{
    pill,   // the standard key face, filled with the accent while on
    solo,   // amber while on
    light,  // a lamp at the left, the lamp colour while on
    tab,    // text with an underline while on
    preset, // bare text, for the PRESET key on its own frame
    icon    // text with a faint hover plate
};

// The style named by the component's "style" property; anything unknown, or none, is a pill.
KeyStyle keyStyleOf (const juce::Component& component);

// The fill of a lit key of the pill family: amber for solo, the lamp colour for light, otherwise the
// signal colour in light palettes and the main text colour in dark ones.
juce::Colour keyAccent (const SkinPalette& p, KeyStyle style);

// The colour of a key's text. Disabled text, in every style, blends the dim face text towards the button
// colour and keeps a contrast of at least 3 against it.
juce::Colour keyTextColour (const SkinPalette& p, KeyStyle style, bool lit, bool highlighted, bool enabled);
} // namespace orvo::torven
