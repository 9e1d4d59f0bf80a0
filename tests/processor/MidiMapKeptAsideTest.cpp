// A "MIDI Map.xml" that could not be read is kept aside before the first write over it, and the status line says so
// once; a learn whose map cannot be written says so instead of reporting the link as kept.
#include <gtest/gtest.h>

#include "model/OutsideXml.h"
#include "model/WholeFileWrite.h"
#include "processor/ProcessorTestAccess.h"
#include "support/DiskStates.h"
#include "support/FullDisk.h"
#include "support/LinkShapes.h"
#include "support/NotAFile.h"
#include "support/ScopedSeam.h"
#include "support/TempHome.h"
#include "support/XmlBlock.h"

namespace
{
using namespace orvo::torven;

class MidiMapKeptAside : public orvo::test::TempHomeTest
{
protected:
    std::unique_ptr<OrvoTorvenProcessor> processor;
    std::vector<juce::String> statuses;

    juce::File file() const { return home().getChildFile ("Music/Brenvik/ORVO TORVEN/MIDI Map.xml"); }
    juce::File folder() const { return file().getParentDirectory(); }

    void writeMap (const juce::String& text)
    {
        folder().createDirectory();
        ASSERT_TRUE (file().replaceWithText (text));
    }

    void start()
    {
        processor = std::make_unique<OrvoTorvenProcessor>();
        processor->statusCallback = [this] (const juce::String& s) { statuses.push_back (s); };
        processor->prepareToPlay (48000.0, 64);
    }

    // A controller moved while a learn waits, then the timer's tick that finishes the learn.
    void learn (int target, int channel, int cc)
    {
        processor->midiMap->learnTarget = target;
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::controllerEvent (channel, cc, 10), 0);
        juce::AudioBuffer<float> buffer (2, 64);
        processor->processBlock (buffer, midi);
        processor->timerCallback();
    }
};

juce::MemoryBlock xmlBlockOf (const juce::ValueTree& tree)
{
    return orvo::test::xmlBlock (tree.createXml()->toString (juce::XmlElement::TextFormat().singleLine().withoutHeader()));
}

juce::String nested (int depth)
{
    return "<MIDI_MAP>" + juce::String::repeatedString ("<a>", depth) + juce::String::repeatedString ("</a>", depth)
           + "</MIDI_MAP>";
}
} // namespace

