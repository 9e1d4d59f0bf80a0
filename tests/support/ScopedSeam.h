// One of the system calls that the file code makes through a seam (the whole-file writer's sync to the disk, the
// shared file lock's lock call), replaced while the object lives: to see what is called and when, or to make a call
// fail as a failing disk or a file system without locks would.
#pragma once

#include <functional>
#include <utility>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace orvo::test
{
template <typename Call>
class ScopedSeam
{
public:
    template <typename Replacement>
    ScopedSeam (std::function<Call>& seam, Replacement replacement)
        : replaced (seam), previous (std::exchange (seam, std::function<Call> (std::move (replacement))))
    {
    }

    ~ScopedSeam() { replaced = std::move (previous); }

private:
    std::function<Call>& replaced;
    std::function<Call> previous;

    ScopedSeam (const ScopedSeam&) = delete;
    ScopedSeam& operator= (const ScopedSeam&) = delete;
};

template <typename Call, typename Replacement>
ScopedSeam (std::function<Call>&, Replacement) -> ScopedSeam<Call>;

// Whether what is open there is a folder.
inline bool isFolder (int fd)
{
    struct stat status {};
    return ::fstat (fd, &status) == 0 && S_ISDIR (status.st_mode);
}

// A sync to the disk (for the syncToDisk seam) that fails as a failing disk does (EIO) for the nth folder synced,
// counting from 1, and syncs everything else.
inline std::function<int (int)> failingFolderSync (int nth)
{
    return [nth, folders = 0] (int fd) mutable
    {
        if (isFolder (fd) && ++folders == nth)
        {
            errno = EIO;
            return -1;
        }

        return ::fsync (fd);
    };
}
} // namespace orvo::test
