// The plug-in state: the block's frame, a full round trip, the restore clamps, blocks that must change nothing,
// and saved states and files kept as fixtures so that a change which stops reading them fails here.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "processor/ProcessorTestAccess.h"
#include "model/FactoryPresets.h"
#include "support/TempHome.h"

namespace
{
using namespace orvo::torven;
using orvo::test::currentValues;
using orvo::test::valueOf;

// ORVO_TEST_FIXTURES has to expand to an absolute directory path, because juce::File does not
// resolve relative ones. The file need not exist yet: the fixture writer uses the same helper for
// its targets.
juce::File fixture (const char* name)
{
    return juce::File (ORVO_TEST_FIXTURES).getChildFile (name);
}

// Wraps the XML with the framework's own writer, so the block has the frame a host would hand
// back. The text must be well-formed, since the parse result is dereferenced at once; text that
// does not parse goes through framed instead.
juce::MemoryBlock blockOf (const juce::String& xml)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*juce::parseXML (xml), block);
    return block;
}

// The framework's frame around any text, XML or not.
juce::MemoryBlock framed (const char* text)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    // The header is two little-endian 32-bit numbers, the magic and the text length. The length
    // leaves out the closing zero, while the write below includes it: "not xml at all" stores 14
    // as its length and is followed by 15 bytes.
    out.writeInt (0x21324356);
    out.writeInt ((int) std::strlen (text));
    out.write (text, std::strlen (text) + 1);
    return block;
}

// GoogleTest builds a new fixture object for each test, so changes to the processor do not leak
// from one test to the next. The processor is a member of the derived class, so the base is
// constructed before it and destroyed after it.
class PluginState : public orvo::test::TempHomeTest
{
protected:
    OrvoTorvenProcessor processor;

    juce::MemoryBlock save (OrvoTorvenProcessor& p) { return orvo::test::savedState (p); }
    void restore (OrvoTorvenProcessor& p, const juce::MemoryBlock& block) { orvo::test::restoreState (p, block); }

    // Changes everything a state carries.
    void changeEverything (OrvoTorvenProcessor& p)
    {
        // Starts from the current values so that the parameters not named below keep theirs. The
        // saved fixtures hold this same set of changes, so a new value here also needs new
        // fixtures and new expectations in ReadsTheSavedFixtures.
        auto v = currentValues (p);
        v[index::heat] = 0.77f;
        v[index::drum (2, index::tune)] = 2000.0f;
        v[index::model (5)] = 4.0f;
        v[index::solo (1)] = 1.0f;
        v[index::songLength] = 5.0f;
        // Goes through applyValues and not through single parameters because this leaves an undo
        // step, which BadBlocksChangeNothing needs to show that a refused block keeps the history.
        p.applyValues (v.data(), transactionName ("EVERYTHING"));
        // padY is set by its id, apart from the value table, and the tests also compare it
        // separately. 0.25 differs from its default of 0.5, so a lost value shows.
        p.parameterState.getParameter ("padY")->setValueNotifyingHost (0.25f);
        p.held = { "MY SET", 7, "IRON", "ROLLER" };
        // A link slot is row * 128 + controller number, here 2 * 128 + 74 = 330. The stored number
        // is the target's index plus one, so readers have to take one off.
        p.midiMap->links[2 * 128 + 74] = index::tempo + 1;
        // Actions share the number space of the parameters, starting at firstMidiAction, and get
        // the same plus one. One parameter link and one action link together cover both kinds of
        // target.
        p.midiMap->links[9 * 128 + 1] = firstMidiAction + actionPlayB + 1;
        p.midiChannel = 10;
        p.programChangeEnabled = false;
        p.midiThru = true;
        p.midiOutChannel = 12;
        // 0x81 sets bits 0 and 7, the two ends of the eight-bit mask, so a mask that is shifted or
        // cut short does not compare equal.
        p.ownOutputs = 0x81;
        // These flags do not survive a save: the round trip expects both to be false in the
        // restored processor although they are true here.
        p.hasOriginal = p.showingOriginal = true;
    }
};

