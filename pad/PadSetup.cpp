// Builds the instrument's pad set-up from the parameter table.
#include "pad/PadSetup.h"

#include "model/ParamSpec.h"

namespace orvo::pad
{
// The ranges are tested in turn and the first match wins, so an index in a gap between them falls
// through to the empty text.
juce::String groupNameOfTableIndex (int tableIndex)
{
    namespace index = torven::index;

    if (tableIndex >= 0 && tableIndex <= index::accent)
        return "THE PATTERN";
    // Each drum owns fieldsPerDrum consecutive rows, so whole-number division of the offset gives
    // the drum: offsets 0 to fieldsPerDrum - 1 give drum 0, and the next one gives drum 1.
    if (tableIndex >= index::drumBase && tableIndex < index::heat)
        return torven::drumName ((tableIndex - index::drumBase) / index::fieldsPerDrum);
    if (tableIndex >= index::heat && tableIndex <= index::output)
        return "THE BELLOWS";
    if (tableIndex >= index::models && tableIndex < index::models + torven::numDrums)
        return torven::drumName (tableIndex - index::models);
    return {};
}

PadSetup makeInstrumentSetup (juce::AudioProcessorValueTreeState& state, const juce::File& userTemplatesFile)
{
    PadSetup setup;
    // Grows in step with setup.targets, so that position n in both means the same parameter.
    // Skipped rows enter neither: if row 0 is skipped and row 1 is taken, target 0 maps to row 1.
    std::vector<int> tableIndices;
    const auto& specs = torven::paramSpecs();

    for (int i = 0; i < torven::numParams; ++i)
    {
        const auto& spec = specs[(size_t)i];
        if (spec.type != torven::ParamSpec::Float || i == torven::index::tempo)
            continue;

        // A table id that the state has no parameter for is left out, so targets holds no null
        // pointers.
        if (auto* parameter = state.getParameter (spec.id))
        {
            setup.targets.push_back (parameter);
            tableIndices.push_back (i);
        }
    }

    // The list is captured by copy because the set-up keeps calling this function after the local
    // vector is gone.
    setup.targetGroupName = [tableIndices] (int target) -> juce::String
    {
        if (target < 0 || target >= (int)tableIndices.size())
            return {};
        return groupNameOfTableIndex (tableIndices[(size_t)target]);
    };
    setup.builtInTemplates = builtInTemplates();
    setup.userTemplatesFile = userTemplatesFile;
    setup.offersRandom = true;
    setup.paramPrefix = "pad";
    return setup;
}
} // namespace orvo::pad
