// Turns each table entry into the framework parameter of its kind, in table order, then adds the pad axes.
#include "engine/processor/ParameterLayout.h"

#include "model/DecimalText.h"
#include "model/ParamSpec.h"
#include "model/ValueText.h"

namespace orvo::torven
{
const std::array<const char*, 4> padAxisIds { "padX", "padY", "padZ", "padW" };

namespace
{
    // The words the framework's switch reader takes, in any case.
    const std::array<const char*, 3> onWords { "on", "yes", "true" }, offWords { "off", "no", "false" };

    // The framework's switch reader, except that its whole number (not 0 is on) never wraps round to 0 ("4294967296").
    bool switchFromText (const juce::String& text)
    {
        const auto lower = text.toLowerCase();

        for (const auto* word : onWords)
            if (lower == word)
                return true;

        for (const auto* word : offWords)
            if (lower == word)
                return false;

        return wholeNumberValue (text) != 0;
    }

    std::unique_ptr<juce::RangedAudioParameter> makeParameter (const ParamSpec& spec)
    {
        const juce::ParameterID id { spec.id, parameterVersionHint };

        switch (spec.type)
        {
            case ParamSpec::Float:
            {
                juce::NormalisableRange<float> range (spec.min, spec.max, 0.0f, skewFromCentre (spec));
                return std::make_unique<juce::AudioParameterFloat> (
                    id, spec.name, range, spec.defaultValue,
                    juce::AudioParameterFloatAttributes()
                        .withLabel (spec.unit)
                        .withStringFromValueFunction (ValueToText { spec })
                        .withValueFromStringFunction ([&spec] (const juce::String& text)
                                                      { return textToValue (spec, text); }));
            }
            case ParamSpec::Int:
                return std::make_unique<juce::AudioParameterInt> (
                    id, spec.name, juce::roundToInt (spec.min), juce::roundToInt (spec.max),
                    juce::roundToInt (spec.defaultValue),
                    juce::AudioParameterIntAttributes().withLabel (spec.unit).withValueFromStringFunction (wholeNumberValue));
            case ParamSpec::Bool:
                return std::make_unique<juce::AudioParameterBool> (
                    id, spec.name, spec.defaultValue >= 0.5f,
                    juce::AudioParameterBoolAttributes().withValueFromStringFunction (switchFromText));
            case ParamSpec::Choice:
                return std::make_unique<juce::AudioParameterChoice> (id, spec.name, spec.choices,
                                                                     juce::roundToInt (spec.defaultValue));
        }

        jassertfalse;
        return {};
    }

    // Moves past the digits at p and returns how many there were.
    int skipDigits (juce::String::CharPointerType& p)
    {
        int count = 0;

        for (; juce::CharacterFunctions::isDigit (*p); ++p)
            ++count;

        return count;
    }

    // What the framework's whole-number reader reads: an optional minus and digits (blanks around are skipped).
    bool isWholeNumber (const juce::String& text)
    {
        const auto trimmed = text.trim();
        auto p = trimmed.getCharPointer();

        if (*p == '-')
            ++p;

        return skipDigits (p) > 0 && p.isEmpty();
    }

    // What the switch reader takes: its words, and a whole number (not 0 is on).
    bool isSwitchText (const juce::String& text)
    {
        const auto lower = text.toLowerCase();

        for (const auto& words : { onWords, offWords })
            for (const auto* word : words)
                if (lower == word)
                    return true;

        return isWholeNumber (text);
    }
} // namespace

bool textReadsAsValue (int hostIndex, const juce::String& text)
{
    if (hostIndex >= numParams && hostIndex < numHostParams)
        return isDecimalNumber (text); // a pad axis

    if (hostIndex < 0 || hostIndex >= numParams)
        return false;

    const auto& spec = paramSpecs()[(size_t) hostIndex];

    switch (spec.type)
    {
        case ParamSpec::Float:
            return textHoldsValue (spec, text);
        case ParamSpec::Int:
            return isWholeNumber (text);
        case ParamSpec::Bool:
            return isSwitchText (text);
        case ParamSpec::Choice:
            return spec.choices.contains (text); // the framework's reader matches a choice exactly
    }

    return false;
}

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    // The table lives until the program ends, so the text functions may keep references into it.
    for (const auto& spec : paramSpecs())
        layout.add (makeParameter (spec));

    const std::array<float, 4> axisDefaults { 0.5f, 0.5f, 0.0f, 0.0f };
    const char* axisLetters = "XYZW";

    for (int axis = 0; axis < numPadAxes; ++axis)
        layout.add (std::make_unique<juce::AudioParameterFloat> (
            juce::ParameterID { padAxisIds[(size_t) axis], parameterVersionHint },
            juce::String ("WXYZ ") + axisLetters[axis], juce::NormalisableRange<float> (0.0f, 1.0f),
            axisDefaults[(size_t) axis]));

    return layout;
}
} // namespace orvo::torven
