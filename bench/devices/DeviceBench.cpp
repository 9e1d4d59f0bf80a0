// orvo_device_bench: what the standalone program's device handling costs on one core. On the device's thread: a block
// handed to the instrument directly and through the device that can be set aside (which times each call). On the
// window's thread: the output keeper's look at each 33 ms tick while the output runs (it notes the musician's choice
// of device) and while it is tried again, and the close of a device whose thread runs and of one whose thread is
// held (set aside). Prints one table; the test device stands in for the framework's, so only our part is timed.
#include "support/TestAudioDevice.h"
#include "ui/commands/OutputKeeper.h"
#include "ui/standalone/AsideClosingDevice.h"

#include <cstdio>
#include <functional>

namespace
{
using namespace orvo::torven;
using orvo::test::TestAudioDevice;
using orvo::test::TestAudioDeviceType;

// Nanoseconds per repetition of work, the best of five rounds.
double nanosecondsEach (int repetitions, const std::function<void()>& work)
{
    double best = 1.0e30;
    for (int round = 0; round < 5; ++round)
    {
        const auto start = juce::Time::getHighResolutionTicks();
        for (int i = 0; i < repetitions; ++i)
            work();
        const auto seconds = juce::Time::highResolutionTicksToSeconds (juce::Time::getHighResolutionTicks() - start);
        best = std::min (best, seconds * 1.0e9 / repetitions);
    }
    return best;
}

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

DeviceClosing closingHeld (std::vector<std::function<bool()>>& steps)
{
    DeviceClosing closing;
    // A close runs at once, as a thread of its own would run it; one that waits for its device's thread is kept.
    closing.runAside = [&steps] (std::function<bool()> step)
    {
        if (!step())
            steps.push_back (std::move (step));
        return true;
    };
    return closing;
}

void row (const char* what, double nanoseconds)
{
    std::printf ("  %-58s %10.1f ns\n", what, nanoseconds);
}
} // namespace

int main()
{
    juce::ScopedJuceInitialiser_GUI framework;
    std::printf ("orvo_device_bench: one core, best of five rounds\n\n");

    Silence instrument;
    std::vector<std::function<bool()>> steps;

    {
        std::printf ("A block of 512 frames on the device's thread\n");
        auto type = std::make_shared<TestAudioDeviceType> (512, 44100.0);
        TestAudioDevice direct (512, 44100.0);
        direct.open ({}, 3, 44100.0, 512);
        direct.start (&instrument);
        row ("handed to the instrument directly", nanosecondsEach (200000, [&] { direct.callBack(); }));

        AsideClosingDevice ours (type, std::unique_ptr<juce::AudioIODevice> (type->createDevice ("Test Output", {})),
                                 "Test Output", {}, closingHeld (steps));
        ours.open ({}, 3, 44100.0, 512);
        ours.start (&instrument);
        auto* inside = dynamic_cast<TestAudioDevice*> (ours.inside());
        row ("through the device that can be set aside", nanosecondsEach (200000, [&] { inside->callBack(); }));
    }

    {
        std::printf ("\nThe output keeper's look at a tick of the window\n");
        // An output the musician chose, as the settings file names it.
        juce::AudioDeviceManager manager;
        manager.addAudioDeviceType (std::make_unique<TestAudioDeviceType> (512, 44100.0));
        juce::XmlElement chosen ("DEVICESETUP");
        chosen.setAttribute ("deviceType", "Test");
        chosen.setAttribute ("audioOutputDeviceName", "Test Output");
        manager.initialise (0, 2, &chosen, false);
        ui::OutputKeeper keeper ([] (std::function<void()>) { return true; });
        keeper.keep (&manager);
        juce::uint32 now = 1000;
        auto* device = dynamic_cast<TestAudioDevice*> (manager.getCurrentAudioDevice());
        row ("while the output runs", nanosecondsEach (20000,
                                                       [&]
                                                       {
                                                           device->callBack();
                                                           keeper.outputRuns (now += 33);
                                                       }));
        device->endThread();
        for (int tick = 0; tick < 200; ++tick)
            keeper.outputRuns (now += 33);
        row ("while it is tried again (a try out)", nanosecondsEach (20000, [&] { keeper.outputRuns (now += 33); }));
    }

    {
        std::printf ("\nClosing a device on the window's thread (the test device's own close is nearly free)\n");
        auto type = std::make_shared<TestAudioDeviceType> (512, 44100.0);
        juce::uint32 now = 1000;
        auto closing = closingHeld (steps);
        closing.clock = [&now] { return now; };
        const auto closeMany = [&] (bool held)
        {
            std::vector<std::unique_ptr<AsideClosingDevice>> devices;
            std::vector<TestAudioDevice*> insides;
            for (int i = 0; i < 500; ++i)
            {
                devices.push_back (std::make_unique<AsideClosingDevice> (
                    type, std::unique_ptr<juce::AudioIODevice> (type->createDevice ("Test Output", {})), "Test Output",
                    juce::String(), closing));
                devices.back()->open ({}, 3, 44100.0, 512);
                devices.back()->start (&instrument);
                insides.push_back (dynamic_cast<TestAudioDevice*> (devices.back()->inside()));
                insides.back()->callBack();
                if (held)
                    insides.back()->holdThread();
            }
            if (held)
                now += 5000;

            const auto start = juce::Time::getHighResolutionTicks();
            for (auto& device : devices)
                device->close();
            const auto took = juce::Time::getHighResolutionTicks() - start;

            // Their threads come back, so that the steps below close them.
            for (auto* inside : insides)
                if (held)
                {
                    inside->releaseThread();
                    inside->callBack();
                }
            for (auto& step : steps)
                step();
            steps.clear();
            return juce::Time::highResolutionTicksToSeconds (took) * 1.0e9 / (double)devices.size();
        };
        double running = 1.0e30, held = 1.0e30;
        for (int round = 0; round < 5; ++round)
        {
            running = std::min (running, closeMany (false));
            held = std::min (held, closeMany (true));
        }
        row ("its thread running: closed at once", running);
        row ("its thread held: set aside", held);
    }
    return 0;
}
