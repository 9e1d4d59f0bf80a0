// Value texts of the float parameters, their rounding, and reading typed texts back.
#include <gtest/gtest.h>

#include "model/ParamSpec.h"
#include "model/ValueText.h"

#include <cmath>

namespace
{
using namespace orvo::torven;

const ParamSpec& spec (int i)
{
    return paramSpecs()[(size_t)i];
}

// Table indices of one entry per unit.
constexpr int tempo = 7, swing = 2, heat = 112, tilt = 114, out = 115;
constexpr int kickTune = 8, kickDecay = 9, kickPan = 15, kickLevel = 14, clapTune = 34, metalTune = 99,
              metalDecay = 100, rimDecay = 48;

struct TextCase
{
    int index;
    float value;
    const char* text;
};

// clang-format off
const TextCase valueTexts[] = {
    { tempo, 122.0f, "122.0 BPM" }, { tempo, 40.0f, "40.0 BPM" }, { tempo, 240.0f, "240.0 BPM" },
    { tempo, 96.5f, "96.5 BPM" },
    { kickDecay, 650.0f, "650 ms" }, { rimDecay, 45.0f, "45 ms" }, { rimDecay, 5.0f, "5 ms" },
    { kickDecay, 999.4f, "999 ms" }, { kickDecay, 999.6f, "1000 ms" }, // threshold on the unrounded value
    { kickDecay, 1000.0f, "1.00 s" }, { kickDecay, 1500.0f, "1.50 s" }, { metalDecay, 4000.0f, "4.00 s" },
    { rimDecay, 12.5f, "12 ms" }, { rimDecay, 13.5f, "14 ms" }, // halves to even
    { kickTune, 50.0f, "50 Hz" }, { kickTune, 25.0f, "25 Hz" }, { clapTune, 1150.0f, "1.15 kHz" },
    { clapTune, 3500.0f, "3.50 kHz" }, { clapTune, 999.6f, "1000 Hz" }, { kickTune, 50.5f, "50 Hz" },
    { metalTune, 1.0f, "x 1.00" }, { metalTune, 0.5f, "x 0.50" }, { metalTune, 2.0f, "x 2.00" },
    { out, -2.0f, "-2.0 dB" }, { out, 0.0f, "0.0 dB" }, { out, 3.5f, "+3.5 dB" }, { out, 12.0f, "+12.0 dB" },
    { out, -24.0f, "-24.0 dB" },
    { out, -0.04f, "0.0 dB" }, { out, 0.04f, "0.0 dB" }, { out, -0.0f, "0.0 dB" }, // sign of the shown value
    { out, -0.06f, "-0.1 dB" }, { out, 0.06f, "+0.1 dB" },
    { kickPan, 0.0f, "CENTRE" }, { kickPan, 0.004f, "CENTRE" }, { kickPan, -0.004f, "CENTRE" },
    { kickPan, 0.006f, "1 R" }, { kickPan, -0.006f, "1 L" }, { kickPan, 0.12f, "12 R" },
    { kickPan, -0.15f, "15 L" }, { kickPan, -1.0f, "100 L" }, { tilt, -1.0f, "100 L" }, { tilt, 1.0f, "100 R" },
    { kickPan, 0.125f, "12 R" }, { kickPan, -0.375f, "38 L" }, { kickPan, 0.005f, "CENTRE" }, // halves to even
    { swing, 0.55f, "55%" }, { swing, 0.125f, "12%" }, { swing, 0.0f, "0%" }, { swing, 1.0f, "100%" },
    { heat, 0.15f, "15%" }, { heat, 1.0f, "100%" }, { kickLevel, 0.85f, "85%" }, { kickLevel, 0.375f, "38%" },
    // 0.015f * 100 is 1.4999999665 in double precision but exactly 1.5 in single: the product is
    // taken in single precision, and the half then goes to the even 2.
    { swing, 0.015f, "2%" }, { kickPan, 0.015f, "2 R" },
};
// clang-format on

void PrintTo (const TextCase& c, std::ostream* os)
{
    *os << c.index << " " << c.value << " \"" << c.text << "\"";
}

class ValueTextCase : public ::testing::TestWithParam<TextCase>
{
};

TEST_P (ValueTextCase, ShowsTheUnitsText)
{
    const auto& c = GetParam();
    EXPECT_EQ (valueToText (spec (c.index), c.value), c.text) << spec (c.index).id << " " << c.value;
}

INSTANTIATE_TEST_SUITE_P (Units, ValueTextCase, ::testing::ValuesIn (valueTexts));

TEST (ValueToText, FunctionObjectIgnoresTheLengthLimitAndFollowsItsEntry)
{
    const ValueToText decay{spec (kickDecay)};
    EXPECT_EQ (decay (1500.0f, 2), "1.50 s");
    EXPECT_EQ (decay (650.0f, 0), "650 ms");

    // A copy stays bound to the same entry.
    const auto copy = decay;
    EXPECT_EQ (&copy.spec, &spec (kickDecay));

    std::function<juce::String (float, int)> asHostFunction = ValueToText{spec (out)};
    EXPECT_EQ (asHostFunction (-2.0f, 8), "-2.0 dB");
}

struct ReadCase
{
    int index;
    const char* text;
    float value;
};

// clang-format off
const ReadCase readBacks[] = {
    // What the value texts show.
    { kickDecay, "1.50 s", 1500.0f }, { kickDecay, "650 ms", 650.0f }, { kickDecay, "1000 ms", 1000.0f },
    { clapTune, "3.50 kHz", 3500.0f }, { kickTune, "50 Hz", 50.0f }, { clapTune, "1.15 kHz", 1150.0f },
    { swing, "55%", 0.55f }, { heat, "15%", 0.15f },
    { kickPan, "12 L", -0.12f }, { kickPan, "12 R", 0.12f }, { kickPan, "CENTRE", 0.0f }, { tilt, "100 L", -1.0f },
    { out, "+1.5 dB", 1.5f }, { out, "-2.0 dB", -2.0f }, { out, "0.0 dB", 0.0f },
    { metalTune, "x 1.00", 1.0f }, { metalTune, "x 0.50", 0.5f },
    { tempo, "122.0 BPM", 122.0f }, { tempo, "96.5 BPM", 96.5f },
    // Bare numbers in the entry's own unit.
    { kickDecay, "650", 650.0f }, { kickDecay, "1.5", 40.0f }, { clapTune, "1150", 1150.0f },
    { tempo, "128", 128.0f }, { out, "-6", -6.0f }, { metalTune, "1.5", 1.5f },
    // Percent displays: up to 1 a fraction, above 1 a percentage; a "%" sign always a percentage.
    { swing, "0.55", 0.55f }, { swing, "55", 0.55f }, { swing, "1", 1.0f }, { swing, "1%", 0.01f },
    { kickLevel, "0.85", 0.85f }, { kickLevel, "85", 0.85f },
    { kickPan, "0.3", 0.3f }, { kickPan, "-0.3", -0.3f }, { kickPan, "-12", -0.12f }, { kickPan, "40", 0.4f },
    { kickPan, "1", 1.0f },
    // Other spellings a musician types.
    { kickDecay, "2s", 2000.0f }, { kickDecay, " 1.2 sec ", 1200.0f }, { kickDecay, "1,5 s", 1500.0f },
    { clapTune, "1.2k", 1200.0f }, { clapTune, "2 KHZ", 2000.0f }, { kickTune, "60hz", 60.0f },
    { kickPan, "L 12", -0.12f }, { kickPan, "R12", 0.12f }, { kickPan, "12l", -0.12f },
    { kickPan, "center", 0.0f }, { kickPan, "C", 0.0f }, { metalTune, "1.25x", 1.25f },
    { out, "3 dB", 3.0f }, { tempo, "120bpm", 120.0f }, { swing, "55 %", 0.55f }, { swing, ".5", 0.5f },
    // Clamped to the range.
    { kickDecay, "5000 ms", 3000.0f }, { kickDecay, "10 s", 3000.0f }, { kickDecay, "-5", 40.0f },
    { out, "-50 dB", -24.0f }, { out, "+20", 12.0f }, { swing, "150%", 1.0f }, { swing, "-20", 0.0f },
    { kickPan, "200 L", -1.0f }, { tempo, "99999999999999999999999999999999999999999999999999", 240.0f },
    // No number: 0, clamped, as the framework's own reader would give.
    { kickDecay, "fast", 40.0f }, { out, "", 0.0f }, { swing, "%", 0.0f }, { tempo, "-", 40.0f },
    { kickPan, "L", 0.0f },
};
// clang-format on

void PrintTo (const ReadCase& c, std::ostream* os)
{
    *os << c.index << " \"" << c.text << "\"";
}

class TextToValueCase : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P (TextToValueCase, ReadsTheTextBack)
{
    const auto& c = GetParam();
    EXPECT_FLOAT_EQ (textToValue (spec (c.index), c.text), c.value) << spec (c.index).id << " \"" << c.text << "\"";
}

INSTANTIATE_TEST_SUITE_P (Texts, TextToValueCase, ::testing::ValuesIn (readBacks));

// How far a value may move when it goes through its text and back: half the text's last digit.
float shownResolution (const ParamSpec& s, float value)
{
    if (s.unit == "BPM" || s.unit == "dB")
        return 0.05f;
    if (s.unit == "ms" || s.unit == "Hz")
        return value >= 1000.0f ? 5.0f : 0.5f;
    return 0.005f; // "x", "pan", "%" and the unitless knobs
}

TEST (TextToValue, EveryFloatEntryRoundTripsThroughItsText)
{
    for (const auto& s : paramSpecs())
    {
        if (s.type != ParamSpec::Float)
            continue;

        const TextToValue read{s};

        for (int i = 0; i <= 200; ++i)
        {
            const float v = i == 200 ? s.defaultValue : s.min + (s.max - s.min) * (float)i / 199.0f;
            const float clamped = juce::jlimit (s.min, s.max, v);
            const auto text = valueToText (s, clamped);
            const float back = read (text);

            EXPECT_NEAR (back, clamped, shownResolution (s, clamped) * 1.0001f) << s.id << " " << text;
            EXPECT_GE (back, s.min);
            EXPECT_LE (back, s.max);
        }
    }
}
} // namespace
