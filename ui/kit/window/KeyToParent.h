// Sending a key on to the window another program embeds one of ours in.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvo::torven::ui
{
// Sends a press and a release of the key with this X symbol and these modifiers to the parent of a peer's X window,
// as the X server reports keys to a window that has the keyboard. Only while the window holds the X keyboard focus: a
// key that the host itself sent to the window (as hosts that embed by the XEMBED protocol do) is not sent back to it.
// False when nothing was sent: no display, the window without the focus or without a parent below the screen's root,
// or no key of the keyboard gives the symbol.
bool sendKeyToParent (juce::ComponentPeer& peer, unsigned long keysym, bool shift, bool ctrl, bool alt);
} // namespace orvo::torven::ui
