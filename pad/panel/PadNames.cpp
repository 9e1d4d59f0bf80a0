// The pad panel's name tables and target texts.
#include "pad/panel/PadNames.h"

#include "model/UpperCase.h"

#include <array>

namespace orvo::pad
{
namespace
{
    constexpr std::array<const char*, 4> axesLabels{"X", "Y", "Z", "W"};
    // Corners 0 to 3 sit top left, top right, bottom left, bottom right.
    constexpr std::array<const char*, 4> cornerLabels{"W", "X", "Y", "Z"};
    constexpr std::array<const char*, 4> hints{" (left / right)", " (down / up)", " (scroll, Alt-drag)",
                                               " (Shift+scroll, Shift-drag)"};
    constexpr std::array<const char*, 6> rates{"1/4", "1/2", "1 BAR", "2 BARS", "4 BARS", "8 BARS"};
    constexpr std::array<const char*, 6> shapes{"CIRCLE", "FIGURE 8", "SWEEP", "BOUNCE", "SQUARE", "DRIFT"};

    bool inList (const std::vector<juce::RangedAudioParameter*>& targets, int index)
    {
        return index >= 0 && index < (int)targets.size() && targets[(size_t)index] != nullptr;
    }
} // namespace

const char* slotLabel (bool corners, int slot)
{
    const auto i = (size_t)juce::jlimit (0, 3, slot);
    return corners ? cornerLabels[i] : axesLabels[i];
}

const char* axisHint (int slot)
{
    return hints[(size_t)juce::jlimit (0, 3, slot)];
}

const char* rateName (int rate)
{
    return rates[(size_t)juce::jlimit (0, 5, rate)];
}

const char* shapeName (int shape)
{
    return shape >= 0 && shape < (int)shapes.size() ? shapes[(size_t)shape] : shapes[0];
}

juce::String targetName (const std::vector<juce::RangedAudioParameter*>& targets, int index)
{
    if (!inList (targets, index))
        return "-";
    return torven::upperCase (targets[(size_t)index]->getName (40));
}

juce::String targetValueText (const std::vector<juce::RangedAudioParameter*>& targets, int index, float value)
{
    if (!inList (targets, index))
        return {};

    const auto& parameter = *targets[(size_t)index];
    const auto text = parameter.getText (value, 12).substring (0, 12).trim();
    const auto unit = parameter.getLabel().trim();

    // Most texts carry their unit already, some in another scale ("1.53 s" of a parameter in ms): only a bare
    // number takes the parameter's unit.
    const bool bareNumber = text.isNotEmpty() && juce::CharacterFunctions::isDigit (text.getLastCharacter());
    if (unit.isEmpty() || text.endsWithIgnoreCase (unit) || !bareNumber)
        return text;
    return text + " " + unit;
}
} // namespace orvo::pad
