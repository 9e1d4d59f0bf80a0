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
} // namespace

std::function<void (juce::Component&)> raiseWindow = raiseOnDisplay;
} // namespace orvo::torven::ui
