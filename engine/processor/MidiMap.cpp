// Reading and writing the controller links as a "MIDI_MAP" tree and as "MIDI Map.xml".
#include "engine/processor/MidiMap.h"

#include "model/OutsideXml.h"
#include "model/ParamSpec.h"
#include "model/UserFolders.h"

namespace orvo::torven
{
namespace
{
    const std::array<const char*, numMidiActions> actionNames { "RANDOM",       "NEXT PRESET", "PREVIOUS PRESET",
                                                                "PLAY / STOP", "PLAY A",      "PLAY B",
                                                                "PLAY C",      "PLAY D",      "PLAY SONG" };
    const juce::Identifier mapType { "MIDI_MAP" }, linkType { "LINK" };
    const juce::Identifier channelId { "channel" }, ccId { "cc" }, paramId { "param" }, actionId { "action" };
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

void MidiMap::forgetAll() noexcept
{
    for (auto& link : links)
        link.store (0);
}

juce::ValueTree MidiMap::toTree() const
{
    juce::ValueTree tree (mapType);

    for (const auto& link : boundLinks())
    {
        juce::ValueTree child (linkType);
        child.setProperty (channelId, link.channel, nullptr);
        child.setProperty (ccId, link.cc, nullptr);

        if (link.target < firstMidiAction)
        {
            if (link.target < (int) targets.size() && targets[(size_t) link.target] != nullptr)
                child.setProperty (paramId, targets[(size_t) link.target]->getParameterID(), nullptr);
        }
        else
        {
            child.setProperty (actionId, link.target - firstMidiAction, nullptr);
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

    for (const auto& child : tree)
    {
        const int channel = child.getProperty (channelId, 1);
        const int cc = child.getProperty (ccId, 0);
        int target = -1;

        if (child.hasProperty (actionId))
        {
            // An action this build does not know would otherwise turn into a parameter link or overflow.
            const int action = child.getProperty (actionId);

            if (juce::isPositiveAndBelow (action, numMidiActions))
                target = firstMidiAction + action;
        }
        else if (child.hasProperty (paramId))
        {
            const auto id = child.getProperty (paramId).toString();

            for (size_t i = 0; i < targets.size(); ++i)
                if (targets[i] != nullptr && targets[i]->getParameterID() == id)
                {
                    target = (int) i;
                    break;
                }
        }

        if (target >= 0)
        {
            const int slot = (juce::jlimit (1, 16, channel) - 1) * 128 + juce::jlimit (0, 127, cc);
            links[(size_t) slot].store (target + 1);
        }
    }

    if (saveAfter)
        save();
}

void MidiMap::readFile()
{
    if (const auto read = readOutsideXmlFile (mapFile()); read.root != nullptr)
        readTree (juce::ValueTree::fromXml (*read.root), false);
}

bool MidiMap::save()
{
    const auto file = mapFile();

    if (! file.getParentDirectory().createDirectory() || file.isDirectory())
        return false;

    if (file.exists())
    {
        const auto read = readOutsideXmlFile (file);

        if (read.root == nullptr || ! read.root->hasTagName (mapType.toString()))
        {
            juce::File keptAs;

            if (! keepAside (file, keptAs))
                return false;

            keptAside = keptAs;
        }
    }

    if (auto xml = toTree().createXml())
        return xml->writeTo (file);

    return false;
}

juce::String MidiMap::takeKeptAsideNote()
{
    if (keptAside == juce::File())
        return {};

    const auto name = keptAside.getFileName();
    keptAside = juce::File();
    return "  |  UNREADABLE MIDI MAP KEPT AS \"" + name + "\"";
}
