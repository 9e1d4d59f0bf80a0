// Puts every parameter exactly on the value a restored state holds.
#include "engine/processor/OrvoTorvenProcessor.h"

#include <cmath>

namespace
{
const juce::Identifier paramType { "PARAM" }, idKey { "id" }, valueKey { "value" };
}

// The parameter state sets a parameter only when its real value changes. A host may have left a switch or a step
// at an in-between normalised value (0.27 is off, like 0), and the restore would keep that value; so every
// parameter is compared in its normalised form. Continuous ones keep their own rounding of the stored value.
void OrvoTorvenProcessor::snapParametersToState()
{
    for (const auto& child : parameterState.state)
    {
        if (! child.hasType (paramType))
            continue;

        auto* parameter = parameterState.getParameter (child.getProperty (idKey).toString());

        if (parameter == nullptr)
            continue;

        const auto exact = parameter->convertTo0to1 ((float) child.getProperty (valueKey));
        const bool stepped = parameter->getNumSteps() != juce::AudioProcessor::getDefaultNumParameterSteps();
        const auto current = parameter->getValue();

        if (stepped ? current != exact : std::abs (current - exact) > 1.0e-6f)
            parameter->setValueNotifyingHost (exact);
    }
}
