// Runs JUCE's message-thread work (timers, posted messages, window events) inside the host's own loop.
#pragma once

#include "clap/ClapAbi.h"

#include <atomic>
#include <memory>
#include <vector>

namespace orvo::clap
{
class ClapPlugin;

// On Linux JUCE waits on file descriptors (its message queue, the X display). The adapter starts no
// thread of its own: it registers those descriptors with the host's reactor, and a host timer drains
// whatever is pending as a fallback for hosts without descriptor support. Elsewhere this does nothing.
class HostEventLoop
{
public:
    explicit HostEventLoop (ClapPlugin& owner);
    ~HostEventLoop();

    // Main thread: looks up the host's timer and descriptor support and registers with them.
    void attach();
    void onTimer (clap_id timerId);
    void onFd (int fd);
    void onMainThread();

    bool hasTimer() const noexcept { return timerId != CLAP_INVALID_ID; }
    const std::vector<int>& hostFds() const noexcept { return registeredFds; }

private:
    class FdWatcher;

    void syncFds();
    void fdsChanged();

    ClapPlugin& owner;
    const clap_host_timer_support_t* timers = nullptr;
    const clap_host_posix_fd_support_t* fds = nullptr;
    clap_id timerId = CLAP_INVALID_ID;
    std::vector<int> registeredFds;
    std::atomic<bool> fdsDirty { false };
    std::unique_ptr<FdWatcher> watcher;
};
} // namespace orvo::clap
