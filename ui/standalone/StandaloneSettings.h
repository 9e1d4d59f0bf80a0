// The standalone program's own settings file (its audio and MIDI devices, the instrument's state, the window's
// place), read through our reader of outside XML before the framework's window sees a value of it, and saved to the
// file behind any symbolic link that stands in its place. Message thread only.
#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <utility>

namespace orvo::torven
{
// The device setup is the one value the framework parses again itself, and its parser grows a value one reference
// at a time: a setup larger than this (ours holds a few devices, well under a kilobyte) is not read.
inline constexpr int largestDeviceSetup = 32 * 1024;

class StandaloneSettings final : public juce::PropertySet, private juce::Timer
{
public:
    // Reads the file: a missing one reads as empty; a damaged one (too large, not our XML) reads as empty, and one
    // that holds more than its entries, or a device setup over the bound above, reads as what could be taken of it:
    // either way a copy is kept aside beside it and what was read takes its place at once. A file that cannot be read
    // (permissions; a folder, pipe or device), or one that cannot be kept aside, is never written over: the settings
    // then live in memory only.
    explicit StandaloneSettings (const juce::File& file);
    ~StandaloneSettings() override; // saves what is pending

    // Writes the entries now, through links; false when nothing was written.
    bool save();
    bool saveIfNeeded();

    // For the status line, when the file was kept aside: what it is kept as, once. Empty otherwise.
    juce::String takeKeptAsideNote() { return std::exchange (note, {}); }

    // Where the framework's standalone program keeps its settings: ~/.config/ORVO TORVEN.settings on Linux.
    static juce::File location();

private:
    void propertyChanged() override;
    void timerCallback() override;

    juce::File file; // empty when the file there must stay as it is
    bool needsWriting = false;
    juce::String note;
};

// The note of the standalone program's settings file, once: later calls, and a plug-in, get an empty text.
juce::String takeStandaloneSettingsNote();
} // namespace orvo::torven
