// The ORVO PAD's panel inside the editor, over the processor's pad engine.
//
// Not built yet: only the names the editor holds it by. The pad key opens nothing until the panel exists; the pad
// engine itself runs in the processor and works through its host parameters.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvo::pad
{
// The look the editor hands the panel, built from the palette in force.
struct Style
{
};

class Panel : public juce::Component
{
public:
    Panel() = default;
    ~Panel() override = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Panel)
};
} // namespace orvo::pad
