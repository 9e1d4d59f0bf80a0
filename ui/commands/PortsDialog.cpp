// The device dialog's content: the selector, the ground under it, and the whole window painted once it has grown.
#include "ui/commands/PortsDialog.h"

namespace orvo::torven::ui
{
PortsDialog::PortsDialog (juce::AudioDeviceManager& devices, int maximumInputs, int maximumOutputs)
    : selector (devices, 0, maximumInputs, 0, maximumOutputs, true, false, true, false)
{
    setOpaque (true);
    addAndMakeVisible (selector);
}

PortsDialog::~PortsDialog() = default;

void PortsDialog::paint (juce::Graphics& g)
{
    g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
}

void PortsDialog::resized()
{
    const juce::ScopedValueSetter<bool> scope (laying, true);
    selector.setBounds (getLocalBounds());
}

void PortsDialog::fitToSelector()
{
    setSize (getWidth(), selector.getHeight());
}

void PortsDialog::childBoundsChanged (juce::Component* child)
{
    if (!laying && child == &selector)
        fitToSelector();
}

void PortsDialog::parentSizeChanged()
{
    // The window has its new size now: all of it is painted, the part it gained too.
    if (auto* window = getTopLevelComponent())
        window->repaint();
}
} // namespace orvo::torven::ui
