// The standalone program's device dialog: when it grows (a device picked that has more to set), the window around
// it is asked to repaint all of itself once it has its new size, the part it gained too.
#include <gtest/gtest.h>

#include "support/HeadlessWindow.h"
#include "ui/commands/PortsDialog.h"

namespace
{
// A dialog window as the framework makes it: it takes its content's size whenever that changes.
class FittingWindow : public orvo::test::HeadlessWindow
{
public:
    explicit FittingWindow (juce::Component& c) : HeadlessWindow (c.getWidth(), c.getHeight()), content (c)
    {
        addAndMakeVisible (content);
    }

    void childBoundsChanged (juce::Component* child) override
    {
        if (child == &content)
            setSize (child->getWidth(), child->getHeight());
    }

private:
    juce::Component& content;
};
} // namespace

TEST (PortsDialog, GrownTheWholeWindowRepaints)
{
    juce::AudioDeviceManager devices;
    orvo::torven::ui::PortsDialog dialog (devices, 0, 2);
    dialog.setSize (500, 550);
    dialog.fitToSelector();
    EXPECT_EQ (dialog.getHeight(), dialog.selector.getHeight()) << "as tall as the selector";

    FittingWindow window (dialog);
    const int before = window.getHeight();
    window.repainted.clear();

    // The selector grew with a device picked; the dialog follows, and the window follows the dialog.
    dialog.setSize (500, before + 160);
    ASSERT_EQ (window.getHeight(), before + 160);

    juce::RectangleList<int> asked;
    for (const auto& area : window.repainted)
        asked.add (area);
    EXPECT_TRUE (asked.containsRectangle (window.getLocalBounds()))
        << "asked: " << asked.getBounds().toString() << ", the window: " << window.getLocalBounds().toString();
}
