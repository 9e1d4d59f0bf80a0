// RANDOM: what a roll may and may not change, its song forms, and the ORIGINAL / BACK TO RANDOM memory.
#include <gtest/gtest.h>

#include "processor/ProcessorTestAccess.h"
#include "model/Randomiser.h"
#include "model/StepStorage.h"
#include "support/TempHome.h"

namespace
{
using namespace orvo::torven;
using orvo::test::currentValues;
using orvo::test::undoLabel;

// Rolls plain value arrays and a live processor, then compares the result with the values from
// before the roll. The RollParts tests call rollParts on an array filled by defaultValues, and
// neverRolled names the entries that must stay equal. The Randomise tests go through a processor
// whose preRollValues, rollValues, hasOriginal and showingOriginal carry over from one roll to the
// next, so the order of calls within a test matters.
const juce::StringArray allParts { "KICK", "SNARE", "CLAP", "RIM", "TOM", "HATS", "METAL", "GROOVE", "BELLOWS", "PATTERN" };

// True for a parameter that must keep its exact value through a roll. False only permits a change,
// since a roll may land on the old value.
bool neverRolled (int i)
{
    if (i == index::seqOn || i == index::patternLock || i == index::tempo || i == index::output || i == index::songLoop)
        return true;
    if (i >= index::drumBase && i < index::heat)
    {
        // The drums lie in equal blocks from drumBase up to heat, so the remainder gives the same
        // field number for each drum, and one test covers level, pan and mute of them all.
        const int field = (i - index::drumBase) % index::fieldsPerDrum;
        return field == index::level || field == index::pan || field == index::mute;
    }
    // The solos and whatever follows them in the array stay untouched.
    return i >= index::solos;
}

TEST (RollParts, KeepsWhatARollNeverChangesOverManySeeds)
{
    for (int seed = 0; seed < 200; ++seed)
    {
        Values v;
        defaultValues (v.data());
        const auto before = v;
        juce::Random random (seed);
        // The amount runs through 0.0 to 1.0 in tenths as the seeds go by: seed 7 rolls at 0.7,
        // seed 21 at 1.0 (21 % 11 = 10).
        const float amount = (float) (seed % 11) / 10.0f;
        rollParts (v.data(), allParts, amount, random);

        for (int i = 0; i < numParams; ++i)
        {
            if (neverRolled (i))
            {
                EXPECT_EQ (v[(size_t) i], before[(size_t) i]) << paramSpecs()[(size_t) i].id << " seed " << seed;
            }
            // A NaN fails these comparisons too, so the pair also proves that each value is a
            // number.
            EXPECT_GE (v[(size_t) i], paramSpecs()[(size_t) i].min) << i;
            EXPECT_LE (v[(size_t) i], paramSpecs()[(size_t) i].max) << i;
        }

        EXPECT_LE (v[(size_t) index::drum (0, index::tune)], 90.0f);
        // The ceiling for heat rises with the amount, from 0.6 at 0.0 to 1.0 at 1.0; the last term
        // allows for float rounding.
        EXPECT_LE (v[index::heat], 0.4f * amount + 0.6f + 1e-6f);
        EXPECT_EQ (v[(size_t) index::model (5)], v[(size_t) index::model (6)]) << "both hats on one box";
        EXPECT_TRUE (v[index::play] == 0 || v[index::play] == 2 || v[index::play] == 3 || v[index::play] == 6);

        // METAL always opens pattern C with an accent; the song takes one of the four forms.
        EXPECT_EQ (readMask (v[(size_t) hitMaskIndex (7, 2)]) & 1, 1);
        // Bit 0 of a mask is the pattern's first step, so both the hit and its accent must be set
        // there.
        EXPECT_EQ (readMask (v[(size_t) accentMaskIndex (7, 2)]) & 1, 1);
        const int length = (int) v[index::songLength];
        EXPECT_TRUE (length == 4 || length == 5 || length == 7) << length;
        // Slots past the rolled song length keep their old patterns: with a length of 5, slots 5
        // to 15 are compared.
        for (int n = length; n < 16; ++n)
            EXPECT_EQ (v[(size_t) index::songPattern (n)], before[(size_t) index::songPattern (n)]) << n;
    }
}

TEST (RollParts, PartsAreExactAndIndependent)
{
    Values v;
    defaultValues (v.data());
    const auto before = v;
    juce::Random random (7);

    // Part names match by exact case and unknown ones are skipped, so even a full amount of 1.0
    // changes nothing here.
    rollParts (v.data(), { "kick", "Hats", "NOTHING" }, 1.0f, random);
    EXPECT_EQ (v, before);

    rollParts (v.data(), { "PATTERN" }, 0.5f, random);
    EXPECT_EQ (v[index::play], before[index::play]) << "only GROOVE changes PLAY";
    EXPECT_EQ (v[(size_t) index::drum (0, index::decay)], before[(size_t) index::drum (0, index::decay)]);

    // B starts from A: pattern B's steps 1 to 12 equal A's.
    for (int d = 0; d < numDrums; ++d)
        EXPECT_EQ (readMask (v[(size_t) hitMaskIndex (d, 1)]) & 0x0fff, readMask (v[(size_t) hitMaskIndex (d, 0)]) & 0x0fff) << d;
}

TEST (RollParts, TheSameSeedRollsTheSameSound)
{
    Values a, b;
    defaultValues (a.data());
    defaultValues (b.data());
    juce::Random ra (99), rb (99);
    rollParts (a.data(), allParts, 0.6f, ra);
    rollParts (b.data(), allParts, 0.6f, rb);
    EXPECT_EQ (a, b);
    // Equal next numbers show that both rolls also left their generators at the same point, so a
    // following roll would agree as well.
    EXPECT_EQ (ra.nextInt(), rb.nextInt());
}

class Randomise : public orvo::test::TempHomeTest
{
protected:
    // Being a member of the derived class, the processor is constructed after the TempHomeTest
    // base and destroyed before it.
    OrvoTorvenProcessor processor;
};

TEST_F (Randomise, ARollIsOneNamedStepThatLeavesSolosAlone)
{
    auto v = currentValues (processor);
    v[index::solo (3)] = 1.0f;
    // The solo goes in as a step of its own, so that undoing the roll later must come back to a
    // state with the solo still on.
    processor.applyValues (v.data(), transactionName ("SOLO"));
    const auto before = currentValues (processor);

    processor.random.setSeed (5);
    // The lower-case "kick" matches no part, yet the undo label lists the names just as they were
    // requested.
    processor.randomise ({ "KICK", "PATTERN", "kick" }, 0.5f);
    EXPECT_EQ (undoLabel (processor), "RANDOM  KICK PATTERN kick");
    const auto rolled = currentValues (processor);
    EXPECT_NE (rolled, before);
    EXPECT_EQ (rolled[index::solo (3)], 1.0f);
    EXPECT_EQ (processor.rollValues, rolled);

    // A single undo must bring back all values, which proves that the roll of several parts was
    // recorded as one step.
    ASSERT_TRUE (processor.undo());
    EXPECT_EQ (currentValues (processor), before);
}

TEST_F (Randomise, AnEmptyRollRecordsNothingButStartsTheMemory)
{
    const auto before = currentValues (processor);
    // With no parts the values stay as they are, so there is nothing to undo, but the memory is
    // still filled: both sides hold the same sound.
    processor.randomise ({}, 0.5f);
    EXPECT_FALSE (processor.undoManager.canUndo());
    EXPECT_TRUE (processor.hasOriginal);
    EXPECT_FALSE (processor.showingOriginal);
    EXPECT_EQ (processor.preRollValues, before);
    EXPECT_EQ (processor.rollValues, before);
}

TEST_F (Randomise, TheMemoryHoldsTheSoundFromBeforeTheFirstRollOfASeries)
{
    const auto original = currentValues (processor);
    processor.held = { "FIRST", 2, "", "" };
    processor.random.setSeed (11);

    processor.randomise (allParts, 0.7f);
    processor.held = { "OTHER", 2, "", "" };
    // The second roll of the series must leave the pre-roll side alone, values and names both,
    // while rollNames moves on to the names held at this roll.
    processor.randomise (allParts, 0.7f);
    EXPECT_EQ (processor.preRollValues, original);
    ASSERT_TRUE (processor.preRollNames.has_value());
    EXPECT_EQ (processor.preRollNames->presetName, "FIRST");
    EXPECT_EQ (processor.rollNames.presetName, "OTHER");

    // ORIGINAL as the editor does it, then a roll captures the sound anew.
    processor.showingOriginal = true;
    auto edited = original;
    edited[index::heat] = 0.05f;
    processor.applyValues (edited.data(), transactionName ("ORIGINAL"));
    const auto shown = currentValues (processor);
    // Because showingOriginal is set, this roll counts as the start of a new series: it captures
    // the edited sound on show and clears the flag.
    processor.randomise ({ "BELLOWS" }, 0.2f);
    EXPECT_EQ (processor.preRollValues, shown);
    EXPECT_FALSE (processor.showingOriginal);

    // A factory preset ends the series.
    processor.loadFactoryPreset (2);
    EXPECT_FALSE (processor.hasOriginal || processor.showingOriginal);
    const auto loaded = currentValues (processor);
    // With hasOriginal cleared by the preset, the next roll takes the preset's values as its new
    // original.
    processor.randomise ({ "BELLOWS" }, 0.2f);
    EXPECT_EQ (processor.preRollValues, loaded);
    EXPECT_TRUE (processor.hasOriginal);
}
} // namespace
