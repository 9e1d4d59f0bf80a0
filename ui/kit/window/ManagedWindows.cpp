// The frames and the dialog marks of the program's windows, read and set through the framework's connection.
#include "ui/kit/window/X11Connection.h"

#include "ui/kit/window/ManagedWindows.h"

#include <optional>

namespace orvo::torven::ui
{
namespace
{
#if JUCE_LINUX || JUCE_BSD
    juce::X11Symbols::XMoveResizeWindow frameworkMoveResizeWindow = nullptr;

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

    // Where a window lies inside the frame its window manager put it in (twm: below the title bar), when the manager
    // does not report the frame. Nothing for a window no manager framed (one not shown, a plug-in's editor inside its
    // host's window, a menu) or one whose manager reports the frame, which the framework allows for itself.
    std::optional<juce::Point<int>> unreportedFrameOffset (::Display* display, ::Window window)
    {
        if (parentOf (display, window) == 0 || !managed (display, window) ||
            hasProperty (display, window, "_NET_FRAME_EXTENTS"))
            return std::nullopt;

        int x = 0, y = 0;
        ::Window child = 0;
        if (!juce::X11Symbols::getInstance()->xTranslateCoordinates (display, window, outermost (display, window), 0, 0,
                                                                     &x, &y, &child))
            return std::nullopt;
        return juce::Point<int>{x, y};
    }

    // A manager that reports no frame puts the frame's inside corner where the window is asked to be, as twm does.
    void movedInItsFrame (::Display* display, ::Window window, int x, int y, unsigned int width, unsigned int height)
    {
        std::optional<juce::Point<int>> offset;
        {
            // The manager's frame may go at any moment.
            const TrappedDisplayErrors trap (display);
            offset = unreportedFrameOffset (display, window);
        }
        if (offset)
        {
            x -= offset->x;
            y -= offset->y;
        }
        frameworkMoveResizeWindow (display, window, x, y, width, height);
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

void allowForUnreportedFrames()
{
#if JUCE_LINUX || JUCE_BSD
    standInFor (&juce::X11Symbols::xMoveResizeWindow, movedInItsFrame, frameworkMoveResizeWindow);
#endif
}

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
                      // The host's windows around the opener may go at any moment.
                      const TrappedDisplayErrors trap (display);
                      const auto owner = managedWindowHolding (display, opener);
                      if (owner == dialog)
                          return;
                      x11.xChangeProperty (display, dialog, XA_WM_TRANSIENT_FOR, XA_WINDOW, 32, PropModeReplace,
                                           reinterpret_cast<const unsigned char*> (&owner), 1);
                  });
#endif
}
} // namespace orvo::torven::ui
