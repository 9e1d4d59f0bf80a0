// Counting a device's calls and hearing it stop or fail, and telling from them whether it runs.
#include "ui/commands/OutputWatch.h"

#include <algorithm>
#include <cmath>

namespace orvo::torven::ui
{
namespace
{
    // How long a device of this period may go without calling back and still be running.
    juce::uint32 silenceLimitMs (int bufferSize, double sampleRate)
    {
        // Capped at a minute, so that a device that reports nonsense is still judged some time.
        const double periodMs = sampleRate >= 1.0 ? std::max (0, bufferSize) * 1000.0 / sampleRate : 0.0;
        return OutputWatch::recoveryMs + (juce::uint32)std::ceil (2.0 * std::min (periodMs, 60000.0));
    }
} // namespace

OutputWatch::~OutputWatch()
{
    watch (nullptr);
}

void OutputWatch::watch (juce::AudioDeviceManager* newManager)
{
    if (newManager == manager)
        return;

    if (manager != nullptr)
        manager->removeAudioCallback (this);

    manager = newManager;
    looking = false;
    halted.store (false);

    // A device already open starts this callback at once.
    if (manager != nullptr)
        manager->addAudioCallback (this);
}

bool OutputWatch::outputRuns (juce::uint32 nowMs)
{
    if (manager == nullptr)
        return true;

    auto* device = manager->getCurrentAudioDevice();
    if (device == nullptr || !device->isOpen() || device->getActiveOutputChannels().isZero() || halted.load())
    {
        looking = false;
        return false;
    }

    // Unsigned differences stay right across the counter's wrap.
    const auto limit = silenceLimitMs (device->getCurrentBufferSizeSamples(), device->getCurrentSampleRate());
    const auto counted = calls.load();
    const bool startedSinceLastLook = started.exchange (false);
    if (!looking || startedSinceLastLook || counted != callsSeen || nowMs - lastLookAt >= limit)
    {
        callsSeen = counted;
        lastCallSeenAt = nowMs;
    }

    looking = true;
    lastLookAt = nowMs;
    return nowMs - lastCallSeenAt < limit;
}

void OutputWatch::audioDeviceIOCallbackWithContext (const float* const*, int, float* const* outputs, int numOutputs,
                                                    int numSamples, const juce::AudioIODeviceCallbackContext&)
{
    // The manager adds what each further callback writes to the device's output: this one adds silence.
    for (int channel = 0; channel < numOutputs; ++channel)
        if (outputs[channel] != nullptr)
            juce::FloatVectorOperations::clear (outputs[channel], numSamples);

    // Calling again after a failure is running again.
    halted.store (false, std::memory_order_relaxed);
    calls.fetch_add (1, std::memory_order_relaxed);
}

void OutputWatch::audioDeviceAboutToStart (juce::AudioIODevice*)
{
    // Another device (or the same one opened again) may take a while for its first call, as the first one did.
    halted.store (false);
    started.store (true);
}

void OutputWatch::audioDeviceStopped()
{
    halted.store (true);
}

void OutputWatch::audioDeviceError (const juce::String&)
{
    halted.store (true);
}
} // namespace orvo::torven::ui
