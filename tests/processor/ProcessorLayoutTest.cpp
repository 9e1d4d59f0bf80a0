// The host's view of the instrument: 202 parameters in table order, the texts they read back, and the output buses
// it accepts.
#include <gtest/gtest.h>

#include "engine/processor/OrvoTorvenProcessor.h"

namespace
{
using Set = juce::AudioChannelSet;

// Builds a layout with the main output first and the drum outputs after it in the given order. A
// default-constructed channel set stands for a disabled bus, and leaving out the inputs gives a
// layout without input buses.
juce::AudioProcessor::BusesLayout makeLayout (Set main, std::vector<Set> drums = {}, std::vector<Set> inputs = {})
{
    juce::AudioProcessor::BusesLayout layout;
    layout.outputBuses.add (main);
    for (auto& set : drums)
        layout.outputBuses.add (set);
    for (auto& set : inputs)
        layout.inputBuses.add (set);
    return layout;
}

float skewOf (juce::RangedAudioParameter* parameter)
{
    return parameter->getNormalisableRange().skew;
}
} // namespace

class ProcessorLayout : public ::testing::Test
{
protected:
    OrvoTorvenProcessor processor;
    // Bound to the processor's own list, so it must be declared after the processor: members are
    // initialised in order of declaration.
    const juce::Array<juce::AudioProcessorParameter*>& parameters = processor.getParameters();

    // Gives null for an index outside the list or a parameter without a range. The tests mostly
    // dereference the result directly, so they need valid indices.
    juce::RangedAudioParameter* at (int index) { return dynamic_cast<juce::RangedAudioParameter*> (parameters[index]); }
};

TEST_F (ProcessorLayout, HasTheTableThenThePadAxes)
{
    // Table entries take indices 0 to 197 and the four pad axes 198 to 201. The assertion stops
    // the test before the fixed indices below are used on a shorter list.
    ASSERT_EQ (parameters.size(), 202);

    EXPECT_EQ (at (7)->getParameterID(), "tempo");
    // A skew under 1 gives the lower values more travel: 0.5 ^ (1 / 0.7774) is about 0.41, so mid
    // travel lands 41 percent up the tempo range, at 122.
    EXPECT_NEAR (skewOf (at (7)), 0.7774f, 1e-4f);
    EXPECT_FLOAT_EQ (at (7)->convertFrom0to1 (0.5f), 122.0f);

    EXPECT_EQ (at (198)->getParameterID(), "padX");
    EXPECT_EQ (at (198)->getName (64), "WXYZ X");
    EXPECT_FLOAT_EQ (at (198)->convertFrom0to1 (at (198)->getDefaultValue()), 0.5f);
    EXPECT_EQ (at (201)->getParameterID(), "padW");
    EXPECT_FLOAT_EQ (at (201)->getDefaultValue(), 0.0f);

    // Audio Unit hosts use the version hint to order parameters, so changing it on existing ones
    // can disturb saved automation.
    for (int i = 0; i < 202; ++i)
        EXPECT_EQ (dynamic_cast<juce::HostedAudioProcessorParameter*> (parameters[i])->getVersionHint(), 1) << i;
}

TEST_F (ProcessorLayout, ParametersFollowTheirTableKind)
{
    EXPECT_NE (dynamic_cast<juce::AudioParameterBool*> (at (0)), nullptr);
    EXPECT_GE (at (0)->getValue(), 0.5f) << "SEQUENCER starts on";
    EXPECT_GE (at (149)->getValue(), 0.5f) << "SONG LOOP starts on";
    // The eight solo switches sit directly before the pad axes.
    for (int solo = 190; solo < 198; ++solo)
        EXPECT_LT (at (solo)->getValue(), 0.5f) << solo;

    auto* rate = dynamic_cast<juce::AudioParameterChoice*> (at (1));
    ASSERT_NE (rate, nullptr);
    EXPECT_EQ (rate->getCurrentChoiceName(), "1/16");

    auto* length = dynamic_cast<juce::AudioParameterInt*> (at (3));
    ASSERT_NE (length, nullptr);
    EXPECT_EQ (length->get(), 16);

    // OUT puts 0 dB at mid travel; PAN stays linear.
    EXPECT_NEAR (skewOf (at (115)), 1.7095f, 1e-4f);
    // With this skew, mid travel lies at 0.5 ^ (1 / 1.7095), about two thirds of the way up the
    // range, and that point is 0 dB.
    EXPECT_NEAR (at (115)->convertFrom0to1 (0.5f), 0.0f, 1e-4f);
    // The first drum's block starts at index 8 and PAN is at offset 7 in it; KICK DECAY, at 9, has
    // offset 1.
    EXPECT_FLOAT_EQ (skewOf (at (8 + 7)), 1.0f);
    EXPECT_EQ (at (8 + 7)->getLabel(), "pan");
}

