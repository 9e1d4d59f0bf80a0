// The dialog marks of the program's windows, read and set through the framework's connection.
#include "ui/kit/window/X11Connection.h"

#include "ui/kit/window/ManagedWindows.h"

namespace orvo::torven::ui
{
namespace
{
#if JUCE_LINUX || JUCE_BSD
    bool hasProperty (::Display* display, ::Window window, const char* name)
    {
        const auto atom = juce::XWindowSystemUtilities::Atoms::getIfExists (display, name);
        if (atom == None)
            return false;
        const juce::XWindowSystemUtilities::GetXProperty property (display, window, atom, 0, 0, false, AnyPropertyType);
        return property.success && property.actualType != None;
    }

    // A window the manager holds carries the state the manager gives it (ICCCM's WM_STATE).
    bool managed (::Display* display, ::Window window)
    {
        return hasProperty (display, window, "WM_STATE");
    }

    // The window right below the root that holds a window: the manager's frame around a window it holds.
    ::Window outermost (::Display* display, ::Window window)
    {
        for (auto up = parentOf (display, window); up != 0; up = parentOf (display, up))
            window = up;
        return window;
    }

    // The window the manager holds that holds a window (the window itself, or a host's window around a plug-in's
    // editor); without a manager, the window right below the root.
    ::Window managedWindowHolding (::Display* display, ::Window window)
    {
        for (auto w = window; w != 0; w = parentOf (display, w))
            if (managed (display, w))
                return w;
        return outermost (display, window);
    }
#endif
} // namespace

void markAsDialogOf ([[maybe_unused]] const juce::Component& dialogWindow,
                     [[maybe_unused]] const juce::Component& openerWindow)
{
#if JUCE_LINUX || JUCE_BSD
    auto* dialogPeer = dialogWindow.getPeer();
    auto* openerPeer = openerWindow.getPeer();
    if (dialogPeer == nullptr || openerPeer == nullptr || windowOf (*openerPeer) == 0)
        return;
    requestAbout (*dialogPeer,
                  [opener = windowOf (*openerPeer)] (::Display* display, ::Window dialog, juce::X11Symbols& x11)
                  {
                      const auto owner = managedWindowHolding (display, opener);
                      if (owner == dialog)
                          return;
                      x11.xChangeProperty (display, dialog, XA_WM_TRANSIENT_FOR, XA_WINDOW, 32, PropModeReplace,
                                           reinterpret_cast<const unsigned char*> (&owner), 1);
                  });
#endif
}
} // namespace orvo::torven::ui
