// Hostile state blocks and files through the processor: every cut of a real state, framing that disagrees with its
// block, deep nesting and oversize texts are each refused whole, and nothing the processor holds changes.
#include <gtest/gtest.h>

#include "processor/ProcessorTestAccess.h"
#include "engine/processor/CarriedState.h"
#include "engine/processor/RestoredState.h"
#include "model/OutsideXml.h"
#include "support/TempHome.h"
#include "support/XmlBlock.h"

#include <functional>
#include <iostream>

namespace
{
using namespace orvo::torven;
using orvo::test::currentValues;
using orvo::test::xmlBlock;

// A missing or unreadable fixture gives an empty block, since the result of loadFileAsData is
// dropped. The first test therefore asks for more than 1000 bytes before it does any arithmetic on
// the size.
juce::MemoryBlock fixtureBlock()
{
    juce::MemoryBlock block;
    juce::File (ORVO_TEST_FIXTURES).getChildFile ("state-0.3.7.bin").loadFileAsData (block);
    return block;
}

// The distinct element and attribute names of a document.
void collectNames (const juce::XmlElement& element, juce::StringArray& names)
{
    // A text node has no tag name and no attributes, so it would only add an empty name to the
    // list.
    if (element.isTextElement())
        return;

    // Tag and attribute names go into the same list, so a name used for both counts once. The
    // tests subtract the size of this list from mostOutsideXmlNames to learn how many new names
    // still fit.
    names.addIfNotAlreadyThere (element.getTagName());

    for (int i = 0; i < element.getNumAttributes(); ++i)
        names.addIfNotAlreadyThere (element.getAttributeName (i));

    for (const auto* child : element.getChildIterator())
        collectNames (*child, names);
}

juce::String singleLine (const juce::XmlElement& element)
{
    // Without header and line breaks the output is just the element, so its UTF-8 length is what
    // the element costs as written. The tests below measure PARAMs and links against their byte
    // bounds this way.
    return element.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
}

// A state whose parameters sit inside elements nested `depth` deep.
juce::String nestedState (int depth)
{
    // The root and the PARAM add two levels to `depth`: nestedState (1) is ORVO_TORVEN, a, PARAM,
    // three deep. The accepted case further down subtracts 2 from the limit for this reason.
    return "<ORVO_TORVEN presetName=\"DEEP\">" + juce::String::repeatedString ("<a>", depth)
           + "<PARAM id=\"heat\" value=\"0.5\"/>" + juce::String::repeatedString ("</a>", depth) + "</ORVO_TORVEN>";
}

// The test framework builds a new fixture object for each test, so a test starts with its own
// processor and nothing restored by another. Comparing whole saves as bytes relies on an unchanged
// processor saving the same bytes each time.
class HostileState : public orvo::test::TempHomeTest
{
protected:
    OrvoTorvenProcessor processor;
    // Const, so a case that needs a damaged block has to copy it first and the last restore of a
    // test still gets the untouched bytes.
    const juce::MemoryBlock real = fixtureBlock();

    juce::MemoryBlock save()
    {
        juce::MemoryBlock block;
        processor.getStateInformation (block);
        return block;
    }

    // Takes a pointer and a size instead of a block, so a test can hand over the first bytes of a
    // block without copying them.
    void restore (const void* data, size_t size) { processor.setStateInformation (data, (int) size); }

    // Every refused block leaves the whole state, the map file and the count of taken states as they were.
    void expectRefused (const juce::MemoryBlock& block, const juce::String& what)
    {
        // All three are read before the restore. A map file that does not exist reads as empty
        // text, so the comparison also works before any map has been written.
        const auto before = save();
        const auto taken = processor.statesTaken();
        const auto mapText = processor.midiMap->mapFile().loadFileAsString();

        restore (block.getData(), block.getSize());

        // The count is checked as well as the bytes: a block that was taken but held the same
        // settings would leave the save equal, and only the count would show it.
        EXPECT_EQ (processor.statesTaken(), taken) << what;
        EXPECT_TRUE (save() == before) << what;
        EXPECT_EQ (processor.midiMap->mapFile().loadFileAsString(), mapText) << what;
    }
};
} // namespace

