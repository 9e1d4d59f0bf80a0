// The table's values as a preset, kit or sequence file holds them: read out of its state tree, or why not.
#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace orvo::torven
{
struct PresetValues
{
    enum class Outcome
    {
        read,
        notOurs,    // the root is not this instrument's state (the caller's check)
        notANumber, // a table entry's value text is no decimal number ("abc", "", "0.5junk", "nan", "inf")
        tooLarge,   // a table entry's value is a number too large for a value ("1e999")
        noValues    // no child holds an id and a value: nothing in the file says what the sound is
    };

    Outcome outcome = Outcome::noValues;
    int index = -1; // the table entry whose value refused the tree
};

// Every child with both an "id" and a "value" counts, whatever its type; each table entry whose id it names takes
// its value, and entries it does not name keep their defaults (all of them when no id is the table's: a file of
// another build's parameters reads as the defaults). A damaged number refuses the whole tree: a half-read
// sound is no sound the user saved. values is written only when the outcome is read. The tree's type is the
// caller's to check.
PresetValues readPresetValues (const juce::ValueTree& tree, float* values);
} // namespace orvo::torven
