// Tells the host that the state it keeps with the project changed where no parameter shows it.
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace orvo::torven
{
// The host sees a parameter change for itself; a change of what only the state block holds (the pad's settings, the
// held names, the MIDI map and settings, the outputs) it learns from this notice, and so asks to save the project
// before it closes. One user action may change many such settings: the host hears once, on the message thread, after
// the action. What the host did itself (a state it restored, a program it picked) tells it nothing.
class StateEditNotice : private juce::AsyncUpdater
{
public:
    explicit StateEditNotice (juce::AudioProcessor& processorToNotify) : processor (processorToNotify) {}
    ~StateEditNotice() override { cancelPendingUpdate(); }

    // Any thread: the user changed what only the state holds.
    void edited()
    {
        if (hostChanges.load() == 0)
            triggerAsyncUpdate();
    }

    // A restored state replaced everything a notice still to come was about.
    void dropPending() { cancelPendingUpdate(); }

    // While one lives, what changes is the host's own doing.
    class HostChange
    {
    public:
        explicit HostChange (StateEditNotice& noticeToQuiet) : notice (noticeToQuiet) { ++notice.hostChanges; }
        ~HostChange() { --notice.hostChanges; }

    private:
        StateEditNotice& notice;
        JUCE_DECLARE_NON_COPYABLE (HostChange)
    };

private:
    void handleAsyncUpdate() override
    {
        processor.updateHostDisplay (juce::AudioProcessor::ChangeDetails().withNonParameterStateChanged (true));
    }

    juce::AudioProcessor& processor;
    std::atomic<int> hostChanges { 0 };

    JUCE_DECLARE_NON_COPYABLE (StateEditNotice)
};
} // namespace orvo::torven
