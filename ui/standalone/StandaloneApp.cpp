// The standalone program: the framework's window around the instrument, over our own settings file. The framework's
// own program would hand its window a settings file that its parser reads unchecked (a pipe there holds it before
// any window, a deep nesting crashes it), so this one is built in its place.
#include "ui/kit/window/ManagedWindows.h"
#include "ui/standalone/OrderlyQuit.h"
#include "ui/standalone/QuitSignals.h"
#include "ui/standalone/StandaloneDevices.h"
#include "ui/standalone/StandaloneSettings.h"

#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

namespace orvo::torven
{
namespace
{
    // Read as the process starts, before the framework's start-up, which puts its own handler on SIGINT: a quit
    // signal the program was started to ignore must stay ignored.
    const QuitSignals::Ignored quitSignalsIgnoredAtStart = QuitSignals::ignoredNow();

    class StandaloneApp final : public juce::JUCEApplication
    {
    public:
        const juce::String getApplicationName() override { return juce::CharPointer_UTF8 (JucePlugin_Name); }
        const juce::String getApplicationVersion() override { return JucePlugin_VersionString; }
        bool moreThanOneInstanceAllowed() override { return true; }
        void anotherInstanceStarted (const juce::String&) override {}

        void initialise (const juce::String&) override
        {
            settings = std::make_unique<StandaloneSettings> (StandaloneSettings::location());
            orderlyQuit = std::make_unique<OrderlyQuit> (
                *settings, [this] { return window != nullptr ? window->getAudioProcessor() : nullptr; },
                [] { quit(); });
            // Before the window opens its devices: a request that comes meanwhile waits in the pipe for the loop.
            quitSignals =
                std::make_unique<QuitSignals> (quitSignalsIgnoredAtStart, [this] { systemRequestedQuit(); });

            const auto background =
                juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId);
            // The window would open its device with the framework's own ALSA type: it opens none, and ours opens it.
            {
                const NoDeviceNamed openedBelow (*settings);
                window = std::make_unique<juce::StandaloneFilterWindow> (getApplicationName(), background,
                                                                         settings.get(), false);
            }
            if (auto* holder = window->getPluginHolder())
                openDevicesClosingAside (holder->deviceManager, *settings, holder->getNumInputChannels(),
                                         holder->getNumOutputChannels());
            // The window stays where it is put under a window manager that frames it and does not say how.
            ui::allowForUnreportedFrames();
            window->setVisible (true);
        }

        void shutdown() override
        {
            // The window stores its place and the devices into the settings as it goes.
            window = nullptr;
            settings->saveIfNeeded();
            // Only now may a signal end the program at once: the settings have been written.
            quitSignals = nullptr;
            orderlyQuit = nullptr;
            settings = nullptr;
        }

        // The window's close key saves the state and quits; the system's request (a quit signal included) ends the
        // program the same way, with the settings file written before anything else.
        void systemRequestedQuit() override
        {
            if (orderlyQuit != nullptr)
                orderlyQuit->request();
        }

    private:
        std::unique_ptr<StandaloneSettings> settings;
        std::unique_ptr<OrderlyQuit> orderlyQuit;
        std::unique_ptr<QuitSignals> quitSignals;
        std::unique_ptr<juce::StandaloneFilterWindow> window;
    };
} // namespace
} // namespace orvo::torven

// The framework's standalone entry point asks for the program through this function.
juce::JUCEApplicationBase* juce_CreateApplication();
juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new orvo::torven::StandaloneApp();
}
