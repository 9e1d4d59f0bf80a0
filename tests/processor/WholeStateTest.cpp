// Whole-state changes: one named undo step per change, held names swapped with the values, the loaders'
// column rules, the locked values, the preset file reader, the user folders, the routing step and the step edits.
#include <gtest/gtest.h>

#include "processor/ProcessorTestAccess.h"
#include "engine/processor/RouteStep.h"
#include "model/FactoryPresets.h"
#include "model/StepStorage.h"
#include "model/UserFolders.h"
#include "support/TempHome.h"

#include <functional>
#include <limits>

namespace
{
using namespace orvo::torven;
using orvo::test::currentValues;
using orvo::test::undoLabel;
using orvo::test::valueOf;
using Held = OrvoTorvenProcessor::Held;

// Each test gets a new fixture object, and so its own processor with its own undo history. The
// checks that nothing can be undone rely on that empty start.
class WholeState : public orvo::test::TempHomeTest
{
protected:
    OrvoTorvenProcessor processor;

    // An array in which every entry differs from the current one (within its range).
    Values everythingChanged()
    {
        auto v = currentValues (processor);
        const auto& specs = paramSpecs();

        // A value moves to the top of its range, or to the bottom if it already sits at the top.
        // The column tests need every entry to differ: one equal to the live value could not show
        // whether a loader took it or left it.
        for (size_t i = 0; i < v.size(); ++i)
            v[i] = v[i] == specs[i].max ? specs[i].min : specs[i].max;

        return v;
    }