TEST_F (HostileState, EveryCutOfARealStateIsRefusedWhole)
{
    ASSERT_GT (real.getSize(), 1000u);
    // Neither loop resets the processor, so a change made by any cut would still be there when the
    // save is compared with this one after both loops. Within the loops only the count is checked.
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
    // The block is 8 bytes of header, the text and one closing zero, so a block of 2009 bytes
    // holds 2000 bytes of text.
    const auto textLength = real.getSize() - 9;

    // The last cut leaves out just the final byte of the text, and the first gives an empty text.
    // The frame is made anew for each, so the framing can't be what gets them refused.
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
    // `taken` dates from before both loops, so one more means that this restore alone was counted
    // among all those made here.
    EXPECT_EQ (processor.statesTaken(), taken + 1);
    EXPECT_EQ (processor.held.presetName, "MY SET");
}

TEST_F (HostileState, FramingThatDisagreesWithItsBlockAndHostileTextsAreRefused)
{
    // Something to lose: the real state, restored.
    restore (real.getData(), real.getSize());

    // Copies the real block and overwrites bytes 4 to 7, where the header keeps the text length in
    // little-endian order. The text and the closing zero stay as they were, so the stated length
    // is the only thing wrong.
    const auto withLength = [this] (juce::uint32 length)
    {
        auto block = real;
        const auto stored = juce::ByteOrder::swapIfBigEndian (length);
        block.copyFrom (&stored, 4, 4);
        return block;
    };

    // The length the unchanged header states, so the cases one short and one long miss it by
    // exactly one.
    const auto statedLength = (juce::uint32) real.getSize() - 9;
    auto trailing = real;
    // The header isn't updated, so the four extra zeros lie beyond the text and the closing zero
    // it accounts for.
    trailing.append ("\0\0\0\0", 4);
    auto unterminated = real;
    // Replaces the closing zero without changing the size, so the stated length still fits the
    // block and only the missing terminator is left to notice.
    static_cast<char*> (unterminated.getData())[unterminated.getSize() - 1] = '>';
    auto zeroInside = real;
    // Byte 40 is byte 32 of the text, after the 8 of the header. Length and closing zero still
    // agree, but a reader that takes the text as a C string would stop here.
    static_cast<char*> (zeroInside.getData())[40] = 0;

    // The later cases are framed correctly and fail by their text. The oversize name is as long as
    // the whole limit before its tags are added, the elements inside the root reach the limit so
    // that the root is one too many, and the junk ends in '>' so that a look at the last character
    // isn't enough.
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
        { "a second root", xmlBlock ("<ORVO_TORVEN presetName=\"X\"/><ORVO_TORVEN presetName=\"Y\"/>") },
        { "trailing text ending in '>'", xmlBlock ("<ORVO_TORVEN presetName=\"X\"/>junk>") },
        { "148,264 unknown attributes on the root",
          xmlBlock ("<ORVO_TORVEN" + juce::String::repeatedString (" a=\"\"", 148264) + "/>") },
        { "an element too many",
          xmlBlock ("<ORVO_TORVEN>" + juce::String::repeatedString ("<e/>", mostOutsideXmlElements)
                    + "</ORVO_TORVEN>") },
    };

    // expectRefused takes a new snapshot for each case, so a failure is reported under the case
    // that caused it.
    for (const auto& c : cases)
        expectRefused (c.block, c.what);

    // Nested as deep as we allow, the same text is taken: the limit refuses only what is deeper.
    const auto taken = processor.statesTaken();
    const auto allowed = xmlBlock (nestedState (deepestOutsideXml - 2));
    restore (allowed.getData(), allowed.getSize());
    EXPECT_EQ (processor.statesTaken(), taken + 1);
    // The name comes from the nested text, so it shows that the state was applied and not just
    // counted.
    EXPECT_EQ (processor.held.presetName, "DEEP");
}

TEST_F (HostileState, TheLargestStateWeWriteStaysFarBelowTheLimit)
{
    // Every controller on every channel linked, and names as long as a file name can be.
    for (auto& link : processor.midiMap->links)
        link.store (index::drum (7, index::decay) + 1);

    // 255 characters is also the length to which a longer preset name is cut on restore, as the
    // test of the largest state taken shows.
    processor.held.presetName = processor.held.kitName = processor.held.sequenceName = juce::String::repeatedString ("W", 255);
    const auto block = save();
    EXPECT_LT (block.getSize(), largestOutsideXml / 4);

    // A second processor has none of these links or names, so what it holds afterwards came from
    // the block. The number of bound links then shows that no slot was lost on the way.
    OrvoTorvenProcessor other;
    const auto taken = other.statesTaken();
    other.setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_EQ (other.statesTaken(), taken + 1);
    EXPECT_EQ (other.midiMap->boundLinks().size(), (size_t) numMidiSlots);
}