// Pins the byte layout and the order inside the XML, not just the content, so a reordering that
// would still load also fails here.
TEST_F (PluginState, TheBlockIsTheFrameworksXmlFrameWithTheExtraChildrenLast)
{
    const auto block = save (processor);
    const auto* bytes = static_cast<const juce::uint8*> (block.getData());
    ASSERT_GT (block.getSize(), 8u);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes), 0x21324356u);
    const auto length = juce::ByteOrder::littleEndianInt (bytes + 4);
    // Nine bytes surround the text: four of magic, four of length and the closing zero that the
    // length does not count.
    EXPECT_EQ (block.getSize(), (size_t) length + 9);
    EXPECT_EQ (bytes[block.getSize() - 1], 0);

    const juce::String text (juce::CharPointer_UTF8 ((const char*) bytes + 8), (size_t) length);
    EXPECT_FALSE (text.containsChar ('\n')) << "one line";

    const auto tree = juce::ValueTree::fromXml (text);
    ASSERT_TRUE (tree.hasType ("ORVO_TORVEN"));
    // Children are counted from the end, so the test does not depend on how many come before the
    // last three.
    const int n = tree.getNumChildren();
    EXPECT_EQ (tree.getChild (n - 3).getType().toString(), "MIDI_MAP");
    EXPECT_EQ (tree.getChild (n - 2).getType().toString(), "MIDI_SETTINGS");
    EXPECT_EQ (tree.getChild (n - 1).getType().toString(), "OUTS");
    // Properties are looked up by position: channel has to be written first and outChannel fourth.
    EXPECT_EQ (tree.getChild (n - 2).getPropertyName (0).toString(), "channel");
    EXPECT_EQ (tree.getChild (n - 2).getPropertyName (3).toString(), "outChannel");

    const juce::StringArray rootProperties { "presetName", "factory", "version", "kitName", "sequenceName" };
    // The five root properties must come first and in this order; others may follow them.
    for (int i = 0; i < rootProperties.size(); ++i)
        EXPECT_EQ (tree.getPropertyName (i).toString(), rootProperties[i]);
    EXPECT_EQ (tree.getProperty ("version").toString(), "0.3.7");
}

// Everything is changed first, so MIDI links, settings and routing exist to be left out. The same
// tree is what WriteFixtures stores as a preset file.
TEST_F (PluginState, StateTreeIsTheFileFormWithoutMidiOrRouting)
{
    changeEverything (processor);
    const auto tree = processor.stateTree();
    EXPECT_EQ (tree.getProperty ("presetName").toString(), "MY SET");
    EXPECT_EQ ((int) tree.getProperty ("factory"), 7);
    for (const auto* type : { "MIDI_MAP", "MIDI_SETTINGS", "OUTS" })
        EXPECT_FALSE (tree.getChildWithName (type).isValid()) << type;
    EXPECT_TRUE (tree.getChildWithName ("PAD").isValid());
    // The preset name and its companions belong to the returned tree alone. Finding them in the
    // live tree would mean that stateTree had written into the state it was asked to describe.
    EXPECT_FALSE (processor.parameterState.state.hasProperty ("presetName")) << "the live tree is untouched";
}

TEST_F (PluginState, ARoundTripGivesBackEverythingWithAnEmptyHistory)
{
    changeEverything (processor);
    const auto block = save (processor);

    // The receiving processor gets its own changes first. Press at 0.9 must be overwritten, the
    // undo step from BEFORE must vanish and hasOriginal must fall, none of which an untouched
    // instance could show.
    OrvoTorvenProcessor other;
    auto v = currentValues (other);
    v[index::press] = 0.9f;
    other.applyValues (v.data(), transactionName ("BEFORE"));
    other.hasOriginal = true;
    restore (other, block);

    // The comparison is exact, so the text form of the numbers has to bring back the same floats.
    EXPECT_EQ (currentValues (other), currentValues (processor));
    EXPECT_FLOAT_EQ (other.parameterState.getParameter ("padY")->getValue(), 0.25f);
    EXPECT_EQ (other.held, processor.held);
    EXPECT_EQ (other.midiMap->boundLinks().size(), 2u);
    EXPECT_EQ (other.midiMap->links[2 * 128 + 74].load(), index::tempo + 1);
    EXPECT_EQ (other.midiChannel.load(), 10);
    EXPECT_FALSE (other.programChangeEnabled.load());
    EXPECT_TRUE (other.midiThru.load());
    EXPECT_EQ (other.midiOutChannel.load(), 12);
    EXPECT_EQ (other.ownOutputs.load(), 0x81);
    EXPECT_FALSE (other.undoManager.canUndo());
    EXPECT_FALSE (other.hasOriginal || other.showingOriginal);
    EXPECT_EQ (other.parameterState.state.getChildWithName ("PAD").getProperty ("t0"),
               processor.parameterState.state.getChildWithName ("PAD").getProperty ("t0"));

    // The map travels into the user's file too.
    EXPECT_TRUE (other.midiMap->mapFile().loadFileAsString().contains ("param=\"tempo\""));

    // A restore takes these children out of the tree once it has read them. The live tree stays in
    // the form that stateTree is expected to return, without MIDI or routing.
    for (const auto* type : { "MIDI_MAP", "MIDI_SETTINGS", "OUTS" })
        EXPECT_FALSE (other.parameterState.state.getChildWithName (type).isValid()) << type;
}