TEST_F (MidiMapKeptAside, AMapThatCouldNotBeReadIsKeptBeforeTheFirstWriteAndSaidOnce)
{
    const juce::String tempoLink ("<LINK channel=\"1\" cc=\"1\" param=\"tempo\"/>");
    const struct
    {
        const char* what;
        juce::String text;
        size_t linksRead = 0;
    } cases[] {
        { "cut", "<MIDI_MAP><LINK channel=\"1\" cc=\"1\" param=\"tempo\"/><LINK channel=\"2\"" },
        { "junk", "not a map at all" },
        { "foreign", "<OTHER><LINK channel=\"1\" cc=\"1\" param=\"tempo\"/></OTHER>" },
        { "nested 100000 deep", nested (100000) },
        { "over the size limit", "<MIDI_MAP note=\"" + juce::String::repeatedString ("x", 1 << 20) + "\"/>" },
        { "a second root", "<MIDI_MAP>" + tempoLink + "</MIDI_MAP><MIDI_MAP/>" },
        { "trailing text", "<MIDI_MAP>" + tempoLink + "</MIDI_MAP>junk>" },
        { "too many attributes on the root",
          "<MIDI_MAP" + juce::String::repeatedString (" a=\"\"", mostOutsideXmlAttributes + 1) + ">" + tempoLink
              + "</MIDI_MAP>" },
        // Read, but writing the map back would lose something.
        { "links one level deeper", "<MIDI_MAP><GROUP>" + tempoLink + "</GROUP></MIDI_MAP>" },
        { "an attribute on the root", "<MIDI_MAP version=\"2\">" + tempoLink + "</MIDI_MAP>", 1 },
        { "a link with an attribute of another name",
          "<MIDI_MAP><LINK channel=\"1\" cc=\"1\" param=\"tempo\" curve=\"log\"/></MIDI_MAP>", 1 },
        { "a link too long to keep",
          "<MIDI_MAP><LINK channel=\"1\" cc=\"2\" param=\"" + juce::String::repeatedString ("x", longestKeptLink)
              + "\"/>" + tempoLink + "</MIDI_MAP>", 1 },
        { "text", "<MIDI_MAP>loose words" + tempoLink + "</MIDI_MAP>", 1 },
        // The reader takes a map by its root's exact name, so the file is no map it read whole.
        { "a root in other case", "<midi_map>" + tempoLink + "</midi_map>" },
        { "a link in other case", "<MIDI_MAP>" + tempoLink.replace ("LINK", "link") + "</MIDI_MAP>", 1 },
    };

    for (const auto& c : cases)
    {
        folder().deleteRecursively();
        writeMap (c.text);
        statuses.clear();
        start();
        EXPECT_EQ (processor->midiMap->boundLinks().size(), c.linksRead) << c.what;
        EXPECT_EQ (file().loadFileAsString(), c.text) << c.what << ": reading writes nothing";

        learn (index::tempo, 3, 74);
        const auto kept = folder().getChildFile ("MIDI Map.xml.unreadable");
        EXPECT_EQ (kept.loadFileAsString(), c.text) << c.what;
        EXPECT_TRUE (file().loadFileAsString().contains ("<LINK channel=\"3\" cc=\"74\" param=\"tempo\"/>")) << c.what;
        ASSERT_EQ (statuses.size(), 1u) << c.what;
        EXPECT_EQ (statuses[0], "MIDI  |  TEMPO  <  CC 74, CHANNEL 3  |  UNREADABLE MIDI MAP KEPT AS \"MIDI Map.xml.unreadable\"")
            << c.what;

        // Said once: the next learn writes over a map that reads, and keeps nothing more.
        learn (index::heat, 3, 75);
        ASSERT_EQ (statuses.size(), 2u) << c.what;
        EXPECT_EQ (statuses[1], "MIDI  |  HEAT  <  CC 75, CHANNEL 3") << c.what;
        EXPECT_EQ (folder().findChildFiles (juce::File::findFiles, false, "*.unreadable").size(), 1) << c.what;
    }
}

// Links that a newer version may write: a parameter this build does not have, an action it does not know, an
// attribute it does not read. They are kept as they were, through learns and through the plug-in state.
TEST_F (MidiMapKeptAside, LinksThisBuildDoesNotKnowAreKeptAcrossALearnAndAState)
{
    const juce::String unknown[] {
        "<LINK channel=\"1\" cc=\"1\" param=\"kickFold\"/>",
        "<LINK channel=\"1\" cc=\"2\" action=\"9\"/>",
        "<LINK channel=\"2\" cc=\"3\" param=\"kickFold\" curve=\"log\"/>",
    };
    writeMap ("<MIDI_MAP>" + unknown[0] + unknown[1] + unknown[2]
              + "<LINK channel=\"1\" cc=\"4\" param=\"tempo\"/></MIDI_MAP>");
    start();
    EXPECT_EQ (processor->midiMap->boundLinks().size(), 1u) << "only the link this build knows binds";

    learn (index::heat, 3, 75);
    auto text = file().loadFileAsString();

    for (const auto& link : unknown)
        EXPECT_TRUE (text.contains (link)) << link;

    EXPECT_TRUE (text.contains ("<LINK channel=\"1\" cc=\"4\" param=\"tempo\"/>"));
    EXPECT_TRUE (text.contains ("<LINK channel=\"3\" cc=\"75\" param=\"heat\"/>"));
    EXPECT_EQ (statuses.back(), "MIDI  |  HEAT  <  CC 75, CHANNEL 3") << "a map read whole is no map kept aside";
    EXPECT_FALSE (folder().getChildFile ("MIDI Map.xml.unreadable").exists());

    // A learn in the slot of an unknown link takes its place, and forgetting the new link brings nothing back.
    learn (index::heat, 1, 1);
    processor->midiMap->forget (index::heat);
    ASSERT_TRUE (processor->midiMap->save());
    text = file().loadFileAsString();
    EXPECT_FALSE (text.contains (unknown[0]));
    EXPECT_TRUE (text.contains (unknown[1]) && text.contains (unknown[2]));

    // The state carries them to another machine's map.
    juce::MemoryBlock block;
    processor->getStateInformation (block);
    folder().deleteRecursively();
    OrvoTorvenProcessor other;
    other.setStateInformation (block.getData(), (int) block.getSize());
    text = file().loadFileAsString();
    EXPECT_TRUE (text.contains (unknown[1]) && text.contains (unknown[2])) << text;
    EXPECT_TRUE (text.contains ("<LINK channel=\"1\" cc=\"4\" param=\"tempo\"/>"));

    // Forgetting all forgets them too.
    other.midiMap->forgetAll();
    ASSERT_TRUE (other.midiMap->save());
    EXPECT_EQ (other.midiMap->toTree().getNumChildren(), 0);
}

