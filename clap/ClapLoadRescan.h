// When the host hears that a state load changed the values: on the main thread, once its own values are back.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>

namespace orvo::clap
{
// A host that restores a project loads the state and then writes back the values it saved itself; many send them
// with the next block or flush. Told to read the values again before that, such a host compares them with a copy
// it has not restored yet and takes every difference for an edit. So the rescan after a load waits for the
// main-thread callback after the host's next block (or, while inactive, after the load), and is left out when the
// host wrote every value itself: its copy then holds them already, at whatever precision it keeps.
class LoadRescan
{
public:
    // Main thread, before anything else runs: one flag per parameter, in the adapter's parameter order.
    void prepare (size_t parameterCount)
    {
        written = std::make_unique<std::atomic<bool>[]> (parameterCount);
        count = parameterCount;
    }

    // Main thread: the processor took a loaded state.
    void loaded() noexcept
    {
        pending.store (false, std::memory_order_release);

        for (size_t i = 0; i < count; ++i)
            written[i].store (false, std::memory_order_relaxed);

        hostCalled.store (false, std::memory_order_relaxed);
        pending.store (true, std::memory_order_release);
    }

    // Any thread: the host wrote the value of the parameter at this position.
    void hostWrote (size_t index) noexcept
    {
        if (index < count && pending.load (std::memory_order_acquire))
            written[index].store (true, std::memory_order_relaxed);
    }

    // After a block or a flush: true only the first time after a load, when the host should call back.
    bool hostCalledAfterLoad() noexcept
    {
        return pending.load (std::memory_order_acquire) && ! hostCalled.exchange (true, std::memory_order_acq_rel);
    }

    // Main thread: whether the host must read the values again now. An active plug-in waits for the host's next
    // block, which carries whatever values the host writes back.
    bool rescanDue (bool active) noexcept
    {
        if (! pending.load (std::memory_order_acquire) || (active && ! hostCalled.load (std::memory_order_acquire)))
            return false;

        pending.store (false, std::memory_order_release);

        for (size_t i = 0; i < count; ++i)
            if (! written[i].load (std::memory_order_relaxed))
                return true;

        return false;
    }

private:
    std::unique_ptr<std::atomic<bool>[]> written;
    size_t count = 0;
    std::atomic<bool> pending { false }, hostCalled { false };
};
} // namespace orvo::clap