TEST_F (ProcessorLayout, FloatParametersShowAndReadTheirValueText)
{
    auto* decay = at (9); // KICK DECAY
    // The parameter counts in milliseconds but shows 1500 as seconds. Reading the text back has to
    // undo that change of unit, or "1.50 s" would come back as 1.5.
    EXPECT_EQ (decay->getText (decay->convertTo0to1 (1500.0f), 64), "1.50 s");
    EXPECT_NEAR (decay->convertFrom0to1 (decay->getValueForText ("1.50 s")), 1500.0f, 0.5f);
    EXPECT_EQ (at (115)->getText (at (115)->convertTo0to1 (-2.0f), 64), "-2.0 dB");
}

// A typed whole number too large for an int reads as the nearer end of the range, never wrapped round into it: the
// framework's reader would give LENGTH 1 for "4294967297" and switch SEQUENCER off for "4294967296".
TEST_F (ProcessorLayout, WholeNumbersAndSwitchesReadHugeNumbersAsTheNearerEnd)
{
    using namespace orvo::torven::index;
    constexpr int kickSteps = drum (0, stepsA);
    // About a million digits, to show that reading does not depend on the number fitting any
    // integer type.
    const auto longDigits = juce::String::repeatedString ("9", 1 << 20);
    // LENGTH runs from 1 to 16 and the step mask from 0 to 65535, so these are the ends that huge
    // numbers must reach. A switch takes any non-zero number as on, negative ones included, and
    // twenty zeros as off however long they are. Spaces and trailing words after a number are
    // ignored.
    const struct
    {
        int index;
        juce::String text;
        float value;
    } cases[] {
        { length, "4294967297", 16.0f },         { length, "-4294967297", 1.0f },   { length, "99999999999999999999", 16.0f },
        { length, longDigits, 16.0f },           { length, "-" + longDigits, 1.0f }, { length, " 12 ", 12.0f },
        { length, "12 steps", 12.0f },           { length, "2147483647", 16.0f },   { length, "-2147483648", 1.0f },
        { kickSteps, "4294967296", 65535.0f },   { kickSteps, "4369", 4369.0f },    { kickSteps, "-1", 0.0f },
        { seqOn, "4294967296", 1.0f },           { seqOn, "-4294967296", 1.0f },    { seqOn, "00000000000000000000", 0.0f },
        { seqOn, "Off", 0.0f },                  { seqOn, "TRUE", 1.0f },           { seqOn, "no", 0.0f },
    };

    for (const auto& c : cases)
    {
        auto* parameter = at (c.index);
        // The text passes through the normalised value and back, and must still match exactly. The
        // failure message is cut to 30 characters because of the million-digit cases.
        EXPECT_EQ (parameter->convertFrom0to1 (parameter->getValueForText (c.text)), c.value)
            << parameter->getParameterID() << " \"" << c.text.substring (0, 30) << "\"";
    }
}

TEST_F (ProcessorLayout, BusesAreMainThenOneStereoOutputPerDrum)
{
    EXPECT_EQ (processor.getBusCount (true), 0);
    ASSERT_EQ (processor.getBusCount (false), 9);
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Main");
    EXPECT_TRUE (processor.getBus (false, 0)->isEnabled());
    EXPECT_EQ (processor.getBus (false, 6)->getName(), "CLOSED HAT");
    // The drum outputs exist but start disabled, so a host that asks for nothing special sees the
    // main output alone.
    for (int bus = 1; bus < 9; ++bus)
        EXPECT_FALSE (processor.getBus (false, bus)->isEnabled()) << bus;
}

TEST_F (ProcessorLayout, AcceptsMonoOrStereoOutputsOnly)
{
    const Set off;
    struct Case
    {
        const char* what;
        juce::AudioProcessor::BusesLayout layout;
        bool accepted;
    };

    // A layout may name fewer than nine outputs, as the mixed case with five does. An input is
    // refused for having channels, not for being listed: the disabled one passes.
    const std::vector<Case> cases {
        { "stereo main, drums off", makeLayout (Set::stereo(), std::vector<Set> (8, off)), true },
        { "mono main, mixed drums", makeLayout (Set::mono(), { Set::mono(), Set::stereo(), off, Set::mono() }), true },
        { "an input channel", makeLayout (Set::stereo(), {}, { Set::mono() }), false },
        { "a disabled input", makeLayout (Set::stereo(), {}, { off }), true },
        { "5.1 main", makeLayout (Set::create5point1()), false },
        { "quadraphonic drum", makeLayout (Set::stereo(), { off, Set::quadraphonic() }), false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (processor.isBusesLayoutSupported (c.layout), c.accepted) << c.what;

    // With no output bus there is no main output to check, and the answer must be a plain refusal.
    juce::AudioProcessor::BusesLayout noOutputs;
    EXPECT_FALSE (processor.isBusesLayoutSupported (noOutputs));
}
