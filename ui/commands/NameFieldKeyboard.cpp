// The field first in its window's focus order, and the keys typed into the window the dialog blocks.
#include "ui/commands/NameFieldKeyboard.h"

#include "ui/commands/DialogOpener.h"
#include "ui/kit/controls/KeyboardFocus.h"

namespace orvo::torven::ui
{
namespace
{
    // A file list still reading its folder when the dialog opens picks the proposed file once it finds it, and
    // writes that name into the field over what was typed by then.
    void stopPendingFilePicks (juce::Component& component)
    {
        if (auto* list = dynamic_cast<juce::DirectoryContentsDisplayComponent*> (&component))
            list->setSelectedFile ({});
        for (auto* child : component.getChildren())
            stopPendingFilePicks (*child);
    }

    // Lives as long as its dialog and deletes itself with it.
    class NameFieldKeyboard final : private juce::KeyListener, private juce::ComponentListener
    {
    public:
        NameFieldKeyboard (juce::Component& dialogToServe, juce::TextEditor& nameField)
            : dialog (dialogToServe), field (&nameField)
        {
            field->setSelectAllWhenFocused (true);
            makeFirstForKeyboard (*field);
            dialog.addKeyListener (this);
            field->addKeyListener (this);
            dialog.addComponentListener (this);
        }

        // Types a key into the field: the first one typed replaces the proposed name.
        bool type (const juce::KeyPress& key)
        {
            if (field == nullptr)
                return false;

            if (!typed)
            {
                // The first key replaces the proposed name, and a later gain of the focus keeps what was typed.
                typed = true;
                if (!field->hasKeyboardFocus (false))
                    field->selectAll();
                field->setSelectAllWhenFocused (false);
                stopPendingFilePicks (dialog);
            }

            // A field's text value tells the field of the text it was last set to some time after (the proposed name,
            // set as the dialog opened), and the field then shows that text again: the value learns each key's text.
            const bool used = field->keyPressed (key);
            field->getTextValue();
            return used;
        }

    private:
        bool keyPressed (const juce::KeyPress& key, juce::Component* origin) override
        {
            if (field == nullptr || key.isKeyCode (juce::KeyPress::returnKey) ||
                key.isKeyCode (juce::KeyPress::escapeKey) || key.isKeyCode (juce::KeyPress::tabKey))
                return false;

            // The keys the field has, and those typed into the window the dialog blocks while nothing in the dialog
            // has the keyboard: they reach the dialog itself. A window manager that gives the focus to the window
            // under the pointer (twm) gives it back to that window when the menu the dialog was chosen from goes.
            // Keys typed into a window another dialog blocks reach the dialog opened last, and belong to the other.
            const bool forField = origin == field.getComponent() ||
                                  (origin == &dialog && !dialog.hasKeyboardFocus (true) &&
                                   &dialogForKeysSentTo (dialog) == &dialog);
            return forField && type (key);
        }

        void componentBeingDeleted (juce::Component&) override
        {
            dialog.removeKeyListener (this);
            dialog.removeComponentListener (this);
            if (field != nullptr)
                field->removeKeyListener (this);
            delete this;
        }

        juce::Component& dialog;
        juce::Component::SafePointer<juce::TextEditor> field;
        bool typed = false;
    };
} // namespace

void giveNameFieldTheKeyboard (juce::Component& dialog, juce::TextEditor& field)
{
    auto* keyboard = new NameFieldKeyboard (dialog, field);
    // Keys typed into the opener's window that a later dialog received come here (see sendKeyTypedInOpener).
    if (auto* opened = dynamic_cast<OpenedDialog*> (&dialog))
        opened->takeKeyTypedInOpener = [keyboard] (const juce::KeyPress& key) { return keyboard->type (key); };
}

juce::TextEditor* fileNameFieldOf (juce::Component& dialog)
{
    // The browser's folder list is a choice box: its one text field of its own is the file's name.
    if (auto* browser = dynamic_cast<juce::FileBrowserComponent*> (&dialog))
    {
        for (auto* child : browser->getChildren())
            if (auto* field = dynamic_cast<juce::TextEditor*> (child))
                return field;
        return nullptr;
    }

    for (auto* child : dialog.getChildren())
        if (auto* field = fileNameFieldOf (*child))
            return field;
    return nullptr;
}
} // namespace orvo::torven::ui
