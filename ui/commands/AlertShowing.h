// How a small question reaches the screen: one replaceable function, so that the code that asks and the code that
// takes the answer run anywhere, also where no window can be shown.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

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
// owner can delete it to dismiss it (the answer then never comes), or nullptr when nothing stays open.
using ShowAlert =
    std::function<juce::Component*(const AlertRequest& request, juce::Component* associated, AlertAnswer answer)>;

// The framework's alert window, modal without a modal loop, deleted when it is answered.
juce::Component* showAlertOnScreen (const AlertRequest& request, juce::Component* associated, AlertAnswer answer);
} // namespace orvo::torven::ui