// A host may leave a switch or a step at an in-between normalised value; the restore puts it exactly on the
// state's value and tells the host, and tells it nothing about what did not move.
TEST_F (PluginState, ARestorePutsParkedSwitchesAndStepsExactlyOnTheStateAndTellsTheHost)
{
    // Keeps the last value heard for each parameter index. A parameter that was reported without
    // need appears as an extra entry, so comparing the whole map also proves silence about the
    // others.
    struct Heard : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
        {
            values[index] = value;
        }

        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
        std::map<int, float> values;
    } heard;

    const auto block = save (processor); // SEQUENCER on, KICK MUTE off, PLAY on "A"
    auto& parameters = processor.getParameters();
    // The parked values lie on the side of the saved ones: 0.73 still reads as on and 0.27 as off.
    // A restore that compared the rounded meaning would see no difference and leave them where
    // they are.
    parameters[index::seqOn]->setValueNotifyingHost (0.73f);
    parameters[index::drum (0, index::mute)]->setValueNotifyingHost (0.27f);
    parameters[index::play]->setValueNotifyingHost (0.05f);

    // The listener is added after the parking, so those calls are not recorded. It is removed
    // again before the checks because it is a local object that dies before the processor does.
    processor.addListener (&heard);
    restore (processor, block);
    processor.removeListener (&heard);

    EXPECT_EQ (parameters[index::seqOn]->getValue(), 1.0f);
    EXPECT_EQ (parameters[index::drum (0, index::mute)]->getValue(), 0.0f);
    EXPECT_EQ (parameters[index::play]->getValue(), 0.0f);
    // PLAY is absent from the expected calls: 0.05 lies nearest its first choice, so it counts as
    // not moved, while both switches had to travel to their exact ends.
    EXPECT_EQ (heard.values, (std::map<int, float> { { index::seqOn, 1.0f }, { index::drum (0, index::mute), 0.0f } }));
    EXPECT_FALSE (processor.undoManager.canUndo());
}

TEST_F (PluginState, RestoreClampsAndDefaults)
{
    // Missing settings give channel 0, output channel 1, no own outputs, program changes on and
    // thru off. Numbers outside the range go to its nearer end: channel 20 becomes 16, output
    // channel 0 becomes 1, factory 999 becomes the last preset and -4 becomes 0. When a child
    // occurs twice, the first one wins.
    const struct
    {
        const char* what;
        const char* xml;
        int channel, outChannel, own, program;
        bool programChange, thru;
    } cases[] {
        { "no settings, no outs", "<ORVO_TORVEN/>", 0, 1, 0, 0, true, false },
        { "out of range", "<ORVO_TORVEN factory=\"999\"><MIDI_SETTINGS channel=\"20\" outChannel=\"0\" thru=\"1\"/>"
                          "<OUTS own=\"511\"/></ORVO_TORVEN>", 16, 1, 255, numFactoryPresets - 1, true, true },
        { "negative", "<ORVO_TORVEN factory=\"-4\"><MIDI_SETTINGS channel=\"-2\" outChannel=\"40\" programChange=\"0\"/>"
                      "</ORVO_TORVEN>", 0, 16, 0, 0, false, false },
        { "first of each counts", "<ORVO_TORVEN><OUTS own=\"3\"/><OUTS own=\"9\"/><MIDI_SETTINGS channel=\"2\"/>"
                                  "<MIDI_SETTINGS channel=\"5\"/></ORVO_TORVEN>", 2, 1, 3, 0, true, false },
    };

    for (const auto& c : cases)
    {
        // Seeds values that no case expects, so a setting missing from the XML must be reset and
        // not merely kept. The cases also share one processor: thru is on after "out of range",
        // and "negative", which does not mention it, must switch it off.
        processor.midiChannel = 7;
        processor.ownOutputs = 0x40;
        restore (processor, blockOf (c.xml));
        EXPECT_EQ (processor.midiChannel.load(), c.channel) << c.what;
        EXPECT_EQ (processor.midiOutChannel.load(), c.outChannel) << c.what;
        EXPECT_EQ (processor.ownOutputs.load(), c.own) << c.what;
        EXPECT_EQ (processor.held.program, c.program) << c.what;
        EXPECT_EQ (processor.programChangeEnabled.load(), c.programChange) << c.what;
        EXPECT_EQ (processor.midiThru.load(), c.thru) << c.what;
        // None of the cases names a preset, so the name falls back to INIT even where the factory
        // number points elsewhere.
        EXPECT_EQ (processor.held.presetName, "INIT") << c.what;

        for (const auto* type : { "MIDI_MAP", "MIDI_SETTINGS", "OUTS" })
            EXPECT_FALSE (processor.parameterState.state.getChildWithName (type).isValid()) << c.what << " " << type;
    }
}