    void writeFile (const juce::File& file, const juce::String& text)
    {
        // The temporary home starts without the user folders, and asking for their paths creates
        // nothing, so the folder has to be made before the file can be written.
        file.getParentDirectory().createDirectory();
        // A failed assertion returns from this helper only. The test is marked as failed but runs
        // on, so its later checks may then fail as a consequence.
        ASSERT_TRUE (file.replaceWithText (text));
    }
};

TEST_F (WholeState, ApplyValuesIsOneNamedStepThatUndoesWhole)
{
    const auto before = currentValues (processor);
    auto v = before;
    // The three changes lie in different parts of the table: a drum's column, a single global
    // value and the block of models. A step that covered only one part would not undo to the
    // starting array.
    v[index::drum (0, index::decay)] = 1200.0f;
    v[index::heat] = 0.9f;
    v[index::model (3)] = 7.0f;

    processor.applyValues (v.data(), transactionName ("RESET  ALL"));
    EXPECT_EQ (undoLabel (processor), "RESET  ALL");
    EXPECT_EQ (currentValues (processor), v);

    ASSERT_TRUE (processor.undo());
    EXPECT_EQ (currentValues (processor), before);
    // One undo brought back all three values, and an empty history after it proves that they were
    // recorded as one step and not as three.
    EXPECT_FALSE (processor.undoManager.canUndo());

    ASSERT_TRUE (processor.redo());
    EXPECT_EQ (currentValues (processor), v);
}

TEST_F (WholeState, QuickStepsKeepTheirOwnNamesAndUndoInOrder)
{
    auto first = currentValues (processor);
    first[index::heat] = 0.7f;
    processor.applyValues (first.data(), transactionName ("FIRST"));

    // Built on the first array, so the second step changes PRESS alone. Its undo must leave HEAT
    // at 0.7; had the two changes shared a step, HEAT would fall back as well.
    auto second = first;
    second[index::press] = 0.8f;
    processor.applyValues (second.data(), transactionName ("SECOND"));
    EXPECT_EQ (undoLabel (processor), "SECOND");

    // Undone at once, without waiting for the parameter state's timer.
    ASSERT_TRUE (processor.undo());
    EXPECT_EQ (currentValues (processor), first);
    EXPECT_EQ (undoLabel (processor), "FIRST");
    // The undo manager drops its redo list when a new action is performed. A parameter write that
    // arrived late and was recorded after the undo would therefore cost the musician the redo.
    EXPECT_TRUE (processor.undoManager.canRedo());
}

TEST_F (WholeState, TinyDifferencesWriteNothingAndOutOfRangeLandsOnTheEnd)
{
    auto v = currentValues (processor);
    // A difference of 0.0000005 counts as no change, so applyValues neither writes it nor begins a
    // step for it.
    v[index::heat] += 5e-7f;
    processor.applyValues (v.data(), transactionName ("NOTHING"));
    EXPECT_FALSE (processor.undoManager.canUndo());

    // One value above its range and one below it, to cover both ends: HEAT at 5 is stored as its
    // maximum, and the tune at -100 as 25.
    v[index::heat] = 5.0f;
    v[index::drum (0, index::tune)] = -100.0f;
    processor.applyValues (v.data(), transactionName ("CLAMPED"));
    EXPECT_FLOAT_EQ (valueOf (processor, index::heat), paramSpecs()[index::heat].max);
    EXPECT_FLOAT_EQ (valueOf (processor, index::drum (0, index::tune)), 25.0f);
}

TEST_F (WholeState, HeldNamesTravelWithTheValuesOfTheirStep)
{
    // The order matters here: copy the old names, let applyValues begin the step, set the new
    // names, then add the swap with the old copy. Added last, the swap joins the step that is
    // already open, so one undo returns names and values together.
    const auto before = processor.held;
    auto v = currentValues (processor);
    v[index::heat] = 0.2f;

    processor.applyValues (v.data(), transactionName ("PRESET  MINE"));
    processor.held = { "MINE", 0, "", "" };
    ProcessorTestAccess::addHeldStep (processor, before);
    EXPECT_EQ (undoLabel (processor), "PRESET  MINE");

    ASSERT_TRUE (processor.undo());
    EXPECT_EQ (processor.held, before);
    EXPECT_NE (valueOf (processor, index::heat), 0.2f);

    ASSERT_TRUE (processor.redo());
    EXPECT_EQ (processor.held.presetName, "MINE");
    EXPECT_FLOAT_EQ (valueOf (processor, index::heat), 0.2f);
}

TEST_F (WholeState, KitTakesTheSoundHalfOnly)
{
    const auto before = currentValues (processor);
    const auto given = everythingChanged();
    // Both flags are raised first so that the check further down shows the kit clearing them.
    processor.hasOriginal = processor.showingOriginal = true;

    processor.applyKit (given.data(), "IRON");
    const auto after = currentValues (processor);

    for (int i = 0; i < numParams; ++i)
    {
        // The drum block is laid out drum after drum, so the remainder by fieldsPerDrum gives the
        // column whichever drum it is. For example, drumBase + fieldsPerDrum + 2 is column 2 of
        // the second drum. Columns up to and including mute belong to the sound.
        const bool drumSound = i >= index::drumBase && i < index::heat
                               && (i - index::drumBase) % index::fieldsPerDrum <= index::mute;
        // The global range includes its last entry, output, while the models stop just before the
        // solos: a kit leaves the solos as they are.
        const bool taken = drumSound || (i >= index::heat && i <= index::output) || (i >= index::models && i < index::solos);
        EXPECT_EQ (after[(size_t) i], taken ? given[(size_t) i] : before[(size_t) i]) << paramSpecs()[(size_t) i].id;
    }

    // Only the kit name changes; the preset name stays at INIT although the sound is no longer
    // that preset's.
    EXPECT_EQ (processor.held, (Held { "INIT", 0, "IRON", "" }));
    EXPECT_EQ (undoLabel (processor), "KIT  IRON");
    EXPECT_FALSE (processor.hasOriginal || processor.showingOriginal);

    ASSERT_TRUE (processor.undo());
    EXPECT_EQ (currentValues (processor), before);
    EXPECT_EQ (processor.held.kitName, "");
}

TEST_F (WholeState, SequenceTakesThePatternHalfOnly)
{
    const auto before = currentValues (processor);
    const auto given = everythingChanged();

    processor.applySequence (given.data(), "ROLLER");
    const auto after = currentValues (processor);

    for (int i = 0; i < numParams; ++i)
    {
        // The same column arithmetic as for a kit, from the other side: stepsA and the columns
        // after it are the pattern.
        const bool drumPattern = i >= index::drumBase && i < index::heat
                                 && (i - index::drumBase) % index::fieldsPerDrum >= index::stepsA;
        const bool taken = (i >= index::rate && i <= index::accent) || drumPattern
                           || (i >= index::patternsCD && i < index::models);
        EXPECT_EQ (after[(size_t) i], taken ? given[(size_t) i] : before[(size_t) i]) << paramSpecs()[(size_t) i].id;
    }

    EXPECT_EQ (processor.held, (Held { "INIT", 0, "", "ROLLER" }));
    EXPECT_EQ (undoLabel (processor), "SEQUENCE  ROLLER");
}

TEST_F (WholeState, LoadingTheSameValuesStillRecordsTheNameSwap)
{
    // No value differs, yet the kit name goes from empty to SAME. That alone is worth a step,
    // since an undo must be able to bring the old name back.
    const auto same = currentValues (processor);
    processor.applyKit (same.data(), "SAME");
    EXPECT_EQ (undoLabel (processor), "KIT  SAME");
    ASSERT_TRUE (processor.undo());
    EXPECT_EQ (processor.held.kitName, "");
}

// An action that changes nothing begins no step: an empty step would stay open under the action's name, and the
// next change that begins none of its own (host automation, a learned controller) would be recorded as that action.
TEST_F (WholeState, NothingChangedBeginsNoStep)
{
    // The cases load the program at index 3, which needs at least four programs.
    ASSERT_GE (factoryPresets().size(), 4u);
    // Joins the names of the whole undo history, so a new step shows up wherever it lands and not
    // only as the latest label.
    const auto steps = [this] { return processor.undoManager.getUndoDescriptions().joinIntoString (" / "); };
    const struct
    {
        const char* what;
        // The first function prepares the state in which the second has nothing left to change.
        // Without it, the first load of a program or kit would rightly record a step.
        std::function<void()> before, action;
    } cases[] = {
        { "values that are already there", [] {},
          [this] { processor.applyValues (currentValues (processor).data(), transactionName ("CLEAR  B")); } },
        { "the program that is already loaded", [this] { processor.loadFactoryPreset (3); },
          [this] { processor.loadFactoryPreset (3); } },
        { "the kit that is already there", [this] { processor.applyKit (currentValues (processor).data(), "SAME"); },
          [this] { processor.applyKit (currentValues (processor).data(), "SAME"); } },
    };

    auto heat = valueOf (processor, index::heat);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        c.before();
        const auto before = steps();
        c.action();
        EXPECT_EQ (steps(), before);

        // The host moves HEAT: its change joins the step before, never one named after the action.
        heat = heat > 0.5f ? 0.2f : 0.8f;
        auto* parameter = processor.tableParameters[(size_t) index::heat];
        // The host speaks in normalised values from 0 to 1, so the real value is converted first.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (heat));
        // Hands the change over now instead of at the next timer tick. Without this the comparison
        // below would run before the change reached the history.
        processor.flushParameterChanges();
        EXPECT_EQ (steps(), before);
    }
}

