// "MIDI Map.xml" is the user's, shared by every instance: each save makes its own change to what the file holds,
// under a lock, so no instance's learn is lost, and each instance picks up what the others wrote.
#include <gtest/gtest.h>

#include "model/SharedFileLock.h"
#include "processor/ProcessorTestAccess.h"
#include "support/FullDisk.h"
#include "support/LinkShapes.h"
#include "support/ScopedSeam.h"
#include "support/TempHome.h"

namespace
{
using namespace orvo::torven;

// One instance, with its status lines.
struct Instance
{
    Instance()
    {
        processor->statusCallback = [this] (const juce::String& s) { statuses.push_back (s); };
        processor->prepareToPlay (48000.0, 64);
    }

    MidiMap& map() { return *processor->midiMap; }

    // A controller moved while a learn waits, then the timer's tick that finishes the learn.
    void learn (int target, int channel, int cc)
    {
        map().learnTarget = target;
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::controllerEvent (channel, cc, 10), 0);
        juce::AudioBuffer<float> buffer (2, 64);
        processor->processBlock (buffer, midi);
        processor->timerCallback();
    }

    // The target bound to a controller on channel 1, or -1.
    int targetOf (int cc) { return map().links[(size_t) cc].load() - 1; }

    std::unique_ptr<OrvoTorvenProcessor> processor = std::make_unique<OrvoTorvenProcessor>();
    std::vector<juce::String> statuses;
};

class SharedMidiMap : public orvo::test::TempHomeTest
{
protected:
    juce::File file() const { return home().getChildFile ("Music/Brenvik/ORVO TORVEN/MIDI Map.xml"); }

    bool fileBinds (int cc, const char* param) const
    {
        return file().loadFileAsString().contains ("<LINK channel=\"1\" cc=\"" + juce::String (cc) + "\" param=\""
                                                   + param + "\"/>");
    }
};

const int kickTune = index::drum (0, index::tune);
} // namespace

TEST_F (SharedMidiMap, TwoInstancesLearningInTurnKeepEachOthersLearns)
{
    Instance a, b;
    a.learn (index::heat, 1, 20);
    b.learn (kickTune, 1, 21);

    EXPECT_TRUE (fileBinds (20, "heat")) << file().loadFileAsString();
    EXPECT_TRUE (fileBinds (21, "kickTune"));
    EXPECT_EQ (b.targetOf (20), index::heat) << "B took A's learn with its own save";

    // A takes B's learn at its next tick, as no edit of its own: it writes and says nothing.
    EXPECT_EQ (a.targetOf (21), -1);
    const auto written = file().getLastModificationTime();
    a.processor->timerCallback();
    EXPECT_EQ (a.targetOf (21), kickTune);
    EXPECT_EQ (a.statuses.size(), 1u);
    EXPECT_EQ (file().getLastModificationTime(), written);

    // A new instance reads both.
    Instance c;
    EXPECT_EQ (c.targetOf (20), index::heat);
    EXPECT_EQ (c.targetOf (21), kickTune);

    // A forget is made to what the file holds, and the next learn elsewhere does not bring the link back.
    a.map().forget (index::heat);
    ASSERT_EQ (a.map().saveEdit (MidiMapEdit::forgotten (index::heat)), WholeFileWrite::written);
    b.learn (index::tempo, 1, 22);
    EXPECT_FALSE (file().loadFileAsString().contains ("heat"));
    EXPECT_EQ (b.targetOf (20), -1);
    EXPECT_TRUE (fileBinds (21, "kickTune"));
    EXPECT_TRUE (fileBinds (22, "tempo"));

    // A learn takes its target from every other controller, in every instance's map.
    c.learn (index::tempo, 1, 23);
    a.processor->timerCallback();
    EXPECT_EQ (a.targetOf (22), -1);
    EXPECT_EQ (a.targetOf (23), index::tempo);
    EXPECT_FALSE (fileBinds (22, "tempo"));

    // Forgetting all empties the user's map, for every instance.
    b.map().forgetAll();
    ASSERT_EQ (b.map().saveEdit (MidiMapEdit::allForgotten()), WholeFileWrite::written);
    a.processor->timerCallback();
    EXPECT_TRUE (a.map().boundLinks().empty());
    EXPECT_EQ (a.map().toTree().getNumChildren(), 0);
}

