// The processor frame: what a fresh instance reports, its programs, preparation and what it hands the pad engine.
#include <gtest/gtest.h>

#include "processor/ProcessorTestAccess.h"
#include "model/FactoryPresets.h"
#include "model/StepStorage.h"
#include "model/UserFolders.h"
#include "pad/PadEngine.h"
#include "support/TempHome.h"

namespace
{
using namespace orvo::torven;
using orvo::test::currentValues;
using orvo::test::undoLabel;

// The processor is built anew for each test, so the checks of a fresh instance do not depend on
// the order in which tests run.
class Processor : public orvo::test::TempHomeTest
{
protected:
    OrvoTorvenProcessor processor;
};

TEST_F (Processor, AFreshInstanceReportsItself)
{
    EXPECT_EQ (processor.getName(), "ORVO TORVEN");
    EXPECT_EQ (processor.getNumPrograms(), 50);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "INIT");
    // Indices just below and just above the 50 programs give an empty name, so a host may ask for
    // them.
    EXPECT_EQ (processor.getProgramName (-1), "");
    EXPECT_EQ (processor.getProgramName (50), "");
    EXPECT_DOUBLE_EQ (processor.getTailLengthSeconds(), 4.0);
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getLatencySamples(), 0);

    Values defaults;
    defaultValues (defaults.data());
    // The values used by the audio block are already the defaults before prepareToPlay or a first
    // block has run.
    EXPECT_EQ (processor.blockValues, defaults);

    EXPECT_EQ (processor.held, (OrvoTorvenProcessor::Held { "INIT", 0, "", "" }));
    EXPECT_EQ (processor.ownOutputs.load(), 0);
    EXPECT_EQ (processor.midiChannel.load(), 0);
    EXPECT_EQ (processor.midiOutChannel.load(), 1);
    EXPECT_TRUE (processor.programChangeEnabled.load());
    EXPECT_FALSE (processor.midiThru.load());
    EXPECT_FALSE (processor.hasOriginal || processor.showingOriginal || processor.randomRequested);
    EXPECT_FALSE (processor.preRollNames.has_value());
    EXPECT_TRUE (processor.isTimerRunning());
    // The interval is in milliseconds, so work queued for the timer can wait about a tenth of a
    // second.
    EXPECT_EQ (processor.getTimerInterval(), 100);
}

TEST_F (Processor, StartsWithNoLinksWhenNoMapFileExists)
{
    ASSERT_NE (processor.midiMap, nullptr);
    EXPECT_TRUE (processor.midiMap->boundLinks().empty());
    EXPECT_EQ (processor.midiMap->learnTarget.load(), -1);
    EXPECT_EQ (processor.midiMap->learned.load(), 0);
    // The idle value for the pending action and program is -1, because 0 is a valid number for
    // both; program 0 is INIT.
    EXPECT_EQ (processor.midiMap->pendingAction.load(), -1);
    EXPECT_EQ (processor.midiMap->pendingProgram.load(), -1);
    // Links can reach the whole parameter list, pad axes included, and a target's place here
    // equals its parameter index.
    ASSERT_EQ (processor.midiMap->targets.size(), 202u);
    EXPECT_EQ (processor.midiMap->targets[7]->getParameterID(), "tempo");
    EXPECT_EQ (processor.midiMap->targets[198]->getParameterID(), "padX");
    EXPECT_EQ (processor.midiMap->targets[201]->getParameterID(), "padW");
    EXPECT_FALSE (processor.midiMap->mapFile().exists()) << "construction writes no map";
}

TEST_F (Processor, ProgramsAreTheFactoryPresets)
{
    // Selecting the program that is already current must do nothing. Hosts may repeat the current
    // program, and each repeat would otherwise add an undo step.
    processor.setCurrentProgram (0);
    EXPECT_FALSE (processor.undoManager.canUndo()) << "program 0 is already current";

    processor.setCurrentProgram (3);
    EXPECT_EQ (processor.getCurrentProgram(), 3);
    const auto& record = factoryPresets()[3];
    EXPECT_EQ (processor.held.presetName, record.name);
    EXPECT_EQ (undoLabel (processor), "PRESET  " + record.name);
    EXPECT_FLOAT_EQ (currentValues (processor)[index::heat], record.values[index::heat]);

    // Undo and redo must carry the program number and preset name along with the values, or the
    // display would name a preset that is no longer loaded.
    ASSERT_TRUE (processor.undo());
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.held.presetName, "INIT");
    ASSERT_TRUE (processor.redo());
    EXPECT_EQ (processor.held.presetName, record.name);

    // An index outside the list must neither change the program nor add an action to the current
    // transaction. Both entry points are tried, since either can be called directly.
    const int steps = processor.undoManager.getNumActionsInCurrentTransaction();
    for (const int outside : { -1, 50, 1000 })
    {
        processor.loadFactoryPreset (outside);
        processor.setCurrentProgram (outside);
    }
    EXPECT_EQ (processor.getCurrentProgram(), 3);
    EXPECT_EQ (processor.undoManager.getNumActionsInCurrentTransaction(), steps);
}

