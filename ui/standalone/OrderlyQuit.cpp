// A request to end the standalone program: the state kept and written first, the dialogs closed, then the quit.
#include "ui/standalone/OrderlyQuit.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvo::torven
{
OrderlyQuit::OrderlyQuit (StandaloneSettings& settingsToUse, std::function<juce::AudioProcessor*()> instrumentToKeep,
                          std::function<void()> quitToUse)
    : settings (settingsToUse), instrument (std::move (instrumentToKeep)), quit (std::move (quitToUse))
{
}

void OrderlyQuit::request()
{
    if (auto* processor = instrument())
    {
        // As the framework's window keeps it (StandalonePluginHolder::savePluginState), for it to read back.
        juce::MemoryBlock state;
        processor->getStateInformation (state);
        settings.setValue ("filterState", state.toBase64Encoding());
    }

    settings.saveIfNeeded();

    // A cancelled dialog hands its answer on asynchronously; the request comes after it, in case that answer opened
    // another one.
    if (juce::ModalComponentManager::getInstance()->cancelAllModalComponents())
    {
        juce::MessageManager::callAsync (
            [weak = juce::WeakReference<OrderlyQuit> (this)]
            {
                if (weak != nullptr)
                    weak->request();
            });
    }
    else
    {
        quit();
    }
}
} // namespace orvo::torven
