// The one place that reaches the display's own windows: the framework keeps its window calls to itself.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "ui/commands/WindowRaise.h"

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
        const auto handle = (::Window) (juce::pointer_sized_uint) peer->getNativeHandle();
        auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
        auto* display = system != nullptr ? system->getDisplay() : nullptr;
        if (handle == 0 || display == nullptr)
            return;
        // Mapping a window that is mapped only raises it, through the window manager where there is one.
        juce::XWindowSystemUtilities::ScopedXLock lock;
        juce::X11Symbols::getInstance()->xMapRaised (display, handle);
        juce::X11Symbols::getInstance()->xFlush (display);
#endif
    }

    bool viewableOnDisplay (juce::Component& window)
    {
#if JUCE_LINUX || JUCE_BSD
        auto* peer = window.getPeer();
        auto* system = juce::XWindowSystem::getInstanceWithoutCreating();
        auto* display = system != nullptr ? system->getDisplay() : nullptr;
        const auto handle = peer != nullptr ? (::Window) (juce::pointer_sized_uint) peer->getNativeHandle() : 0;
        if (handle != 0 && display != nullptr)
        {
            juce::XWindowSystemUtilities::ScopedXLock lock;
            XWindowAttributes attributes{};
            if (juce::X11Symbols::getInstance()->xGetWindowAttributes (display, handle, &attributes) != 0)
                return attributes.map_state == IsViewable;
        }
#endif
        return window.isShowing();
    }
} // namespace

std::function<void (juce::Component&)> raiseWindow = raiseOnDisplay;
std::function<bool (juce::Component&)> windowOnScreen = viewableOnDisplay;
} // namespace orvo::torven::ui
