// The system's requests to end the standalone program (SIGTERM at logout and shutdown, SIGHUP when its terminal
// closes, SIGINT for Ctrl+C), carried from the signal handler to the message thread, where the program ends in order.
// Only the standalone program installs it: in a plug-in the host owns the process's signals.
#pragma once

#include <array>
#include <csignal>
#include <functional>

namespace orvo::torven
{
class QuitSignals final
{
public:
    static constexpr std::array<int, 3> handled{SIGTERM, SIGHUP, SIGINT};

    // Which of the signals above the process ignores now, in their order. The program reads it as it starts, before
    // the framework's start-up puts a handler of its own on SIGINT.
    using Ignored = std::array<bool, handled.size()>;
    static Ignored ignoredNow();

    // From now until it is destroyed, each of the signals above calls onRequest on the message thread, woken through
    // the framework's event loop (a modal loop's included), instead of ending the process at once; one the program
    // was started to ignore (SIGHUP under nohup, SIGINT in a script's background job) is ignored. The handler itself
    // only writes a byte to a pipe; signals that come before the message thread reads it make one call. One at a
    // time in a process. Message thread.
    QuitSignals (const Ignored& ignoredAtStart, std::function<void()> onRequest);
    ~QuitSignals(); // the handlers that were there before come back

private:
    std::function<void()> onRequest;
    int readEnd = -1, writeEnd = -1;
    std::array<struct sigaction, handled.size()> previous{};

    QuitSignals (const QuitSignals&) = delete;
    QuitSignals& operator= (const QuitSignals&) = delete;
};
} // namespace orvo::torven
