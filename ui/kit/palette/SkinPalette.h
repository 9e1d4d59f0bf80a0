// The colour record every painter reads: the three skins' palettes and the nine box palettes.
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace orvo::torven
{
// The skins the user picks from; the integer is what the editor stores under "skin".
enum class Skin : int
{
    orvo = 0,
    noche = 1,
    blanco = 2
};

constexpr int numSkins = 3;
// Boxes 0 to 8 have a palette; the tenth box has none and leaves the skin in force.
constexpr int numBoxPalettes = 9;

// Sixteen fields in this order; each painter takes its colours from these roles.
struct SkinPalette
{
    juce::Colour c0;                // window background
    juce::Colour c1;                // panel fill, the background dim titles read against
    juce::Colour c2;                // outlines of panels and unlit key faces
    juce::Colour c3;                // faces: unlit keys, menus, tooltips, knob bodies
    juce::Colour c4;                // button colour, base of lit key faces
    juce::Colour c5;                // outline of a plate filled with c4
    juce::Colour c6;                // rules: slider tracks, unlit knob ticks
    juce::Colour c7;                // dim text
    juce::Colour c8;                // main text
    juce::Colour c9;                // signal colour
    juce::Colour c10;               // lamp colour: what plays or is chosen
    juce::Colour c11;               // skin accent
    bool titleFontEmbedded = false; // titles in the embedded title face
    juce::Colour c12;               // text on face-coloured backgrounds
    juce::Colour c13;               // dim text on faces, popup section headers
    bool lightSkin = false;
};

// 1 gives NOCHE, 2 BLANCO, any other value ORVO. Built once, alive until the program ends.
const SkinPalette& skinPalette (Skin skin);

// The palettes of boxes 0 to 8, built on first use.
const std::array<SkinPalette, numBoxPalettes>& boxPalettes();

// "ORVO", "NOCHE" or "BLANCO" (ORVO for any other value, like skinPalette).
juce::String skinName (Skin skin);
} // namespace orvo::torven
