// Reading and writing the controller links as a "MIDI_MAP" tree and as "MIDI Map.xml".
#include "engine/processor/MidiMap.h"

#include "model/OutsideXml.h"
#include "model/ParamSpec.h"
#include "model/SharedFileLock.h"
#include "model/UserFolders.h"
#include "model/WholeFileWrite.h"

#include <memory>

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

juce::String mapWriteNote (WholeFileWrite outcome)
{
    if (outcome == WholeFileWrite::written)
        return {};

    if (outcome == WholeFileWrite::notSynced)
        return "  |  MIDI MAP FILE " + juce::String (writtenNotSyncedText);

    return mapNotSavedNote;
}
} // namespace orvo::torven

using namespace orvo::torven;

// A whole map apart from the one the audio thread reads: what a file holds, or what is about to be taken.
struct MidiMap::Contents
{
    std::array<int, numMidiSlots> links {}; // target + 1, 0 when unbound
    std::array<juce::ValueTree, numMidiSlots> unknown;

    // The links the audio thread reads, as they are at this moment.
    static std::unique_ptr<Contents> linksOf (const MidiMap& map)
    {
        auto contents = std::make_unique<Contents>();

        for (size_t slot = 0; slot < (size_t) numMidiSlots; ++slot)
            contents->links[slot] = map.links[slot].load();

        return contents;
    }

    void apply (const MidiMapEdit& edit)
    {
        if (edit.kind == MidiMapEdit::Kind::forgetAll)
        {
            links.fill (0);
            unknown.fill ({});
            return;
        }

        if (edit.target < 0)
            return;

        for (auto& link : links)
            if (link == edit.target + 1)
                link = 0;

        if (edit.kind == MidiMapEdit::Kind::learn && juce::isPositiveAndBelow (edit.slot, numMidiSlots))
        {
            links[(size_t) edit.slot] = edit.target + 1;
            unknown[(size_t) edit.slot] = {};
        }
    }
};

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
    const auto contents = Contents::linksOf (*this);
    contents->unknown = unknownLinks;
    return treeOf (*contents);
}

