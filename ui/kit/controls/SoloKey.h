// A drum's SOLO key: a learnable key that runs its own action when Alt-clicked.
#pragma once

#include "ui/kit/controls/Learnable.h"

#include <functional>

namespace orvo::torven::ui
{
class SoloKey : public Learnable<juce::TextButton>
{
public:
    using Learnable<juce::TextButton>::Learnable;

    // Runs instead of the toggle on an Alt-click released over the key; empty: the key toggles as usual.
    std::function<void()> onAltClick;

    void mouseUp (const juce::MouseEvent&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SoloKey)
};
} // namespace orvo::torven::ui