TEST_F (WholeState, LockedValuesFollowPatternLock)
{
    const auto live = currentValues (processor);
    const auto given = everythingChanged();

    // Spells out the rule independently of the processor: transport, lock, tempo and solos are
    // kept in any case, and the whole pattern half only while the lock is on.
    const auto kept = [&] (bool locked)
    {
        std::vector<int> list { index::seqOn, index::patternLock, index::tempo };
        for (int d = 0; d < numDrums; ++d)
            list.push_back (index::solo (d));

        if (locked)
        {
            for (int i = index::rate; i <= index::accent; ++i)
                list.push_back (i);
            for (int d = 0; d < numDrums; ++d)
                for (int f = index::stepsA; f <= index::accentsB; ++f)
                    list.push_back (index::drum (d, f));
            for (int i = index::patternsCD; i < index::models; ++i)
                list.push_back (i);
        }
        return list;
    };

    for (const bool locked : { false, true })
    {
        auto now = live;
        now[index::patternLock] = locked ? 1.0f : 0.0f;
        // The lock has to be live in the processor, because keepLockedValues takes no lock
        // argument and is given only the array to fill in.
        processor.applyValues (now.data(), transactionName ("LOCK"));

        // A fresh copy for each pass, as keepLockedValues overwrites the kept entries in place.
        auto v = given;
        processor.keepLockedValues (v.data());
        const auto keptList = kept (locked);

        for (int i = 0; i < numParams; ++i)
        {
            const bool isKept = std::find (keptList.begin(), keptList.end(), i) != keptList.end();
            EXPECT_EQ (v[(size_t) i], isKept ? now[(size_t) i] : given[(size_t) i])
                << (locked ? "locked " : "unlocked ") << paramSpecs()[(size_t) i].id;
        }
    }
}

