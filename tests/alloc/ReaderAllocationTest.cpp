// What reading a value of many references costs: a few allocations, however many references it holds. The
// framework's parser allocates and copies the whole value once per reference, so a file of a megabyte of "&lt;"
// took a quarter of a minute to read.
#include <gtest/gtest.h>

#include "model/OutsideXml.h"
#include "support/counting/AllocationCounter.h"

namespace
{
using namespace orvo::torven;

long allocationsToParse (const juce::String& text)
{
    orvo::test::ScopedAllocationCounter counter;
    const auto root = parseOutsideXml (text.toRawUTF8(), text.getNumBytesAsUTF8());
    EXPECT_NE (root, nullptr);
    return counter.count();
}

TEST (ReaderAllocations, AValueOfManyReferencesIsReadInAFewAllocations)
{
    const struct
    {
        const char* what;
        std::function<juce::String (int)> value; // of n references
    } shapes[] = {
        {"named references", [] (int n) { return juce::String::repeatedString ("&lt;", n); }},
        {"numeric references", [] (int n) { return juce::String::repeatedString ("&#233;", n); }},
        {"references after a long text",
         [] (int n) { return juce::String::repeatedString ("x", 100000) + juce::String::repeatedString ("&amp;", n); }},
        {"references between words", [] (int n) { return juce::String::repeatedString ("word&quot;", n); }},
    };

    for (const auto& shape : shapes)
        for (const int references : {2000, 20000})
        {
            const auto text = "<MIDI_MAP><LINK channel=\"1\" cc=\"7\" param=\"" + shape.value (references) +
                              "\"/><LINK channel=\"2\" cc=\"8\" param=\"" + shape.value (references) +
                              "\"/></MIDI_MAP>";
            EXPECT_LT (allocationsToParse (text), 200) << shape.what << ", " << references << " references";
        }
}
} // namespace
