// The framework's settings document (a PROPERTIES root of VALUE entries), read and made by our own code: both
// settings files, the editor's and the standalone program's, are this document.
#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace orvo::torven
{
// The entries of a settings document, read as the framework reads them: each "VALUE" child with a name gives the
// text of its first element, else its "val". True when that is all the document holds, so writing the entries back
// loses nothing: no attributes on the root, nothing but such entries, each with a name of its own and either a
// "val" or one element.
bool readPropertiesEntries (const juce::XmlElement& root, juce::StringPairArray& entries);

// The document of the entries as the framework writes it: a value that is XML (by the outside XML reader's checks)
// as the entry's one element, any other as its "val".
std::unique_ptr<juce::XmlElement> propertiesDocument (const juce::StringPairArray& entries);
} // namespace orvo::torven
