// The framework's XML-in-binary block around any bytes, as a host would hand them back: what state tests feed in;
// and the count of a tree's elements.
#pragma once

#include <juce_core/juce_core.h>

namespace orvo::test
{
// "VC2!", the stated length, the bytes and a closing zero byte.
inline juce::MemoryBlock xmlBlock (const void* text, size_t length)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    out.writeInt (0x21324356);
    out.writeInt ((int) length);
    out.write (text, length);
    out.writeByte (0);
    return block;
}

inline juce::MemoryBlock xmlBlock (const juce::String& text) { return xmlBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()); }

// The elements of a tree, its root included and its texts left out: what the readers' element bound counts.
inline int countXmlElements (const juce::XmlElement& element)
{
    int count = 1;

    for (const auto* child : element.getChildIterator())
        if (! child->isTextElement())
            count += countXmlElements (*child);

    return count;
}
} // namespace orvo::test
