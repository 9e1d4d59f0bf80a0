// Takes the table's values out of a state tree, refusing it whole at the first damaged number.
#include "model/PresetValues.h"

#include "model/DecimalText.h"
#include "model/ParamSpec.h"

#include <cmath>

namespace orvo::torven
{
PresetValues readPresetValues (const juce::ValueTree& tree, float* values)
{
    static const juce::Identifier idKey { "id" }, valueKey { "value" };

    Values read;
    defaultValues (read.data());
    const auto& specs = paramSpecs();
    bool anyValue = false;

    for (const auto& child : tree)
    {
        if (! child.hasProperty (idKey) || ! child.hasProperty (valueKey))
            continue;

        // A value of a parameter this build does not know still makes the file a saved sound: the defaults.
        anyValue = true;
        const auto id = child.getProperty (idKey).toString();

        for (size_t i = 0; i < specs.size(); ++i)
        {
            if (specs[i].id != id)
                continue;

            // A file holds the value as text; a tree made in memory may hold the number itself.
            const auto& stored = child.getProperty (valueKey);
            const bool isNumber = stored.isDouble() || stored.isInt() || stored.isInt64();

            if (! isNumber && ! isDecimalNumber (stored.toString()))
                return { PresetValues::Outcome::notANumber, (int) i };

            const auto value = (float) (double) stored;

            if (! std::isfinite (value))
                return { std::isnan (value) ? PresetValues::Outcome::notANumber : PresetValues::Outcome::tooLarge,
                         (int) i };

            read[i] = value;
        }
    }

    if (! anyValue)
        return {};

    std::copy (read.begin(), read.end(), values);
    return { PresetValues::Outcome::read, -1 };
}
} // namespace orvo::torven
