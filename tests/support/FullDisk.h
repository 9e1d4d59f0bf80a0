// A disk with no room left, as the process sees it: while the object lives, every write of a byte to a file fails
// (the process's file-size limit is 0, its signal ignored), as it does on a full disk, also for the superuser.
// Making and renaming files still works, as on a full disk.
#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace orvo::test
{
class ScopedFullDisk
{
public:
    ScopedFullDisk()
    {
        previousSignal = std::signal (SIGXFSZ, SIG_IGN);
        EXPECT_EQ (::getrlimit (RLIMIT_FSIZE, &previous), 0);
        auto full = previous;
        full.rlim_cur = 0;
        EXPECT_EQ (::setrlimit (RLIMIT_FSIZE, &full), 0);
    }

    ~ScopedFullDisk()
    {
        ::setrlimit (RLIMIT_FSIZE, &previous);
        std::signal (SIGXFSZ, previousSignal);
    }

private:
    rlimit previous {};
    void (*previousSignal) (int) = nullptr;

    ScopedFullDisk (const ScopedFullDisk&) = delete;
    ScopedFullDisk& operator= (const ScopedFullDisk&) = delete;
};
} // namespace orvo::test
