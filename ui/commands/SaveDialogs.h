// How a save dialog reaches the screen: one replaceable function, so that the code that proposes a file and the
// code that writes the answer run anywhere, also where no dialog can be shown.
#pragma once

#include "ui/commands/AlertShowing.h"
#include "ui/commands/DialogOpener.h"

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

// The framework's own save dialog (not the system's), which warns before an existing file is replaced: its file
// browser in its dialog box, modal to the opener's window alone (see DialogOpener). Its file name takes the
// keyboard as it opens (see giveNameFieldTheKeyboard), and ESC cancels it there too, as CANCEL does.
class SaveFileDialog final
{
public:
    // parent: the component the dialog box sits in; without one it is a window of its own.
    SaveFileDialog (const SaveDialog& dialog, juce::Component* opener, juce::Component* parent = nullptr);

    // Shows it. The answer comes once, when it is answered or cancelled, unless it is deleted before; the opener takes
    // the keyboard back just before (see DialogOpener::dialogClosed). The answer may delete it.
    void open (FileAnswer answer);

    juce::FileChooserDialogBox& box() { return dialogBox; }

private:
    juce::WildcardFileFilter filter;
    juce::FileBrowserComponent browser;
    OpenerModal<juce::FileChooserDialogBox> dialogBox;
};

// Opens a save dialog from the opener, kept in holder: a new dialog replaces the one before, the dialog closes,
// unanswered, when holder lets it go, and holder lets it go once it is answered.
void askForSaveFileOnScreen (std::unique_ptr<SaveFileDialog>& holder, juce::Component& opener, const SaveDialog& dialog,
                             FileAnswer answer);

// The question that dialog asks before it replaces an existing file, in its words (title and key in capitals), for
// an existing file it did not show.
AlertRequest replaceFileQuestion (const juce::File& existing);
} // namespace orvo::torven::ui
