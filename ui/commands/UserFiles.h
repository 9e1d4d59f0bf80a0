// The user's preset, kit and sequence files: their kinds, listing a folder, checking a file before its values are
// taken, the file a save dialog proposes, the file its answer saves to and writing the state as a file. Message thread
// only.
#pragma once

#include <juce_data_structures/juce_data_structures.h>

class OrvoTorvenProcessor;

namespace orvo::torven::ui
{
// One kind of user file: where it lives, how it is named and what the save dialog and status line call it.
struct UserFileKind
{
    juce::File (*folder)();
    const char* extension;   // without the dot
    const char* holds;       // the "holds" root attribute of a saved file; empty for presets
    const char* folderLabel; // "MY PRESETS"
    const char* dialogTitle;
};

extern const UserFileKind presetFiles, kitFiles, sequenceFiles;

// The largest user file that is read at all.
inline constexpr juce::int64 maxUserFileBytes = 1024 * 1024;

// The files directly in folder whose extension is extension in any case, hidden ones left out, sorted by name
// without regard to case; a name on disk that is not UTF-8 is listed as Latin-1 (UserFileAccess). A missing folder
// lists nothing.
juce::Array<juce::File> listUserFiles (const juce::File& folder, const juce::String& extension);

// Reads a user file into a value array through the processor's reader. Returns an empty text when the values were
// taken, else why not (for the status line), with values untouched.
juce::String readUserFile (const OrvoTorvenProcessor& processor, const juce::File& file, float* values);

// A user's name as the status line shows it: in capitals, what would break the line (a newline, a tab, any control
// character) as a blank, and cut to longestStatusName characters, so that the fields beside it stay in view.
inline constexpr int longestStatusName = 40;
juce::String statusName (const juce::String& name);

// "NOT LOADED  |  why  |  NAME" and "NOT SAVED  |  why  |  NAME": the reason first, where a long name cannot push
// it out of view.
juce::String notLoadedStatus (const juce::File& file, const juce::String& why);
juce::String notSavedStatus (const juce::File& file, const juce::String& why);

// The file a save dialog proposes for a held name: the name made a legal file name with no path in it (and no
// leading dots, which would hide it), cut to a length in bytes that every file system takes, "INIT" when nothing is
// left, directly inside folder.
juce::File proposedFile (const juce::File& folder, const juce::String& heldName, const juce::String& extension);

// The file a save dialog's answer saves to, and whether the user is to be asked before it is replaced.
struct SaveTarget
{
    juce::File file;
    bool asksFirst = false;
};

// The kind's extension is forced on the answer (one that differs only in case is kept: the user picked that file), and
// its name is trimmed of blanks at both ends, as a proposed one is. The dialog asked about an existing file it
// answered, which is then replaced as it is spelt without a second question. A file that only the forced extension
// names, or the same name with the extension in other capitals, was never asked about: when such a file exists it is
// the one saved to (the menus never list a name twice), after the question. A cancelled dialog (an empty answer) gives
// an empty file.
SaveTarget saveTargetFor (const juce::File& answer, const UserFileKind& kind);

// Writes the state as a save target's file, and says how it went through status, with the reason when nothing was
// written: nothing is written when the file is no regular file (a folder, a pipe). Returns the name saved (the
// file's name without extension), also when the new file took the old one's place but the disk reported an error
// (the status says so), or an empty text when nothing was written. An empty file writes and says nothing.
juce::String saveStateFile (juce::ValueTree state, const juce::File& file, const UserFileKind& kind,
                            const std::function<void (const juce::String&)>& status);
} // namespace orvo::torven::ui
