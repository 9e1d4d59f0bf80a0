// The editor's settings file: the skin, the window's scale and the panel choices, shared by every instance.
#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <memory>

namespace orvo::torven
{
// Keys of the editor's settings file.
namespace settingsKeys
{
    inline constexpr const char* skin = "skin";
    inline constexpr const char* skinFollowsBox = "skinFollowsBox";
    inline constexpr const char* edit = "edit";
    inline constexpr const char* song = "song";
    inline constexpr const char* boxesSeen = "boxesSeen";
    inline constexpr const char* scale = "scale";
    inline constexpr const char* random = "random";
    inline constexpr const char* reset = "reset";
} // namespace settingsKeys

// The window's scale range; the design space is 1000 x 864 units.
inline constexpr float minimumEditorScale = 0.7f;
inline constexpr float maximumEditorScale = 1.75f;

// "Brenvik/ORVO TORVEN.settings" in the user's application-data folder (~/.config on Linux), apart from the
// standalone program's own settings file.
juce::File editorSettingsLocation();

// XML, saved 3000 ms after a change that no writer saved itself, no process lock.
juce::PropertiesFile::Options editorSettingsOptions();

// Our settings file holds a few short keys; the framework reads one in time that grows with the square of its
// entries, so a larger file is refused unread, as a damaged one.
inline constexpr size_t largestEditorSettingsFile = 64 * 1024;

// The settings file at its location, read whole by our own reader. A missing file reads as empty: every key then
// takes its default, and the next write makes the file. A damaged one (too large, not our XML) is first copied
// aside beside it under a name of its own and reads as empty; one that holds more than its entries (attributes on
// its root, other elements, entries one level deeper) is copied aside too, and the entries read from it are written
// into a new file at once. keptAsideNote (when given) says so for the status line. A file that cannot be read
// (permissions; a folder, pipe or device), or one that could not be kept aside, is never written over. A link in the
// file's place is written through to the file it names and stays a link; a link that loops, or that ends in a
// folder that is not there, is never written.
std::unique_ptr<juce::PropertiesFile> openEditorSettings (juce::String* keptAsideNote = nullptr);

// The stored "scale" as a float, 1.0 when missing or not finite, clamped to 0.7 .. 1.75.
float storedEditorScale (const juce::PropertiesFile* settings);

// Sets a key and saves the file at once when that changed anything. False when the file holds the value only in
// memory: no settings, a file that is left as it is, or a folder that cannot be written.
bool writeEditorSetting (juce::PropertiesFile* settings, juce::StringRef key, const juce::var& value);

// Said once in the status line when a setting could not be saved.
inline constexpr const char* settingsNotSavedStatus = "SETTINGS  |  NOT SAVED: THE SETTINGS FILE CANNOT BE WRITTEN";
} // namespace orvo::torven
