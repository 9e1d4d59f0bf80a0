// Holding JUCE's message thread still for a call that arrives on another thread.
#include "engine/processor/MessageSideLock.h"

MessageSideLock::MessageSideLock()
{
    // Without a message manager no message thread runs, so there is nothing to wait for.
    auto* manager = juce::MessageManager::getInstanceWithoutCreating();

    if (manager == nullptr || manager->isThisTheMessageThread())
        return;

    // The lock returns without holding when the message loop has already stopped: then nothing runs there either.
    lock.emplace();
}
