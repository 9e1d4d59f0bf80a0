// The framework's own components (the standalone program's device dialog and title bar, alert windows, file
// choosers, text fields, list boxes, labels, tick boxes) coloured from a palette, every text readable on its ground.
#pragma once

#include "ui/kit/palette/ReadableText.h"
#include "ui/kit/palette/SkinPalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>

namespace orvo::torven
{
// The least contrast any text the framework draws keeps against the ground it is drawn on.
constexpr float minimumTextContrast = leastTextContrast;

// The smallest text a chosen row of a list carries: the file chooser's size and date, at half its rows' height.
constexpr float smallestRowTextHeight = 11.0f;

// The text colour, lifted or lowered as little as needed to reach minimumTextContrast on every ground given.
juce::Colour readableOn (juce::Colour text, std::initializer_list<juce::Colour> grounds);

// Where the framework's components draw text, in a palette:
//   the window ground (c0: the device dialog) and the panel ground (c1: alert windows, file choosers), on which
//   labels, tick boxes and titles sit; the faces (c3: text fields, title bars, choice boxes); and the lists (c3,
//   darkened until the framework's fixed grey "no items" text reads on it).
juce::Colour listGround (const SkinPalette& palette);

// Sets every colour id of the framework's look from the palette (its colour scheme first, then the ids whose text
// sits on a ground the scheme does not know). The look-and-feel's own ids are set after this and win.
void applyFrameworkColours (juce::LookAndFeel_V4& lookAndFeel, const SkinPalette& palette);

// The colour of a tick box's outline and tick on the component it is drawn for: readable on a list's ground when
// the component is a list or lies in one, else on the window and panel grounds.
juce::Colour tickBoxInk (const juce::Component& component, const SkinPalette& palette);
} // namespace orvo::torven
