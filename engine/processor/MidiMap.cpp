// Reading and writing the controller links as a "MIDI_MAP" tree and as "MIDI Map.xml".
#include "engine/processor/MidiMap.h"

#include "model/OutsideXml.h"
#include "model/ParamSpec.h"
#include "model/UserFolders.h"
#include "model/WholeFileWrite.h"

namespace orvo::torven
{
namespace
{
    const std::array<const char*, numMidiActions> actionNames { "RANDOM",       "NEXT PRESET", "PREVIOUS PRESET",
                                                                "PLAY / STOP", "PLAY A",      "PLAY B",
                                                                "PLAY C",      "PLAY D",      "PLAY SONG" };
    const juce::Identifier mapType { "MIDI_MAP" }, linkType { "LINK" };
    const juce::Identifier channelId { "channel" }, ccId { "cc" }, paramId { "param" }, actionId { "action" };

    // A child of a map tree as this build reads it: its slot, and the target it binds, or -1.
    struct ReadLink
    {
        int slot = 0;
        int target = -1;
    };

    ReadLink readLink (const juce::ValueTree& child, const std::vector<juce::RangedAudioParameter*>& targets)
    {
        ReadLink link;
        const int channel = child.getProperty (channelId, 1);
        const int cc = child.getProperty (ccId, 0);
        link.slot = (juce::jlimit (1, 16, channel) - 1) * 128 + juce::jlimit (0, 127, cc);

        if (child.hasProperty (actionId))
        {
            // An action this build does not know would otherwise turn into a parameter link or overflow.
            const int action = child.getProperty (actionId);

            if (juce::isPositiveAndBelow (action, numMidiActions))
                link.target = firstMidiAction + action;
        }
        else if (child.hasProperty (paramId))
        {
            const auto id = child.getProperty (paramId).toString();

            for (size_t i = 0; i < targets.size(); ++i)
                if (targets[i] != nullptr && targets[i]->getParameterID() == id)
                {
                    link.target = (int) i;
                    break;
                }
        }

        return link;
    }

    // The attribute names of the links a map keeps so far; a link that would bring them past mostKeptLinkNames is
    // not kept. Nothing else of a kept link can bring in a name: it is a bare "LINK".
    class KeptLinkNames
    {
    public:
        bool admit (const juce::ValueTree& link)
        {
            auto more = names;

            for (int i = 0; i < link.getNumProperties(); ++i)
                more.addIfNotAlreadyThere (link.getPropertyName (i));

            if (more.size() > mostKeptLinkNames)
                return false;

            names.swapWith (more);
            return true;
        }

    private:
        juce::Array<juce::Identifier> names;
    };

    // A link that binds nothing here is kept as it was when it is a bare "LINK" of modest size whose names the map
    // still has room for.
    bool isKeptLink (const juce::ValueTree& child, KeptLinkNames& names)
    {
        if (! child.hasType (linkType) || child.getNumChildren() > 0)
            return false;

        const auto xml = child.createXml();
        const auto format = juce::XmlElement::TextFormat().singleLine().withoutHeader();
        return xml != nullptr && xml->toString (format).getNumBytesAsUTF8() <= (size_t) longestKeptLink
               && names.admit (child);
    }

    bool hasOnlyLinkAttributes (const juce::ValueTree& child)
    {
        for (int i = 0; i < child.getNumProperties(); ++i)
        {
            const auto name = child.getPropertyName (i);

            if (name != channelId && name != ccId && name != paramId && name != actionId)
                return false;
        }

        return true;
    }
} // namespace

juce::String midiTargetName (int target)
{
    if (juce::isPositiveAndBelow (target, numParams))
        return paramSpecs()[(size_t) target].name;

    if (target >= numParams && target < numHostParams)
        return juce::String ("WXYZ ") + juce::String::charToString ("XYZW"[target - numParams]);

    if (target >= firstMidiAction && target < firstMidiAction + numMidiActions)
        return actionNames[(size_t) (target - firstMidiAction)];

    return {};
}
} // namespace orvo::torven

using namespace orvo::torven;

juce::File MidiMap::mapFile() const
{
    return makerFolder().getChildFile (folder).getChildFile ("MIDI Map.xml");
}

std::vector<MidiLink> MidiMap::boundLinks() const
{
    std::vector<MidiLink> list;

    for (int slot = 0; slot < numMidiSlots; ++slot)
    {
        const int target = links[(size_t) slot].load() - 1;

        if (target >= 0)
            list.push_back ({ slot / 128 + 1, slot % 128, target });
    }

    return list;
}

