// A question a test caught instead of showing it.
#pragma once

#include "ui/commands/AlertShowing.h"

namespace orvo::test
{
// The question asked, with what receives the answer, and the dialog handed back to the asker, if any: what the
// asker holds while the question is open.
struct CaughtQuestion
{
    torven::ui::AlertRequest request;
    torven::ui::AlertAnswer answer;
    juce::Component::SafePointer<juce::Component> dialog;
};
} // namespace orvo::test
