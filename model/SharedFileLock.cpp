// The shared file lock through the system's own lock on an open folder.
#include "model/SharedFileLock.h"

#include "model/WholeFileWrite.h"

#if ! JUCE_WINDOWS
 #include <cerrno>
 #include <fcntl.h>
 #include <sys/file.h>
 #include <unistd.h>
#endif

namespace orvo::torven
{
#if JUCE_WINDOWS
std::function<int (int, int)> lockOpenFolder;

SharedFileLock::SharedFileLock (const juce::File&, int) {}
SharedFileLock::~SharedFileLock() = default;
#else
std::function<int (int, int)> lockOpenFolder = ::flock;

SharedFileLock::SharedFileLock (const juce::File& file, int timeoutMs)
{
    const auto end = linkEnd (file);

    if (end == juce::File())
        return;

    // A lock of this kind belongs to the open folder, not to the process: a second instance in the same process
    // opens the folder again and waits like any other.
    fd = ::open (end.getParentDirectory().getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);

    if (fd < 0)
        return;

    const auto giveUpAt = juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax (0, timeoutMs);

    for (;;)
    {
        if (lockOpenFolder (fd, LOCK_EX | LOCK_NB) == 0)
        {
            current = State::held;
            return;
        }

        if (errno == EINTR)
            continue;

        if (errno != EWOULDBLOCK)
            break; // no lock of this kind here

        if (juce::Time::getMillisecondCounter() >= giveUpAt)
        {
            current = State::busy;
            break;
        }

        juce::Thread::sleep (2);
    }

    ::close (fd);
    fd = -1;
}

SharedFileLock::~SharedFileLock()
{
    if (fd >= 0)
        ::close (fd); // closing lets go of the lock
}
#endif
} // namespace orvo::torven