TEST_F (PluginState, MissingNonFiniteOrNonNumericParametersTakeTheirDefaults)
{
    // Moves values away from their defaults first; otherwise a restore that skipped the bad
    // entries would pass as well. Press is the one entry with a usable number. A number with
    // trailing text, "0.25junk", counts as unreadable and is not cut to 0.25.
    changeEverything (processor);
    restore (processor, blockOf ("<ORVO_TORVEN><PARAM id=\"heat\" value=\"nan\"/><PARAM id=\"press\" value=\"0.4\"/>"
                                 "<PARAM id=\"tilt\" value=\"inf\"/><PARAM id=\"kickTune\"/>"
                                 "<PARAM id=\"accent\" value=\"abc\"/><PARAM id=\"swing\" value=\"0.25junk\"/>"
                                 "</ORVO_TORVEN>"));
    Values expected;
    defaultValues (expected.data());
    expected[index::press] = 0.4f;
    const auto now = currentValues (processor);
    // The tolerance grows with the value: 0.0001 around zero and about 0.2 at 2000, which leaves
    // room for the trip through the normalised range.
    for (int i = 0; i < numParams; ++i)
        EXPECT_NEAR (now[(size_t) i], expected[(size_t) i], 1e-4f * (1.0f + std::abs (expected[(size_t) i])))
            << paramSpecs()[(size_t) i].id;
    // No entry names padY, so it returns from 0.25 to its default like the table parameters.
    EXPECT_FLOAT_EQ (processor.parameterState.getParameter ("padY")->getValue(), 0.5f);
}

// A state without a map and a state with an empty map mean different things: the first leaves the
// links and the file alone, the second clears the links and writes an empty map file.
TEST_F (PluginState, MapChildrenReplaceOrKeepTheLinks)
{
    processor.midiMap->links[40] = 3;

    restore (processor, blockOf ("<ORVO_TORVEN/>"));
    EXPECT_EQ (processor.midiMap->links[40].load(), 3) << "a state without a map keeps the links";
    EXPECT_FALSE (processor.midiMap->mapFile().exists());

    restore (processor, blockOf ("<ORVO_TORVEN><MIDI_MAP/></ORVO_TORVEN>"));
    EXPECT_TRUE (processor.midiMap->boundLinks().empty());
    const auto written = juce::parseXML (processor.midiMap->mapFile());
    // Has to be an assertion that ends the test, since the lines below dereference the pointer.
    ASSERT_NE (written, nullptr);
    EXPECT_TRUE (written->hasTagName ("MIDI_MAP"));
    EXPECT_EQ (written->getNumChildElements(), 0);
}

