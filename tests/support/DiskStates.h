// The disk under a save, as a row of a table of how saves end: working, full (nothing can be written), or reporting
// an error as the first folder is synced, once a new file has taken the old one's place.
#pragma once

#include "model/WholeFileWrite.h"
#include "support/FullDisk.h"
#include "support/ScopedSeam.h"

#include <functional>
#include <optional>

namespace orvo::test
{
enum class Disk
{
    fine,
    full,
    failsAsItsFolderIsSynced
};

// Runs act with the disk as the row says, and the disk working again after it.
inline void onDisk (Disk disk, const std::function<void()>& act)
{
    std::optional<ScopedFullDisk> full;
    std::optional<ScopedSeam<int (int)>> sync;

    if (disk == Disk::full)
        full.emplace();
    if (disk == Disk::failsAsItsFolderIsSynced)
        sync.emplace (orvo::torven::syncToDisk, failingFolderSync (1));

    act();
}
} // namespace orvo::test
