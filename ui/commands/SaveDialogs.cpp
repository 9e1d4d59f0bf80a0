// The one place that puts a save dialog on the screen.
#include "ui/commands/SaveDialogs.h"

#include "model/UpperCase.h"
#include "ui/commands/NameFieldKeyboard.h"

namespace orvo::torven::ui
{
void askForSaveFileOnScreen (std::unique_ptr<juce::FileChooser>& holder, const SaveDialog& dialog, FileAnswer answer)
{
    holder = std::make_unique<juce::FileChooser> (dialog.title, dialog.proposed, dialog.pattern, false);

    constexpr int flags = juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles |
                          juce::FileBrowserComponent::warnAboutOverwriting;
    holder->launchAsync (flags,
                         [answer = std::move (answer)] (const juce::FileChooser& chooser)
                         {
                             if (answer)
                                 answer (chooser.getResult());
                         });

    // The framework's dialog, modal from its launch, leaves the keyboard to its list of files: the name is what
    // the user types.
    if (auto* dialogBox = juce::Component::getCurrentlyModalComponent())
        if (auto* field = fileNameFieldOf (*dialogBox))
            giveNameFieldTheKeyboard (*dialogBox, *field);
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
