// A fixed-size, lock-free queue of parameter changes on their way from the editor or MIDI learn to the host.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace orvo::clap
{
struct OutgoingParamEvent
{
    enum Kind : uint8_t
    {
        gestureBegin,
        value,
        gestureEnd
    };

    Kind kind = value;
    uint32_t paramId = 0;
    uint32_t entry = 0; // the parameter's position in the adapter's list
    double plainValue = 0.0;
    bool fromAudioThread = false; // a learned controller moved it: the host should not record it
};

// Several producers (the message thread, the audio thread during MIDI learn) and one consumer
// (whoever the host lets talk to it: process or the parameter flush, never both at once).
// Nothing allocates and nothing blocks; a full queue drops the event rather than wait.
template <size_t capacity>
class ParamEventQueue
{
    static_assert ((capacity & (capacity - 1)) == 0, "a power of two keeps the index arithmetic exact");

public:
    bool push (const OutgoingParamEvent& event) noexcept
    {
        auto write = writeIndex.load (std::memory_order_relaxed);

        for (;;)
        {
            if (write - readIndex.load (std::memory_order_acquire) >= capacity)
                return false;

            if (writeIndex.compare_exchange_weak (write, write + 1, std::memory_order_acq_rel))
                break;
        }

        auto& slot = slots[write & (capacity - 1)];
        slot.event = event;
        slot.ready.store (true, std::memory_order_release);
        return true;
    }

    // Stops at the first slot whose writer has not finished; the next drain picks it up.
    template <typename Consumer>
    void drain (Consumer&& consume) noexcept
    {
        auto read = readIndex.load (std::memory_order_relaxed);

        while (read != writeIndex.load (std::memory_order_acquire))
        {
            auto& slot = slots[read & (capacity - 1)];

            if (! slot.ready.load (std::memory_order_acquire))
                break;

            // An event the host cannot take now stays first in line for the next drain.
            if (! consume (slot.event))
                break;

            slot.ready.store (false, std::memory_order_relaxed);
            readIndex.store (++read, std::memory_order_release);
        }
    }

    bool isEmpty() const noexcept
    {
        return readIndex.load (std::memory_order_acquire) == writeIndex.load (std::memory_order_acquire);
    }

private:
    struct Slot
    {
        OutgoingParamEvent event;
        std::atomic<bool> ready { false };
    };

    std::array<Slot, capacity> slots {};
    std::atomic<uint64_t> writeIndex { 0 };
    std::atomic<uint64_t> readIndex { 0 };
};
} // namespace orvo::clap