// A pipe or a device where the map should be: never opened (the processor's construction would wait forever on a
// pipe), never written over, and a learn says the map could not be saved.
TEST_F (MidiMapKeptAside, WhatIsNoFileIsNeitherReadNorWrittenOver)
{
    for (const auto& c : orvo::test::pipeAndDevice())
    {
        folder().deleteRecursively();
        c.make (file());
        const auto kind = orvo::test::kindOf (file());
        statuses.clear();
        start();
        EXPECT_TRUE (processor->midiMap->boundLinks().empty()) << c.what;

        learn (index::tempo, 3, 74);
        ASSERT_EQ (statuses.size(), 1u) << c.what;
        EXPECT_EQ (statuses[0], "MIDI  |  TEMPO  <  CC 74, CHANNEL 3" + juce::String (mapNotSavedNote)) << c.what;
        EXPECT_EQ (processor->midiMap->links[2 * 128 + 74].load(), index::tempo + 1) << c.what << ": the link works";
        EXPECT_EQ (orvo::test::kindOf (file()), kind) << c.what;
        EXPECT_TRUE (folder().findChildFiles (juce::File::findFiles, false, "*.unreadable").isEmpty()) << c.what;
        processor.reset();
    }
}

TEST_F (MidiMapKeptAside, AnEarlierKeptCopyIsNeverWrittenOver)
{
    writeMap ("first damaged map");
    start();
    learn (index::tempo, 1, 1);

    writeMap ("second damaged map");
    statuses.clear();
    start();
    processor->midiMap->links[5].store (index::heat + 1);

    // A restored state that carries a map writes it: the note comes with the timer's next tick.
    juce::MemoryBlock block;
    processor->getStateInformation (block);
    processor->setStateInformation (block.getData(), (int) block.getSize());
    processor->timerCallback();

    EXPECT_EQ (folder().getChildFile ("MIDI Map.xml.unreadable").loadFileAsString(), "first damaged map");
    EXPECT_EQ (folder().getChildFile ("MIDI Map.xml (2).unreadable").loadFileAsString(), "second damaged map");
    ASSERT_EQ (statuses.size(), 1u);
    EXPECT_EQ (statuses[0], "MIDI  |  UNREADABLE MIDI MAP KEPT AS \"MIDI Map.xml (2).unreadable\"");
    processor->timerCallback();
    EXPECT_EQ (statuses.size(), 1u) << "said once";
}

TEST_F (MidiMapKeptAside, ALearnWhoseMapCannotBeWrittenSaysSo)
{
    start();

    // A folder where the map file should be: nothing can be written there, nor kept aside over it.
    file().createDirectory();
    learn (index::tempo, 3, 74);
    ASSERT_EQ (statuses.size(), 1u);
    EXPECT_EQ (statuses[0], "MIDI  |  TEMPO  <  CC 74, CHANNEL 3  |  NOT SAVED: THE MIDI MAP FILE CANNOT BE WRITTEN");
    EXPECT_EQ (processor->midiMap->links[2 * 128 + 74].load(), index::tempo + 1) << "the link still works";

    // The maker folder is a file: the map's folder cannot be made.
    folder().getParentDirectory().deleteRecursively();
    ASSERT_TRUE (folder().getParentDirectory().replaceWithText ("in the way"));
    learn (index::heat, 3, 75);
    ASSERT_EQ (statuses.size(), 2u);
    EXPECT_EQ (statuses[1], "MIDI  |  HEAT  <  CC 75, CHANNEL 3  |  NOT SAVED: THE MIDI MAP FILE CANNOT BE WRITTEN");
}

