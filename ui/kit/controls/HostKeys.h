// Keys the window does not use, handed on to the host's window the instrument's window is embedded in.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace orvo::torven::ui
{
// A key as the X server names it: its key symbol and the modifiers held with it.
struct XKeyStroke
{
    unsigned long keysym = 0;
    bool shift = false, ctrl = false, alt = false;

    bool operator== (const XKeyStroke& other) const noexcept
    {
        return keysym == other.keysym && shift == other.shift && ctrl == other.ctrl && alt == other.alt;
    }
};

// The X key a framework key press came from; none for a key without an X symbol (the media keys).
std::optional<XKeyStroke> xKeyStrokeOf (const juce::KeyPress& key);

// Hands a key to the host's window that the component's window is embedded in, as a press and a release of the same
// key. A click in the window gives it the X keyboard focus, so the keys the host would take (its transport's SPACE,
// its save) arrive here; this sends them on. False when there is nothing to send to (no native window, no display)
// or the key has no X symbol.
bool handKeyToHostWindow (const juce::Component& embedded, const juce::KeyPress& key);
} // namespace orvo::torven::ui