// The costliest texts within every bound of the reader: each is taken at once, and not one thing of its own reaches
// the saves that follow. They save exactly as the state they were made from. (A newer version's PARAMs and pad
// settings are carried: below.)
TEST_F (HostileState, FloodsWithinTheBoundsAreTakenAndNothingForeignIsSaved)
{
    // Gives the clean state a MIDI link of its own, stored as the parameter's index plus one, so
    // the final comparison also covers a link that has to survive the floods.
    processor.midiMap->links[9].store (index::heat + 1);
    const auto clean = save();
    const auto cleanXml = juce::AudioProcessor::getXmlFromBinary (clean.getData(), (int) clean.getSize());
    ASSERT_NE (cleanXml, nullptr);

    juce::StringArray cleanNames;
    collectNames (*cleanXml, cleanNames);
    // What the clean state leaves free under the reader's bounds. The floods add just this much,
    // since one more name or element would have the text refused and test something else.
    const int spareNames = mostOutsideXmlNames - cleanNames.size();
    const int spareElements = mostOutsideXmlElements - orvo::test::countXmlElements (*cleanXml);
    // Makes sure there is room for a real flood; with no room left, the loops that count up to it
    // would add nothing and the case would pass idly.
    ASSERT_GT (spareNames, 64);

    const auto forEachParam = [] (juce::XmlElement& root, const std::function<void (juce::XmlElement&)>& change)
    {
        for (auto* child : root.getChildWithTagNameIterator ("PARAM"))
            change (*child);
    };

    const struct
    {
        const char* what;
        std::function<void (juce::XmlElement&)> flood;
    } cases[] {
        { "unknown attributes on the root up to the bound",
          [] (juce::XmlElement& root)
          {
              // Starting at the present count brings the root to exactly mostOutsideXmlAttributes.
              // With four attributes there already, the first one added would be junk4.
              for (int i = root.getNumAttributes(); i < mostOutsideXmlAttributes; ++i)
                  root.setAttribute ("junk" + juce::String (i), juce::String::repeatedString ("x", 1000));
          } },
        { "unknown elements up to the bound",
          [spareElements] (juce::XmlElement& root)
          {
              // These share one tag and one attribute name, so they use up elements but hardly any
              // names; the next case does the reverse and spends a new name on each element.
              for (int i = 0; i < spareElements; ++i)
                  root.createNewChildElement ("junk")->setAttribute ("n", i);
          } },
        { "unknown element names up to the bound",
          [spareNames] (juce::XmlElement& root)
          {
              for (int i = 0; i < spareNames; ++i)
                  root.createNewChildElement ("junk" + juce::String (i));
          } },
        { "every PARAM repeated with other values",
          [spareElements] (juce::XmlElement& root)
          {
              // Read once, before the loop appends anything, so that `i % count` keeps cycling
              // through the original children and never reaches a copy.
              const auto count = root.getNumChildElements();

              // Children that aren't PARAMs are passed over, so fewer than spareElements are
              // added. The copies carry an id but no value and come after the originals, so a save
              // equal to the clean one means the originals still decided.
              for (int i = 0; i < spareElements; ++i)
                  if (const auto* param = root.getChildElement (i % count); param->hasTagName ("PARAM"))
                      root.createNewChildElement ("PARAM")->setAttribute ("id", param->getStringAttribute ("id"));
          } },
        { "unknown attributes on every PARAM up to the bound",
          [forEachParam] (juce::XmlElement& root)
          {
              forEachParam (root, [] (juce::XmlElement& param)
                            {
                                for (int i = param.getNumAttributes(); i < mostOutsideXmlAttributes; ++i)
                                    param.setAttribute ("a" + juce::String (i), "1");
                            });
          } },
        { "an element inside the PAD",
          [] (juce::XmlElement& root)
          {
              auto* pad = root.getChildByName ("PAD");
              // A fatal assertion leaves only this lambda, which has to return void for it; the
              // loop below then goes on with the case.
              ASSERT_NE (pad, nullptr);
              pad->createNewChildElement ("PAD")->setAttribute ("on", 0);
          } },
    };

    for (const auto& c : cases)
    {
        // A deep copy, so one case's flood isn't carried into the next.
        auto flooded = std::make_unique<juce::XmlElement> (*cleanXml);
        c.flood (*flooded);
        const auto text = singleLine (*flooded);
        // Checked apart from the processor, so a flood that overshot a bound is reported as such
        // and not as a state wrongly refused.
        ASSERT_NE (parseOutsideXml (text), nullptr) << c.what << ": within every bound";

        // Moves the processor away from the clean state first. Without this a restore that did
        // nothing would still save as the clean bytes. The count is read afterwards, so loading
        // the preset can't affect it.
        processor.loadFactoryPreset (5);
        const auto taken = processor.statesTaken();
        const auto block = xmlBlock (text);
        restore (block.getData(), block.getSize());
        EXPECT_EQ (processor.statesTaken(), taken + 1) << c.what;

        const auto saved = save();
        const auto savedXml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
        ASSERT_NE (savedXml, nullptr) << c.what;
        // The two counts come before the byte comparison because they tell a maintainer whether an
        // element or a root attribute slipped through; the comparison alone says only that
        // something differs.
        EXPECT_EQ (orvo::test::countXmlElements (*savedXml), orvo::test::countXmlElements (*cleanXml)) << c.what;
        EXPECT_EQ (savedXml->getNumAttributes(), cleanXml->getNumAttributes()) << c.what;
        EXPECT_TRUE (saved == clean) << c.what << ": " << singleLine (*savedXml).substring (0, 300);
    }
}

