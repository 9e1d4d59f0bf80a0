// The host's timer and file-descriptor callbacks feeding JUCE's message dispatch on Linux.
#include "clap/ClapHostLoop.h"

#include "clap/ClapExtensions.h"
#include "clap/ClapPlugin.h"

#include <juce_events/juce_events.h>

#include <algorithm>

#if JUCE_LINUX || JUCE_BSD
    // JUCE keeps these two internal; its own plug-in wrappers reach them the same way.
    #include <juce_events/native/juce_linux_EventLoopInternal.h>

namespace juce
{
// Lets the host's main loop drive JUCE's message queue on Linux and BSD. attach registers a timer
// and JUCE's file descriptors with the host; from then on onTimer dispatches pending messages in
// bounded batches, and onFd runs the callback of one ready descriptor. FdWatcher reports changes
// to JUCE's descriptor set, and syncFds passes them to the host, either at once on the message
// thread or later by way of fdsDirty, request_callback and onMainThread. The destructor hands the
// registrations back.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
}
#endif

namespace orvo::clap
{
namespace
{
    // Fast enough for smooth meters and JUCE's own timers, slow enough to cost the host nothing.
    constexpr uint32_t timerPeriodMs = 16;

    // A bound on one timer tick's work, so a flood of messages cannot stall the host's main thread.
    constexpr int maxDispatchesPerTick = 64;
} // namespace

#if JUCE_LINUX || JUCE_BSD
class HostEventLoop::FdWatcher final : private juce::LinuxEventLoopInternal::Listener
{
public:
    explicit FdWatcher (HostEventLoop& loopToTell) : loop (loopToTell)
    {
        // Registration lasts as long as the object, so destroying the watcher is what ends the
        // notifications.
        juce::LinuxEventLoopInternal::registerLinuxEventLoopListener (*this);
    }

    ~FdWatcher() override { juce::LinuxEventLoopInternal::deregisterLinuxEventLoopListener (*this); }

private:
    void fdCallbacksChanged() override { loop.fdsChanged(); }

    HostEventLoop& loop;
};
#else
class HostEventLoop::FdWatcher
{
public:
    explicit FdWatcher (HostEventLoop&) {}
};
#endif

HostEventLoop::HostEventLoop (ClapPlugin& ownerToUse) : owner (ownerToUse) {}

HostEventLoop::~HostEventLoop()
{
    // Goes first, so that no descriptor change calls syncFds while the registrations below are
    // being undone.
    watcher.reset();
    const auto& host = owner.getHost();

    if (fds != nullptr && fds->unregister_fd != nullptr)
        for (auto fd : registeredFds)
            fds->unregister_fd (&host, fd);

    if (timers != nullptr && timers->unregister_timer != nullptr && timerId != CLAP_INVALID_ID)
        timers->unregister_timer (&host, timerId);
}

void HostEventLoop::attach()
{
#if JUCE_LINUX || JUCE_BSD
    const auto& host = owner.getHost();
    timers = owner.hostExtension<clap_host_timer_support_t> (CLAP_EXT_TIMER_SUPPORT);
    fds = owner.hostExtension<clap_host_posix_fd_support_t> (CLAP_EXT_POSIX_FD_SUPPORT);

    if (timers != nullptr && timers->register_timer != nullptr)
    {
        clap_id id = CLAP_INVALID_ID;

        // timerId stays invalid unless the host accepts, so hasTimer and the destructor act only
        // on a timer that exists.
        if (timers->register_timer (&host, timerPeriodMs, &id))
            timerId = id;
    }

    // Both functions are required up front because syncFds calls them without checking.
    if (fds != nullptr && fds->register_fd != nullptr && fds->unregister_fd != nullptr)
    {
        // Listening starts before the first sync, so a descriptor added in between is reported and
        // not missed.
        watcher = std::make_unique<FdWatcher> (*this);
        syncFds();
    }
#endif
}

void HostEventLoop::onTimer (clap_id id)
{
#if JUCE_LINUX || JUCE_BSD
    if (id != timerId)
        return;

    // The argument makes the call return false at once on an empty queue, which ends the loop.
    // With 200 messages waiting and none added, four ticks handle 64, 64, 64 and 8.
    for (int i = 0; i < maxDispatchesPerTick && juce::dispatchNextMessageOnSystemQueue (true); ++i)
    {
    }
#else
    juce::ignoreUnused (id);
#endif
}

void HostEventLoop::onFd (int fd)
{
#if JUCE_LINUX || JUCE_BSD
    juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (fd);
#else
    juce::ignoreUnused (fd);
#endif
}

void HostEventLoop::onMainThread()
{
    // The flag is cleared before the sync, so a change arriving during syncFds raises it again and
    // gets its own pass.
    if (fdsDirty.exchange (false))
        syncFds();
}

// JUCE may add or drop a descriptor from any thread; the host only takes registrations on its main thread.
void HostEventLoop::fdsChanged()
{
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        syncFds();
        return;
    }

    // Raised before the callback is requested, so that onMainThread finds it set.
    fdsDirty = true;
    const auto& host = owner.getHost();

    if (host.request_callback != nullptr)
        host.request_callback (&host);
}

void HostEventLoop::syncFds()
{
#if JUCE_LINUX || JUCE_BSD
    if (fds == nullptr)
        return;

    const auto& host = owner.getHost();
    auto wanted = juce::LinuxEventLoopInternal::getRegisteredFds();
    // The binary search below needs sorted input.
    std::sort (wanted.begin(), wanted.end());

    // With 5 and 7 registered and 7 and 9 wanted, 5 is dropped here, 7 is kept and 9 is added
    // below.
    for (auto fd : registeredFds)
        if (! std::binary_search (wanted.begin(), wanted.end(), fd))
            fds->unregister_fd (&host, fd);

    std::vector<int> nowRegistered;

    for (auto fd : wanted)
    {
        const bool already = std::find (registeredFds.begin(), registeredFds.end(), fd) != registeredFds.end();

        // A kept descriptor is not registered twice. One that the host refuses stays off the list,
        // so the next sync tries it again.
        if (already || fds->register_fd (&host, fd, CLAP_POSIX_FD_READ | CLAP_POSIX_FD_ERROR))
            nowRegistered.push_back (fd);
    }

    registeredFds = std::move (nowRegistered);
#endif
}

void ClapPlugin::onTimer (clap_id timerId)
{
    if (hostLoop != nullptr)
        hostLoop->onTimer (timerId);
}

void ClapPlugin::onFd (int fd, clap_posix_fd_flags_t)
{
    // The flags are not passed on, since JUCE finds the callback by descriptor alone.
    if (hostLoop != nullptr)
        hostLoop->onFd (fd);
}

const clap_plugin_timer_support_t timerSupportExtension {
    [] (const clap_plugin_t* p, clap_id timerId) { ClapPlugin::from (p)->onTimer (timerId); },
};

const clap_plugin_posix_fd_support_t posixFdSupportExtension {
    [] (const clap_plugin_t* p, int fd, clap_posix_fd_flags_t flags) { ClapPlugin::from (p)->onFd (fd, flags); },
};
} // namespace orvo::clap
