// When the host hears that a state load changed the values: on the main thread, once its own values are back.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <vector>

namespace orvo::clap
{
// A host that restores a project loads the state and then writes back the values it saved itself; many send them
// with the next block or flush. Told to read the values again before that, such a host compares them with a copy
// it has not restored yet and takes every difference for an edit. So the rescan after a load waits for the
// main-thread callback after the host's next block or flush (or, while inactive, after the load; an active plug-in
// asks for the flush), and is left out when the host wrote every value itself: its copy then holds them already, at
// whatever precision it keeps.
class LoadRescan
{
public:
    // Main thread, before anything else runs: one flag per parameter, in the adapter's parameter order.
    void prepare (size_t parameterCount) { written = std::vector<std::atomic<bool>> (parameterCount); }

    // Main thread: the processor took a loaded state.
    void loaded() noexcept
    {
        phase.store (Phase::none, std::memory_order_release);

        for (auto& flag : written)
            flag.store (false, std::memory_order_relaxed);

        phase.store (Phase::awaitingHost, std::memory_order_release);
    }

    // Any thread: the host wrote the value of the parameter at this position.
    void hostWrote (size_t index) noexcept
    {
        if (index < written.size() && phase.load (std::memory_order_acquire) != Phase::none)
            written[index].store (true, std::memory_order_relaxed);
    }

    // After a block or a flush: true only the first time after a load, when the host should call back.
    bool hostCalledAfterLoad() noexcept
    {
        auto expected = Phase::awaitingHost;
        return phase.compare_exchange_strong (expected, Phase::hostCalled, std::memory_order_acq_rel);
    }

    // Main thread: whether the host must read the values again now. An active plug-in waits for the host's next
    // block or flush, which carries whatever values the host writes back.
    bool rescanDue (bool active) noexcept
    {
        const auto now = phase.load (std::memory_order_acquire);

        if (now == Phase::none || (active && now != Phase::hostCalled))
            return false;

        phase.store (Phase::none, std::memory_order_release);
        return std::any_of (written.begin(), written.end(),
                            [] (const auto& flag) { return ! flag.load (std::memory_order_relaxed); });
    }

private:
    // No load waiting; a load waiting for the host's next block or flush; that call made, the callback asked for.
    enum class Phase
    {
        none,
        awaitingHost,
        hostCalled
    };

    std::vector<std::atomic<bool>> written;
    std::atomic<Phase> phase { Phase::none };
};
} // namespace orvo::clap
