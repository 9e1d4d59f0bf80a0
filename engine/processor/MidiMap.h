// The learned MIDI controller links, the learn handshake with the audio thread and "MIDI Map.xml".
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

namespace orvo::torven
{
constexpr int numMidiSlots = 16 * 128;   // channel (0 to 15) * 128 + controller
constexpr int firstMidiAction = 100000;  // targets from here on are actions, not parameters
constexpr int numMidiActions = 9;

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

    // Unbinds every slot linked to a target, or every slot. Atomic stores only: the audio thread's learn uses it.
    void forget (int target) noexcept;
    void forgetAll() noexcept;

    juce::ValueTree toTree() const;

    // Replaces every link with those of a "MIDI_MAP" tree; a tree of another type changes nothing.
    void readTree (const juce::ValueTree& tree, bool save);

    // Reads "MIDI Map.xml" without writing it back; a missing or unreadable file changes nothing.
    void readFile();

    // Writes the links to "MIDI Map.xml"; false when the folder or the file could not be written. A file there that
    // does not read as a map holds links the user may still want: it is first kept aside under a name of its own
    // ("MIDI Map.xml.unreadable", never over an earlier kept copy), and nothing is written when it cannot be.
    bool save();

    // "  |  UNREADABLE MIDI MAP KEPT AS ..." once after a save kept a file aside, empty otherwise. Message thread.
    juce::String takeKeptAsideNote();

private:
    juce::File keptAside; // the copy the last saves made and no status has named yet

    JUCE_DECLARE_NON_COPYABLE (MidiMap)
};
