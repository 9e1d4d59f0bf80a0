// The standalone program's audio output kept running: when its output stops for good (its sound server went away and
// came back), the output it played through is opened again as soon as it opens.
#pragma once

#include "ui/commands/OutputWatch.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include <functional>
#include <memory>
#include <optional>

namespace orvo::torven::ui
{
// Whether the output of this setup opens now: a device of the type is made, opened and closed again. It may take
// long (the ALSA device through a PulseAudio server that takes the connection and never answers waits 30 s), so it
// is asked away from the message thread.
bool outputOpensNow (juce::AudioIODeviceType& type, const juce::AudioDeviceManager::AudioDeviceSetup& setup);

// Looks through an OutputWatch. While no output runs, it asks (away from the message thread) whether the output it
// last found running opens, and when it does, opens it again in the manager, as the musician left it; a try that
// finds it closed at once closes the device that went, so that the device dialog shows no output and picking the
// old one there opens it at once. The first try comes as soon as the watch finds the output stopped; the waits between
// further tries double up to longestWaitMs, so a device that opens and never calls back is not opened over and
// over. Nothing is tried, and no answer acted on, once the musician has chosen another output (or none) since the
// output last ran: a try's answer never undoes the musician's pick. Message thread only.
class OutputKeeper final
{
public:
    // Runs a job away from the message thread; false when it cannot. Tests run it at once.
    using RunAside = std::function<bool (std::function<void()>)>;
    static bool runOnThreadOfItsOwn (std::function<void()> job);

    // The waits after a try: the first, and the longest they grow to.
    static constexpr juce::uint32 firstWaitMs = 1000, longestWaitMs = 4000;
    // An output that has run this long is settled: when it stops, it is tried again at once.
    static constexpr juce::uint32 settledMs = 10000;
    // A try answered this late met an output that takes connections and never answers (a stalled server), not one
    // that is gone (refused at once): the device that went is left as it is, and the device dialog goes on showing
    // the output that is tried again.
    static constexpr juce::uint32 slowAnswerMs = 1000;

    explicit OutputKeeper (RunAside runAside = runOnThreadOfItsOwn);
    ~OutputKeeper();

    // Keeps this manager's output from now on; nullptr keeps none.
    void keep (juce::AudioDeviceManager* manager);

    // Whether the output runs, looked at with the millisecond counter's time (true without a manager); while it
    // does not, a try comes when one is due, and an answer that came is acted on.
    bool outputRuns (juce::uint32 nowMs);

    // True while no output runs and the one the program played through is tried again.
    bool reopening() const { return trying; }

private:
    enum Answer
    {
        waiting,
        opens,
        closed
    };

    // The device the musician last chose in the manager (our tries are not choices): its type and names.
    juce::String musiciansChoice() const;
    bool musicianKeptTheChoice() const { return musiciansChoice() == choiceWhenRunning; }
    void startTry (juce::uint32 nowMs);
    void takeAnswer (juce::uint32 nowMs);
    void closeDeviceThatWent();

    RunAside runAside;
    OutputWatch watch;
    juce::AudioDeviceManager* manager = nullptr;

    // The output last found running, its device type, and the musician's choice then.
    std::optional<juce::AudioDeviceManager::AudioDeviceSetup> lastRunning;
    juce::String lastRunningType, choiceWhenRunning;

    bool ranAtLastLook = false, trying = false;
    juce::uint32 runningSince = 0, nextTryAt = 0, waitMs = 0, triedAt = 0;
    // The answer of the try in flight; the job holds it too, so it may outlive this keeper.
    std::shared_ptr<std::atomic<int>> answer;

    JUCE_DECLARE_NON_COPYABLE (OutputKeeper)
};
} // namespace orvo::torven::ui
