// Lets a call on a host's own thread use the processor's message-side state while JUCE's message thread waits.
#pragma once

#include <juce_events/juce_events.h>

#include <optional>

// The state tree, the held names, the undo history, RANDOM's memory, the pad engine and the MIDI map's file belong
// to the message thread: the processor's timer, the pad engine's tick, the parameter state's own flush and the
// editor all run there. A host may call the state and program operations on a thread of its own (the VST3 on Linux
// runs JUCE's message thread apart from the host's until a window opens). Taken on such a thread, this waits until
// the message thread is between two messages and keeps it there while it lives, so the two never overlap; two host
// threads take turns. On the message thread itself it does nothing, so code there calls straight through.
// It may wait: never take it on the audio thread.
class MessageSideLock
{
public:
    MessageSideLock();

private:
    std::optional<juce::MessageManagerLock> lock;

    JUCE_DECLARE_NON_COPYABLE (MessageSideLock)
};
