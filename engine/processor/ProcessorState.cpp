// The plug-in state: the state tree, the block the host keeps, and restoring from it.
#include "engine/processor/OrvoTorvenProcessor.h"

#include "engine/processor/ProcessorPrograms.h"
#include "engine/processor/RestoredState.h"
#include "model/OutsideXml.h"

#include <cstring>

using namespace orvo::torven;

namespace
{
const juce::Identifier presetNameKey { "presetName" }, factoryKey { "factory" }, versionKey { "version" },
    kitNameKey { "kitName" }, sequenceNameKey { "sequenceName" };
const juce::Identifier midiMapType { "MIDI_MAP" }, midiSettingsType { "MIDI_SETTINGS" }, outsType { "OUTS" };
const juce::Identifier channelKey { "channel" }, programChangeKey { "programChange" }, thruKey { "thru" },
    outChannelKey { "outChannel" }, ownKey { "own" };

// The text of the framework's XML-in-binary block: "VC2!", the text's length, the text and its closing zero byte. The
// bytes come from the host: a block whose stated length is not the block's, or whose text holds a zero byte, has none.
const char* textOfStateBlock (const void* data, size_t sizeInBytes, size_t& length)
{
    constexpr juce::uint32 magic = 0x21324356; // "VC2!"
    constexpr size_t headerSize = 8;

    if (sizeInBytes <= headerSize || juce::ByteOrder::littleEndianInt (data) != magic)
        return nullptr;

    length = (size_t) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
    const auto* text = static_cast<const char*> (data) + headerSize;

    if (length + headerSize + 1 != sizeInBytes || text[length] != '\0' || std::memchr (text, '\0', length) != nullptr)
        return nullptr;

    return text;
}

// A block whose text is refused restores nothing.
std::unique_ptr<juce::XmlElement> xmlFromStateBlock (const void* data, int sizeInBytes)
{
    size_t length = 0;
    const auto* text = sizeInBytes > 0 ? textOfStateBlock (data, (size_t) sizeInBytes, length) : nullptr;
    return text != nullptr ? parseOutsideXml (text, length) : nullptr;
}

// Whether a state block's text is within every bound the reader above checks before it parses.
bool holdsReadableText (const juce::MemoryBlock& block)
{
    size_t length = 0;
    const auto* text = textOfStateBlock (block.getData(), block.getSize(), length);
    return text != nullptr && length <= largestOutsideXml && isPlainXml (text, length);
}

// Takes the first child of a type out of the tree and drops any further ones, so none is left in the live tree.
juce::ValueTree takeChild (juce::ValueTree& tree, const juce::Identifier& type)
{
    auto first = tree.getChildWithName (type);

    for (int i = tree.getNumChildren(); --i >= 0;)
        if (tree.getChild (i).hasType (type))
            tree.removeChild (i, nullptr);

    return first;
}

} // namespace

juce::ValueTree OrvoTorvenProcessor::stateTree()
{
    auto tree = parameterState.copyState();
    tree.setProperty (presetNameKey, held.presetName, nullptr);
    tree.setProperty (factoryKey, held.program, nullptr);
    tree.setProperty (versionKey, "0.3.7", nullptr);
    tree.setProperty (kitNameKey, held.kitName, nullptr);
    tree.setProperty (sequenceNameKey, held.sequenceName, nullptr);
    return tree;
}

void OrvoTorvenProcessor::writeStateBlock (juce::MemoryBlock& destData, bool withCarried)
{
    auto tree = stateTree();

    if (withCarried)
        carriedState.addTo (tree);

    tree.appendChild (midiMap->toTree(), nullptr);

    juce::ValueTree settings (midiSettingsType);
    settings.setProperty (channelKey, midiChannel.load(), nullptr);
    settings.setProperty (programChangeKey, programChangeEnabled.load(), nullptr);
    settings.setProperty (thruKey, midiThru.load(), nullptr);
    settings.setProperty (outChannelKey, midiOutChannel.load(), nullptr);
    tree.appendChild (settings, nullptr);

    juce::ValueTree outs (outsType);
    outs.setProperty (ownKey, ownOutputs.load(), nullptr);
    tree.appendChild (outs, nullptr);

    if (auto xml = tree.createXml())
        copyXmlToBinary (*xml, destData);
}

void OrvoTorvenProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const MessageSideLock messageSide;
    writeStateBlock (destData, true);

    // What is carried never makes a save that the state reader would refuse: when the rest of the state leaves it
    // no room, this save goes without it.
    if (! carriedState.isEmpty() && ! holdsReadableText (destData))
        writeStateBlock (destData, false);
}

void OrvoTorvenProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const MessageSideLock messageSide;
    // The host loads what it saved: nothing here is an edit of the project.
    const StateEditNotice::HostChange byTheHost (stateEdits);

    if (data == nullptr)
        return;

    auto xml = xmlFromStateBlock (data, sizeInBytes);

    if (xml == nullptr)
        return;

    auto tree = juce::ValueTree::fromXml (*xml);

    // A block of another instrument or program restores nothing, not even the MIDI settings.
    if (! tree.hasType (parameterState.state.getType()))
        return;

    const auto mapChild = takeChild (tree, midiMapType);
    const auto settings = takeChild (tree, midiSettingsType);
    const auto outs = takeChild (tree, outsType);

    midiChannel.store (juce::jlimit (0, 16, (int) settings.getProperty (channelKey, 0)));
    programChangeEnabled.store ((bool) settings.getProperty (programChangeKey, true));
    midiThru.store ((bool) settings.getProperty (thruKey, false));
    midiOutChannel.store (juce::jlimit (1, 16, (int) settings.getProperty (outChannelKey, 1)));
    ownOutputs.store ((int) outs.getProperty (ownKey, 0) & 0xff);

    held.presetName = heldNameFrom (tree.getProperty (presetNameKey, "INIT"));
    held.program = juce::jlimit (0, juce::jmax (0, factoryPresetCount() - 1), (int) tree.getProperty (factoryKey, 0));
    held.kitName = heldNameFrom (tree.getProperty (kitNameKey, ""));
    held.sequenceName = heldNameFrom (tree.getProperty (sequenceNameKey, ""));

    carriedState.takeFrom (tree, parameterState);
    stateEdits.dropPending();
    prepareWholeStateChange();
    parameterState.replaceState (restoredParameterState (tree, parameterState));
    hasOriginal = showingOriginal = false;
    snapParametersToState();
    ++stateRestores;
    dropQueuedMidiWork();

    if (mapChild.isValid())
        midiMap->readTree (mapChild, true);
}