TEST_F (PluginState, BadBlocksChangeNothing)
{
    // Gives the processor links, settings and an undo step to lose. A refused block has to leave
    // the history alone too, whereas an accepted one empties it.
    changeEverything (processor);
    const auto good = save (processor);
    const auto valuesBefore = currentValues (processor);
    const auto heldBefore = processor.held;

    auto wrongMagic = good;
    // The magic is stored low byte first, so this replaces 0x56 by 0x58 and the number reads
    // 0x21324358.
    static_cast<char*> (wrongMagic.getData())[0] = 'X';
    auto zeroLength = good;
    // Bytes 4 to 7 hold the length; the magic and the text stay intact.
    std::memset (static_cast<char*> (zeroLength.getData()) + 4, 0, 4);
    // The header survives, but the stored length now points past the end and the XML breaks off in
    // the middle.
    juce::MemoryBlock truncated (good.getData(), good.getSize() / 2);
    juce::MemoryBlock six (good.getData(), 6);
    juce::MemoryBlock tooLong = good;
    static_cast<juce::uint8*> (tooLong.getData())[4] = 0xff; // a length past the end reads what is there

    // The foreign state is well-formed and carries children this program knows, so the root's tag
    // must be checked before anything is applied. In the encoding cases E0 announces two more
    // bytes but a plain "A" follows, C0 80 spells zero in two bytes, and ED A0 80 is U+D800. The
    // split literal after E0 keeps the compiler from reading "A123" as further hex digits.
    const struct
    {
        const char* what;
        juce::MemoryBlock block;
    } cases[] {
        { "six bytes", six },
        { "wrong magic", wrongMagic },
        { "zero length", zeroLength },
        { "truncated", truncated },
        { "not xml", framed ("not xml at all") },
        { "another program's state", blockOf ("<OTHER presetName=\"X\"><MIDI_SETTINGS channel=\"3\"/><OUTS own=\"0\"/>"
                                              "<MIDI_MAP/><PARAM id=\"heat\" value=\"0.1\"/></OTHER>") },
        { "empty", juce::MemoryBlock() },
        // The framework's text conversion would run past its buffer on these: they must never reach it.
        { "a lead byte without its continuation", framed ("<ORVO_TORVEN presetName=\"\xE0" "A123\"/>") },
        { "an overlong zero", framed ("<ORVO_TORVEN presetName=\"\xC0\x80\"/>") },
        { "a surrogate", framed ("<ORVO_TORVEN presetName=\"\xED\xA0\x80\"/>") },
    };

    // statesTaken must stand still for a refused block and rise by one for an accepted one, so it
    // reveals a restore that happened to bring back equal values.
    const auto takenBefore = processor.statesTaken();

    for (const auto& c : cases)
    {
        restore (processor, c.block);
        EXPECT_EQ (currentValues (processor), valuesBefore) << c.what;
        EXPECT_EQ (processor.held, heldBefore) << c.what;
        EXPECT_EQ (processor.midiChannel.load(), 10) << c.what;
        EXPECT_EQ (processor.ownOutputs.load(), 0x81) << c.what;
        EXPECT_EQ (processor.midiMap->boundLinks().size(), 2u) << c.what;
        EXPECT_TRUE (processor.undoManager.canUndo()) << c.what;
        EXPECT_EQ (processor.statesTaken(), takenBefore) << c.what;
    }

    // The good block still loads after the refusals, which shows that the blocks themselves were
    // the reason.
    restore (processor, good);
    EXPECT_EQ (processor.statesTaken(), takenBefore + 1);

    // Calls the processor directly, because a MemoryBlock cannot express a null pointer with a
    // size of 100.
    processor.setStateInformation (nullptr, 100);
    EXPECT_EQ (processor.held, heldBefore);
}

// A program change sent just before a project loads must not overwrite the project: the restore drops what the
// audio thread queued for the timer, and what comes after it is carried out as usual.
TEST_F (PluginState, ARestoreDropsTheMidiWorkQueuedBeforeIt)
{
    auto v = currentValues (processor);
    v[index::heat] = 0.77f;
    v[index::play] = 2.0f;
    processor.applyValues (v.data(), transactionName ("PROJECT"));
    processor.held = { "MY SET", 7, "IRON", "ROLLER" };
    const auto project = save (processor);
    const auto projectValues = currentValues (processor);

    juce::AudioBuffer<float> buffer (2, 64);
    processor.prepareToPlay (48000.0, 64);
    // Sends one message at sample 0 of a block of its own. This only queues the work; the tests
    // call timerCallback to have it carried out.
    const auto play = [&] (const juce::MidiMessage& message)
    {
        juce::MidiBuffer midi;
        midi.addEvent (message, 0);
        processor.processBlock (buffer, midi);
    };

    // Slots 21 and 22 lie in row 0 and answer controllers 21 and 22 in the cases below.
    processor.midiMap->links[21] = firstMidiAction + actionNextPreset + 1;
    processor.midiMap->links[22] = firstMidiAction + actionPlaySong + 1;

    // The cases hold functions and not finished messages, because the queueing must happen inside
    // the loop, after the controllers are reset and before the restore.
    const struct
    {
        const char* what;
        std::function<void()> queue;
    } cases[] {
        { "program change", [&] { play (juce::MidiMessage::programChange (1, 12)); } },
        { "NEXT PRESET", [&] { play (juce::MidiMessage::controllerEvent (1, 21, 127)); } },
        { "PLAY SONG", [&] { play (juce::MidiMessage::controllerEvent (1, 22, 127)); } },
        { "RANDOM on its way to the editor", [&] { processor.randomRequested = true; } },
    };

    for (const auto& c : cases)
    {
        // The controllers fire on a rising edge: start each case below it.
        play (juce::MidiMessage::controllerEvent (1, 21, 0));
        play (juce::MidiMessage::controllerEvent (1, 22, 0));
        c.queue();
        restore (processor, project);
        // Does by hand what the timer would do next. Work that outlived the restore would run here
        // and show up as another preset, changed values, a new undo step or a raised random
        // request.
        processor.timerCallback();

        EXPECT_EQ (processor.held, (OrvoTorvenProcessor::Held { "MY SET", 7, "IRON", "ROLLER" })) << c.what;
        EXPECT_EQ (currentValues (processor), projectValues) << c.what;
        EXPECT_FALSE (processor.undoManager.canUndo()) << c.what;
        EXPECT_FALSE (processor.randomRequested) << c.what;
    }

    // The counterpart to the loop: with no restore in between, the same message moves the program
    // from 7 to 12. Without this check a processor that ignored program changes altogether would
    // pass.
    play (juce::MidiMessage::programChange (1, 12));
    processor.timerCallback();
    EXPECT_EQ (processor.held.program, 12) << "a program change after the restore is loaded";
}

