// Names of undo steps: the label the user sees, a separator, and the time the step was named.
#pragma once

#include <juce_core/juce_core.h>

namespace orvo::torven
{
// Separates the label from the time, so that equal labels still make distinct steps.
constexpr juce::juce_wchar transactionSeparator = 0x1f;

// label + U+001F + milliseconds since 1970 in decimal.
juce::String transactionName (const juce::String& label);

// The text before the first U+001F (the whole name when it has none), or "CHANGE" when that is empty.
juce::String transactionLabel (const juce::String& name);
} // namespace orvo::torven