TEST_F (WholeState, PresetFileReaderTakesOnlyThisInstrumentsValues)
{
    const auto folder = presetsFolder();
    Values v;
    // A marker value in every entry, so that any write by a refused file shows up.
    v.fill (-7.0f);
    const auto untouched = v;

    struct Case
    {
        const char* what;
        const char* text; // nullptr: no file
    };
    const Case refused[] {
        { "missing", nullptr },
        { "empty", "" },
        { "not XML", "this is not a preset" },
        { "another root", "<OTHER><PARAM id=\"heat\" value=\"0.5\"/></OTHER>" },
        // A table value that is no finite number refuses the file, also after a good one was read.
        { "not a number", "<ORVO_TORVEN><PARAM id=\"heat\" value=\"0.5\"/>"
                          "<PARAM id=\"press\" value=\"nan\"/></ORVO_TORVEN>" },
        { "infinite", "<ORVO_TORVEN><PARAM id=\"tilt\" value=\"inf\"/></ORVO_TORVEN>" },
        // Text that the framework's number reader would take as 0 or as the number it starts with.
        { "letters", "<ORVO_TORVEN><PARAM id=\"heat\" value=\"abc\"/></ORVO_TORVEN>" },
        { "no number at all", "<ORVO_TORVEN><PARAM id=\"heat\" value=\"\"/></ORVO_TORVEN>" },
        { "junk after a number", "<ORVO_TORVEN><PARAM id=\"heat\" value=\"0.5junk\"/></ORVO_TORVEN>" },
        { "too large for a value", "<ORVO_TORVEN><PARAM id=\"heat\" value=\"1e300\"/></ORVO_TORVEN>" },
        // A file that says nothing of the sound is no saved sound, not a request for the defaults.
        { "no values", "<ORVO_TORVEN presetName=\"X\"><PAD t0=\"heat\"/></ORVO_TORVEN>" },
    };

    for (const auto& c : refused)
    {
        const auto file = folder.getChildFile (juce::String (c.what) + ".torven");
        if (c.text != nullptr)
            writeFile (file, c.text);
        EXPECT_FALSE (processor.readPresetValues (file, v.data())) << c.what;
        // The whole array is compared because of files that go bad midway: in the "not a number"
        // case HEAT reads as a good 0.5 before PRESS fails, and HEAT must still be -7 here.
        EXPECT_EQ (v, untouched) << c.what;
    }

    const auto file = folder.getChildFile ("Partial.torven");
    writeFile (file, "<ORVO_TORVEN presetName=\"X\">"
                     "<PARAM id=\"heat\" value=\"0.25\"/>"
                     "<PARAM id=\"kickTune\" value=\"90\"/>"
                     "<PARAM id=\"press\" value=\" 2.5e-1 \"/>"
                     "<PARAM id=\"padX\" value=\"nan\"/>"
                     "<PARAM id=\"unknownThing\" value=\"3\"/>"
                     "<PARAM id=\"output\"/>"
                     "<PAD t0=\"heat\"/>"
                     "</ORVO_TORVEN>");
    // Accepted despite its oddities: spaces and an exponent around a number are fine, an unknown
    // id is skipped even when its value is nan, and output without a value gets its default.
    ASSERT_TRUE (processor.readPresetValues (file, v.data()));

    Values expected;
    defaultValues (expected.data());
    expected[index::heat] = 0.25f;
    expected[index::drum (0, index::tune)] = 90.0f;
    expected[index::press] = 0.25f;
    EXPECT_EQ (v, expected);

    // Values of parameters this build does not know: the defaults, as from a file that names a few.
    writeFile (file, "<ORVO_TORVEN><PARAM id=\"padX\" value=\"0.5\"/><PARAM id=\"kickFold\" value=\"1\"/>"
                     "</ORVO_TORVEN>");
    // The array still holds 0.25 for HEAT from the read before, so matching the defaults proves
    // that a read replaces every entry.
    ASSERT_TRUE (processor.readPresetValues (file, v.data()));
    defaultValues (expected.data());
    EXPECT_EQ (v, expected);
}

TEST_F (WholeState, UserFoldersLieInTheProductFolder)
{
    const auto product = home().getChildFile ("Music").getChildFile ("Brenvik").getChildFile ("ORVO TORVEN");
    EXPECT_EQ (presetsFolder(), product.getChildFile ("Presets"));
    EXPECT_EQ (kitsFolder(), product.getChildFile ("Kits"));
    EXPECT_EQ (sequencesFolder(), product.getChildFile ("Sequences"));
    EXPECT_FALSE (product.exists()) << "building the paths creates nothing";
}

