// The standalone program's Audio/MIDI settings dialog, as its window shows it: the framework's device selector on
// the window ground, over a device manager that has found no audio device here.
#include "Pages.h"

#include <juce_audio_utils/juce_audio_utils.h>

namespace orvo::snapshot
{
namespace
{
    class PortsPage : public juce::Component
    {
    public:
        PortsPage()
        {
            // As the standalone program opens its devices: no inputs, a stereo output.
            devices.initialise (0, 2, nullptr, true);
            setOpaque (true);
            setSize (500, 150);
        }

        void paint (juce::Graphics& g) override
        {
            g.fillAll (getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId));
        }

        // The dialog is built once the program's look is in force, as in the program, where the window's look is
        // installed long before the dialog opens: its labels take their lettering when they are made.
        void lookAndFeelChanged() override
        {
            if (selector != nullptr)
                return;

            // Arguments as the standalone program's settings dialog passes them (no MIDI output: the instrument
            // sends none).
            selector = std::make_unique<juce::AudioDeviceSelectorComponent> (devices, 0, 0, 0, 2, true, false, true,
                                                                             false);
            addAndMakeVisible (*selector);
            selector->setBounds (0, 0, 500, 550);
        }

        void childBoundsChanged (juce::Component* child) override
        {
            if (child == selector.get())
                setSize (500, selector->getHeight());
        }

    private:
        juce::AudioDeviceManager devices;
        std::unique_ptr<juce::AudioDeviceSelectorComponent> selector;
    };
} // namespace

std::unique_ptr<juce::Component> makePortsPage()
{
    return std::make_unique<PortsPage>();
}
} // namespace orvo::snapshot