int MidiMap::firstSlotOf (int target) const noexcept
{
    for (int slot = 0; slot < numMidiSlots; ++slot)
        if (links[(size_t) slot].load() == target + 1)
            return slot;

    return -1;
}

void MidiMap::forget (int target) noexcept
{
    for (auto& link : links)
        if (link.load() == target + 1)
            link.store (0);
}

void MidiMap::forgetAll()
{
    for (auto& link : links)
        link.store (0);

    for (auto& link : unknownLinks)
        link = {};
}

juce::ValueTree MidiMap::toTree() const
{
    juce::ValueTree tree (mapType);

    for (int slot = 0; slot < numMidiSlots; ++slot)
    {
        const int target = links[(size_t) slot].load() - 1;

        if (target < 0)
        {
            if (const auto& unknown = unknownLinks[(size_t) slot]; unknown.isValid())
                tree.appendChild (unknown.createCopy(), nullptr);

            continue;
        }

        juce::ValueTree child (linkType);
        child.setProperty (channelId, slot / 128 + 1, nullptr);
        child.setProperty (ccId, slot % 128, nullptr);

        if (target < firstMidiAction)
        {
            if (target < (int) targets.size() && targets[(size_t) target] != nullptr)
                child.setProperty (paramId, targets[(size_t) target]->getParameterID(), nullptr);
        }
        else
        {
            child.setProperty (actionId, target - firstMidiAction, nullptr);
        }

        tree.appendChild (child, nullptr);
    }

    return tree;
}

void MidiMap::readTree (const juce::ValueTree& tree, bool saveAfter)
{
    if (! tree.hasType (mapType))
        return;

    forgetAll();
    KeptLinkNames names;

    for (const auto& child : tree)
    {
        const auto link = readLink (child, targets);
        auto& unknown = unknownLinks[(size_t) link.slot];

        if (link.target >= 0)
        {
            links[(size_t) link.slot].store (link.target + 1);
            unknown = {};
        }
        else if (isKeptLink (child, names))
        {
            links[(size_t) link.slot].store (0);
            unknown = child.createCopy();
        }
    }

    if (saveAfter)
        save();
}

bool MidiMap::isWholeMap (const juce::XmlElement& root) const
{
    KeptLinkNames names;
    return isListOfEntries (root, mapType.toString(), linkType.toString(),
                            [this, &names] (const juce::XmlElement& element)
                            {
                                // A link that binds is written back from what it binds; one that does not is kept
                                // as it was.
                                const auto child = juce::ValueTree::fromXml (element);
                                return readLink (child, targets).target >= 0 ? hasOnlyLinkAttributes (child)
                                                                             : isKeptLink (child, names);
                            });
}

void MidiMap::readFile()
{
    if (const auto read = readOutsideXmlFile (mapFile()); read.root != nullptr)
        readTree (juce::ValueTree::fromXml (*read.root), false);
}

bool MidiMap::save()
{
    const auto file = mapFile();

    if (! file.getParentDirectory().createDirectory())
        return false;

    // What is there and is no regular file is never opened by the read, and never kept aside or written over.
    const auto read = readOutsideXmlFile (file);

    if (read.outcome == OutsideXmlFile::Outcome::cannotOpen && ! isRegularFile (file))
        return false;

    // A link this build learned in a slot takes the place of the unknown one there for good.
    for (int slot = 0; slot < numMidiSlots; ++slot)
        if (links[(size_t) slot].load() != 0)
            unknownLinks[(size_t) slot] = {};

    juce::File keptAs;

    if (read.outcome != OutsideXmlFile::Outcome::missing && (read.root == nullptr || ! isWholeMap (*read.root))
        && ! keepCopyAside (file, keptAs))
        return false;

    const auto xml = toTree().createXml();

    if (xml == nullptr || writeXmlDocument (file, *xml) != WholeFileWrite::written)
    {
        // The file is as it was: the copy of it is no longer needed, and the next save keeps one again.
        keptAs.deleteFile();
        return false;
    }

    if (keptAs != juce::File())
        keptAside = keptAs;

    return true;
}

juce::String MidiMap::takeKeptAsideNote()
{
    if (keptAside == juce::File())
        return {};

    const auto name = keptAside.getFileName();
    keptAside = juce::File();
    return "  |  UNREADABLE MIDI MAP KEPT AS \"" + name + "\"";
}
