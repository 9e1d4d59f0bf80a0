// The standalone program's device calls never touch the heap on the device's thread: handed on to the instrument
// while the device plays, and turned to silence once it was set aside.
#include <gtest/gtest.h>

#include "support/TestAudioDevice.h"
#include "support/counting/AllocationCounter.h"
#include "ui/standalone/AsideClosingDevice.h"

namespace
{
using namespace orvo::torven;

// Counts heap allocations over 1000 device callbacks, first while the wrapped device plays and
// again after closing has set it aside. The instrument only writes silence, which needs no heap,
// so a nonzero count comes from the path around it.
class Silence final : public juce::AudioIODeviceCallback
{
public:
    void audioDeviceIOCallbackWithContext (const float* const*, int, float* const* outputs, int numOutputs,
                                           int numSamples, const juce::AudioIODeviceCallbackContext&) override
    {
        for (int channel = 0; channel < numOutputs; ++channel)
            juce::FloatVectorOperations::clear (outputs[channel], numSamples);
    }
    void audioDeviceAboutToStart (juce::AudioIODevice*) override {}
    void audioDeviceStopped() override {}
};

TEST (DeviceCallAllocations, NoneWhilePlayingNorOnceSetAside)
{
    std::atomic<juce::uint32> now{1000};
    std::vector<std::function<bool()>> steps;
    DeviceClosing closing;
    closing.clock = [&now] { return now.load(); };
    closing.runAside = [&steps] (std::function<bool()> step)
    {
        // Each step runs at once on the test's own thread; one that returns false is unfinished
        // and is kept for a later try.
        if (!step())
            steps.push_back (std::move (step));
        return true;
    };

    auto type = std::make_shared<orvo::test::TestAudioDeviceType> (512, 44100.0);
    AsideClosingDevice device (type, std::unique_ptr<juce::AudioIODevice> (type->createDevice ("Test Output", {})),
                               "Test Output", {}, closing);
    ASSERT_EQ (device.open ({}, 3, 44100.0, 512), juce::String());
    // Fetched before the close, because device.inside() is null afterwards while the test still
    // has to drive the inner device.
    auto* inside = dynamic_cast<orvo::test::TestAudioDevice*> (device.inside());
    Silence instrument;
    device.start (&instrument);

    // The first call finds out which thread calls.
    const auto allocationsIn = [inside]
    {
        orvo::test::ScopedAllocationCounter counter;
        for (int block = 0; block < 1000; ++block)
            inside->callBack();
        return counter.count();
    };
    EXPECT_EQ (allocationsIn(), 0) << "while it plays";

    // With the thread held, the close cannot finish its step, so the device is set aside instead.
    inside->holdThread();
    now += 5000;
    device.close();
    ASSERT_EQ (device.inside(), nullptr) << "set aside";
    inside->releaseThread();
    EXPECT_EQ (allocationsIn(), 0) << "set aside";

    // Exactly one step was left unfinished by the close; now that the thread is released, running
    // it again succeeds.
    ASSERT_EQ (steps.size(), 1u);
    EXPECT_TRUE (steps.front()());
}
} // namespace
