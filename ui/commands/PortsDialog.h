// The standalone program's device dialog's content: the framework's device selector on the window's ground, as
// tall as the selector (which grows when a device with more to set is picked). Once the window around it has grown
// with it, the whole window is painted again: a window asked to repaint while it grows is painted only as large as
// it was, and its new part would keep whatever lay there (the dropdown just closed) until something repainted it.
#pragma once

#include <juce_audio_utils/juce_audio_utils.h>

namespace orvo::torven::ui
{
class PortsDialog : public juce::Component
{
public:
    PortsDialog (juce::AudioDeviceManager& devices, int maximumInputs, int maximumOutputs);
    ~PortsDialog() override;

    // Takes the selector's height, keeping the width.
    void fitToSelector();

    void paint (juce::Graphics&) override;
    void resized() override;
    void childBoundsChanged (juce::Component*) override;
    void parentSizeChanged() override;

    juce::AudioDeviceSelectorComponent selector;

private:
    bool laying = false; // the selector is being laid out by the dialog, not growing by itself

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PortsDialog)
};
} // namespace orvo::torven::ui
