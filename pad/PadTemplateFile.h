// "Pad Templates.xml": the user's own pad templates, shared by every instance.
#pragma once

#include <juce_core/juce_core.h>

#include "pad/PadTemplate.h"

#include <vector>

namespace orvo::pad
{
class Engine;

// The menu offers this many user templates (its item ids leave room for no more).
constexpr int maxUserTemplates = 1000;

// "Pad Templates.xml" in the product folder under the user's Music folder.
juce::File defaultUserTemplatesFile();

struct TemplateFileContents
{
    std::vector<PadTemplate> templates;
    // Something is there that does not parse, or is no file (a pipe, a device): it is left alone, never overwritten.
    bool unreadable = false;
    // The file parses but holds more than the templates as they are written (another root, attributes or elements
    // of other names, elements inside a template): writing the list would lose that, so the file is kept aside first.
    bool partlyRead = false;
};

enum class TemplateFileOutcome
{
    done,
    unreadableFile, // what is there did not parse or is no file; nothing was written
    listFull,       // a new name, and the file already holds maxUserTemplates or more
    tooLarge,       // the file written would be more than the reader takes back: it is left as it was
    writeFailed,    // the folder or the file could not be written, or a folder stands in the file's place (or at the
                    // end of its links, or its links end nowhere)
    notSynced       // the new list took the file's place, but the disk reported an error as its folder was synced
};

// Every template in the file, in file order; a missing file holds none.
TemplateFileContents readTemplateFile (const juce::File& file);

// The user templates the menu offers: at most maxUserTemplates, empty when the file is missing or unreadable.
std::vector<PadTemplate> loadUserTemplates (const juce::File& file);
std::vector<PadTemplate> loadUserTemplates (const Engine& engine);

// Writes the whole list, creating the folder; refuses to replace a file that does not parse, and to write one the
// reader would refuse. A link to the file is written through and stays a link; a failed write leaves the file as it
// was. A file read only in part is first copied aside beside it ("Pad Templates.xml.unreadable", never over an
// earlier kept copy), named in keptAs when given (also when the new file took its place but did not reach the disk:
// notSynced); when it cannot be copied, nothing is written.
TemplateFileOutcome saveUserTemplates (const juce::File& file, const std::vector<PadTemplate>& list,
                                       juce::File* keptAs = nullptr);
TemplateFileOutcome saveUserTemplates (const Engine& engine, const std::vector<PadTemplate>& list);

// Stores a template under its name: one of the same name is replaced and the new one goes to the end. In a file
// that already holds maxUserTemplates or more, a replacement takes the place of the first it replaces (the end lies
// past what the menu shows) and a new name is refused.
TemplateFileOutcome storeUserTemplate (const juce::File& file, const PadTemplate& tpl, juce::File* keptAs = nullptr);

// Removes every template of that name, keeping the others in order.
TemplateFileOutcome deleteUserTemplate (const juce::File& file, const juce::String& name,
                                        juce::File* keptAs = nullptr);

// The XML form of a list, and the list read back from any element's children.
std::unique_ptr<juce::XmlElement> templatesToXml (const std::vector<PadTemplate>& list);
std::vector<PadTemplate> templatesFromXml (const juce::XmlElement& root);

// A hand-edited flag: true when its first non-blank character is 1, t or y (either case).
bool parseFlag (const juce::String& text);
} // namespace orvo::pad
