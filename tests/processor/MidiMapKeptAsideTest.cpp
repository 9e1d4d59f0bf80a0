// A "MIDI Map.xml" that could not be read is kept aside before the first write over it, and the status line says so
// once; a learn whose map cannot be written says so instead of reporting the link as kept.
#include <gtest/gtest.h>

#include "processor/ProcessorTestAccess.h"
#include "support/TempHome.h"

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

juce::String nested (int depth)
{
    return "<MIDI_MAP>" + juce::String::repeatedString ("<a>", depth) + juce::String::repeatedString ("</a>", depth)
           + "</MIDI_MAP>";
}
} // namespace

TEST_F (MidiMapKeptAside, AMapThatCouldNotBeReadIsKeptBeforeTheFirstWriteAndSaidOnce)
{
    const struct
    {
        const char* what;
        juce::String text;
    } cases[] {
        { "cut", "<MIDI_MAP><LINK channel=\"1\" cc=\"1\" param=\"tempo\"/><LINK channel=\"2\"" },
        { "junk", "not a map at all" },
        { "foreign", "<OTHER><LINK channel=\"1\" cc=\"1\" param=\"tempo\"/></OTHER>" },
        { "nested 100000 deep", nested (100000) },
        { "over the size limit", "<MIDI_MAP note=\"" + juce::String::repeatedString ("x", 1 << 20) + "\"/>" },
    };

    for (const auto& c : cases)
    {
        folder().deleteRecursively();
        writeMap (c.text);
        statuses.clear();
        start();
        EXPECT_TRUE (processor->midiMap->boundLinks().empty()) << c.what;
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
