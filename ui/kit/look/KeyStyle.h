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

// What a key without a face of its own (tab, preset, icon) stands on, from its "ground" property: "face" for a key
// drawn on a face-coloured frame (the PRESET key and its ">"), "window" for one on the window's own ground under
// the header (the "<" left of that frame), anything else a module plate.
enum class KeyGround
{
    panel,
    face,
    window
};

// The style named by the component's "style" property; anything unknown, or none, is a pill.
KeyStyle keyStyleOf (const juce::Component& component);
KeyGround keyGroundOf (const juce::Component& component);

// The fill of a lit key of the pill family: amber for solo, the lamp colour for light, otherwise the
// signal colour in light palettes and the main text colour in dark ones.
juce::Colour keyAccent (const SkinPalette& p, KeyStyle style);

// A lit key of the pill family: its fill (drawn at alpha 0xD9) and its text. Dark text on a bright accent, light
// text on a dark one, lifted until it reads on the fill over whatever the key stands on; where neither can read on
// a mid-tone accent, the fill moves away from the text in lightness, keeping its hue, until it does.
struct LitKey
{
    juce::Colour fill, text;
};
LitKey litKey (const SkinPalette& p, KeyStyle style);

// An icon key's bright text: on a face the face's own text colour (light in every palette), elsewhere the main text.
juce::Colour iconKeyBright (const SkinPalette& p, KeyGround ground);

// The faint plate under an icon key while the mouse is over it or it is down: its bright text colour at 0x14.
juce::Colour iconHoverPlate (const SkinPalette& p, KeyGround ground);

// The colour of a key's text, readable on what it is drawn over. Disabled text, in every style, blends the dim face
// text towards the button colour and keeps a contrast of at least 3 against what it lies on: the key's face and the
// button colour, the accent's fill while the key is lit, or for a bare key what it stands on.
juce::Colour keyTextColour (const SkinPalette& p, KeyStyle style, bool lit, bool highlighted, bool enabled,
                            KeyGround ground = KeyGround::panel);
} // namespace orvo::torven
