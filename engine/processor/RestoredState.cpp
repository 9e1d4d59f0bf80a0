// Building the parameter state from a restored tree: what the processor knows is taken, bounded; the rest stays out.
#include "engine/processor/RestoredState.h"

#include "model/DecimalText.h"
#include "pad/PadState.h"
#include "pad/PadTemplate.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace orvo::torven
{
namespace
{
    const juce::Identifier paramType { "PARAM" }, idKey { "id" }, valueKey { "value" };

    juce::String cut (const juce::var& stored, int longest)
    {
        const auto text = stored.toString();
        return text.length() > longest ? text.substring (0, longest) : text;
    }

    juce::ValueTree restoredPad (const juce::ValueTree& stored)
    {
        juce::ValueTree pad (orvo::pad::props::padType);

        // In the stored order, so that a state we saved comes back as it was.
        for (int i = 0; i < stored.getNumProperties(); ++i)
        {
            const auto name = stored.getPropertyName (i);

            if (isPadSetting (name))
                pad.setProperty (name, cut (stored.getProperty (name), longestPadText), nullptr);
        }

        return pad;
    }
} // namespace

const std::vector<juce::Identifier>& padSettingNames()
{
    static const auto names = []
    {
        namespace props = orvo::pad::props;
        std::vector<juce::Identifier> list { props::on,   props::drive,   props::rate, props::shape,
                                             props::size, props::corners, props::hold, props::templateName };

        for (int i = 0; i < orvo::pad::numSlots; ++i)
        {
            list.push_back (props::axisTarget (i));
            list.push_back (props::cornerTarget (i));
            list.push_back (props::down (i));
        }

        return list;
    }();

    return names;
}

bool isPadSetting (const juce::Identifier& name)
{
    const auto& names = padSettingNames();
    return std::find (names.begin(), names.end(), name) != names.end();
}

juce::String heldNameFrom (const juce::var& stored)
{
    return cut (stored, longestHeldName);
}

juce::ValueTree restoredParameterState (const juce::ValueTree& restored,
                                        const juce::AudioProcessorValueTreeState& parameterState)
{
    const auto& parameters = parameterState.processor.getParameters();
    juce::ValueTree tree (restored.getType());
    std::vector<bool> taken ((size_t) parameters.size());

    const auto addParameter = [&tree] (const juce::RangedAudioParameter& parameter, const juce::var& stored)
    {
        // The framework reads any text as a number ("abc" as 0, "0.5junk" as 0.5): a damaged value takes the default.
        const auto readable = stored.isString() ? isDecimalNumber (stored.toString()) : ! stored.isVoid();
        const auto number = readable ? (double) stored : std::nan ("");
        juce::ValueTree child (paramType);
        child.setProperty (idKey, parameter.getParameterID(), nullptr);
        child.setProperty (valueKey,
                           std::isfinite (number) ? number
                                                  : (double) parameter.convertFrom0to1 (parameter.getDefaultValue()),
                           nullptr);
        tree.appendChild (child, nullptr);
    };

    // In the stored order, so that a state we saved comes back as it was. The first value of an id counts, as it
    // would for the parameter state; later ones are repeats.
    bool padTaken = false;

    for (const auto& child : restored)
    {
        if (child.hasType (paramType))
        {
            const auto* parameter = parameterState.getParameter (child.getProperty (idKey).toString());

            if (parameter != nullptr && ! taken[(size_t) parameter->getParameterIndex()])
            {
                taken[(size_t) parameter->getParameterIndex()] = true;
                addParameter (*parameter, child.getProperty (valueKey));
            }
        }
        else if (child.hasType (orvo::pad::props::padType) && ! padTaken)
        {
            padTaken = true;
            tree.appendChild (restoredPad (child), nullptr);
        }
    }

    // A parameter the state does not hold takes its default, never a value from before the restore.
    for (const auto* p : parameters)
        if (const auto* parameter = dynamic_cast<const juce::RangedAudioParameter*> (p))
            if (! taken[(size_t) parameter->getParameterIndex()])
                addParameter (*parameter, {});

    return tree;
}
} // namespace orvo::torven
