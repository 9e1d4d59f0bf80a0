// Finds the standalone program's device holder among the desktop's windows: its device dialog and its device manager.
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

juce::AudioDeviceManager* standaloneDeviceManager()
{
    auto* holder = juce::StandalonePluginHolder::getInstance();
    return holder != nullptr ? &holder->deviceManager : nullptr;
}
} // namespace orvo::torven::ui