// What a newer version adds that this build does not know is carried into the saves that follow, within bounds of its
// own: floods of it at the reader's bounds, and beside a map that uses most of the names a state may hold, each
// save as a state the reader takes, and which saves again as itself.
TEST_F (HostileState, ANewerVersionsSettingsAreCarriedWithinTheirBoundsAndSaveAsStatesTakenBack)
{
    const auto clean = save();
    const auto cleanXml = juce::AudioProcessor::getXmlFromBinary (clean.getData(), (int) clean.getSize());
    ASSERT_NE (cleanXml, nullptr);
    const int spareElements = mostOutsideXmlElements - orvo::test::countXmlElements (*cleanXml);

    // Appends the PARAM after the existing children and returns it, so that a case can add
    // attributes or a child of its own.
    const auto addParam = [] (juce::XmlElement& root, const juce::String& id, const juce::String& value)
    {
        auto* param = root.createNewChildElement ("PARAM");
        param->setAttribute ("id", id);
        param->setAttribute ("value", value);
        return param;
    };

    // The PARAMs a save holds that this build has no parameter for, and the bytes they take as written.
    const auto carriedParams = [this] (const juce::XmlElement& saved, int& bytes)
    {
        juce::StringArray ids;
        bytes = 0;

        // An id counts as unknown when the processor has no parameter for it. The ids keep the
        // order of the save, which the first case relies on, and the bytes are measured on each
        // PARAM as written out again.
        for (const auto* param : saved.getChildWithTagNameIterator ("PARAM"))
            if (processor.parameterState.getParameter (param->getStringAttribute ("id")) == nullptr)
            {
                ids.add (param->getStringAttribute ("id"));
                bytes += (int) singleLine (*param).getNumBytesAsUTF8();
            }

        return ids;
    };

    // Each case has two halves: `flood` changes a copy of the clean state, and `expect` looks at
    // what the processor saved after taking it. The loop below does the checks that are common to
    // the cases.
    const struct
    {
        const char* what;
        std::function<void (juce::XmlElement&)> flood;
        std::function<void (const juce::XmlElement& saved)> expect;
    } cases[] {
        { "PARAMs of unknown ids up to the reader's bound",
          [&] (juce::XmlElement& root)
          {
              for (int i = 0; i < spareElements; ++i)
                  addParam (root, "p" + juce::String (i), "1");
          },
          [&] (const juce::XmlElement& saved)
          {
              int bytes = 0;
              const auto ids = carriedParams (saved, bytes);
              EXPECT_LE (bytes, CarriedState::mostBytes);
              // One PARAM takes at most longestParam bytes, so a total this close to the bound
              // means carrying stopped only when there was no room for more.
              EXPECT_GT (bytes, CarriedState::mostBytes - CarriedState::longestParam) << "the first ones, up to the bound";
              ASSERT_FALSE (ids.isEmpty());
              EXPECT_EQ (ids[0], "p0");
              // With p0 first, the last id shows that the front of the flood was kept without
              // gaps: if 500 are carried, the last has to be p499.
              EXPECT_EQ (ids[ids.size() - 1], "p" + juce::String (ids.size() - 1));
          } },
        { "unknown settings on the PAD up to the reader's bound",
          [] (juce::XmlElement& root)
          {
              auto* pad = root.getChildByName ("PAD");
              ASSERT_NE (pad, nullptr);

              for (int i = pad->getNumAttributes(); i < mostOutsideXmlAttributes; ++i)
                  pad->setAttribute ("junk" + juce::String (i), juce::String::repeatedString ("x", 1000));
          },
          [] (const juce::XmlElement& saved)
          {
              // Room is left for every setting of the pad's own, whichever it holds now.
              const auto* pad = saved.getChildByName ("PAD");
              ASSERT_NE (pad, nullptr);
              int carried = 0;

              for (int i = 0; i < pad->getNumAttributes(); ++i)
                  carried += pad->getAttributeName (i).startsWith ("junk") ? 1 : 0;

              // The room kept back is the full list of the pad's own setting names, not the number
              // it holds at the moment, so a setting written later still fits under the reader's
              // attribute bound.
              EXPECT_EQ (carried, mostOutsideXmlAttributes - (int) padSettingNames().size());
              // A carried setting comes through at full length, not shortened to fit.
              EXPECT_EQ (pad->getStringAttribute ("junk40"), juce::String::repeatedString ("x", 1000));
          } },
        { "unknown PARAMs of a new name each",
          [&] (juce::XmlElement& root)
          {
              // Each PARAM brings one attribute name not seen before, so here the bound on names
              // ends the carrying, and the number of PARAMs kept equals mostNames.
              for (int i = 0; i < mostOutsideXmlNames / 2; ++i)
                  addParam (root, "n" + juce::String (i), "1")->setAttribute ("a" + juce::String (i), "1");
          },
          [&] (const juce::XmlElement& saved)
          {
              int bytes = 0;
              EXPECT_EQ (carriedParams (saved, bytes).size(), CarriedState::mostNames);
          } },
        { "unknown PARAMs too long, holding an element, repeated or without an id",
          [&] (juce::XmlElement& root)
          {
              // The value alone is longestParam bytes, so the element around it takes the PARAM
              // over the bound.
              addParam (root, "long", juce::String::repeatedString ("9", CarriedState::longestParam));
              addParam (root, "nested", "1")->createNewChildElement ("PARAM")->setAttribute ("id", "inner");
              addParam (root, "twice", "1");
              addParam (root, "twice", "2");
              addParam (root, "", "3");
          },
          [&] (const juce::XmlElement& saved)
          {
              int bytes = 0;
              EXPECT_EQ (carriedParams (saved, bytes), juce::StringArray ("twice"));
              const auto* kept = saved.getChildByAttribute ("id", "twice");
              ASSERT_NE (kept, nullptr);
              EXPECT_EQ (kept->getStringAttribute ("value"), "1") << "the first of an id, as a reader takes it";
          } },
        { "unknown PARAMs beside a MIDI map whose links this build does not know use most of the names",
          [&] (juce::XmlElement& root)
          {
              // Uses up the whole allowance of carried names, one new attribute name for each
              // PARAM, before the map takes most of what the reader allows.
              for (int i = 0; i < CarriedState::mostNames; ++i)
                  addParam (root, "m" + juce::String (i), "1")->setAttribute ("b" + juce::String (i), "1");

              // Without the MIDI settings and the routing, whose names every save brings back.
              root.removeChildElement (root.getChildByName ("MIDI_SETTINGS"), true);
              root.removeChildElement (root.getChildByName ("OUTS"), true);
              auto* map = root.getChildByName ("MIDI_MAP");
              ASSERT_NE (map, nullptr);
              juce::StringArray names;
              // Collected after the PARAMs are added and the two children removed, so it counts
              // what the text really holds at this point. The list isn't updated in the loop
              // below; `i` stands for the names added there.
              collectNames (root, names);

              for (int i = 0; names.size() + i < mostOutsideXmlNames; ++i)
              {
                  auto* link = map->createNewChildElement ("LINK");
                  // Spreads the links over different slots: i = 130 gives channel 2, controller 2.
                  // Only the attribute c<i> is new with each link.
                  link->setAttribute ("channel", 1 + i / 128);
                  link->setAttribute ("cc", i % 128);
                  link->setAttribute ("param", "newer");
                  link->setAttribute ("c" + juce::String (i), "1");
              }
          },
          [] (const juce::XmlElement&) {} },
    };

    for (const auto& c : cases)
    {
        auto flooded = std::make_unique<juce::XmlElement> (*cleanXml);
        c.flood (*flooded);
        const auto text = singleLine (*flooded);
        ASSERT_NE (parseOutsideXml (text), nullptr) << c.what << ": within every bound";

        restore (real.getData(), real.getSize()); // nothing carried from the case before
        // Read after the fixture has been restored, because that restore is counted too.
        const auto taken = processor.statesTaken();
        const auto block = xmlBlock (text);
        restore (block.getData(), block.getSize());
        ASSERT_EQ (processor.statesTaken(), taken + 1) << c.what;

        const auto saved = save();
        // Takes the text out of its frame, 8 bytes in front and one zero behind, to give it to
        // parseOutsideXml. The framework's own getXmlFromBinary wouldn't apply the reader's
        // bounds.
        const auto savedText = juce::String::fromUTF8 (static_cast<const char*> (saved.getData()) + 8, (int) saved.getSize() - 9);
        const auto savedXml = parseOutsideXml (savedText);
        ASSERT_NE (savedXml, nullptr) << c.what << ": the save is a state the reader takes";
        c.expect (*savedXml);

        // A new processor has nothing carried yet, so an equal second save shows that the first
        // one holds everything needed to make it again.
        OrvoTorvenProcessor other;
        const auto otherTaken = other.statesTaken();
        other.setStateInformation (saved.getData(), (int) saved.getSize());
        ASSERT_EQ (other.statesTaken(), otherTaken + 1) << c.what;
        juce::MemoryBlock again;
        other.getStateInformation (again);
        EXPECT_TRUE (again == saved) << c.what;
    }
}

