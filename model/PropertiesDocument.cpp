// Reading the entries of a settings document and making one, as the framework's settings file does.
#include "model/PropertiesDocument.h"

#include "model/OutsideXml.h"
#include "model/WholeFileWrite.h"

namespace orvo::torven
{
bool readPropertiesEntries (const juce::XmlElement& root, juce::StringPairArray& entries)
{
    bool whole = root.getNumAttributes() == 0;

    for (const auto* element : root.getChildIterator())
    {
        if (element->isTextElement() || !element->hasTagName ("VALUE"))
        {
            whole = false;
            continue;
        }

        const auto name = element->getStringAttribute ("name");
        const auto* inner = element->getFirstChildElement();

        for (int i = 0; i < element->getNumAttributes(); ++i)
            whole = whole && (element->getAttributeName (i) == "name" || element->getAttributeName (i) == "val");

        // A value that is itself XML is written as the entry's one element, in place of its "val".
        const bool plain = inner == nullptr || (!inner->isTextElement() && element->getNumChildElements() == 1 &&
                                                !element->hasAttribute ("val"));
        whole = whole && plain && name.isNotEmpty() && !entries.containsKey (name);

        const auto format = juce::XmlElement::TextFormat().singleLine().withoutHeader();
        if (name.isNotEmpty())
            entries.set (name, inner != nullptr ? inner->toString (format) : element->getStringAttribute ("val"));
    }

    return whole;
}

std::unique_ptr<juce::XmlElement> propertiesDocument (const juce::StringPairArray& entries)
{
    auto document = std::make_unique<juce::XmlElement> ("PROPERTIES");

    for (int i = 0; i < entries.size(); ++i)
    {
        auto* entry = document->createNewChildElement ("VALUE");
        entry->setAttribute ("name", entries.getAllKeys()[i]);

        // The framework's own writer hands every value to its parser unchecked to see whether it is XML.
        if (auto element = parseOutsideXml (entries.getAllValues()[i]))
            entry->addChildElement (element.release());
        else
            entry->setAttribute ("val", entries.getAllValues()[i]);
    }

    return document;
}

juce::String OpenedSettings::keptAsideNote (const char* what) const
{
    if (keptAs == juce::File())
        return {};

    const juce::String file (what);
    return "SETTINGS  |  " + (keptWasRead ? file + " NOT WHOLLY READ, KEPT AS \"" : "UNREADABLE " + file + " KEPT AS \"")
           + keptAs.getFileName() + "\"";
}

OpenedSettings openSettingsFile (const juce::File& file, size_t largest,
                                 const std::function<bool (juce::StringPairArray&)>& drop)
{
    using Outcome = OutsideXmlFile::Outcome;

    OpenedSettings opened;
    const auto read = readOutsideXmlFile (file, largest);
    const bool ours = read.outcome == Outcome::read && read.root->hasTagName ("PROPERTIES");
    bool whole = ours && readPropertiesEntries (*read.root, opened.entries);

    if (drop && drop (opened.entries))
        whole = false;

    // What cannot be read (a folder, a pipe, a device) is never written over, nor is a link that loops or ends in a
    // folder that is not there.
    const auto end = linkEnd (file);
    opened.writable = read.outcome != Outcome::cannotOpen && end != juce::File()
                      && (end == file || end.getParentDirectory().isDirectory());

    // Damaged, or holding more than its entries: a copy is kept as it was, then what was read of it takes its place
    // in one step, so a write that fails leaves the file as it was.
    if (opened.writable && (read.outcome == Outcome::damaged || (read.outcome == Outcome::read && ! whole)))
    {
        juce::File keptAs;
        const auto written = keepCopyAside (file, keptAs)
                                 ? writeXmlDocument (file, *propertiesDocument (opened.entries), largest)
                                 : WholeFileWrite::cannotWrite;
        opened.writable = written == WholeFileWrite::written;

        if (replacedTheFile (written))
        {
            opened.keptAs = keptAs;
            opened.keptWasRead = ours;
        }
        else
        {
            keptAs.deleteFile(); // the file is as it was, and nothing writes over it
        }
    }

    return opened;
}
} // namespace orvo::torven
