// Asking for the keyboard until the dialog's window has it, and taking in the keys typed before then.
#include "ui/commands/NameFieldKeyboard.h"

#include <optional>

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
    //
    // While the dialog opens, the field is given the keyboard again whenever it has lost it: a window manager
    // shows the window some time after it was asked, and the framework then hands the keyboard to the window's
    // first control, which need not be the field. The opening ends a moment after the window has the system's
    // focus, or at the user's first click or Tab in it. Until then the keys the field takes go through here, so
    // that the field's text stays what was typed.
    class NameFieldKeyboard final : private juce::Timer,
                                    private juce::KeyListener,
                                    private juce::MouseListener,
                                    private juce::ComponentListener
    {
    public:
        NameFieldKeyboard (juce::Component& dialogToServe, juce::TextEditor& nameField)
            : dialog (dialogToServe), field (&nameField)
        {
            field->setSelectAllWhenFocused (true);
            dialog.addKeyListener (this);
            field->addKeyListener (this);
            dialog.addMouseListener (this, true);
            dialog.addComponentListener (this);

            field->grabKeyboardFocus();
            startTimer (retryMs);
        }

    private:
        static constexpr int retryMs = 10;
        // How long the opening lasts once the window has the system's focus, and at most while it has not.
        static constexpr juce::uint32 settleMs = 300, giveUpMs = 5000;

        void timerCallback() override
        {
            const auto now = juce::Time::getMillisecondCounter();
            if (field == nullptr || now - openedAt >= giveUpMs)
                return endOpening();

            if (!field->hasKeyboardFocus (false))
                field->grabKeyboardFocus();

            auto* peer = dialog.getPeer();
            if (peer == nullptr || !peer->isFocused())
                return;
            if (!focusSeenAt)
                focusSeenAt = now;
            else if (now - *focusSeenAt >= settleMs)
                endOpening();
        }

        // The opening lasts as long as its timer runs.
        bool opening() const { return isTimerRunning(); }

        void endOpening()
        {
            stopTimer();
            // A return to the field later selects its text, as the field always does.
            if (field != nullptr)
                field->setSelectAllWhenFocused (true);
        }

        bool keyPressed (const juce::KeyPress& key, juce::Component* origin) override
        {
            if (field == nullptr || key.isKeyCode (juce::KeyPress::returnKey) ||
                key.isKeyCode (juce::KeyPress::escapeKey))
                return false;

            if (key.isKeyCode (juce::KeyPress::tabKey))
            {
                endOpening();
                return false;
            }

            // Keys for the field while it opens, and keys that reach the dialog with nothing in it focused (typed
            // into the window the dialog blocks, before the dialog's window had the keyboard).
            const bool fromDialog = origin == &dialog && !field->hasKeyboardFocus (false);
            const bool forField =
                opening() ? origin == field.getComponent() || fromDialog : fromDialog && !dialog.hasKeyboardFocus (true);
            if (!forField)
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

            const bool used = field->keyPressed (key);
            // A field whose text was set moments ago has yet to hear of it through its text value, which would
            // then put the proposed text back over what was typed: the value learns the typed text now.
            field->getTextValue();
            return used;
        }

        void mouseDown (const juce::MouseEvent&) override
        {
            // The user works the dialog themselves from here.
            endOpening();
        }

        void componentBeingDeleted (juce::Component&) override
        {
            dialog.removeKeyListener (this);
            dialog.removeMouseListener (this);
            dialog.removeComponentListener (this);
            if (field != nullptr)
                field->removeKeyListener (this);
            delete this;
        }

        juce::Component& dialog;
        juce::Component::SafePointer<juce::TextEditor> field;
        const juce::uint32 openedAt = juce::Time::getMillisecondCounter();
        std::optional<juce::uint32> focusSeenAt; // when the window was first seen with the system's focus
        bool typed = false;
    };
} // namespace

void giveNameFieldTheKeyboard (juce::Component& dialog, juce::TextEditor& field)
{
    new NameFieldKeyboard (dialog, field);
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