TEST_F (WholeState, RoutingStepsUndoInTheSameHistory)
{
    int changes = 0;
    processor.beginNamedTransaction ("EACH ITS OWN OUT");
    auto* step = new orvo::multiout::RouteStep (&processor.ownOutputs, 0, 255, [&] { ++changes; });
    // Asked before perform, which hands the step to the undo manager; from then on the manager
    // owns it and may delete it.
    EXPECT_EQ (step->getSizeInUnits(), 1);
    processor.undoManager.perform (step);
    EXPECT_EQ (processor.ownOutputs.load(), 255);
    EXPECT_EQ (undoLabel (processor), "EACH ITS OWN OUT");

    auto v = currentValues (processor);
    v[index::heat] = 0.1f;
    processor.applyValues (v.data(), transactionName ("LATER"));

    ASSERT_TRUE (processor.undo());
    EXPECT_EQ (processor.ownOutputs.load(), 255) << "the later step goes first";
    ASSERT_TRUE (processor.undo());
    EXPECT_EQ (processor.ownOutputs.load(), 0);
    ASSERT_TRUE (processor.redo());
    EXPECT_EQ (processor.ownOutputs.load(), 255);
    // One call each for the perform, the undo and the redo of the routing step. Undoing the later
    // value step must not count.
    EXPECT_EQ (changes, 3);
}

TEST_F (WholeState, StepsReadAndWriteTheLiveMasks)
{
    // KICK, pattern C, step 5: off -> accent -> on -> off.
    processor.beginNamedTransaction (transactionName ("KICK  C5  ACCENT"));
    // Drum, pattern and step count from 0, so 0, 2, 4 is KICK, pattern C, step 5. Step index 4 is
    // bit 4 of the mask, the 16 tested below. setStep begins no step of its own; the caller names
    // it first.
    processor.setStep (0, 2, 4, stepAccent);
    EXPECT_EQ (processor.getStep (0, 2, 4), stepAccent);
    EXPECT_EQ (undoLabel (processor), "KICK  C5  ACCENT");

    const auto hits = readMask (valueOf (processor, hitMaskIndex (0, 2)));
    EXPECT_NE (hits & 16, 0);

    processor.beginNamedTransaction (transactionName ("KICK  C5  ON"));
    processor.setStep (0, 2, 4, stepOn);
    EXPECT_EQ (processor.getStep (0, 2, 4), stepOn);
    EXPECT_EQ (readMask (valueOf (processor, hitMaskIndex (0, 2))), hits) << "only the accent mask changed";

    ASSERT_TRUE (processor.undo());
    EXPECT_EQ (processor.getStep (0, 2, 4), stepAccent);

    // The current state writes nothing, so the caller's step stays empty.
    processor.beginNamedTransaction (transactionName ("UNCHANGED"));
    processor.setStep (0, 2, 4, stepAccent);
    // A transaction that is begun but never filled does not enter the history, so the label is
    // still that of the step before.
    EXPECT_EQ (undoLabel (processor), "KICK  C5  ACCENT");
}

TEST_F (WholeState, StepsOutsideTheGridAreIgnored)
{
    const auto before = currentValues (processor);

    // The pairs sit just outside each edge, as valid drums run from 0 to 7 and steps from 0 to 15,
    // with one pair far beyond both.
    for (const auto& [drum, step] : { std::pair { -1, 0 }, { 8, 0 }, { 0, -1 }, { 0, 16 }, { 100, 100 } })
    {
        EXPECT_EQ (processor.getStep (drum, 0, step), stepOff);
        processor.setStep (drum, 0, step, stepAccent);
    }

    // Comparing the whole table also catches a write that missed the grid and landed on a
    // neighbouring parameter.
    EXPECT_EQ (currentValues (processor), before);
}

TEST_F (WholeState, SongSlotsAreANamedStepEvenWhenUnchanged)
{
    const struct
    {
        int slots;
        const char* label;
        float stored;
    } cases[] { { 1, "SONG  1 SLOT", 1.0f }, { 2, "SONG  2 SLOTS", 2.0f }, { 16, "SONG  16 SLOTS", 16.0f },
                { 16, "SONG  16 SLOTS", 16.0f }, { 0, "SONG  0 SLOT", 1.0f } };

    for (const auto& c : cases)
    {
        // Unlike setStep, this names its own step. The label uses the number asked for, while the
        // stored value is kept in range: 0 reads "SONG  0 SLOT" but stores 1.
        processor.setSongSlots (c.slots);
        EXPECT_EQ (undoLabel (processor), c.label);
        EXPECT_FLOAT_EQ (valueOf (processor, index::songLength), c.stored);
    }
}
} // namespace