// ~/Music/Brenvik leads to ~/data/B, and the map there to a map shared elsewhere by a relative link: both instances
// read and write the file the system reads, so each keeps the other's learn, and nothing lands where the link's text
// alone would lead.
TEST_F (SharedMidiMap, TwoInstancesLearningThroughARelativeLinkKeepEachOthersLearns)
{
    const auto data = home().getChildFile ("data");
    const auto shared = data.getChildFile ("shared/map.xml");
    ASSERT_TRUE (data.getChildFile ("B/ORVO TORVEN").createDirectory());
    ASSERT_TRUE (shared.getParentDirectory().createDirectory());
    ASSERT_TRUE (home().getChildFile ("Music/shared").createDirectory());
    orvo::test::makeLink (home().getChildFile ("Music/Brenvik"), data.getChildFile ("B").getFullPathName());
    orvo::test::makeLink (file(), "../../shared/map.xml");

    Instance a, b;
    a.learn (index::heat, 1, 20);
    b.learn (kickTune, 1, 21);
    a.processor->timerCallback();

    EXPECT_EQ (a.statuses.back(), "MIDI  |  HEAT  <  CC 20, CHANNEL 1");
    EXPECT_FALSE (b.statuses.back().contains ("NOT SAVED")) << b.statuses.back();
    EXPECT_TRUE (fileBinds (20, "heat")) << shared.loadFileAsString();
    EXPECT_TRUE (fileBinds (21, "kickTune"));
    EXPECT_EQ (a.targetOf (21), kickTune);
    EXPECT_EQ (b.targetOf (20), index::heat);
    EXPECT_TRUE (shared.loadFileAsString().contains ("kickTune"));
    EXPECT_FALSE (home().getChildFile ("Music/shared/map.xml").exists());
    EXPECT_TRUE (file().isSymbolicLink()) << "the writes replaced the link";
}

// Where the system gives no lock (NFS refuses one on a folder opened to read), learns are written without one, each
// made to what the file holds, and said saved.
TEST_F (SharedMidiMap, WhereTheSystemGivesNoLockLearnsAreWrittenWithoutOne)
{
    const orvo::test::ScopedSeam refused (lockOpenFolder,
                                          [] (int, int)
                                          {
                                              errno = EBADF;
                                              return -1;
                                          });
    Instance a, b;
    a.learn (index::heat, 1, 20);
    b.learn (kickTune, 1, 21);

    EXPECT_EQ (a.statuses.back(), "MIDI  |  HEAT  <  CC 20, CHANNEL 1");
    EXPECT_FALSE (b.statuses.back().contains ("NOT SAVED")) << b.statuses.back();
    EXPECT_TRUE (fileBinds (20, "heat")) << file().loadFileAsString();
    EXPECT_TRUE (fileBinds (21, "kickTune"));
}

// A file that does not read as a map, or no file at all, is no map to take: the links stay as they are.
TEST_F (SharedMidiMap, WhatDoesNotReadAsAMapIsNotPickedUp)
{
    Instance a;
    a.learn (index::heat, 1, 20);

    for (const auto* text : { "junk", "<OTHER/>", "<midi_map/>", "<MIDI_MAP><LINK cc=\"20\"" })
    {
        ASSERT_TRUE (file().replaceWithText (text));
        a.processor->timerCallback();
        EXPECT_EQ (a.targetOf (20), index::heat) << text;
    }

    ASSERT_TRUE (file().deleteFile());
    a.processor->timerCallback();
    EXPECT_EQ (a.targetOf (20), index::heat);
}

// A change that could not be written (a full disk, a writer that held the lock too long) stays this instance's: it
// goes with the next save, made again to what the file holds then.
TEST_F (SharedMidiMap, AChangeNotWrittenGoesWithTheNextSave)
{
    Instance a, b;
    b.learn (kickTune, 1, 21);

    {
        const orvo::test::ScopedFullDisk full;
        a.learn (index::heat, 1, 20);
    }

    EXPECT_EQ (a.statuses.back(), "MIDI  |  HEAT  <  CC 20, CHANNEL 1" + juce::String (mapNotSavedNote));
    EXPECT_EQ (a.targetOf (20), index::heat) << "the link works";
    EXPECT_FALSE (file().loadFileAsString().contains ("heat"));

    {
        const SharedFileLock busy (file());
        ASSERT_TRUE (busy.isHeld());
        a.learn (index::press, 1, 24);
        EXPECT_EQ (a.statuses.back(), "MIDI  |  PRESS  <  CC 24, CHANNEL 1" + juce::String (mapNotSavedNote));
    }

    b.learn (index::tempo, 1, 22);
    a.processor->timerCallback();
    EXPECT_EQ (a.targetOf (22), index::tempo) << "a pick-up keeps the unsaved changes";
    EXPECT_EQ (a.targetOf (20), index::heat);

    a.learn (index::tilt, 1, 25);
    const std::pair<int, const char*> expected[] { { 20, "heat" }, { 21, "kickTune" }, { 22, "tempo" },
                                                   { 24, "press" }, { 25, "tilt" } };
    for (const auto& [cc, param] : expected)
        EXPECT_TRUE (fileBinds (cc, param)) << param;
}
