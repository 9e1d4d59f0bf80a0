// Opening the standalone program's output again after it stopped: tries away from the message thread, spaced.
#include "ui/commands/OutputKeeper.h"

#include <algorithm>
#include <utility>

namespace orvo::torven::ui
{
bool outputOpensNow (juce::AudioIODeviceType& type, const juce::AudioDeviceManager::AudioDeviceSetup& setup)
{
    const std::unique_ptr<juce::AudioIODevice> device (
        type.createDevice (setup.outputDeviceName, setup.inputDeviceName));
    if (device == nullptr)
        return false;

    const auto error = device->open (setup.inputChannels, setup.outputChannels, setup.sampleRate, setup.bufferSize);
    device->close();
    return error.isEmpty();
}

bool OutputKeeper::runOnThreadOfItsOwn (std::function<void()> job)
{
    return juce::Thread::launch (std::move (job));
}

OutputKeeper::OutputKeeper (RunAside runAsideToUse) : runAside (std::move (runAsideToUse)) {}

OutputKeeper::~OutputKeeper() = default;

void OutputKeeper::keep (juce::AudioDeviceManager* newManager)
{
    if (newManager == manager)
        return;

    watch.watch (newManager);
    manager = newManager;
    lastRunning.reset();
    lastRunningType.clear();
    choiceWhenRunning.clear();
    answer.reset();
    ranAtLastLook = trying = false;
    waitMs = 0;
}

bool OutputKeeper::outputRuns (juce::uint32 nowMs)
{
    if (manager == nullptr)
        return true;

    if (watch.outputRuns (nowMs))
    {
        if (!std::exchange (ranAtLastLook, true))
            runningSince = nowMs;
        trying = false;
        // An answer still to come is about an output that runs again.
        answer.reset();
        lastRunning = manager->getAudioDeviceSetup();
        lastRunningType = manager->getCurrentAudioDeviceType();
        choiceWhenRunning = musiciansChoice();
        return true;
    }

    if (std::exchange (ranAtLastLook, false))
    {
        // A settled output is tried again at once; one that stops again soon after a try waits its turn.
        if (nowMs - runningSince >= settledMs)
            waitMs = 0;
        nextTryAt = nowMs + waitMs;
        trying = lastRunning.has_value();
    }

    // A pick of the musician's since the output last ran (another output, or none) ends the tries: an answer still
    // to come never undoes it.
    if (trying && !musicianKeptTheChoice())
        trying = false;

    if (answer != nullptr)
        takeAnswer (nowMs);

    // Unsigned differences stay right across the counter's wrap.
    if (trying && answer == nullptr && (juce::int32) (nowMs - nextTryAt) >= 0)
    {
        trying = manager->getCurrentAudioDeviceType() == lastRunningType;
        if (trying)
        {
            startTry (nowMs);
            takeAnswer (nowMs);
        }
    }

    return false;
}

juce::String OutputKeeper::musiciansChoice() const
{
    // The manager keeps the musician's last choice apart from what it opened since; the MIDI devices it also keeps
    // there are no choice of output.
    const auto chosen = manager->createStateXml();
    if (chosen == nullptr)
        return {};

    juce::String choice;
    for (const auto* attribute : {"deviceType", "audioDeviceName", "audioOutputDeviceName", "audioInputDeviceName"})
        choice << attribute << '=' << chosen->getStringAttribute (attribute) << '\n';
    return choice;
}

void OutputKeeper::startTry (juce::uint32 nowMs)
{
    triedAt = nowMs;
    auto* type = manager->getCurrentDeviceTypeObject();
    auto said = std::make_shared<std::atomic<int>> (waiting);
    answer = said;
    if (type == nullptr || !runAside ([said, type, setup = *lastRunning]
                                      { said->store (outputOpensNow (*type, setup) ? opens : closed); }))
        said->store (closed);
}

void OutputKeeper::takeAnswer (juce::uint32 nowMs)
{
    const auto said = answer->load();
    if (said == waiting)
        return;

    answer.reset();
    if (!trying)
        return;

    if (said == opens)
    {
        // Closed first: the manager opens nothing for a setup equal to the one of the device that went.
        manager->closeAudioDevice();
        manager->setAudioDeviceSetup (*lastRunning, false);
    }
    else if (nowMs - triedAt < slowAnswerMs)
    {
        closeDeviceThatWent();
    }

    // The device dialog, if open, shows what is open now.
    manager->sendChangeMessage();

    waitMs = waitMs == 0 ? firstWaitMs : std::min (2 * waitMs, longestWaitMs);
    nextTryAt = nowMs + waitMs;
}

void OutputKeeper::closeDeviceThatWent()
{
    // Its name stays in the manager's setup; the device dialog then shows no output, and picking the old one there
    // is a change that opens it.
    if (manager->getCurrentAudioDevice() != nullptr)
        manager->closeAudioDevice();
}
} // namespace orvo::torven::ui
