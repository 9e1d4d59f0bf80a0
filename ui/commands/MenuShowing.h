// How every popup menu of the window reaches the screen: one replaceable function, so that the code that builds a
// menu and the code that handles its choice run anywhere, also where no menu can be shown.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace orvo::torven::ui
{
// Receives the chosen item id, or 0 when the menu was dismissed.
using MenuResult = std::function<void (int)>;

// Shows a menu asynchronously: at target when one is given, else at the mouse.
using ShowMenu = std::function<void (const juce::PopupMenu& menu, juce::Component* target, MenuResult result)>;

// The framework's asynchronous popup menu, with the target as the component it opens at.
void showMenuOnScreen (const juce::PopupMenu& menu, juce::Component* target, MenuResult result);

// A status line callback; empty callbacks are allowed and post nothing.
using StatusCallback = std::function<void (const juce::String&)>;
} // namespace orvo::torven::ui
