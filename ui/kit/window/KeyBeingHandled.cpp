// Notes each key press as the framework's window looks it up, by standing in for two of the X calls of its reader.
#include "ui/kit/window/X11Connection.h"

#include "ui/kit/window/KeyBeingHandled.h"

#include <optional>

namespace orvo::torven::ui
{
#if JUCE_LINUX || JUCE_BSD
namespace
{
    juce::X11Symbols::XLookupString frameworkLookupString = nullptr;
    juce::X11Symbols::XPending frameworkPending = nullptr;
    std::optional<XKeyEvent> beingHandled;

    int notedLookupString (XKeyEvent* key, const char* text, int size, KeySym* symbol, XComposeStatus* status)
    {
        beingHandled.reset();
        if (key != nullptr)
            beingHandled = *key;
        return frameworkLookupString (key, text, size, symbol, status);
    }

    // The framework's reader asks whether more events wait once it has handed the last one on.
    int pendingAfterTheKey (::Display* display)
    {
        beingHandled.reset();
        return frameworkPending (display);
    }
} // namespace

void noteKeysTheFrameworkReads()
{
    standInFor (&juce::X11Symbols::xLookupString, notedLookupString, frameworkLookupString);
    standInFor (&juce::X11Symbols::xPending, pendingAfterTheKey, frameworkPending);
}

bool keyBeingHandledIn (::Window window, XKeyEvent& key)
{
    if (!beingHandled || beingHandled->window != window)
        return false;
    key = *beingHandled;
    return true;
}
#else
void noteKeysTheFrameworkReads() {}
#endif
} // namespace orvo::torven::ui
