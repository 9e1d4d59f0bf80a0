// A self-pipe between the quit signals' handler and the message thread's event loop.
#include "ui/standalone/QuitSignals.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace orvo::torven
{
namespace
{
    // The pipe's end the handler writes to; -1 while no QuitSignals is installed.
    std::atomic<int> handlerPipe{-1};
    static_assert (std::atomic<int>::is_always_lock_free, "read from a signal handler");

    // Only what is safe in a handler: one write that never blocks (a full pipe already holds a request).
    void writeRequest (int)
    {
        const auto savedErrno = errno;
        const auto fd = handlerPipe.load();
        const char byte = 1;

        if (fd >= 0)
        {
            [[maybe_unused]] const auto written = ::write (fd, &byte, 1);
        }

        errno = savedErrno;
    }

    void drain (int fd)
    {
        char bytes[64];
        while (::read (fd, bytes, sizeof (bytes)) > 0)
        {
        }
    }
} // namespace

QuitSignals::Ignored QuitSignals::ignoredNow()
{
    Ignored ignored{};
    for (size_t i = 0; i < handled.size(); ++i)
    {
        struct sigaction now = {};
        ignored[i] = ::sigaction (handled[i], nullptr, &now) == 0 && now.sa_handler == SIG_IGN;
    }
    return ignored;
}

QuitSignals::QuitSignals (const Ignored& ignoredAtStart, std::function<void()> onRequestToUse)
    : onRequest (std::move (onRequestToUse))
{
    jassert (handlerPipe.load() < 0); // one at a time

    int ends[2];
    if (::pipe2 (ends, O_CLOEXEC | O_NONBLOCK) != 0)
    {
        jassertfalse; // the signals keep the system's way of ending the program
        return;
    }

    readEnd = ends[0];
    writeEnd = ends[1];
    juce::LinuxEventLoop::registerFdCallback (readEnd,
                                              [this] (int fd)
                                              {
                                                  drain (fd);
                                                  onRequest();
                                              });
    handlerPipe = writeEnd;

    struct sigaction action = {};
    action.sa_handler = writeRequest;
    // Restarted system calls: a read or write of a pipe, socket or device that the signal interrupts, on whichever
    // thread takes it (the framework's, the audio device's), goes on instead of failing with EINTR, which that code
    // need not expect.
    action.sa_flags = SA_RESTART;
    sigemptyset (&action.sa_mask);

    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset (&ignore.sa_mask);

    // A signal the program was started to ignore (SIGHUP under nohup) is one the user asked it to live through, also
    // where a handler took its place since.
    for (size_t i = 0; i < handled.size(); ++i)
        ::sigaction (handled[i], ignoredAtStart[i] ? &ignore : &action, &previous[i]);
}

QuitSignals::~QuitSignals()
{
    if (readEnd < 0)
        return;

    for (size_t i = 0; i < handled.size(); ++i)
        ::sigaction (handled[i], &previous[i], nullptr);

    handlerPipe = -1;
    juce::LinuxEventLoop::unregisterFdCallback (readEnd);
    ::close (readEnd);
    ::close (writeEnd);
}
} // namespace orvo::torven
