// The MIDI map: target names, "MIDI Map.xml" and its bad inputs, and the timer that finishes learns and
// carries out queued program changes and actions.
#include <gtest/gtest.h>

#include "processor/ProcessorTestAccess.h"
#include "model/FactoryPresets.h"
#include "support/TempHome.h"

namespace
{
using namespace orvo::torven;
using orvo::test::undoLabel;
using orvo::test::valueOf;

// Starts with a live processor. Tests that need the map read from a file call writeMap() and then
// build a new processor, because the links are read at construction. map() and file() go through
// the current processor, so neither may be called between processor.reset() and the next
// make_unique.
class MidiMapFile : public orvo::test::TempHomeTest
{
protected:
    std::unique_ptr<OrvoTorvenProcessor> processor = std::make_unique<OrvoTorvenProcessor>();
    MidiMap& map() { return *processor->midiMap; }
    juce::File file() { return map().mapFile(); }

    // Returns void because ASSERT_TRUE needs it. A failed write ends only this helper, and the
    // calling test runs on.
    void writeMap (const juce::String& text)
    {
        file().getParentDirectory().createDirectory();
        ASSERT_TRUE (file().replaceWithText (text));
    }

    std::vector<juce::String> statuses;
    // The callback belongs to the processor it is set on, so a test that replaces the processor
    // calls this after the replacement.
    void listen() { processor->statusCallback = [this] (const juce::String& s) { statuses.push_back (s); }; }
};

TEST (MidiTargetName, NamesParametersAxesAndActions)
{
    // Each named range is tried at its edges: 198 to 201 are the axes and 202 has no name; the
    // actions run from 100000 to 100008, with 99999 and 100009 just outside.
    const struct
    {
        int target;
        const char* name;
    } cases[] { { 7, "TEMPO" },    { 198, "WXYZ X" },           { 201, "WXYZ W" },     { 100000, "RANDOM" },
                { 100001, "NEXT PRESET" }, { 100003, "PLAY / STOP" }, { 100008, "PLAY SONG" }, { 202, "" },
                { -1, "" },        { 100009, "" },              { 99999, "" } };

    for (const auto& c : cases)
        EXPECT_EQ (midiTargetName (c.target), c.name) << c.target;

    EXPECT_EQ (midiTargetName (index::drum (0, index::tune)), paramSpecs()[8].name);
}

TEST_F (MidiMapFile, WritesOneLinkPerBoundSlotInTheFrameworksTextForm)
{
    EXPECT_EQ (file(), home().getChildFile ("Music/Brenvik/ORVO TORVEN/MIDI Map.xml"));
    // A slot is (channel - 1) * 128 + cc and holds the target plus one, so that 0 can mean
    // unbound. Here 9 * 128 + 7 = 1159 is channel 10, CC 7.
    map().links[9 * 128 + 7] = index::drum (0, index::decay) + 1;
    // An action is stored offset by firstMidiAction, but the file carries only its own number,
    // hence action="8" below.
    map().links[0 * 128 + 1] = firstMidiAction + actionPlaySong + 1;
    map().links[15 * 128 + 127] = 198 + 1;
    ASSERT_TRUE (map().save());

    const auto text = file().loadFileAsString();
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"));
    EXPECT_TRUE (text.contains ("<LINK channel=\"1\" cc=\"1\" action=\"8\"/>\r\n"));
    EXPECT_TRUE (text.contains ("<LINK channel=\"10\" cc=\"7\" param=\"kickDecay\"/>"));
    // The links were set with slot 1159 before slot 1, so this order can only come from walking
    // the slots.
    EXPECT_LT (text.indexOf ("action=\"8\""), text.indexOf ("kickDecay")) << "slot order";
    // With every CR LF pair taken out, a line feed that remains would be a bare one.
    EXPECT_FALSE (text.replace ("\r\n", "").contains ("\n")) << "CR LF line ends";

    // A new instance reads it back into the same slots.
    processor = std::make_unique<OrvoTorvenProcessor>();
    EXPECT_EQ (map().links[9 * 128 + 7].load(), index::drum (0, index::decay) + 1);
    EXPECT_EQ (map().links[1].load(), firstMidiAction + actionPlaySong + 1);
    EXPECT_EQ (map().links[15 * 128 + 127].load(), 199);
    EXPECT_EQ (map().boundLinks().size(), 3u);
}

TEST_F (MidiMapFile, BadFilesLeaveTheMapEmptyAndUnwritten)
{
    const char* bad[] { "", "not xml at all", "<OTHER><LINK channel=\"1\" cc=\"1\" param=\"tempo\"/></OTHER>",
                        "<MIDI_MAP><LINK channel=\"1\" cc=\"1\" param=\"tempo\"/>" };

    // Taken while a processor exists: the comparison in the loop runs after reset(), when file()
    // would go through a null pointer.
    const auto mapFile = file();

    for (const auto* text : bad)
    {
        writeMap (text);
        processor = std::make_unique<OrvoTorvenProcessor>();
        EXPECT_TRUE (map().boundLinks().empty()) << text;
        processor->timerCallback();
        // Destroyed before the file is compared, so the check covers construction, a timer tick
        // and destruction alike.
        processor.reset();
        EXPECT_EQ (mapFile.loadFileAsString(), text) << "not overwritten";
        // The next round's writeMap() asks the processor for the path, so there has to be one
        // again.
        processor = std::make_unique<OrvoTorvenProcessor>();
    }
}

TEST_F (MidiMapFile, ReadsLinksWithClampsAndDropsWhatItCannotBind)
{
    // Numbers out of range are clamped, not refused, and text that is no number reads as 0:
    // channel "x" becomes 0 and then 1, cc "y" stays 0. A link without a usable target is dropped
    // alone, and the links after it still bind.
    writeMap ("<MIDI_MAP>"
              "<LINK channel=\"0\" cc=\"300\" param=\"tempo\"/>"       // channel 1, cc 127
              "<LINK channel=\"99\" cc=\"-4\" param=\"heat\"/>"        // channel 16, cc 0
              "<LINK channel=\"3\" cc=\"5\" param=\"noSuchId\"/>"      // dropped
              "<LINK channel=\"3\" cc=\"6\" action=\"9\"/>"            // dropped: no such action
              "<LINK channel=\"3\" cc=\"7\" action=\"-1\"/>"           // dropped
              "<LINK channel=\"3\" cc=\"8\"/>"                         // dropped: no target
              "<LINK channel=\"x\" cc=\"y\" param=\"padZ\"/>"          // channel 1, cc 0
              "<LINK channel=\"4\" cc=\"9\" param=\"press\"/>"
              "<LINK channel=\"4\" cc=\"9\" action=\"8\"/>"            // the later one wins
              "</MIDI_MAP>");
    processor = std::make_unique<OrvoTorvenProcessor>();

    EXPECT_EQ (map().links[127].load(), index::tempo + 1);
    EXPECT_EQ (map().links[15 * 128].load(), index::heat + 1);
    EXPECT_EQ (map().links[0].load(), 200 + 1);
    EXPECT_EQ (map().links[3 * 128 + 9].load(), firstMidiAction + actionPlaySong + 1);
    // Nine links, less four dropped, less one replaced in the slot that two of them share (3 * 128
    // + 9 = 393), leaves four.
    EXPECT_EQ (map().boundLinks().size(), 4u);
}

TEST_F (MidiMapFile, ATreeOfAnotherTypeChangesNothingAndAFailedSaveSaysSo)
{
    map().links[3] = 5;
    // The type is checked before anything is cleared, so the link in slot 3 survives and no file
    // appears.
    map().readTree (juce::ValueTree ("OTHER"), true);
    EXPECT_EQ (map().links[3].load(), 5);
    EXPECT_FALSE (file().exists());

    // The maker folder is a file: the map cannot be written.
    const auto maker = file().getParentDirectory().getParentDirectory();
    // The name has to be free and its parent present before a plain file can stand where the
    // folder belongs.
    maker.deleteRecursively();
    maker.getParentDirectory().createDirectory();
    ASSERT_TRUE (maker.replaceWithText ("in the way"));
    EXPECT_FALSE (map().save());
    // A failed save costs only the file; the link stays bound in memory.
    EXPECT_EQ (map().links[3].load(), 5);
}

// A learn has two halves: processBlock() catches the controller, then timerCallback() takes it
// from learned, writes the map and reports. Setting learned back to 0 is what keeps the second
// tick silent.
TEST_F (MidiMapFile, TheTimerFinishesALearnSavesAndReports)
{
    listen();
    map().learnTarget = index::tempo;
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::controllerEvent (3, 74, 10), 0);
    juce::AudioBuffer<float> buffer (2, 64);
    processor->prepareToPlay (48000.0, 64);
    processor->processBlock (buffer, midi);

