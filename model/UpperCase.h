// Names in capitals, the same in every process: the framework's upper case goes through the C library, which in the
// C locale that plug-ins usually run in leaves every letter beyond ASCII as it is ("üNïCöDé").
#pragma once

#include <juce_core/juce_core.h>

namespace orvo::torven
{
// The capital of a letter in Unicode's one-to-one mapping, of every script that has capitals; any other character, a
// letter with no capital of its own (ß) and the micro sign (whose capital is a Greek letter) come back as they are.
juce::juce_wchar upperCaseOf (juce::juce_wchar c) noexcept;

// A text in capitals, letter by letter as upperCaseOf, except that ß becomes "SS" as German writes it in capitals
// (every face draws that, and the rare capital ẞ reads as a misprint to many): the text grows by one character per
// ß, so it is never more than twice as long.
juce::String upperCase (const juce::String& text);
} // namespace orvo::torven
