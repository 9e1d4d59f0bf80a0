// The standalone program's Audio/MIDI settings dialog, as its window shows it: the framework's device selector on
// the window ground, over a device manager that has found no audio device here.
#include "Pages.h"

#include "ui/commands/PortsDialog.h"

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
            if (dialog != nullptr)
                return;

            // The dialog as the program opens it, for an instrument with no audio input and a stereo output.
            dialog = std::make_unique<orvo::torven::ui::PortsDialog> (devices, 0, 2);
            addAndMakeVisible (*dialog);
            dialog->setSize (500, 550);
            dialog->fitToSelector();
        }

        void childBoundsChanged (juce::Component* child) override
        {
            if (child == dialog.get())
                setSize (500, dialog->getHeight());
        }

    private:
        juce::AudioDeviceManager devices;
        std::unique_ptr<orvo::torven::ui::PortsDialog> dialog;
    };
} // namespace

std::unique_ptr<juce::Component> makePortsPage()
{
    return std::make_unique<PortsPage>();
}
} // namespace orvo::snapshot
