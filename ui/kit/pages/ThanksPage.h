// The thanks page and the spot over the wordmark that opens it.
//
// Not built yet beyond its frame: the page shows its title and the product's name on its dark ground, and any
// click, SPACE, RETURN or ESC closes it. The names, the fades and the drifting light are still to come.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace orvo::thanks
{
// A clickable area over the wordmark; a left release inside it calls onClick.
class NameSpot : public juce::Component, public juce::SettableTooltipClient
{
public:
    NameSpot() = default;
    ~NameSpot() override = default;

    void mouseUp (const juce::MouseEvent&) override;

    std::function<void()> onClick;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NameSpot)
};

class Page : public juce::Component, private juce::Timer
{
public:
    explicit Page (const juce::String& productName);
    ~Page() override;

    // Covers the whole of `over`, shows itself in front and takes the keyboard focus.
    void showOver (juce::Component& over);

    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;

    std::function<void()> onClose; // showOver installs hiding the page when none is set
    juce::String productName;
    float age = 0.0f; // seconds since the page was shown

private:
    void timerCallback() override;
    void close();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Page)
};
} // namespace orvo::thanks
