// The deepest window under the pointer, and the program's window that holds it.
#include "ui/kit/window/X11Connection.h"

#include "ui/kit/window/WindowUnderPointer.h"

namespace orvo::torven::ui
{
namespace
{
#if JUCE_LINUX || JUCE_BSD
    // A window of the program that takes presses: not a tooltip or a menu.
    juce::ComponentPeer* pressableWindowWith (::Window window)
    {
        auto* peer = peerWithWindow (window);
        if (peer == nullptr || (peer->getStyleFlags() & juce::ComponentPeer::windowIsTemporary) != 0)
            return nullptr;
        return peer;
    }

    juce::ComponentPeer* findWindowUnderPointer()
    {
        auto* display = frameworkDisplay();
        if (display == nullptr)
            return nullptr;

        auto& x11 = *juce::X11Symbols::getInstance();
        const juce::XWindowSystemUtilities::ScopedXLock lock;
        // The windows under the pointer are mostly other programs', which may go while they are asked about.
        const TrappedDisplayErrors trap (display);
        auto under = x11.xRootWindow (display, x11.xDefaultScreen (display));
        for (;;)
        {
            ::Window root = 0, child = 0;
            int rootX = 0, rootY = 0, x = 0, y = 0;
            unsigned int buttons = 0;
            if (!x11.xQueryPointer (display, under, &root, &child, &rootX, &rootY, &x, &y, &buttons))
                return nullptr;
            if (child == None)
                break;
            under = child;
        }

        for (auto w = under; w != 0; w = parentOf (display, w))
            if (auto* peer = pressableWindowWith (w))
                return peer;
        return nullptr;
    }
#else
    juce::ComponentPeer* findWindowUnderPointer()
    {
        return nullptr;
    }
#endif
} // namespace

std::function<juce::ComponentPeer*()> windowUnderPointer = findWindowUnderPointer;
} // namespace orvo::torven::ui