// The largest state the reader takes, with every text it keeps as long as it may be and written as expensively as
// the framework writes anything (each character outside ASCII as a numeric reference), saves within the limit and
// reads back as itself.
TEST_F (HostileState, TheLargestStateTakenSavesWithinTheLimitAndReadsBack)
{
    // U+07FF: two bytes read, seven ("&#2047;") written.
    const auto wide = [] (int count)
    { return juce::String::repeatedString (juce::String::charToString (0x7ff), count); };

    // A state of our own to start from.
    const auto own = save();
    auto root = juce::AudioProcessor::getXmlFromBinary (own.getData(), (int) own.getSize());
    ASSERT_NE (root, nullptr);

    // Set as markers: the framework would write the wide characters as references, seven bytes each.
    for (const char* name : { "presetName", "kitName", "sequenceName" })
        root->setAttribute (name, "WIDE_NAME");

    auto* pad = root->getChildByName ("PAD");
    ASSERT_NE (pad, nullptr);

    for (const char* name : { "template", "t0", "t1", "t2", "t3", "c0", "c1", "c2", "c3" })
        pad->setAttribute (name, "WIDE_PAD_TEXT");

    // Every MIDI slot holds a link this build does not know, as long as a kept link may be.
    auto* map = root->getChildByName ("MIDI_MAP");
    ASSERT_NE (map, nullptr);
    // Removes the state's own links, so that each slot can be filled with an unknown one and none
    // is used twice.
    map->deleteAllChildElements();

    for (int slot = 0; slot < numMidiSlots; ++slot)
    {
        auto* link = map->createNewChildElement ("LINK");
        // Slot 300 becomes channel 3, controller 44: 300 / 128 is 2, plus 1, with 44 left over.
        link->setAttribute ("channel", slot / 128 + 1);
        link->setAttribute ("cc", slot % 128);
        link->setAttribute ("param", "x");
        // Measured for each link, as the digits of channel and controller vary in length. The
        // one-letter value is already counted, hence room + 1 letters below: with a limit of 200
        // bytes and a short link of 60, room is 140 and 141 letters make exactly 200.
        const auto room = longestKeptLink - (int) singleLine (*link).getNumBytesAsUTF8();
        link->setAttribute ("param", juce::String::repeatedString ("x", room + 1));
    }

    // A newer version's pad settings and PARAMs, more than are carried, each as long as a carried one may be.
    for (int i = pad->getNumAttributes(); i < mostOutsideXmlAttributes; ++i)
        pad->setAttribute ("newer" + juce::String (i), "WIDE_NEWER_SETTING");

    // The ids run from q100 to q399, three digits each, so the PARAMs are equally long. q100 comes
    // first and is the one looked for in the save.
    for (int i = 0; i < 300; ++i)
    {
        auto* param = root->createNewChildElement ("PARAM");
        param->setAttribute ("id", "q" + juce::String (i + 100));
        param->setAttribute ("value", "WIDE_NEWER_VALUE");
    }

    // The markers are replaced in the finished text, so each wide character goes in as two raw
    // bytes and grows to seven only when the processor saves it. Hence the division by 7; the 20
    // and 30 bytes taken off first leave room for the attribute name and for the PARAM's tag, id
    // and quotes.
    const auto text = singleLine (*root)
                          .replace ("WIDE_NAME", wide (60000))
                          .replace ("WIDE_PAD_TEXT", wide (2000))
                          .replace ("WIDE_NEWER_SETTING", wide ((CarriedState::longestPadSetting - 20) / 7))
                          .replace ("WIDE_NEWER_VALUE", wide ((CarriedState::longestParam - 30) / 7));
    ASSERT_LE (text.getNumBytesAsUTF8(), largestOutsideXml);

    const auto taken = processor.statesTaken();
    const auto block = xmlBlock (text);
    restore (block.getData(), block.getSize());
    ASSERT_EQ (processor.statesTaken(), taken + 1);
    // 60000 characters went in and 255 are held. Written as references, that is 1785 bytes instead
    // of 420,000.
    EXPECT_EQ (processor.held.presetName, wide (255));
    EXPECT_EQ (processor.midiMap->toTree().getNumChildren(), numMidiSlots);

    const auto saved = save();
    const auto savedXml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
    ASSERT_NE (savedXml, nullptr);
    EXPECT_NE (savedXml->getChildByAttribute ("id", "q100"), nullptr) << "what a newer version added is carried";
    std::cout << "[ largest  ] taken " << block.getSize() << " bytes, saved " << saved.getSize() << " bytes"
              << std::endl;
    // The limit applies to the save as well as to the input: a save above it would be refused when
    // the host hands it back.
    EXPECT_LE (saved.getSize(), largestOutsideXml);

    OrvoTorvenProcessor other;
    const auto otherTaken = other.statesTaken();
    other.setStateInformation (saved.getData(), (int) saved.getSize());
    ASSERT_EQ (other.statesTaken(), otherTaken + 1) << "what was taken saves as a state that is taken back";

    juce::MemoryBlock again;
    other.getStateInformation (again);
    EXPECT_TRUE (again == saved);
}

