// The key press the framework is handing to one of its windows, as the display reported it.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvo::torven::ui
{
// The framework's key press holds the character a key gave, with Shift, Ctrl and Alt; a key sent on to a host must
// be the key that was typed, and the character does not say which key and modifiers gave it (AltGr gives "@" on the
// German Q key, Caps Lock the capital letters). The framework's window looks up every key press it reads, then hands
// it to the window at once: noting the display's key as it is looked up keeps it while the window handles it. Notes
// from now on; again after the framework has loaded its X calls anew (a plug-in whose last instance closed and a new
// one opened), as the instrument's window does each time it is put on the display.
void noteKeysTheFrameworkReads();

#if (JUCE_LINUX || JUCE_BSD) && JUCE_GUI_BASICS_INCLUDE_XHEADERS
// (For a source that includes X11Connection.h first.) The key press the display reported to this window, while the
// framework hands it to the window (until its reader asks for more events); false otherwise, as for a key press the
// program made itself.
bool keyBeingHandledIn (::Window window, XKeyEvent& key);
#endif
} // namespace orvo::torven::ui
