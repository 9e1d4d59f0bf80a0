// How a small question reaches the screen: one replaceable function, so that the code that asks and the code that
// takes the answer run anywhere, also where no window can be shown.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace orvo::torven::ui
{
// A question with a confirming button and CANCEL, and a name field when it asks for a name.
struct AlertRequest
{
    juce::String title;
    juce::String message;
    juce::String confirmText{"OK"};
    bool asksForName = false;
    juce::String initialName;
};

// Receives whether the confirming button was pressed, and the name field's text (empty without a field).
using AlertAnswer = std::function<void (bool confirmed, const juce::String& name)>;

// Shows the question asynchronously beside the associated component. Returns the dialog while it is open, so its
// owner can delete it to dismiss it (the answer then comes unconfirmed, which OpenQuestion drops), or nullptr when
// nothing stays open.
using ShowAlert =
    std::function<juce::Component*(const AlertRequest& request, juce::Component* associated, AlertAnswer answer)>;

// The framework's alert window, modal without a modal loop to the associated component's window alone (see
// DialogOpener), deleted when it is answered.
juce::Component* showAlertOnScreen (const AlertRequest& request, juce::Component* associated, AlertAnswer answer);

// The one question its owner has open. Asking another dismisses it, and it goes with this object, which its owner
// holds: the answer of a dismissed question never comes, so an answer never reaches an owner that has gone.
class OpenQuestion
{
public:
    OpenQuestion() = default;
    ~OpenQuestion();

    // Asks through show (nothing, without one) beside associated.
    void ask (const ShowAlert& show, const AlertRequest& request, juce::Component* associated, AlertAnswer answer);
    // Closes the open question unanswered.
    void dismiss();
    // The dialog while it is open.
    juce::Component* dialog() const { return shown.getComponent(); }

private:
    juce::Component::SafePointer<juce::Component> shown;
    // Numbers the questions, so that a dismissed one cannot answer or clear its successor; an answer finds it gone
    // once this object has gone.
    std::shared_ptr<int> asked = std::make_shared<int> (0);

    JUCE_DECLARE_NON_COPYABLE (OpenQuestion)
};
} // namespace orvo::torven::ui
