// Finds the standalone program's device holder among the desktop's windows: its device dialog and its device manager.
#include "ui/commands/StandalonePorts.h"

#include "ui/commands/DialogOpener.h"
#include "ui/commands/DialogPlacement.h"
#include "ui/commands/PortsDialog.h"

#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

namespace orvo::torven::ui
{
namespace
{
    // The channels of the processor's first bus on a side (none without one).
    int busChannels (juce::AudioProcessor& processor, bool input)
    {
        if (auto* bus = processor.getBus (input, 0))
            return std::max (0, bus->getDefaultLayout().size());
        return 0;
    }
} // namespace

bool standalonePortsAvailable (const juce::AudioProcessor& processor)
{
    return processor.wrapperType == juce::AudioProcessor::wrapperType_Standalone &&
           juce::StandalonePluginHolder::getInstance() != nullptr;
}

void openStandalonePorts (juce::Component& opener)
{
    auto* holder = juce::StandalonePluginHolder::getInstance();
    if (holder == nullptr || holder->processor == nullptr)
        return;

    // As the framework's own device dialog: the same selector, title and window. The instrument takes no audio
    // input, so no input can feed back and no muting of it is offered.
    auto content = std::make_unique<PortsDialog> (holder->deviceManager, busChannels (*holder->processor, true),
                                                  busChannels (*holder->processor, false));
    content->setSize (500, 550);
    content->fitToSelector();

    juce::DialogWindow::LaunchOptions options;
    options.dialogBackgroundColour = content->getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId);
    options.content.setOwned (content.release());
    options.dialogTitle = TRANS ("Audio/MIDI Settings");
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = true;
    options.resizable = false;
    options.componentToCentreAround = &opener;
    const DialogOpener openedFrom{&opener};
    // As the framework's launchAsync does, with the window readied before it is shown.
    auto* window = options.create();
    readyDialogWindow (*window, openedFrom);
    window->enterModalState (true, nullptr, true);
    giveKeyboardBackWhenClosed (*window, openedFrom);
}

juce::AudioDeviceManager* standaloneDeviceManager()
{
    auto* holder = juce::StandalonePluginHolder::getInstance();
    return holder != nullptr ? &holder->deviceManager : nullptr;
}
} // namespace orvo::torven::ui
