// The dock behind the RANDOM dock and the RESET panel: part chips, quick keys, AMOUNT and the go key.
//
// Not built yet: only the interface the editor holds it by. Nothing constructs a dock until the RANDOM and
// RESET commands exist, so neither panel opens.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace orvo::torven::ui
{
class RandomDock : public juce::Component
{
public:
    RandomDock() = default;
    ~RandomDock() override = default;

    // The number of part chips; the editor's layout sizes the dock by it.
    int getNumChips() const noexcept { return 0; }

    // Whether an original is held and shown instead of the roll; the editor's tick keeps it in step.
    void setOriginalState (bool /*hasOriginal*/, bool /*showingOriginal*/) {}

    // Rolls the ticked parts at the dock's amount (the MIDI action RANDOM).
    void go() {}

    std::function<void (const juce::StringArray&, float)> onGo;
    std::function<void()> onClose;
    std::function<void()> onOriginal;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RandomDock)
};
} // namespace orvo::torven::ui