    processor->timerCallback();
    EXPECT_EQ (map().learned.load(), 0);
    ASSERT_EQ (statuses.size(), 1u);
    EXPECT_EQ (statuses[0], "MIDI  |  TEMPO  <  CC 74, CHANNEL 3");
    EXPECT_TRUE (file().loadFileAsString().contains ("<LINK channel=\"3\" cc=\"74\" param=\"tempo\"/>"));

    processor->timerCallback();
    EXPECT_EQ (statuses.size(), 1u) << "taken once";
}

TEST_F (MidiMapFile, TheTimerLoadsQueuedProgramsThenActions)
{
    listen();
    const auto& presets = factoryPresets();

    // Both are queued for one tick. The program goes first, so NEXT PRESET steps from 0 to 1; the
    // other way round, program 0 would be the one left loaded.
    map().pendingProgram = 0;
    map().pendingAction = actionNextPreset;
    processor->timerCallback();
    ASSERT_EQ (statuses.size(), 2u);
    EXPECT_EQ (statuses[0], "MIDI  |  PROGRAM 0  |  INIT");
    EXPECT_EQ (statuses[1], "MIDI  |  " + presets[1].name);
    EXPECT_EQ (processor->held.program, 1);

    // pendingAction holds a single action, so each step needs its own tick: 1 to 0, then 0 to the
    // last preset.
    map().pendingAction = actionPreviousPreset;
    processor->timerCallback();
    map().pendingAction = actionPreviousPreset;
    processor->timerCallback();
    EXPECT_EQ (processor->held.program, (int) presets.size() - 1) << "wraps to the last";
    map().pendingAction = actionNextPreset;
    processor->timerCallback();
    EXPECT_EQ (processor->held.program, 0) << "wraps to the first";

    statuses.clear();
    map().pendingProgram = 50;
    map().pendingAction = 12;
    processor->timerCallback();
    EXPECT_TRUE (statuses.empty()) << "out of range is dropped silently";
    EXPECT_EQ (processor->held.program, 0);
}

