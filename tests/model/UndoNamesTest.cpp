// Undo step names: label, separator and time, and reading the label back.
#include <gtest/gtest.h>

#include "model/UndoNames.h"

namespace
{
using namespace orvo::torven;

// Builds undo step names with transactionName and takes them apart again with transactionLabel. A
// name is the label, this separator and the time in milliseconds; the label is what stands before
// the first separator, or CHANGE if nothing does.
const juce::String separator = juce::String::charToString (0x1f);

TEST (TransactionName, IsLabelSeparatorAndTheCurrentMilliseconds)
{
    // The clock is read on both sides of the call, so the time in the name must lie between the
    // two.
    const auto before = juce::Time::currentTimeMillis();
    const auto name = transactionName ("RANDOM  KICK");
    const auto after = juce::Time::currentTimeMillis();

    ASSERT_TRUE (name.startsWith ("RANDOM  KICK" + separator));
    const auto time = name.fromFirstOccurrenceOf (separator, false, false);
    EXPECT_TRUE (time.containsOnly ("0123456789"));
    EXPECT_FALSE (time.startsWithChar ('0'));
    EXPECT_GE (time.getLargeIntValue(), before);
    EXPECT_LE (time.getLargeIntValue(), after);
}

TEST (TransactionName, EmptyLabelGivesSeparatorAndDigits)
{
    const auto name = transactionName ({});
    ASSERT_TRUE (name.startsWith (separator));
    // Skipping one character drops the separator and leaves the digits.
    EXPECT_TRUE (name.substring (1).containsOnly ("0123456789"));
    EXPECT_EQ (transactionLabel (name), "CHANGE");
}

TEST (TransactionName, EqualLabelsAMillisecondApartGiveDistinctNames)
{
    const auto first = transactionName ("SONG  4 SLOTS");
    // Read after the first name was made, so once the clock leaves this value the second name is
    // sure to carry a later time. Read before it, the wait could end in the very millisecond the
    // first name used.
    const auto startedAt = juce::Time::currentTimeMillis();
    while (juce::Time::currentTimeMillis() == startedAt)
        juce::Thread::sleep (1);
    const auto second = transactionName ("SONG  4 SLOTS");

    EXPECT_NE (first, second);
    EXPECT_EQ (transactionLabel (first), transactionLabel (second));
}

TEST (TransactionLabel, TakesTheTextBeforeTheFirstSeparator)
{
    struct Case
    {
        juce::String name, label;
    };
    const Case cases[] = {
        {"", "CHANGE"},                                         // recorded without a name
        {"OUTS  KICK OWN", "OUTS  KICK OWN"},                   // a bare label, no time
        {separator + "1700000000000", "CHANGE"},                // begins with the separator
        {"A" + separator + "B" + separator + "123", "A"},       // cut at the first separator
        {"  lower case  " + separator + "1", "  lower case  "}, // no trimming, no case change
    };
    for (const auto& c : cases)
        EXPECT_EQ (transactionLabel (c.name), c.label) << c.name;
}

TEST (TransactionLabel, ReadsBackEveryLabelWithoutASeparator)
{
    // A single space is a label of its own and must not turn into CHANGE, and the double spaces
    // inside labels must survive.
    for (const juce::String label : {"RANDOM  KICK SNARE", "PRESET  THE HAMMER", "x", " ", "KICK  A  STEP 16  ON"})
        EXPECT_EQ (transactionLabel (transactionName (label)), label);
}
} // namespace
