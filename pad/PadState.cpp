// Reads the PAD child's properties with their defaults.
#include "pad/PadState.h"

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

int getRate (juce::AudioProcessorValueTreeState& state)
{
    return juce::jlimit (0, numRates - 1, (int)padTree (state).getProperty (props::rate, 2));
}

int getShape (juce::AudioProcessorValueTreeState& state)
{
    return padTree (state).getProperty (props::shape, 0);
}
float getSize (juce::AudioProcessorValueTreeState& state)
{
    return padTree (state).getProperty (props::size, 0.7f);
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

juce::String currentTemplateName (juce::AudioProcessorValueTreeState& state)
{
    return padTree (state).getProperty (props::templateName).toString();
}
} // namespace orvo::pad
