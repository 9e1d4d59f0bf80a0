// The repair of a parameter value no parameter should hold, and the host told of it afterwards.
#include "engine/processor/ParameterGuard.h"

namespace orvo::torven
{
namespace
{
    bool isHoldable (float normalised) noexcept
    {
        // Written so that a NaN fails too.
        return normalised >= 0.0f && normalised <= 1.0f;
    }
} // namespace

ParameterGuard::ParameterGuard (juce::AudioProcessor& processor)
{
    const auto& all = processor.getParameters();
    jassert (all.size() == numHostParams);

    for (int i = 0; i < juce::jmin (all.size(), numHostParams); ++i)
    {
        auto* parameter = all[i];
        const float value = parameter->getValue();
        parameters[(size_t) i] = parameter;
        lastGood[(size_t) i].store (isHoldable (value) ? value : parameter->getDefaultValue());
        parameter->addListener (this);
    }
}

ParameterGuard::~ParameterGuard()
{
    for (auto* parameter : parameters)
        if (parameter != nullptr)
            parameter->removeListener (this);
}

void ParameterGuard::parameterValueChanged (int index, float newValue)
{
    if (index < 0 || index >= numHostParams || parameters[(size_t) index] == nullptr)
        return;

    // What the parameter holds, not only what it was handed: a float parameter clamps a value off its range itself,
    // a switch keeps it. A value that is no number is known by what was handed: a whole number or a choice holds it
    // as its bottom.
    auto& parameter = *parameters[(size_t) index];
    const float held = parameter.getValue();
    const bool noNumber = std::isnan (newValue) || std::isnan (held);

    if (isHoldable (newValue) && isHoldable (held))
    {
        lastGood[(size_t) index].store (held);
        return;
    }

    // The host's copy now differs from what the parameter holds, however it was put right.
    repaired[(size_t) index].store (true);
    anyRepaired.store (true);

    if (! noNumber && isHoldable (held))
    {
        lastGood[(size_t) index].store (held);
        return;
    }

    // Comes back here once with a value it holds, and stops.
    parameter.setValueNotifyingHost (noNumber ? lastGood[(size_t) index].load() : juce::jlimit (0.0f, 1.0f, held));
}

void ParameterGuard::announceRepairs() noexcept
{
    if (! anyRepaired.exchange (false))
        return;

    for (size_t i = 0; i < parameters.size(); ++i)
        if (repaired[i].exchange (false))
            parameters[i]->setValueNotifyingHost (parameters[i]->getValue());
}
} // namespace orvo::torven
