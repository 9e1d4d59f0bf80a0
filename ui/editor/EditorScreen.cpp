// The editor's window on its screen: the room the display it is on leaves, the size it opens at there, and, in the
// standalone program, keeping the window on that display. Inside a host the window is the host's: the editor
// only chooses its own size, and the host's frame around it is not known.
#include "ui/editor/OrvoTorvenEditor.h"

#include "ui/editor/EditorGeometry.h"
#include "ui/kit/window/FrameworkWindowQueries.h"
#include "ui/kit/window/KeyBeingHandled.h"

using namespace orvo::torven;

namespace
{
// The window as the display sees it: the top-level component with the frame the window manager draws around it,
// in screen coordinates (a host's window holds the editor's as a child window, whose own bounds are not).
juce::Rectangle<int> outerBounds (juce::Component& top)
{
    if (auto* peer = top.getPeer())
        if (const auto frame = peer->getFrameSizeIfPresent())
            return frame->addedTo (top.getScreenBounds());
    return top.getScreenBounds();
}
} // namespace

juce::Rectangle<int> OrvoTorvenEditor::displayUserArea (juce::Rectangle<int> window)
{
    if (auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (window))
        return display->userArea;
    return {};
}

std::optional<ScreenRoom> OrvoTorvenEditor::screenRoom()
{
    auto* top = getTopLevelComponent();
    if (top == nullptr || !top->isOnDesktop() || getWidth() <= 0 || !userAreaAt)
        return std::nullopt;

    const auto window = outerBounds (*top);
    const auto area = userAreaAt (window);
    const auto editor = getScreenBounds();
    if (area.isEmpty() || editor.isEmpty())
        return std::nullopt;

    // In the editor's own pixels, which a host's scale may make larger on the screen.
    const float unit = (float)editor.getWidth() / (float)getWidth();
    const auto inUnits = [unit] (int pixels) { return juce::roundToInt ((float)pixels / unit); };
    return ScreenRoom{
        area.withSize (inUnits (area.getWidth()), inUnits (area.getHeight())),
        {inUnits (window.getWidth() - editor.getWidth()), inUnits (window.getHeight() - editor.getHeight())},
        {inUnits (std::max (0, window.getX() - area.getX())), inUnits (std::max (0, window.getY() - area.getY()))}};
}

void OrvoTorvenEditor::parentHierarchyChanged()
{
    if (getPeer() != nullptr)
    {
        // Before the display's first event reaches the window: the keys typed as they came, and the framework's
        // questions about other programs' windows that may be gone.
        orvo::torven::ui::noteKeysTheFrameworkReads();
        orvo::torven::ui::trapFrameworkWindowQueries();
    }

    // Once the window is on a display, after its owner has placed it: the size saved may be too large there.
    if (screenFitAsked || getPeer() == nullptr)
        return;

    screenFitAsked = true;
    juce::Component::SafePointer<OrvoTorvenEditor> editor (this);
    juce::MessageManager::callAsync (
        [editor]
        {
            if (editor != nullptr)
                editor->fitToScreen();
        });
}

void OrvoTorvenEditor::fitToScreen()
{
    // The saved scale stays in the settings: on a larger screen the window opens at it again.
    if (const auto room = screenRoom())
    {
        const double now = (double)getWidth() / (double)geometry::designWidth;
        const double scale = scaleThatFits (now, *room);
        if (scale != now)
        {
            // The smaller window keeps the place of the larger one's centre, where its owner put it.
            auto* top = getTopLevelComponent();
            const auto centre = top->getBounds().getCentre();
            const auto size = geometry::editorSize ((float)scale);
            setSize (size.x, size.y);
            if (isStandalone() && top != this)
                top->setCentrePosition (centre);
        }
    }
    keepWindowOnScreen();
}

void OrvoTorvenEditor::keepWindowOnScreen()
{
    // A host places its own window; the standalone program's window is this program's to move.
    auto* top = getTopLevelComponent();
    if (!isStandalone() || top == nullptr || top == this || !top->isOnDesktop() || !userAreaAt)
        return;

    const auto window = outerBounds (*top);
    const auto area = userAreaAt (window);
    if (area.isEmpty())
        return;

    const auto placed = placedWithin (window, area);
    if (placed != window)
        top->setTopLeftPosition (top->getPosition() + (placed.getPosition() - window.getPosition()));
}
