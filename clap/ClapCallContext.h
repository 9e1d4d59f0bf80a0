// Which threads are inside the adapter's own calls right now, so its listeners can tell echoes from real changes.
#pragma once

#include <atomic>
#include <thread>

namespace orvo::clap
{
// Kept per instance as thread ids, not thread_local flags: a thread_local of a module the host loaded is set up
// on the heap the first time a thread touches it, and a host may call process from a new thread at any block.
class CallContext
{
public:
    // Inside process or a parameter flush: the host must not be asked to flush from here.
    bool insideAudioCall() const noexcept { return isThisThread (audioCall); }

    // Applying values the host sent, or a state it restored: those changes must not go back to the host.
    bool applyingHostChange() const noexcept { return isThisThread (hostValues) || isThisThread (stateLoad); }

    // process and flush never overlap, but a state may load on the main thread while the audio thread runs.
    std::atomic<std::thread::id> audioCall {}, hostValues {}, stateLoad {};

private:
    static bool isThisThread (const std::atomic<std::thread::id>& slot) noexcept
    {
        return slot.load (std::memory_order_acquire) == std::this_thread::get_id();
    }
};

// Marks the calling thread in one slot of the context for the scope's life, then puts back what was there.
class ScopedThreadMark
{
public:
    explicit ScopedThreadMark (std::atomic<std::thread::id>& slotToMark) noexcept
        : slot (slotToMark), previous (slotToMark.exchange (std::this_thread::get_id(), std::memory_order_acq_rel))
    {
    }

    ~ScopedThreadMark() { slot.store (previous, std::memory_order_release); }

    ScopedThreadMark (const ScopedThreadMark&) = delete;
    ScopedThreadMark& operator= (const ScopedThreadMark&) = delete;

private:
    std::atomic<std::thread::id>& slot;
    std::thread::id previous;
};
} // namespace orvo::clap
