// The help texts of a drum strip's controls.
#include "ui/editor/DrumHelpText.h"

#include "model/ParamSpec.h"

#include <array>

namespace orvo::torven
{
namespace
{
    // What the drum's own three knobs do, in drum order; the two hats share theirs.
    constexpr std::array<std::array<const char*, 3>, numDrums> ownKnobTexts{{
        {"CLICK: the beater on the skin, from a soft thump to a hard click; it also opens the kick's top end",
         "BEND: how far the pitch falls into the note (0 .. 5 octaves). Up: the long dive of a big kick",
         "BEND TIME: how fast it falls. Short: punch. Long: a boom that drops"},
        {"TONE: the snares, dark to bright", "SNAPPY: the drum against the snares under it",
         "SNAP: how long the snares rattle on after the drum"},
        {"TONE: dull hands to a sharp crack", "SPREAD: how far apart the hands are, a tight clap to a loose crowd",
         "ROOM: the room after the clap"},
        {"TONE: how bright the rim rings", "CLICK: the stick's click on the rim",
         "WOOD: a rim shot (0) to a clave of wood (100 %)"},
        {"SKIN: the stick on the skin, and how bright the drum is", "BEND: how far the pitch falls (0 .. 2 octaves)",
         "BEND TIME: how fast it falls"},
        {"TONE: the hat from dark to thin and bright",
         "METAL: noise (0) to six square waves beating against each other (100 %): the metal",
         "RING: how much the hat rings at its own pitch"},
        {"TONE: the hat from dark to thin and bright",
         "METAL: noise (0) to six square waves beating against each other (100 %): the metal",
         "RING: how much the hat rings at its own pitch"},
        {"TONE: how bright the metal is", "BELL: a cowbell (0) to a cymbal (100 %)",
         "RING: how long and loud the metal sings at its pitch"},
    }};

    // In the same drum order as ownKnobTexts: drum 4 plays note 45, drum 7 note 56. A list too
    // long does not compile, but one too short does, and leaves note 0 for the drums at its end.
    constexpr std::array<int, numDrums> drumNotes{36, 38, 39, 37, 45, 42, 46, 56};
} // namespace

// The kinds do not follow the order of a strip's knobs: in setUpStrip knob 6 is PAN and asks for
// kind 7, while knob 7 is LEVEL and asks for kind 6.
juce::String drumHelpText (int drum, int kind)
{
    const auto name = drumName (drum);

    switch (kind)
    {
    case 1:
        return "DECAY: how long the " + name + " rings";
    case 2:
    case 3:
    case 4:
        // Kinds 2 to 4 become columns 0 to 2: drum 0 with kind 3 gives the kick's BEND text. These
        // texts come from a table, so the drum is checked first, and one out of range gets an
        // empty text.
        return drum >= 0 && drum < numDrums ? juce::String (ownKnobTexts[(size_t)drum][(size_t)(kind - 2)])
                                            : juce::String();
    case 5:
        return "DRIVE: the " + name + " pushed into the fire: rounder, then louder, then broken";
    case 6:
        return "LEVEL: the " + name + "'s level (double-click: back to the start)";
    case 7:
        return "PAN: the " + name + " left to right";
    case 8:
        return "MUTE: the sequence stops playing the " + name + ". Its steps stay; MIDI notes still play it";
    // Kind 0 lands here, and so does any unknown number: a new kind without a case of its own
    // would show the TUNE text.
    default:
        return "TUNE: the " + name + "'s pitch";
    }
}

int drumNote (int drum)
{
    // The range is tested before the cast, which would turn -1 into a huge index. The 0 given for
    // an unknown drum is also a valid MIDI note number, so a caller that must tell them apart has
    // to check the drum itself.
    return drum >= 0 && drum < numDrums ? drumNotes[(size_t)drum] : 0;
}
} // namespace orvo::torven
