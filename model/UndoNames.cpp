// Making and reading the names of undo steps.
#include "UndoNames.h"

namespace orvo::torven
{
juce::String transactionName (const juce::String& label)
{
    const juce::int64 now = juce::Time::currentTimeMillis();
    return label + juce::String::charToString (transactionSeparator) + juce::String (now);
}

juce::String transactionLabel (const juce::String& name)
{
    // The first separator counts, so a label containing one is cut there. A name starting with it
    // gives index 0, an empty label, and so CHANGE.
    const int separator = name.indexOfChar (transactionSeparator);
    const auto label = separator < 0 ? name : name.substring (0, separator);
    return label.isEmpty() ? juce::String ("CHANGE") : label;
}
} // namespace orvo::torven
