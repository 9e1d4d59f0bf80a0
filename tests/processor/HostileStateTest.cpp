// Hostile state blocks and files through the processor: every cut of a real state, framing that disagrees with its
// block, deep nesting and oversize texts are each refused whole, and nothing the processor holds changes.
#include <gtest/gtest.h>

#include "processor/ProcessorTestAccess.h"
#include "model/OutsideXml.h"
#include "support/TempHome.h"
#include "support/XmlBlock.h"

namespace
{
using namespace orvo::torven;
using orvo::test::currentValues;
using orvo::test::xmlBlock;

juce::MemoryBlock fixtureBlock()
{
    juce::MemoryBlock block;
    juce::File (ORVO_TEST_FIXTURES).getChildFile ("state-0.3.7.bin").loadFileAsData (block);
    return block;
}

// A state whose parameters sit inside elements nested `depth` deep.
juce::String nestedState (int depth)
{
    return "<ORVO_TORVEN presetName=\"DEEP\">" + juce::String::repeatedString ("<a>", depth)
           + "<PARAM id=\"heat\" value=\"0.5\"/>" + juce::String::repeatedString ("</a>", depth) + "</ORVO_TORVEN>";
}

class HostileState : public orvo::test::TempHomeTest
{
protected:
    OrvoTorvenProcessor processor;
    const juce::MemoryBlock real = fixtureBlock();

    juce::MemoryBlock save()
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block;
    }

    void restore (const void* data, size_t size) { processor.setStateInformation (data, (int) size); }

    // Every refused block leaves the whole state, the map file and the count of taken states as they were.
    void expectRefused (const juce::MemoryBlock& block, const juce::String& what)
    {
        const auto before = save();
        const auto taken = processor.statesTaken();
        const auto mapText = processor.midiMap->mapFile().loadFileAsString();

        restore (block.getData(), block.getSize());

        EXPECT_EQ (processor.statesTaken(), taken) << what;
        EXPECT_TRUE (save() == before) << what;
        EXPECT_EQ (processor.midiMap->mapFile().loadFileAsString(), mapText) << what;
    }
};
} // namespace

TEST_F (HostileState, EveryCutOfARealStateIsRefusedWhole)
{
    ASSERT_GT (real.getSize(), 1000u);
    const auto before = save();
    const auto taken = processor.statesTaken();

    // The block cut anywhere: its stated length no longer matches it.
    for (size_t cut = 0; cut < real.getSize(); ++cut)
    {
        restore (real.getData(), cut);
        ASSERT_EQ (processor.statesTaken(), taken) << "block cut at " << cut;
    }

    // The text cut anywhere and framed again as if whole: the text itself is incomplete.
    const auto* text = static_cast<const char*> (real.getData()) + 8;
    const auto textLength = real.getSize() - 9;

    for (size_t cut = 0; cut < textLength; ++cut)
    {
        const auto block = xmlBlock (text, cut);
        restore (block.getData(), block.getSize());
        ASSERT_EQ (processor.statesTaken(), taken) << "text cut at " << cut;
    }

    EXPECT_TRUE (save() == before);
    EXPECT_FALSE (processor.midiMap->mapFile().exists()) << "a refused state writes no map";

    // The whole block is taken.
    restore (real.getData(), real.getSize());
    EXPECT_EQ (processor.statesTaken(), taken + 1);
    EXPECT_EQ (processor.held.presetName, "MY SET");
}

TEST_F (HostileState, FramingThatDisagreesWithItsBlockAndHostileTextsAreRefused)
{
    // Something to lose: the real state, restored.
    restore (real.getData(), real.getSize());

    const auto withLength = [this] (juce::uint32 length)
    {
        auto block = real;
        const auto stored = juce::ByteOrder::swapIfBigEndian (length);
        block.copyFrom (&stored, 4, 4);
        return block;
    };

    const auto statedLength = (juce::uint32) real.getSize() - 9;
    auto trailing = real;
    trailing.append ("\0\0\0\0", 4);
    auto unterminated = real;
    static_cast<char*> (unterminated.getData())[unterminated.getSize() - 1] = '>';
    auto zeroInside = real;
    static_cast<char*> (zeroInside.getData())[40] = 0;

    const struct
    {
        const char* what;
        juce::MemoryBlock block;
    } cases[] {
        { "stated length one short", withLength (statedLength - 1) },
        { "stated length one long", withLength (statedLength + 1) },
        { "stated length far beyond the block", withLength (0xFFFFFFF0u) },
        { "bytes after the closing zero", trailing },
        { "no closing zero", unterminated },
        { "a zero inside the text", zeroInside },
        { "nested 40 deep", xmlBlock (nestedState (40)) },
        { "nested 5000 deep", xmlBlock (nestedState (5000)) },
        { "nested 100000 deep", xmlBlock (nestedState (100000)) },
        { "over the size limit",
          xmlBlock ("<ORVO_TORVEN presetName=\"" + juce::String::repeatedString ("X", (int) largestOutsideXml) + "\"/>") },
        { "a document type", xmlBlock ("<!DOCTYPE ORVO_TORVEN><ORVO_TORVEN presetName=\"X\"/>") },
    };

    for (const auto& c : cases)
        expectRefused (c.block, c.what);

    // Nested as deep as we allow, the same text is taken: the limit refuses only what is deeper.
    const auto taken = processor.statesTaken();
    const auto allowed = xmlBlock (nestedState (deepestOutsideXml - 2));
    restore (allowed.getData(), allowed.getSize());
    EXPECT_EQ (processor.statesTaken(), taken + 1);
    EXPECT_EQ (processor.held.presetName, "DEEP");
}

TEST_F (HostileState, TheLargestStateWeWriteStaysFarBelowTheLimit)
{
    // Every controller on every channel linked, and names as long as a file name can be.
    for (auto& link : processor.midiMap->links)
        link.store (index::drum (7, index::decay) + 1);

    processor.held.presetName = processor.held.kitName = processor.held.sequenceName = juce::String::repeatedString ("W", 255);
    const auto block = save();
    EXPECT_LT (block.getSize(), largestOutsideXml / 4);

    OrvoTorvenProcessor other;
    const auto taken = other.statesTaken();
    other.setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_EQ (other.statesTaken(), taken + 1);
    EXPECT_EQ (other.midiMap->boundLinks().size(), (size_t) numMidiSlots);
}

TEST_F (HostileState, HostilePresetFilesAreNotApplied)
{
    const auto file = home().getChildFile ("hostile.torven");
    const auto good = juce::File (ORVO_TEST_FIXTURES).getChildFile ("MY SET-0.3.7.torven").loadFileAsString();

    const struct
    {
        const char* what;
        juce::String text;
    } cases[] {
        { "nested 5000 deep", nestedState (5000) },
        { "nested 100000 deep", nestedState (100000) },
        { "over the size limit", good.replace ("MY SET", juce::String::repeatedString ("X", (int) largestOutsideXml)) },
        { "cut inside the root tag", good.substring (0, good.indexOf ("presetName") + 20) },
        { "cut before the end", good.dropLastCharacters (20) },
    };

    for (const auto& c : cases)
    {
        ASSERT_TRUE (file.replaceWithText (c.text));
        Values values;
        values.fill (-7.0f);
        EXPECT_FALSE (processor.readPresetValues (file, values.data())) << c.what;
        EXPECT_EQ (values[0], -7.0f) << c.what;
    }

    ASSERT_TRUE (file.replaceWithText (good));
    Values values;
    EXPECT_TRUE (processor.readPresetValues (file, values.data()));
}