// A map kept aside whose new map cannot then be written (a full disk): the file stays where it was, whole, so the
// next instance still reads its links; no copy is left, and the next save keeps one again.
TEST_F (MidiMapKeptAside, AMapKeptAsideStaysInPlaceWhenTheNewOneCannotBeWritten)
{
    const juce::String text ("<MIDI_MAP version=\"2\"><LINK channel=\"1\" cc=\"1\" param=\"tempo\"/></MIDI_MAP>");
    writeMap (text);
    start();

    {
        const orvo::test::ScopedFullDisk full;
        learn (index::heat, 3, 75);
    }

    ASSERT_EQ (statuses.size(), 1u);
    EXPECT_EQ (statuses[0], "MIDI  |  HEAT  <  CC 75, CHANNEL 3" + juce::String (mapNotSavedNote));
    EXPECT_EQ (file().loadFileAsString(), text);
    EXPECT_TRUE (folder().findChildFiles (juce::File::findFiles, false, "*.unreadable").isEmpty());

    OrvoTorvenProcessor next;
    EXPECT_EQ (next.midiMap->links[1].load(), index::tempo + 1) << "the next instance reads the links";

    learn (index::press, 3, 76);
    EXPECT_EQ (folder().getChildFile ("MIDI Map.xml.unreadable").loadFileAsString(), text);
    EXPECT_TRUE (file().loadFileAsString().contains ("param=\"heat\"")) << "the change that was not written comes too";
}

// Each way the write of a learn's map ends, as its status says it: nothing more when it is saved, not saved when the
// file is as it was, and written when the new map took the file's place before the disk reported an error.
TEST_F (MidiMapKeptAside, EachWayALearnsWriteEndsIsSaidAsItIs)
{
    using orvo::test::Disk;
    const struct
    {
        const char* what;
        Disk disk;
        const char* note;
        bool inTheFile;
    } cases[] = {
        {"on the disk", Disk::fine, "", true},
        {"its folder fails to reach the disk", Disk::failsAsItsFolderIsSynced,
         "  |  MIDI MAP FILE WRITTEN, BUT THE DISK REPORTED AN ERROR", true},
        {"a full disk", Disk::full, "  |  NOT SAVED: THE MIDI MAP FILE CANNOT BE WRITTEN", false},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        writeMap ("<MIDI_MAP><LINK channel=\"1\" cc=\"1\" param=\"tempo\"/></MIDI_MAP>");
        statuses.clear();
        start();

        orvo::test::onDisk (c.disk, [this] { learn (index::heat, 3, 75); });

        ASSERT_EQ (statuses.size(), 1u);
        EXPECT_EQ (statuses[0], "MIDI  |  HEAT  <  CC 75, CHANNEL 3" + juce::String (c.note));
        EXPECT_EQ (file().loadFileAsString().contains ("param=\"heat\""), c.inTheFile);
        processor.reset();
    }
}

// A new map in the file's place whose folder then fails to reach the disk: the learn says it is written but not on
// the disk for sure, and the copy of the map it replaced stays and is said, as all that is left of that map.
TEST_F (MidiMapKeptAside, AMapKeptAsideStaysWhenTheNewOneIsInPlaceButNotOnTheDisk)
{
    const juce::String text ("<MIDI_MAP version=\"2\"><LINK channel=\"1\" cc=\"1\" param=\"tempo\"/></MIDI_MAP>");
    writeMap (text);
    start();

    {
        // The first folder synced is the copy's, the second the new map's.
        const orvo::test::ScopedSeam failing (syncToDisk, orvo::test::failingFolderSync (2));
        learn (index::heat, 3, 75);
    }

    ASSERT_EQ (statuses.size(), 1u);
    EXPECT_EQ (statuses[0], "MIDI  |  HEAT  <  CC 75, CHANNEL 3  |  MIDI MAP FILE WRITTEN, BUT THE DISK REPORTED AN ERROR"
                            "  |  UNREADABLE MIDI MAP KEPT AS \"MIDI Map.xml.unreadable\"");
    EXPECT_EQ (folder().getChildFile ("MIDI Map.xml.unreadable").loadFileAsString(), text);
    EXPECT_TRUE (file().loadFileAsString().contains ("param=\"heat\""));

    learn (index::press, 3, 76);
    EXPECT_EQ (statuses.back(), "MIDI  |  PRESS  <  CC 76, CHANNEL 3") << "the next save goes on";
    EXPECT_TRUE (file().loadFileAsString().contains ("param=\"heat\""));
}