// Saved states and files of this build, kept so that a later change which stops reading them fails here.
TEST_F (PluginState, ReadsTheSavedFixtures)
{
    // The expected numbers below are those set by changeEverything when the fixtures were written,
    // so the two have to be kept in step.
    juce::MemoryBlock block;
    ASSERT_TRUE (fixture ("state-0.3.7.bin").loadFileAsData (block));
    restore (processor, block);
    EXPECT_EQ (processor.held, (OrvoTorvenProcessor::Held { "MY SET", 7, "IRON", "ROLLER" }));
    EXPECT_NEAR (valueOf (processor, index::heat), 0.77f, 1e-5f);
    EXPECT_NEAR (valueOf (processor, index::drum (2, index::tune)), 2000.0f, 1e-2f);
    EXPECT_EQ (valueOf (processor, index::model (5)), 4.0f);
    EXPECT_EQ (processor.midiMap->links[2 * 128 + 74].load(), index::tempo + 1);
    EXPECT_EQ (processor.midiMap->links[9 * 128 + 1].load(), firstMidiAction + actionPlayB + 1);
    EXPECT_EQ (processor.midiChannel.load(), 10);
    EXPECT_EQ (processor.midiOutChannel.load(), 12);
    EXPECT_EQ (processor.ownOutputs.load(), 0x81);

    Values preset;
    // Reads the preset file into a separate array, so these checks do not rest on what the state
    // restore above left in the processor.
    ASSERT_TRUE (processor.readPresetValues (fixture ("MY SET-0.3.7.torven"), preset.data()));
    EXPECT_NEAR (preset[index::heat], 0.77f, 1e-5f);
    EXPECT_EQ (preset[index::songLength], 5.0f);

    processor.midiMap->readTree (juce::ValueTree::fromXml (*juce::parseXML (fixture ("MIDI Map-0.3.7.xml"))), false);
    EXPECT_EQ (processor.midiMap->boundLinks().size(), 2u);
    EXPECT_EQ (processor.midiMap->links[2 * 128 + 74].load(), index::tempo + 1);
}

// Writes the fixtures above from the current build; run by hand with --gtest_also_run_disabled_tests.
TEST_F (PluginState, DISABLED_WriteFixtures)
{
    changeEverything (processor);
    const auto block = save (processor);
    // Replaces the stored file in place. After that the old bytes are no longer tested, so run
    // this only when the format is meant to move on.
    ASSERT_TRUE (fixture ("state-0.3.7.bin").replaceWithData (block.getData(), block.getSize()));
    ASSERT_TRUE (processor.stateTree().createXml()->writeTo (fixture ("MY SET-0.3.7.torven")));
    // The map must be saved before the copy below, which takes whatever file is on disk.
    ASSERT_TRUE (processor.midiMap->save());
    ASSERT_TRUE (processor.midiMap->mapFile().copyFileTo (fixture ("MIDI Map-0.3.7.xml")));
}
} // namespace
