// The standalone program's end when the system asks for it, kept as orderly as the end its close key makes.
#pragma once

#include "ui/standalone/StandaloneSettings.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

namespace orvo::torven
{
// A request to end the program, whoever makes it (a quit signal, the desktop's session): the instrument's state goes
// into the settings, under the entry the framework's window reads back as it starts, and the settings file is
// written at once, so that nothing after it (another request, a kill when the session's time is up) can lose the
// state. Then the program is asked to quit once no dialog is open: an open one is cancelled, and the request comes
// again after its answer has been handled. The window's place and the devices follow as the program shuts down, as
// after its close key. Message thread.
class OrderlyQuit final
{
public:
    // instrument: the processor whose state is kept (nullptr while the window is being made); quit: asks the message
    // loop to stop.
    OrderlyQuit (StandaloneSettings& settings, std::function<juce::AudioProcessor*()> instrument,
                 std::function<void()> quit);

    void request();

private:
    StandaloneSettings& settings;
    std::function<juce::AudioProcessor*()> instrument;
    std::function<void()> quit;

    JUCE_DECLARE_WEAK_REFERENCEABLE (OrderlyQuit)
    JUCE_DECLARE_NON_COPYABLE (OrderlyQuit)
};
} // namespace orvo::torven