juce::ValueTree MidiMap::treeOf (const Contents& contents) const
{
    juce::ValueTree tree (mapType);

    for (int slot = 0; slot < numMidiSlots; ++slot)
    {
        const int target = contents.links[(size_t) slot] - 1;

        if (target < 0)
        {
            if (const auto& unknown = contents.unknown[(size_t) slot]; unknown.isValid())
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

void MidiMap::readContents (const juce::ValueTree& tree, Contents& into) const
{
    KeptLinkNames names;

    for (const auto& child : tree)
    {
        const auto link = readLink (child, targets);

        if (link.target >= 0)
        {
            into.links[(size_t) link.slot] = link.target + 1;
            into.unknown[(size_t) link.slot] = {};
        }
        else if (isKeptLink (child, names))
        {
            into.links[(size_t) link.slot] = 0;
            into.unknown[(size_t) link.slot] = child.createCopy();
        }
    }
}

void MidiMap::takeContents (const Contents& next, const Contents& seen)
{
    // The audio thread reads every slot and binds one when a learn completes: only a slot that still holds what it
    // held when the map was looked at changes, one store each, so a learn made meanwhile stands (its own save follows).
    for (size_t slot = 0; slot < (size_t) numMidiSlots; ++slot)
        if (auto expected = seen.links[slot]; next.links[slot] != expected)
            links[slot].compare_exchange_strong (expected, next.links[slot]);

    unknownLinks = next.unknown;
}

void MidiMap::readTree (const juce::ValueTree& tree, bool saveAfter)
{
    if (! tree.hasType (mapType))
        return;

    const auto seen = Contents::linksOf (*this);

    auto next = std::make_unique<Contents>();
    readContents (tree, *next);
    takeContents (*next, *seen);

    if (saveAfter)
        save();
}

std::unique_ptr<MidiMap::Contents> MidiMap::fileWithUnsavedEdits (const juce::XmlElement* root) const
{
    // Only a root of exactly the map's name is a map, as readTree takes it.
    if (root == nullptr || root->getTagName() != mapType.toString())
        return {};

    auto contents = std::make_unique<Contents>();
    readContents (juce::ValueTree::fromXml (*root), *contents);

    for (const auto& edit : unsavedEdits)
        contents->apply (edit);

    return contents;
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
    seenFile = stampOf (mapFile());

    if (const auto read = readOutsideXmlFile (mapFile()); read.root != nullptr)
        readTree (juce::ValueTree::fromXml (*read.root), false);
}

bool MidiMap::save()
{
    wholeMapUnsaved = true;
    unsavedEdits.clear(); // this map holds them already
    return writeFile() == WholeFileWrite::written;
}

WholeFileWrite MidiMap::saveEdit (const MidiMapEdit& edit)
{
    // Forgetting all makes every earlier change moot.
    if (edit.kind == MidiMapEdit::Kind::forgetAll)
        unsavedEdits.clear();

    unsavedEdits.push_back (edit);
    return writeFile();
}

WholeFileWrite MidiMap::writeFile()
{
    const auto file = mapFile();

    if (! file.getParentDirectory().createDirectory())
        return WholeFileWrite::cannotWrite;

    // Another instance's read, change and write of the file never comes between this one's. Where the system gives
    // no lock, the write goes on without one, as every instance's does there.
    const SharedFileLock lock (file);

    if (lock.state() == SharedFileLock::State::busy)
        return WholeFileWrite::cannotWrite;

    // What is there and is no regular file is never opened by the read, and never kept aside or written over.
    const auto read = readOutsideXmlFile (file);

    if (read.outcome == OutsideXmlFile::Outcome::cannotOpen && ! isRegularFile (file))
        return WholeFileWrite::notAFile;

    const auto seen = Contents::linksOf (*this);

    // The map the file holds, with this instance's changes made again to it; or this map as it is, when it is to
    // replace the file's or the file holds no map to make them to.
    auto next = wholeMapUnsaved ? nullptr : fileWithUnsavedEdits (read.root.get());

    if (next == nullptr)
    {
        // A link this build learned in a slot takes the place of the unknown one there for good.
        next = std::make_unique<Contents>();
        next->links = seen->links;

        for (size_t slot = 0; slot < (size_t) numMidiSlots; ++slot)
            next->unknown[slot] = next->links[slot] != 0 ? juce::ValueTree() : unknownLinks[slot];
    }

    takeContents (*next, *seen);

    juce::File keptAs;

    if (read.outcome != OutsideXmlFile::Outcome::missing && (read.root == nullptr || ! isWholeMap (*read.root))
        && ! keepCopyAside (file, keptAs))
        return WholeFileWrite::cannotWrite;

    const auto xml = treeOf (*next).createXml();
    const auto written = xml != nullptr ? writeXmlDocument (file, *xml) : WholeFileWrite::cannotWrite;

    if (! replacedTheFile (written))
    {
        // The file is as it was: the copy of it is no longer needed, and the next save keeps one again.
        keptAs.deleteFile();
        return written;
    }

    if (keptAs != juce::File())
        keptAside = keptAs;

    // In place but maybe not on the disk: the changes stay unsaved, and go with the next save.
    if (written == WholeFileWrite::notSynced)
        return written;

    unsavedEdits.clear();
    wholeMapUnsaved = false;
    seenFile = stampOf (file);
    return written;
}

bool MidiMap::pickUpFileChanges()
{
    const auto file = mapFile();
    const auto stamp = stampOf (file);

    if (stamp == seenFile)
        return false;

    seenFile = stamp;

    // This map is to replace the file's when it can be written: there is nothing to take from it.
    if (wholeMapUnsaved)
        return false;

    const auto read = readOutsideXmlFile (file);
    const auto next = fileWithUnsavedEdits (read.root.get());

    if (next == nullptr)
        return false;

    const auto seen = Contents::linksOf (*this);
    takeContents (*next, *seen);
    return next->links != seen->links;
}

juce::String MidiMap::takeKeptAsideNote()
{
    if (keptAside == juce::File())
        return {};

    const auto name = keptAside.getFileName();
    keptAside = juce::File();
    return "  |  UNREADABLE MIDI MAP KEPT AS \"" + name + "\"";
}
