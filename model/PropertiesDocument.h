// The framework's settings document (a PROPERTIES root of VALUE entries), read and made by our own code: both
// settings files, the editor's and the standalone program's, are this document.
#pragma once

#include <juce_core/juce_core.h>

#include <functional>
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

// A settings file as it was opened: its entries, whether they may be written back to it, and the copy of it that
// was kept aside.
struct OpenedSettings
{
    juce::StringPairArray entries { false };
    bool writable = false; // false: what is at the path stays as it is, and the entries live in memory only
    juce::File keptAs;     // the copy kept aside of a file that was damaged or held more than its entries, or none
    bool keptWasRead = false; // that file was a settings document, read in part

    // For the status line when a copy was kept aside ("SETTINGS  |  UNREADABLE <what> KEPT AS ..."), else empty.
    juce::String keptAsideNote (const char* what) const;
};

// Opens a settings file through our reader of outside XML. A missing file reads as empty. A damaged one (over
// `largest` bytes, not a settings document) reads as empty, and one that holds more than its entries, or of whose
// entries `drop` took some out (true when it did), reads as what was taken of it: either way a copy is kept aside
// beside it and the entries read take its place at once, in one step. A file that cannot be read (permissions; a
// folder, pipe or device), a link that loops or that ends in a folder that is not there, and a file that cannot be
// kept aside are never written over. A link stays a link: the writes go to the file it names.
OpenedSettings openSettingsFile (const juce::File& file, size_t largest,
                                 const std::function<bool (juce::StringPairArray&)>& drop = {});
} // namespace orvo::torven
