// Lets one writer at a time read, change and write a user file that every instance shares, in every process.
#pragma once

#include <juce_core/juce_core.h>

namespace orvo::torven
{
// An exclusive lock on the folder that a write to the file lands in (through its links), held while the object
// lives. The system lets go of it when its holder ends, so a writer that died never holds it. Instances in one
// process exclude each other as instances in two do. It may wait: never take it on the audio thread.
class SharedFileLock
{
public:
    // Waits at most timeoutMs for another writer to finish.
    explicit SharedFileLock (const juce::File& file, int timeoutMs = 1000);
    ~SharedFileLock();

    // False only when another writer held the lock for the whole wait. Where the system has no such lock (a folder
    // that cannot be opened, a file system without locks) writers go on unlocked, as they would without one.
    bool isHeld() const noexcept { return held; }

private:
    int fd = -1;
    bool held = true;

    JUCE_DECLARE_NON_COPYABLE (SharedFileLock)
};
} // namespace orvo::torven
