// The parts of the instrument as the docks name them, and the words of the RANDOM dock and the RESET panel.
#include "ui/commands/DockParts.h"

namespace orvo::torven::ui
{
namespace
{
    // The part of each drum; both hats share one.
    constexpr std::array<const char*, numDrums> drumParts{"KICK", "SNARE", "CLAP", "RIM",
                                                          "TOM",  "HATS",  "HATS", "METAL"};

    // The list comes in by value, so removing a part leaves the shared list that dockParts()
    // returns as it was.
    juce::StringArray without (juce::StringArray parts, const juce::String& part)
    {
        parts.removeString (part);
        return parts;
    }

    // Seven names for the eight drums, since both hats are HATS. Each call returns a new list,
    // which resetQuickKeys() extends with BELLOWS.
    juce::StringArray theKit()
    {
        return {"KICK", "SNARE", "CLAP", "RIM", "TOM", "HATS", "METAL"};
    }
} // namespace

const juce::StringArray& dockParts()
{
    // Built once, on the first call. These names must match the texts partOfEntry() returns letter
    // for letter, or a ticked chip would reset nothing.
    static const juce::StringArray parts{"KICK", "SNARE", "CLAP",   "RIM",     "TOM",
                                         "HATS", "METAL", "GROOVE", "BELLOWS", "PATTERN"};
    return parts;
}

// Sorts an entry by where it lies in the parameter table, so the ranges below depend on the order
// of the index constants.
juce::String partOfEntry (int entry)
{
    if (entry >= index::rate && entry <= index::accent)
        return "GROOVE";

    if (entry >= index::drumBase && entry < index::heat)
    {
        // The drums lie in equal blocks: drumBase + 5 * fieldsPerDrum gives drum 5, field 0, and
        // one block further gives drum 6; both are HATS.
        const int drum = (entry - index::drumBase) / index::fieldsPerDrum;
        const int field = (entry - index::drumBase) % index::fieldsPerDrum;
        // From stepsA on, a drum's fields count as PATTERN, so resetting KICK leaves its steps
        // alone.
        return field < index::stepsA ? drumParts[(size_t)drum] : "PATTERN";
    }

    if (entry >= index::heat && entry <= index::output)
        return "BELLOWS";
    if (entry >= index::patternsCD && entry < index::models)
        return "PATTERN";
    // One entry per drum here, so the offset is the drum itself: models + 6 is HATS. The range may
    // not be longer than drumParts.
    if (entry >= index::models && entry < index::solos)
        return drumParts[(size_t)(entry - index::models)];

    return {};
}

juce::String partTooltip (const juce::String& part)
{
    if (part == "HATS")
        return "HATS: the closed and the open hat: TUNE, DECAY, TONE, METAL, RING, DRIVE (RESET also LEVEL, PAN, MUTE)";
    if (part == "GROOVE")
        return "GROOVE: RATE, SWING, LENGTH, PLAY, ACCENT";
    if (part == "BELLOWS")
        return "BELLOWS: HEAT, PRESS, TONE (RESET also puts back OUT)";
    if (part == "PATTERN")
        return "PATTERN: the steps of A, B, C, D and THE SONG. RANDOM writes a beat (B a fill, C grown, D a break) "
               "and a song; RESET brings back INIT's";
    // Reached by every name not matched above, so a new part that is no drum needs its own case.
    return part + ": TUNE, DECAY, its three, DRIVE (RESET also LEVEL, PAN, MUTE)";
}

std::vector<RandomDock::Chip> dockChips()
{
    std::vector<RandomDock::Chip> chips;
    for (const auto& part : dockParts())
        chips.push_back ({part, partTooltip (part)});
    return chips;
}

std::vector<RandomDock::Quick> randomQuickKeys()
{
    return {
        {"THE BEAT", {"PATTERN"}}, {"THE KIT", theKit()}, {"THE GROOVE", {"GROOVE", "PATTERN"}}, {"ALL", dockParts()}};
}

std::vector<RandomDock::Quick> resetQuickKeys()
{
    // The kit and BELLOWS, without GROOVE and PATTERN, so the beat stays.
    auto sound = theKit();
    sound.add ("BELLOWS");
    return {
        {"SOUND ONLY", sound}, {"ALL BUT THE PATTERN", without (dockParts(), "PATTERN")}, {"EVERYTHING", dockParts()}};
}

RandomDock::Words randomWords()
{
    return {"RANDOM",
            "ROLL",
            "CLOSE",
            "ROLL (RETURN): roll again. Every roll is one undo step",
            "Close RANDOM (ESC; the RANDOM key opens it again)",
            "TICK WHAT CHANGES, THEN ROLL",
            true};
}

RandomDock::Words resetWords()
{
    return {"RESET",
            "RESET",
            "CANCEL",
            "RESET (RETURN): what is ticked goes back to the start, as one undo step",
            "CANCEL (ESC): nothing changes. The RESET key opens it again",
            "EVERYTHING ELSE STAYS. UNDO TAKES IT BACK.",
            false,
            "CLOSE",
            "CLOSE (ESC): the reset stays; UNDO takes it back. The RESET key opens this again"};
}

juce::StringArray randomFirstTicks()
{
    return {"KICK", "SNARE", "HATS"};
}

juce::StringArray resetFirstTicks()
{
    return {"KICK"};
}

// Needs room for numParams values, which are changed in place.
void resetPartsOf (float* values, const juce::StringArray& parts)
{
    Values defaults;
    defaultValues (defaults.data());

    for (int entry = 0; entry < numParams; ++entry)
    {
        const auto part = partOfEntry (entry);
        // The empty test keeps entries of no part unchanged even if the list holds an empty text.
        if (part.isNotEmpty() && parts.contains (part))
            values[entry] = defaults[(size_t)entry];
    }
}
} // namespace orvo::torven::ui
