// Reads and writes "Pad Templates.xml" without ever overwriting a file it could not read, or one it read only in part
// without keeping it aside first.
#include "pad/PadTemplateFile.h"

#include "model/OutsideXml.h"
#include "model/UserFolders.h"
#include "model/WholeFileWrite.h"
#include "pad/PadEngine.h"

#include <algorithm>

namespace orvo::pad
{
namespace
{
    const juce::String rootTag{"PADTEMPLATES"}, templateTag{"TEMPLATE"};

    void removeNamed (std::vector<PadTemplate>& list, const juce::String& name)
    {
        list.erase (
            std::remove_if (list.begin(), list.end(), [&name] (const PadTemplate& t) { return t.name == name; }),
            list.end());
    }

    bool isTemplateAttribute (const juce::String& name)
    {
        if (name == "name" || name == "corners")
            return true;

        // "t0".."t3", "c0".."c3", "d0".."d3".
        return name.length() == 2 && juce::String ("tcd").containsChar (name[0]) && name[1] >= '0'
               && name[1] < '0' + numSlots;
    }

    // Nothing in the file but what templatesToXml writes: the list written back loses nothing.
    bool isWholeTemplateFile (const juce::XmlElement& root)
    {
        return torven::isListOfEntries (root, rootTag, templateTag,
                                        [] (const juce::XmlElement& element)
                                        {
                                            for (int i = 0; i < element.getNumAttributes(); ++i)
                                                if (!isTemplateAttribute (element.getAttributeName (i)))
                                                    return false;
                                            return true;
                                        });
    }

    PadTemplate templateFromElement (const juce::XmlElement& element)
    {
        PadTemplate tpl;
        tpl.name = element.getStringAttribute ("name");
        tpl.corners = parseFlag (element.getStringAttribute ("corners"));

        for (int i = 0; i < numSlots; ++i)
        {
            const auto n = juce::String (i);
            tpl.axisTargets[(size_t)i] = element.getStringAttribute ("t" + n);
            tpl.cornerTargets[(size_t)i] = element.getStringAttribute ("c" + n);
            tpl.down[(size_t)i] = parseFlag (element.getStringAttribute ("d" + n));
        }
        return tpl;
    }
} // namespace

juce::File defaultUserTemplatesFile()
{
    return torven::productFolder().getChildFile ("Pad Templates.xml");
}

bool parseFlag (const juce::String& text)
{
    const auto first = text.trimStart()[0];
    return first == '1' || first == 't' || first == 'T' || first == 'y' || first == 'Y';
}

std::unique_ptr<juce::XmlElement> templatesToXml (const std::vector<PadTemplate>& list)
{
    auto root = std::make_unique<juce::XmlElement> (rootTag);

    for (const auto& tpl : list)
    {
        auto* element = root->createNewChildElement (templateTag);
        element->setAttribute ("name", tpl.name);
        element->setAttribute ("corners", tpl.corners ? "1" : "0");

        for (int i = 0; i < numSlots; ++i)
        {
            const auto n = juce::String (i);
            element->setAttribute ("t" + n, tpl.axisTargets[(size_t)i]);
            element->setAttribute ("c" + n, tpl.cornerTargets[(size_t)i]);
            element->setAttribute ("d" + n, tpl.down[(size_t)i] ? "1" : "0");
        }
    }
    return root;
}

std::vector<PadTemplate> templatesFromXml (const juce::XmlElement& root)
{
    // Hand-edited files may rename tags; every child counts.
    std::vector<PadTemplate> list;
    for (const auto* element : root.getChildIterator())
        if (!element->isTextElement())
            list.push_back (templateFromElement (*element));
    return list;
}

TemplateFileContents readTemplateFile (const juce::File& file)
{
    TemplateFileContents contents;
    const auto read = orvo::torven::readOutsideXmlFile (file);

    if (read.root != nullptr)
    {
        contents.templates = templatesFromXml (*read.root);
        contents.partlyRead = !isWholeTemplateFile (*read.root);
    }
    else // a folder in its place is no file to keep, and no write replaces it
        contents.unreadable = read.existsButUnreadable() && !torven::isFolder (file);

    return contents;
}

std::vector<PadTemplate> loadUserTemplates (const juce::File& file)
{
    auto list = readTemplateFile (file).templates;
    if (list.size() > (size_t)maxUserTemplates)
        list.resize ((size_t)maxUserTemplates);
    return list;
}

std::vector<PadTemplate> loadUserTemplates (const Engine& engine)
{
    return loadUserTemplates (engine.userTemplatesFile);
}

namespace
{
    // Writes the list over what readTemplateFile found at the file: never over one it could not read, and over one
    // it read only in part once a copy of it is kept aside. A link is written through to its file and stays.
    TemplateFileOutcome writeOver (const juce::File& file, const TemplateFileContents& found,
                                   const std::vector<PadTemplate>& list, juce::File* keptAs)
    {
        if (found.unreadable)
            return TemplateFileOutcome::unreadableFile;

        if (!file.getParentDirectory().createDirectory())
            return TemplateFileOutcome::writeFailed;

        juce::File kept;
        if (found.partlyRead && !torven::keepCopyAside (file, kept))
            return TemplateFileOutcome::writeFailed;

        // The new file replaces the old one in one step, so a failed write leaves the old file whole, and then the
        // copy of it is no longer needed; once it is replaced, even if not onto the disk, the copy is all that is
        // left of it, and stays.
        const auto written = torven::writeXmlDocument (file, *templatesToXml (list));
        if (torven::replacedTheFile (written))
        {
            if (keptAs != nullptr)
                *keptAs = kept;
            return written == torven::WholeFileWrite::written ? TemplateFileOutcome::done
                                                              : TemplateFileOutcome::notSynced;
        }

        kept.deleteFile();
        return written == torven::WholeFileWrite::wouldNotRead ? TemplateFileOutcome::tooLarge
                                                               : TemplateFileOutcome::writeFailed;
    }
} // namespace

TemplateFileOutcome saveUserTemplates (const juce::File& file, const std::vector<PadTemplate>& list,
                                       juce::File* keptAs)
{
    return writeOver (file, readTemplateFile (file), list, keptAs);
}

TemplateFileOutcome saveUserTemplates (const Engine& engine, const std::vector<PadTemplate>& list)
{
    return saveUserTemplates (engine.userTemplatesFile, list);
}

TemplateFileOutcome storeUserTemplate (const juce::File& file, const PadTemplate& tpl, juce::File* keptAs)
{
    auto contents = readTemplateFile (file);
    auto& list = contents.templates;
    const auto first =
        std::find_if (list.begin(), list.end(), [&tpl] (const PadTemplate& t) { return t.name == tpl.name; });
    const bool replaces = first != list.end();
    const auto place = std::distance (list.begin(), first);
    removeNamed (list, tpl.name);

    if (list.size() < (size_t)maxUserTemplates)
        list.push_back (tpl);
    else if (replaces) // a file longer than the menu: the replacement keeps its place, where the menu shows it
        list.insert (list.begin() + place, tpl);
    else
        return TemplateFileOutcome::listFull;

    return writeOver (file, contents, list, keptAs);
}

TemplateFileOutcome deleteUserTemplate (const juce::File& file, const juce::String& name, juce::File* keptAs)
{
    auto contents = readTemplateFile (file);
    removeNamed (contents.templates, name);
    return writeOver (file, contents, contents.templates, keptAs);
}
} // namespace orvo::pad
