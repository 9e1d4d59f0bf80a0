// Handing a device's calls on and timing them, and telling whether the thread that made them has ended.
#include "ui/standalone/DeviceThreadCalls.h"

#include <cerrno>
#include <sys/syscall.h>
#include <unistd.h>

namespace orvo::torven
{
DeviceThreadCalls::DeviceThreadCalls (Clock clockToUse) : clock (std::move (clockToUse))
{
    countFromNow();
}

bool DeviceThreadCalls::threadEnded() const
{
    // Signal 0 only asks whether the thread is there; the id is looked for among this process's threads alone.
    const auto id = threadId.load (std::memory_order_acquire);
    return id != 0 && syscall (SYS_tgkill, getpid(), id, 0) != 0 && errno == ESRCH;
}

void DeviceThreadCalls::audioDeviceIOCallbackWithContext (const float* const* inputs, int numInputs,
                                                          float* const* outputs, int numOutputs, int numSamples,
                                                          const juce::AudioIODeviceCallbackContext& context)
{
    if (auto* callback = target.load (std::memory_order_acquire))
    {
        callback->audioDeviceIOCallbackWithContext (inputs, numInputs, outputs, numOutputs, numSamples, context);
    }
    else
    {
        for (int channel = 0; channel < numOutputs; ++channel)
            if (outputs[channel] != nullptr)
                juce::FloatVectorOperations::clear (outputs[channel], numSamples);
    }

    // Once, from the thread itself: a system call, no lock.
    if (threadId.load (std::memory_order_relaxed) == 0)
        threadId.store ((int)gettid(), std::memory_order_release);

    lastCallAt.store (clock(), std::memory_order_relaxed);
    calls.fetch_add (1, std::memory_order_release);
}

void DeviceThreadCalls::audioDeviceError (const juce::String& message)
{
    if (auto* callback = target.load (std::memory_order_acquire))
        callback->audioDeviceError (message);
}
} // namespace orvo::torven
