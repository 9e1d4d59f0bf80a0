// A dialog over the window that opened it, so that the musician sees which window (which instance, in a host) asks.
#include "ui/commands/DialogPlacement.h"

#include "ui/commands/DialogOpener.h"
#include "ui/kit/window/ManagedWindows.h"

namespace orvo::torven::ui
{
namespace
{
    // Room for a window manager's title bar and border where the opener's window tells nothing of its own (a
    // plug-in's window inside its host's).
    const juce::BorderSize<int> leastFrame{32, 8, 8, 8};
} // namespace

juce::Rectangle<int> dialogBoundsOver (juce::Rectangle<int> openerWindow, juce::Point<int> size,
                                       juce::Rectangle<int> userArea, juce::BorderSize<int> frame)
{
    const juce::BorderSize<int> room{std::max (frame.getTop(), leastFrame.getTop()),
                                     std::max (frame.getLeft(), leastFrame.getLeft()),
                                     std::max (frame.getBottom(), leastFrame.getBottom()),
                                     std::max (frame.getRight(), leastFrame.getRight())};
    return juce::Rectangle<int> (size.x, size.y)
        .withCentre (openerWindow.getCentre())
        .constrainedWithin (room.subtractedFrom (userArea));
}

void placeOverOpener (juce::Component& dialog, const DialogOpener& opener, juce::Point<int> size)
{
    const auto* window = opener.window();
    if (window == nullptr)
        return;
    const auto over = window->getScreenBounds();
    const auto* peer = window->getPeer();
    const auto frame = peer != nullptr ? peer->getFrameSizeIfPresent() : juce::ComponentPeer::OptionalBorderSize{};
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (over);
    auto bounds = display != nullptr && !display->userArea.isEmpty()
                      ? dialogBoundsOver (over, size, display->userArea, frame ? *frame : juce::BorderSize<int>())
                      : juce::Rectangle<int> (size.x, size.y).withCentre (over.getCentre());
    if (const auto* parent = dialog.getParentComponent())
        bounds = parent->getLocalArea (nullptr, bounds);
    dialog.setBounds (bounds);
}

void readyDialogWindow (juce::Component& dialog, const DialogOpener& opener)
{
    auto* peer = dialog.getPeer();
    if (peer == nullptr || !dialog.isOnDesktop())
        return;
    if (const auto* openerWindow = opener.window())
        markAsDialogOf (dialog, *openerWindow);
    peer->repaint (dialog.getLocalBounds());
    peer->performAnyPendingRepaintsNow();
}
} // namespace orvo::torven::ui
