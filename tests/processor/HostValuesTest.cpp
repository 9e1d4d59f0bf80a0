// What a host hands the parameters: a normalised value that is no number or lies off 0..1 is never held. A VST3
// wrapper hands the host's value to the parameter as it is, from its own call, then to every listener; the
// processor repairs it there and tells the host the repaired value at the next block.
#include <gtest/gtest.h>

#include "processor/ProcessorTestAccess.h"
#include "support/TempHome.h"

#include <cmath>
#include <limits>
#include <map>

namespace
{
using namespace orvo::torven;

// Hears what the processor tells a wrapper of its parameters, as the framework's wrappers do.
struct HostEar final : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override { told[index] = value; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    std::map<int, float> told;
};

using HostValues = orvo::test::TempHomeTest;

TEST_F (HostValues, AValueThatIsNoNumberOrOffTheRangeIsRepairedAndTheHostTold)
{
    OrvoTorvenProcessor processor;
    processor.prepareToPlay (48000.0, 64);
    HostEar ear;
    processor.addListener (&ear);

    // One parameter of each kind: a switch, a choice, a whole number, a knob, a pad axis.
    const int kinds[] { index::seqOn, index::rate, index::length, index::drum (0, index::decay), numParams };

    constexpr float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        const char* what;
        float value;
        float becomes; // -1: the value before
    } values[] { { "NaN", nan, -1.0f },   { "+inf", inf, 1.0f },    { "-inf", -inf, 0.0f }, { "1.5", 1.5f, 1.0f },
                 { "-0.5", -0.5f, 0.0f }, { "1e30", 1.0e30f, 1.0f }, { "0.75", 0.75f, -2.0f } };

    for (const int index : kinds)
    {
        auto& parameter = *processor.getParameters()[index];

        for (const auto& v : values)
        {
            SCOPED_TRACE (parameter.getName (40) + " handed " + v.what);
            parameter.setValueNotifyingHost (0.25f);
            const float before = parameter.getValue();
            ear.told.clear();

            parameter.setValueNotifyingHost (v.value);

            // -2: a value on the range is kept as the parameter holds it.
            const float expected = v.becomes == -1.0f ? before : (v.becomes == -2.0f ? parameter.getValue() : v.becomes);
            EXPECT_EQ (parameter.getValue(), expected);
            if (index < numParams)
            {
                const float raw = processor.rawValues[(size_t) index]->load();
                const auto& spec = paramSpecs()[(size_t) index];
                EXPECT_TRUE (raw >= spec.min && raw <= spec.max) << raw;
            }

            // The next block tells the host what the parameter holds now.
            ear.told.clear();
            juce::AudioBuffer<float> buffer (2, 64);
            juce::MidiBuffer midi;
            processor.processBlock (buffer, midi);
            if (v.becomes == -2.0f)
            {
                EXPECT_EQ (ear.told.count (index), 0u) << "nothing was repaired";
            }
            else
            {
                ASSERT_EQ (ear.told.count (index), 1u);
                EXPECT_EQ (ear.told[index], expected);
            }
        }
    }

    processor.removeListener (&ear);
}
} // namespace
