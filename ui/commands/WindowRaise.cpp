// The one place that raises the program's own windows on the display: the framework keeps its window calls to itself.
#include "ui/kit/window/X11Connection.h"

#include "ui/commands/WindowRaise.h"

#include <optional>

namespace orvo::torven::ui
{
namespace
{
    void raiseOnDisplay ([[maybe_unused]] juce::Component& window)
    {
#if JUCE_LINUX || JUCE_BSD
        auto* peer = window.getPeer();
        if (peer == nullptr || !window.isVisible())
            return;
        // Mapping a window that is mapped only raises it, through the window manager where there is one.
        requestAbout (*peer,
                      [] (::Display* display, ::Window handle, juce::X11Symbols& x11)
                      {
                          x11.xMapRaised (display, handle);
                          x11.xFlush (display);
                      });
#endif
    }

    bool viewableOnDisplay (juce::Component& window)
    {
#if JUCE_LINUX || JUCE_BSD
        if (auto* peer = window.getPeer(); peer != nullptr && frameworkDisplay() != nullptr)
        {
            std::optional<bool> viewable;
            requestAbout (*peer,
                          [&viewable] (::Display* display, ::Window handle, juce::X11Symbols& x11)
                          {
                              // A window inside a host's goes with the host's window, which the host may destroy
                              // before it tells the plug-in: a window that is gone is not on the screen.
                              TrappedDisplayErrors trap (display);
                              XWindowAttributes attributes{};
                              const bool answered = x11.xGetWindowAttributes (display, handle, &attributes) != 0;
                              viewable = trap.settle() && answered && attributes.map_state == IsViewable;
                          });
            if (viewable.has_value())
                return *viewable;
        }
#endif
        return window.isShowing();
    }
} // namespace

std::function<void (juce::Component&)> raiseWindow = raiseOnDisplay;
std::function<bool (juce::Component&)> windowOnScreen = viewableOnDisplay;
} // namespace orvo::torven::ui
