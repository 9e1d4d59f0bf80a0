// THE BOXES: the page that shows the ten boxes side by side and puts the kit on one of them.
//
// Not built yet: the page shows its frame, says that the boxes are not drawn yet, and offers the way back.
// No card, glow or pick exists, so nothing here changes the kit.
#pragma once

#include "engine/drums/ScopeSnapshot.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace orvo::torven::ui
{
class BoxesView : public juce::Component, public juce::SettableTooltipClient
{
public:
    BoxesView();
    ~BoxesView() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override;

    // The latest snapshot and the box of each drum, which the cards will show.
    void update (const ScopeSnapshot& newSnapshot, const int (&newModels)[8]);

    std::function<void (int box, bool circuitsOnly)> onPick;
    std::function<void()> onMix;
    std::function<void()> onClose; // the back key and ESC

    ScopeSnapshot snapshot;
    int models[8]{};

private:
    juce::TextButton backKey{"BACK TO THE INSTRUMENT"};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BoxesView)
};
} // namespace orvo::torven::ui
