// The end of every SAVE of a preset, kit or sequence: the state written as the file the save dialog answered, after
// a question where that would replace a file the dialog never showed.
#include "ui/editor/OrvoTorvenEditor.h"

using namespace orvo::torven;

void OrvoTorvenEditor::saveUserFile (const ui::UserFileKind& kind, const juce::File& proposed,
                                     std::function<void (const juce::String&)> onSaved)
{
    juce::Component::SafePointer<OrvoTorvenEditor> editor (this);
    askForSaveFile ({kind.dialogTitle, proposed, "*." + juce::String (kind.extension)},
                    [editor, &kind, onSaved = std::move (onSaved)] (const juce::File& answer)
                    {
                        if (editor == nullptr)
                            return;

                        // The state is taken as it stands when the file is written, after any question.
                        const auto target = ui::saveTargetFor (answer, kind);
                        const auto save = [editor, &kind, onSaved, file = target.file]
                        {
                            const auto saved = ui::saveStateFile (editor->processorRef.stateTree(), file, kind,
                                                                  editor->statusSetter());
                            if (saved.isNotEmpty() && onSaved)
                                onSaved (saved);
                        };
                        if (!target.asksFirst)
                        {
                            save();
                            return;
                        }

                        // The question goes with the editor: its answer comes only while the editor lives.
                        editor->saveQuestion.ask (
                            editor->showAlert, ui::replaceFileQuestion (target.file), editor.getComponent(),
                            [editor, save, file = target.file] (bool confirmed, const juce::String&)
                            {
                                if (confirmed)
                                    save();
                                else
                                    editor->setStatus (ui::notSavedStatus (file, "THE FILE IS LEFT AS IT IS"));
                            });
                    });
}
