// Attribute values that hold character references ("&lt;", "&#233;"), decoded in one pass. The framework's parser
// appends a value one reference at a time and copies the whole value each time, so a value of many references costs
// time that grows with the square of their number: such values reach it empty and are filled in afterwards.
#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace orvo::torven
{
// One attribute value of an outside text that holds a reference: which element (counted in document order from 0),
// which of its attributes (from 0), and the value's text between its quotes.
struct ReferencedValue
{
    int element = 0;
    int attribute = 0;
    const char* begin = nullptr;
    const char* end = nullptr;
};

// A value's text with its references decoded byte for byte as the framework's parser decodes them: the five named
// references and numeric ones (a reference to 0 adds nothing); everything else is copied as it stands. The text
// must be one that the outside XML check accepted.
juce::String decodeReferences (const char* begin, const char* end);

// The text with the listed values (in document order) left empty between their quotes.
juce::String withReferencedValuesEmptied (const char* text, size_t size, const std::vector<ReferencedValue>& values);

// Fills the listed values into the parsed tree of the emptied text. False when the tree does not have the elements
// or attributes the text had (then it is no tree of that text). An attribute whose name an earlier one of the same
// element already has is left empty: the framework reads only the first of such names.
bool restoreReferencedValues (juce::XmlElement& root, const std::vector<ReferencedValue>& values);
} // namespace orvo::torven
