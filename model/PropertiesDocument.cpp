// Reading the entries of a settings document and making one, as the framework's settings file does.
#include "model/PropertiesDocument.h"

#include "model/OutsideXml.h"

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
} // namespace orvo::torven
