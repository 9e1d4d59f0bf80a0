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

// The framework's asynchronous popup menu, with the target as the component it opens at, put up after the events
// already queued (showAfterQueuedEvents).
void showMenuOnScreen (const juce::PopupMenu& menu, juce::Component* target, MenuResult result);

// Shows a menu through show on a later turn of the message loop, not inside the press or click that asks for it.
// On X11 the framework gives the keyboard focus to a window on every press in it; a window embedded in a host's
// does not hold that focus until its first press, and the focus event follows the press. If a menu is already up
// when it comes, the framework hands the focus on to the menu's window, and the window manager's next focus change
// (as the pointer enters the menu) reads as the program losing the focus: the menu closes. Once the queued events
// are handled, the focus stays with the window. A target gone by then answers 0, as a dismissed menu does, and so
// does a request still waiting when a newer one comes (two clicks in one batch of events would stack two menus).
void showAfterQueuedEvents (ShowMenu show, const juce::PopupMenu& menu, juce::Component* target, MenuResult result);

// A status line callback; empty callbacks are allowed and post nothing.
using StatusCallback = std::function<void (const juce::String&)>;
} // namespace orvo::torven::ui
