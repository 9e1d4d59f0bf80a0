// Reads the PAD child's properties with their defaults.
#include "pad/PadState.h"

#include "model/DecimalText.h"

#include <cmath>
#include <limits>

namespace orvo::pad
{
namespace props
{
    juce::Identifier axisTarget (int slot)
    {
        return "t" + juce::String (slot);
    }
    juce::Identifier cornerTarget (int slot)
    {
        return "c" + juce::String (slot);
    }
    juce::Identifier down (int corner)
    {
        return "d" + juce::String (corner);
    }
} // namespace props

namespace
{
    // A stored number, or NaN when it is missing, not finite or no number at all (a text, an object, a block).
    double numberIn (const juce::var& value)
    {
        // NaN serves as the marker for no number because a stored NaN or infinity ends up as the
        // same answer, and each comparison with it is false.
        constexpr double none = std::numeric_limits<double>::quiet_NaN();
        // Text is checked before the conversion below, which would turn "abc" into a plausible 0.
        // Numeric text has to pass, since a tree restored from XML holds its properties as text.
        if (value.isString() && !torven::isDecimalNumber (value.toString()))
            return none;
        if (!(value.isString() || value.isInt() || value.isInt64() || value.isDouble() || value.isBool()))
            return none;
        const double number = value;
        return std::isfinite (number) ? number : none;
    }

    // A stored number, or the fallback when there is none: a damaged state must not reach DRIVE.
    double finiteOr (const juce::var& value, double fallback)
    {
        const double number = numberIn (value);
        return std::isnan (number) ? fallback : number;
    }
} // namespace

juce::ValueTree padTree (juce::AudioProcessorValueTreeState& state)
{
    return state.state.getOrCreateChildWithName (props::padType, nullptr);
}

bool isOn (juce::AudioProcessorValueTreeState& state)
{
    return padTree (state).getProperty (props::on, true);
}
bool isDrive (juce::AudioProcessorValueTreeState& state)
{
    return padTree (state).getProperty (props::drive, false);
}

// The limit is applied to the double, before the cast, because casting a double outside int's
// range is undefined. A stored 1e12 gives 5, -3 gives 0, and 2.9 is cut to 2.
int getRate (juce::AudioProcessorValueTreeState& state)
{
    return (int)juce::jlimit (0.0, (double)(numRates - 1), finiteOr (padTree (state).getProperty (props::rate), 2.0));
}

int getShape (juce::AudioProcessorValueTreeState& state)
{
    // No default is passed, so that a missing shape stays void and can be told apart from a
    // damaged one: missing means circle, damaged means noShape.
    const auto stored = padTree (state).getProperty (props::shape);
    if (stored.isVoid())
        return Shape::circle;
    const double shape = numberIn (stored);
    // NaN fails both comparisons and so ends as noShape without a test of its own. The range is
    // checked before the fraction is cut: 4.9 reads as 4, but 5.5 is noShape.
    return shape >= Shape::circle && shape <= Shape::drift ? (int)shape : noShape;
}

// A missing size arrives as void, which counts as no number and gives 0.7. A stored 0 is a number,
// so it is raised to 0.1 instead.
float getSize (juce::AudioProcessorValueTreeState& state)
{
    return (float)juce::jlimit (0.1, 1.0, finiteOr (padTree (state).getProperty (props::size), 0.7));
}
bool isCorners (juce::AudioProcessorValueTreeState& state)
{
    return padTree (state).getProperty (props::corners, false);
}
bool isHold (juce::AudioProcessorValueTreeState& state)
{
    return padTree (state).getProperty (props::hold, false);
}

bool isDown (juce::AudioProcessorValueTreeState& state, int corner)
{
    return padTree (state).getProperty (props::down (corner), false);
}

// A missing name reads as empty text, the same as a stored empty one.
juce::String currentTemplateName (juce::AudioProcessorValueTreeState& state)
{
    return padTree (state).getProperty (props::templateName).toString();
}
} // namespace orvo::pad
