// Lets one writer at a time read, change and write a user file that every instance shares, in every process.
#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace orvo::torven
{
// An exclusive lock on the folder that a write to the file lands in (through its links), held while the object
// lives. The system lets go of it when its holder ends, so a writer that died never holds it. Instances in one
// process exclude each other as instances in two do. It may wait: never take it on the audio thread.
class SharedFileLock
{
public:
    enum class State
    {
        held,
        busy,       // another writer held it for the whole wait: this one is not to write
        unavailable // the system gives no lock there (a folder that cannot be opened, a file system without such
                    // locks: NFS refuses one on a folder opened to read): writers go on unlocked, as without one
    };

    // Waits at most timeoutMs for another writer to finish.
    explicit SharedFileLock (const juce::File& file, int timeoutMs = 1000);
    ~SharedFileLock();

    State state() const noexcept { return current; }
    bool isHeld() const noexcept { return current == State::held; }

private:
    int fd = -1;
    State current = State::unavailable;

    JUCE_DECLARE_NON_COPYABLE (SharedFileLock)
};

// The system's lock call on an open folder (flock): one place, so a test can make it fail as a file system without
// such locks does. Like syncToDisk, only a test replaces it, while no writer runs.
extern std::function<int (int fd, int operation)> lockOpenFolder;
} // namespace orvo::torven
