// How a save dialog reaches the screen: one replaceable function, so that the code that proposes a file and the
// code that writes the answer run anywhere, also where no dialog can be shown.
#pragma once

#include "ui/commands/AlertShowing.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace orvo::torven::ui
{
// What a save dialog shows: its title, the file it proposes and the pattern of the files it lists.
struct SaveDialog
{
    juce::String title;
    juce::File proposed;
    juce::String pattern;
};

// Receives the file the user chose, or an empty file when the dialog was cancelled.
using FileAnswer = std::function<void (const juce::File&)>;

// Asks asynchronously for a file to save to.
using AskForSaveFile = std::function<void (const SaveDialog& dialog, FileAnswer answer)>;

// The framework's own chooser (not the system's), which warns before an existing file is replaced. It lives in
// holder: a new dialog replaces the one before, and the dialog closes, unanswered, when holder lets it go.
void askForSaveFileOnScreen (std::unique_ptr<juce::FileChooser>& holder, const SaveDialog& dialog, FileAnswer answer);

// The question that chooser asks before it replaces an existing file, in its words (title and key in capitals), for
// an existing file it did not show.
AlertRequest replaceFileQuestion (const juce::File& existing);
} // namespace orvo::torven::ui