// A link in the map's place (to share or sync it): the map is read through it and written through it, and it
// stays a link; where it leads nowhere a file could be written, nothing is written and the learn says so.
TEST_F (MidiMapKeptAside, ALinkInTheMapsPlaceIsReadAndWrittenThroughAndStays)
{
    const juce::String text ("<MIDI_MAP><LINK channel=\"1\" cc=\"1\" param=\"tempo\"/></MIDI_MAP>");

    for (const auto& shape : orvo::test::linkShapes())
    {
        folder().getParentDirectory().getParentDirectory().deleteRecursively();
        folder().createDirectory();
        const auto end = shape.make (file(), text);
        statuses.clear();
        start();
        EXPECT_EQ (processor->midiMap->boundLinks().size(), shape.reads ? 1u : 0u) << shape.what;

        learn (index::heat, 3, 75);
        ASSERT_EQ (statuses.size(), 1u) << shape.what;
        EXPECT_EQ (statuses[0], "MIDI  |  HEAT  <  CC 75, CHANNEL 3" + juce::String (shape.writes ? "" : mapNotSavedNote))
            << shape.what;
        orvo::test::expectLinkKept (shape, file(), end, "<LINK channel=\"3\" cc=\"75\" param=\"heat\"/>");

        if (shape.reads)
        {
            EXPECT_TRUE (end.loadFileAsString().contains ("<LINK channel=\"1\" cc=\"1\" param=\"tempo\"/>"))
                << shape.what;
        }

        EXPECT_TRUE (folder().findChildFiles (juce::File::findFiles, false, "*.unreadable").isEmpty()) << shape.what;
        processor.reset();
    }
}

// Links this build does not know keep their names within what a state has room for: a map of many such links of
// many names each keeps those that fit, and every state saved with it is taken back. The file they came from holds
// more than was kept, so a copy of it is kept aside before it is written over.
TEST_F (MidiMapKeptAside, UnknownLinksKeepOnlyTheNamesAStateHasRoomFor)
{
    juce::String links ("<LINK channel=\"1\" cc=\"1\" param=\"kickFold\" curve=\"log\"/>");

    for (int n = 0; n < 12; ++n)
    {
        juce::String link ("<LINK channel=\"2\" cc=\"" + juce::String (n) + "\" param=\"kickFold\"");

        for (int i = 0; i < 20; ++i)
            link << " a" << (n * 20 + i) << "=\"\"";

        links << link << "/>";
    }

    const auto text = "<MIDI_MAP>" + links + "</MIDI_MAP>";
    ASSERT_NE (parseOutsideXml (text), nullptr) << "within the reader's bounds";
    writeMap (text);
    start();

    const auto kept = processor->midiMap->toTree();
    ASSERT_EQ (kept.getNumChildren(), 1) << "a link of a newer version's few names is kept";
    EXPECT_EQ (kept.getChild (0).getProperty ("curve").toString(), "log");

    // Saved, the state is taken back, by this build and by one that restores it again.
    juce::MemoryBlock block;
    processor->getStateInformation (block);
    OrvoTorvenProcessor other;
    const auto taken = other.statesTaken();
    other.setStateInformation (block.getData(), (int) block.getSize());
    EXPECT_EQ (other.statesTaken(), taken + 1);

    // So is a state that carried them all.
    auto tree = processor->stateTree();
    tree.appendChild (juce::ValueTree::fromXml (text), nullptr);
    const auto carried = xmlBlockOf (tree);
    processor->setStateInformation (carried.getData(), (int) carried.getSize());
    juce::MemoryBlock again;
    processor->getStateInformation (again);
    other.setStateInformation (again.getData(), (int) again.getSize());
    EXPECT_EQ (other.statesTaken(), taken + 2);

    // The restore wrote over a file that held more than was kept: a copy of it stays.
    EXPECT_EQ (folder().getChildFile ("MIDI Map.xml.unreadable").loadFileAsString(), text);
}