TEST_F (HostileState, HostilePresetFilesAreNotApplied)
{
    const auto file = home().getChildFile ("hostile.torven");
    // A real preset file, from which most of the cases are made by a single edit, so that the edit
    // is what gets them refused.
    const auto good = juce::File (ORVO_TEST_FIXTURES).getChildFile ("MY SET-0.3.7.torven").loadFileAsString();

    // Dropping the last 20 characters removes the closing root tag, which is 14 long. The flood of
    // elements is put before that tag, so the document stays well formed and only the number of
    // elements is wrong.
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
        { "a second root", good + "<ORVO_TORVEN/>" },
        { "trailing text ending in '>'", good + "junk>" },
        { "an element too many",
          good.replace ("</ORVO_TORVEN>",
                        juce::String::repeatedString ("<e/>", mostOutsideXmlElements) + "</ORVO_TORVEN>") },
    };

    for (const auto& c : cases)
    {
        ASSERT_TRUE (file.replaceWithText (c.text));
        Values values;
        // A marker put there before the call: if values were written before the file was found
        // bad, the first one would no longer be -7.
        values.fill (-7.0f);
        EXPECT_FALSE (processor.readPresetValues (file, values.data())) << c.what;
        EXPECT_EQ (values[0], -7.0f) << c.what;
    }

    ASSERT_TRUE (file.replaceWithText (good));
    Values values;
    // The unedited text is accepted through the same file and call, so the refusals above come
    // from the edits and not from the path or the way the file is written.
    EXPECT_TRUE (processor.readPresetValues (file, values.data()));
}