TEST_F (MidiMapFile, PlayActionsAreNamedStepsAndPlayStopDependsOnTheWrapper)
{
    listen();
    map().pendingAction = actionPlaySong;
    processor->timerCallback();
    EXPECT_FLOAT_EQ (valueOf (*processor, index::play), 6.0f);
    // The undo label has two spaces where the status line has one.
    EXPECT_EQ (undoLabel (*processor), "PLAY  SONG");
    EXPECT_EQ (statuses.back(), "MIDI  |  PLAY SONG");

    map().pendingAction = actionPlayC;
    processor->timerCallback();
    EXPECT_FLOAT_EQ (valueOf (*processor, index::play), 4.0f);
    EXPECT_EQ (statuses.back(), "MIDI  |  PLAY C");

    // In a host PLAY / STOP switches the SEQUENCER, silently.
    const auto count = statuses.size();
    // The action toggles, so the check for off below means something only if the sequencer starts
    // on.
    ASSERT_GE (valueOf (*processor, index::seqOn), 0.5f);
    map().pendingAction = actionPlayStop;
    processor->timerCallback();
    EXPECT_LT (valueOf (*processor, index::seqOn), 0.5f);
    EXPECT_EQ (statuses.size(), count);

    map().pendingAction = actionRandom;
    processor->timerCallback();
    // The tick only raises a request here and reports nothing.
    EXPECT_TRUE (processor->randomRequested);
    EXPECT_EQ (statuses.size(), count);
}

TEST_F (MidiMapFile, StandalonePlayStopRunsTheOwnTransport)
{
    // The wrapper type is fixed when a processor is constructed, so both settings come before
    // make_unique and are put back right after it, or later processors would count as standalone
    // too.
    juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_Standalone;
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
    processor = std::make_unique<OrvoTorvenProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    juce::PluginHostType::jucePlugInClientCurrentWrapperType = juce::AudioProcessor::wrapperType_Undefined;
    listen();

    map().pendingAction = actionPlayStop;
    processor->timerCallback();
    EXPECT_TRUE (processor->standalonePlaying.load());
    EXPECT_EQ (statuses.back(), "MIDI  |  PLAY");
    map().pendingAction = actionPlayStop;
    processor->timerCallback();
    EXPECT_FALSE (processor->standalonePlaying.load());
    EXPECT_EQ (statuses.back(), "MIDI  |  STOP");
}

TEST_F (MidiMapFile, TheTimerDoesNothingOffTheMessageThread)
{
    map().pendingAction = actionPlaySong;
    std::thread other ([this] { processor->timerCallback(); });
    other.join();
    // The action is still queued, not lost: the call on the other thread returned before taking
    // it. The join() above makes sure that call has ended.
    EXPECT_EQ (map().pendingAction.load(), actionPlaySong);
}
} // namespace
