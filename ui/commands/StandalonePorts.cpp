// Finds the standalone program's device holder among the desktop's windows: its device dialog and its output.
#include "ui/commands/StandalonePorts.h"

#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

namespace orvo::torven::ui
{
bool standalonePortsAvailable (const juce::AudioProcessor& processor)
{
    return processor.wrapperType == juce::AudioProcessor::wrapperType_Standalone &&
           juce::StandalonePluginHolder::getInstance() != nullptr;
}

void openStandalonePorts()
{
    if (auto* holder = juce::StandalonePluginHolder::getInstance())
        holder->showAudioSettingsDialog();
}

bool standaloneOutputOpen()
{
    auto* holder = juce::StandalonePluginHolder::getInstance();
    if (holder == nullptr)
        return true;

    auto* device = holder->deviceManager.getCurrentAudioDevice();
    return device != nullptr && device->isOpen() && !device->getActiveOutputChannels().isZero();
}
} // namespace orvo::torven::ui
