// The one place that puts a question on the screen.
#include "ui/commands/AlertShowing.h"

#include "ui/commands/DialogOpener.h"
#include "ui/commands/NameFieldKeyboard.h"

namespace orvo::torven::ui
{
namespace
{
    const juce::String nameField{"name"};
} // namespace

juce::Component* showAlertOnScreen (const AlertRequest& request, juce::Component* associated, AlertAnswer answer)
{
    auto* window = new OpenerModal<juce::AlertWindow> (associated, request.title, request.message,
                                                       juce::MessageBoxIconType::NoIcon, associated);
    if (request.asksForName)
        window->addTextEditor (nameField, request.initialName, {});
    window->addButton (request.confirmText, 1, juce::KeyPress (juce::KeyPress::returnKey));
    window->addButton ("CANCEL", 0, juce::KeyPress (juce::KeyPress::escapeKey));
    // Typing replaces the proposed name at once, whenever the window manager hands the window the keyboard.
    if (auto* field = window->getTextEditor (nameField))
        giveNameFieldTheKeyboard (*window, *field);

    juce::Component::SafePointer<juce::AlertWindow> shown (window);
    // The callback runs before the window is deleted, so the field can still be read. The answer may ask the next
    // question, which then keeps the keyboard.
    window->enterModalState (true,
                             juce::ModalCallbackFunction::create (
                                 [shown, opener = window->openedFrom, answer = std::move (answer),
                                  asksForName = request.asksForName] (int result)
                                 {
                                     juce::String name;
                                     if (asksForName && shown != nullptr)
                                         name = shown->getTextEditorContents (nameField);
                                     if (answer)
                                         answer (result == 1, name);
                                     opener.dialogClosed();
                                 }),
                             true);

    return window;
}

OpenQuestion::~OpenQuestion()
{
    dismiss();
}

void OpenQuestion::ask (const ShowAlert& show, const AlertRequest& request, juce::Component* associated,
                        AlertAnswer answer)
{
    if (!show)
        return;

    dismiss();
    const int question = *asked;
    shown = show (request, associated,
                  [this, count = std::weak_ptr<int> (asked), question,
                   answer = std::move (answer)] (bool confirmed, const juce::String& name)
                  {
                      const auto live = count.lock();
                      if (live == nullptr || *live != question)
                          return;
                      // The dialog is on its way out; a follow-up question may take its place.
                      shown = nullptr;
                      if (answer)
                          answer (confirmed, name);
                  });
}

void OpenQuestion::dismiss()
{
    ++*asked;
    delete shown.getComponent();
}
} // namespace orvo::torven::ui
