// The learned MIDI controller links, the learn handshake with the audio thread and "MIDI Map.xml".
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "model/RegularFile.h"
#include "model/WholeFileWrite.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace orvo::torven
{
constexpr int numMidiSlots = 16 * 128;   // channel (0 to 15) * 128 + controller
constexpr int firstMidiAction = 100000;  // targets from here on are actions, not parameters
constexpr int numMidiActions = 9;

// The longest link this build does not know that a map keeps, as the text of its element: a newer version's link
// is a few dozen bytes; a bound keeps every map that is read within what a state may hold.
constexpr int longestKeptLink = 256;

// The attribute names that the kept links of one map may use together, ours among them: a newer version's link adds
// a name or two. Every distinct name of a state counts against the reader's mostOutsideXmlNames, so links of many
// names each would make a state that is not taken back.
constexpr int mostKeptLinkNames = 16;

enum MidiAction
{
    actionRandom = 0,
    actionNextPreset,
    actionPreviousPreset,
    actionPlayStop,
    actionPlayA,
    actionPlayB,
    actionPlayC,
    actionPlayD,
    actionPlaySong
};

// Appended to the status of a learn or a forget whose map could not be written.
inline constexpr const char* mapNotSavedNote = "  |  NOT SAVED: THE MIDI MAP FILE CANNOT BE WRITTEN";

// What the status of a learn or a forget adds for the way its map's write ended: nothing when it is saved,
// mapNotSavedNote when the file is as it was, and that the file holds the new map when the disk reported an error.
juce::String mapWriteNote (WholeFileWrite outcome);

// The display name of a learn target: a table parameter, a pad axis or an action; empty for anything else.
juce::String midiTargetName (int target);

} // namespace orvo::torven

// One bound slot as a list element.
struct MidiLink
{
    int channel = 1; // 1 to 16
    int cc = 0;      // 0 to 127
    int target = 0;
};

// A change this instance made to its links, made again to the map the file holds when it is saved, so that what
// other instances learned meanwhile stays.
struct MidiMapEdit
{
    enum class Kind
    {
        learn,    // target bound to slot, and let go of everywhere else
        forget,   // target let go of everywhere
        forgetAll // every link let go of, unknown ones too
    };

    Kind kind = Kind::forgetAll;
    int slot = -1;
    int target = -1; // a learn of no target (its slot was forgotten before it was saved) changes nothing

    static MidiMapEdit learned (int slot, int target) { return { Kind::learn, slot, target }; }
    static MidiMapEdit forgotten (int target) { return { Kind::forget, -1, target }; }
    static MidiMapEdit allForgotten() { return {}; }
};

struct MidiMap
{
    MidiMap() = default;

    std::vector<juce::RangedAudioParameter*> targets; // 198 table parameters, then the four pad axes (not owned)
    juce::String folder { "ORVO TORVEN" };
    std::array<std::atomic<int>, orvo::torven::numMidiSlots> links {};   // target + 1, 0 when unbound
    std::array<std::uint8_t, orvo::torven::numMidiSlots> lastValue {};   // audio thread only
    std::atomic<int> learnTarget { -1 };
    std::atomic<int> learned { 0 };         // slot + 1 of the controller a learn has just bound
    std::atomic<int> pendingAction { -1 };
    std::atomic<int> pendingProgram { -1 };

    juce::File mapFile() const;

    // The bound slots in slot order.
    std::vector<MidiLink> boundLinks() const;

    // The lowest slot linked to a target, or -1.
    int firstSlotOf (int target) const noexcept;

    // Unbinds every slot linked to a target. Atomic stores only: the audio thread's learn uses it.
    void forget (int target) noexcept;

    // Unbinds every slot and lets go of the links this build does not know. Message thread.
    void forgetAll();

    // The links in slot order: ours, and in a slot none of ours holds, a link this build does not know as it was.
    juce::ValueTree toTree() const;

    // Replaces every link with those of a "MIDI_MAP" tree; a tree of another type changes nothing. A link to a
    // parameter this build does not have or an action it does not know (as a newer version may write) is kept as
    // it was, unbound, when it is a "LINK" of at most longestKeptLink bytes whose names, with those of the links
    // kept before it, number at most mostKeptLinkNames; a later child for the same slot replaces an earlier one of
    // either kind.
    void readTree (const juce::ValueTree& tree, bool save);

    // True when a map file holds nothing that writing this map back would lose: a bare "MIDI_MAP" root whose
    // children are all "LINK"s that bind or are kept, with no attributes of other names and nothing inside.
    bool isWholeMap (const juce::XmlElement& root) const;

    // Reads "MIDI Map.xml" without writing it back; a missing or unreadable file changes nothing.
    void readFile();

    // Writes this map whole as "MIDI Map.xml", in place of what the file holds (a restored state's map); false when
    // the folder or the file could not be written. Every write is made under a lock that every instance takes, in
    // every process, and through a link to the file the link names; a failed write leaves the file as it was. What
    // is there and is not a regular file (a folder, a pipe, a device) is left as it is. A file that does not read as
    // a whole map holds links the user may still want: a copy of it is first kept aside under a name of its own
    // ("MIDI Map.xml.unreadable", never over an earlier kept copy), and nothing is written when it cannot be.
    bool save();

    // Saves a change this instance made to its links (a learn, a forget, forgetting all): re-reads the file under
    // the lock, makes every change of this instance that no write has taken yet again to the map it holds, writes
    // that, and takes it as this map, so the learns of other instances come with it. When the file does not read as
    // a map this map is written as it is. Says how the write ended: unless written, the change goes with the next
    // save too (notSynced: the file holds it, but the disk reported an error).
    orvo::torven::WholeFileWrite saveEdit (const MidiMapEdit& edit);

    // Takes the map the file holds when another instance wrote it since this map last read or wrote it, with this
    // instance's unsaved changes made again to it; a file that does not read as a map changes nothing. True when a
    // link changed. This is no edit of this instance: nothing is written. Message thread.
    bool pickUpFileChanges();

    // "  |  UNREADABLE MIDI MAP KEPT AS ..." once after a save kept a file aside, empty otherwise. Message thread.
    juce::String takeKeptAsideNote();

private:
    struct Contents;

    juce::File keptAside; // the copy the last saves made and no status has named yet

    // Per slot: a link this build does not know, as it was read; invalid when none. Message thread only.
    std::array<juce::ValueTree, orvo::torven::numMidiSlots> unknownLinks;

    // What no write has taken yet: changes to make again to the file's map, or this map whole in place of it.
    std::vector<MidiMapEdit> unsavedEdits;
    bool wholeMapUnsaved = false;

    // The file as this map last read or wrote it.
    orvo::torven::FileStamp seenFile;

    orvo::torven::WholeFileWrite writeFile();
    juce::ValueTree treeOf (const Contents& contents) const;
    void readContents (const juce::ValueTree& tree, Contents& into) const;
    std::unique_ptr<Contents> fileWithUnsavedEdits (const juce::XmlElement* root) const;
    void takeContents (const Contents& next, const Contents& seen);

    JUCE_DECLARE_NON_COPYABLE (MidiMap)
};
