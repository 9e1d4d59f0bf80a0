// The whole-file writer's sync to the disk, replaced while the object lives: to see what is synced and when, or to
// make a sync fail as a failing disk would.
#pragma once

#include "model/WholeFileWrite.h"

#include <sys/stat.h>

#include <utility>

namespace orvo::test
{
class ScopedSync
{
public:
    explicit ScopedSync (std::function<int (int fd)> sync)
        : previous (std::exchange (torven::syncToDisk, std::move (sync)))
    {
    }

    ~ScopedSync() { torven::syncToDisk = std::move (previous); }

private:
    std::function<int (int)> previous;

    ScopedSync (const ScopedSync&) = delete;
    ScopedSync& operator= (const ScopedSync&) = delete;
};

// Whether what is open there is a folder.
inline bool isFolder (int fd)
{
    struct stat status {};
    return ::fstat (fd, &status) == 0 && S_ISDIR (status.st_mode);
}
} // namespace orvo::test