// Loading a factory preset replaces the sound but leaves the player's setup alone: tempo, solos,
// pattern lock, swing, step masks and song length.
TEST_F (Processor, FactoryPresetsKeepTheLockedValues)
{
    // The setup values are chosen to stand out, so that a preset overwriting one of them is
    // noticed. The mask 4369 is 0x1111, with bits 0, 4, 8 and 12 set.
    auto v = currentValues (processor);
    v[index::tempo] = 133.0f;
    v[index::solo (2)] = 1.0f;
    v[index::patternLock] = 1.0f;
    v[index::swing] = 0.31f;
    v[hitMaskIndex (0, 0)] = 4369.0f;
    v[index::songLength] = 9.0f;
    processor.applyValues (v.data(), transactionName ("SETUP"));
    processor.hasOriginal = processor.showingOriginal = true;

    const int index = 5;
    processor.loadFactoryPreset (index);
    const auto after = currentValues (processor);
    const auto& record = factoryPresets()[(size_t) index].values;

    // Kept values are compared exactly with what was set up before the load, not with the preset's
    // record, since they must not be touched at all.
    for (const int kept : { index::tempo, index::solo (2), index::patternLock, index::swing, hitMaskIndex (0, 0),
                            index::songLength, index::seqOn })
        EXPECT_EQ (after[(size_t) kept], v[(size_t) kept]) << kept;

    // Taken values may differ slightly after passing through the normalised range. The margin is
    // relative, 0.15 for a value of 1500, and the added 1e-6 keeps it above zero for a record
    // value of 0.
    for (const int taken : { index::heat, index::drum (1, index::decay), index::model (4), index::drum (3, index::mute) })
        EXPECT_NEAR (after[(size_t) taken], record[(size_t) taken], 1e-4f * std::abs (record[(size_t) taken]) + 1e-6f) << taken;

    // The flags refer to the sound before the load, so a new preset has to clear both.
    EXPECT_FALSE (processor.hasOriginal || processor.showingOriginal);
}

TEST_F (Processor, PrepareTakesTheRateAndKeepsNoLatency)
{
    // A rate of 0 must not reach the engine as it is; 48000 takes its place. The second call shows
    // that a later real rate replaces this fallback.
    processor.prepareToPlay (0.0, 512);
    EXPECT_DOUBLE_EQ (processor.drumEngine.sampleRate, 48000.0);
    processor.prepareToPlay (44100.0, 256);
    EXPECT_DOUBLE_EQ (processor.drumEngine.sampleRate, 44100.0);
    EXPECT_EQ (processor.getLatencySamples(), 0);
}

TEST_F (Processor, HandsThePadEngineItsTargetsAndTemplates)
{
    auto& pad = *processor.padEngine;
    EXPECT_TRUE (pad.offersRandom);
    EXPECT_EQ (pad.paramPrefix, "pad");
    EXPECT_EQ (pad.userTemplatesFile.getFileName(), "Pad Templates.xml");
    // The templates file lies beside the presets folder, not inside it.
    EXPECT_EQ (pad.userTemplatesFile.getParentDirectory(), presetsFolder().getParentDirectory());

    // Every float table entry but TEMPO, in table order.
    std::vector<juce::String> expected;
    // Switches, choices and whole numbers are left out by type and TEMPO by its id. The order
    // matters as well as the set, because the lists are compared index by index.
    for (const auto& spec : paramSpecs())
        if (spec.type == ParamSpec::Float && spec.id != "tempo")
            expected.push_back (spec.id);
    ASSERT_EQ (pad.targets.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ (pad.targets[i]->getParameterID(), expected[i]);

    // Slots are indices into the parameter table, so moving an entry there changes what a template
    // points to. Slot 9, for example, is kickDecay, the first target of THE HAMMER.
    struct Expected
    {
        const char* name;
        bool corners;
        std::array<int, 4> slots;
        std::array<bool, 4> down;
    };
    const Expected templates[] {
        { "THE HAMMER", false, { 9, 11, 13, 10 }, {} },     { "THE ANVIL", false, { 21, 24, 22, 23 }, {} },
        { "THE HATS", false, { 74, 75, 87, 77 }, {} },      { "THE METAL", false, { 102, 103, 100, 99 }, {} },
        { "THE HANDS", false, { 37, 38, 35, 34 }, {} },     { "THE TOM", false, { 60, 63, 61, 62 }, {} },
        { "THE FIRE", false, { 112, 113, 114, 13 }, {} },   { "ALL THE DECAYS", false, { 9, 22, 87, 35 }, {} },
        { "GROOVE", false, { 2, 5, 74, 9 }, {} },           { "SHORT AND LONG", true, { 9, 22, 87, 100 }, {} },
        { "INTO THE FIRE", true, { 112, 13, 26, 114 }, {} }, { "DARK FORGE", true, { 114, 75, 10, 113 }, { true, true, true, false } },
    };

    // Must end the test on a mismatch, since the loop below indexes twelve entries without
    // checking.
    ASSERT_EQ (pad.builtInTemplates.size(), 12u);
    for (size_t t = 0; t < 12; ++t)
    {
        const auto& got = pad.builtInTemplates[t];
        const auto& want = templates[t];
        EXPECT_EQ (got.name, want.name);
        EXPECT_EQ (got.corners, want.corners) << want.name;
        for (size_t s = 0; s < 4; ++s)
        {
            const auto id = paramSpecs()[(size_t) want.slots[s]].id;
            // The corners flag decides which of the two target lists is filled. The other list
            // must stay empty, so a template never names both axis and corner targets.
            EXPECT_EQ (want.corners ? got.cornerTargets[s] : got.axisTargets[s], id) << want.name << " " << s;
            EXPECT_TRUE (want.corners ? got.axisTargets[s].isEmpty() : got.cornerTargets[s].isEmpty()) << want.name;
            EXPECT_EQ (got.down[s], want.down[s]) << want.name << " " << s;
        }
    }

    // A fresh state gets THE HAMMER without an undo step.
    EXPECT_EQ (processor.parameterState.state.getChildWithName ("PAD").getProperty ("t0").toString(), "kickDecay");
    // The first template is part of the initial state, so there must be nothing for the user to
    // undo.
    EXPECT_FALSE (processor.undoManager.canUndo());
}
} // namespace
