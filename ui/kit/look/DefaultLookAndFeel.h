// Installs a look-and-feel as the framework's default for as long as this object lives.
//
// Several editors may be open in one host process, each with a look-and-feel of its own. Each sets its
// look-and-feel on its own top component too, so its controls never depend on which one is the default.
// On the way out the default is touched only while it is still this installation's: it passes to the
// most recent installation still alive, or back to the framework's own when none is left.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvo::torven
{
class ScopedDefaultLookAndFeel
{
public:
    ScopedDefaultLookAndFeel (juce::LookAndFeel& lookAndFeel, juce::Component& topComponent);
    ~ScopedDefaultLookAndFeel();

private:
    juce::LookAndFeel& lookAndFeel;
    juce::Component::SafePointer<juce::Component> topComponent;

    JUCE_DECLARE_NON_COPYABLE (ScopedDefaultLookAndFeel)
};
} // namespace orvo::torven
