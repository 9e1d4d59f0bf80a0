// Sending a key to another X window. Kept apart from the framework's headers: Xlib's macros (KeyPress, None)
// would clash with its names.
#pragma once

namespace orvo::torven::ui::x11
{
// Sends a press and a release of the key with this X symbol and these modifiers to the parent of an X window, as the
// X server reports keys to a window that has the keyboard. Only while the window holds the X keyboard focus: a key
// that the host itself sent to the window (as hosts that embed by the XEMBED protocol do) is not sent back to it.
// False when nothing was sent: no display, the window without the focus or without a parent below the screen's
// root, or no key of the keyboard gives the symbol.
bool sendKeyToParent (unsigned long window, unsigned long keysym, bool shift, bool ctrl, bool alt);
} // namespace orvo::torven::ui::x11
