// The one place that puts a save dialog on the screen.
#include "ui/commands/SaveDialogs.h"

#include "model/UpperCase.h"
#include "ui/commands/DialogPlacement.h"
#include "ui/commands/NameFieldKeyboard.h"

namespace orvo::torven::ui
{
namespace
{
    constexpr int browserFlags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles;
    constexpr bool asksBeforeReplacing = true;
    // The framework's own size for its file dialog box.
    const juce::Point<int> defaultSize{600, 500};
} // namespace

SaveFileDialog::SaveFileDialog (const SaveDialog& dialog, juce::Component* opener, juce::Component* parent)
    : filter (dialog.pattern, {}, {}), browser (browserFlags, dialog.proposed, &filter, nullptr),
      dialogBox (opener, dialog.title, juce::String(), browser, asksBeforeReplacing,
                 browser.findColour (juce::AlertWindow::backgroundColourId), parent)
{
    // ESC is the CANCEL key's shortcut, but the framework's file name field takes ESC for itself: there it cancels too.
    if (auto* field = fileNameFieldOf (dialogBox))
        field->onEscapeKey = [this] { dialogBox.exitModalState (0); };
}

void SaveFileDialog::open (FileAnswer answer)
{
    // Over the window that opened it (the framework would centre it on the screen): with two instances in a host,
    // the musician sees which one asks.
    placeOverOpener (dialogBox, dialogBox.openedFrom, defaultSize);
    // The dialog box would keep the keyboard itself or give it to its folder's choice box or its list of files: the
    // name is what the user types.
    if (auto* field = fileNameFieldOf (dialogBox))
        giveNameFieldTheKeyboard (dialogBox, *field);

    juce::Component::SafePointer<juce::Component> shown (&dialogBox);
    dialogBox.enterModalState (
        true,
        juce::ModalCallbackFunction::create (
            [this, shown, opener = dialogBox.openedFrom, answer = std::move (answer)] (int result)
            {
                // Deleted unanswered, with what holds it.
                if (shown == nullptr)
                    return;
                const auto chosen =
                    result != 0 && browser.getNumSelectedFiles() > 0 ? browser.getSelectedFile (0) : juce::File();
                // The opener takes the keyboard while the dialog's window is still on the screen: a window manager
                // hands the focus of a window that goes to the window focused before it (openbox does), which may be
                // another editor's. A dialog the answer opens takes the keyboard in turn when it is shown.
                opener.dialogClosed();
                if (answer)
                    answer (chosen);
            }),
        false);
}

void askForSaveFileOnScreen (std::unique_ptr<SaveFileDialog>& holder, juce::Component& opener, const SaveDialog& dialog,
                             FileAnswer answer)
{
    holder = std::make_unique<SaveFileDialog> (dialog, &opener);
    holder->open (
        [&holder, answer = std::move (answer)] (const juce::File& chosen)
        {
            // Answered while holder still held it; the answer may open the next dialog into holder.
            const auto closing = std::move (holder);
            if (answer)
                answer (chosen);
        });
}

AlertRequest replaceFileQuestion (const juce::File& existing)
{
    AlertRequest question;
    question.title = upperCase (TRANS ("File already exists"));
    question.message = TRANS ("There's already a file called: FLNM").replace ("FLNM", existing.getFullPathName()) +
                       "\n\n" + TRANS ("Are you sure you want to overwrite it?");
    question.confirmText = upperCase (TRANS ("Overwrite"));
    return question;
}
} // namespace orvo::torven::ui
