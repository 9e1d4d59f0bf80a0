// The framework's XML-in-binary block around any bytes, as a host would hand them back: what state tests feed in.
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
} // namespace orvo::test
