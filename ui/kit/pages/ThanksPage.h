// The thanks page and the spot over the wordmark that opens it.
//
// The page covers the whole content on a dark ground: a title, a line naming the product, a dedication, four
// headed sections of names and a closing line. The lines fade in one after the other while a soft light drifts
// from side to side; lines brighten near the light, names also under the mouse. It scrolls when its content is
// taller than the window; any click, SPACE, RETURN or ESC closes it. Its clock runs while it is shown. Once the
// lines have faded in, the light moves in steps too small to see, and each step repaints only what it crosses:
// the ground within its reach and the lines it brightens or dims. Message thread only.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace orvo::thanks
{
// A clickable area over the wordmark; a left release inside it that is not a popup-menu click calls onClick.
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

class Page : public juce::Component, public juce::Timer
{
public:
    // How a laid-out line is drawn.
    enum class SpotKind
    {
        bright = 1, // a large bright line
        grey = 2,   // a small grey line
        ruled = 3,  // a dim line with rules on both sides
        name = 4    // a name in a row of names: the only kind that reacts to the mouse
    };

    struct Spot
    {
        juce::String text;
        juce::Font font;
        float x = 0, y = 0, w = 0, h = 0; // in content coordinates, before scrolling
        SpotKind kind = SpotKind::grey;
        float order = 0; // place in the order of creation; delays the fade-in
    };

    explicit Page (const juce::String& productName);
    ~Page() override;

    // Covers the whole of `over`, from the top and with a fresh fade-in, in front and with the keyboard focus.
    void showOver (juce::Component& over);

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;
    void visibilityChanged() override;
    void timerCallback() override;

    // How far the content can scroll: its height past the view (the page less the hint's 30 px), or 0.
    float maxScroll() const;
    // Scrolls to an offset, limited to 0 .. maxScroll, and repaints.
    void scrollTo (float offset);
    // The line at the bottom: how to scroll (only when there is something to scroll) and how to close.
    juce::String hintText() const;
    // The age at which every line and the hint show in full.
    float settledAge() const;
    // The x of the light's centre at the page's age, on the steps it moves by.
    float lightX() const;
    // How far the light moves in one step: the distance over which the ground it lights changes by one level of 255
    // (a line it passes brightens by about three). Each step repaints most of the page; a finer one would do that
    // several times over for each change that shows.
    float lightStep() const;

    std::function<void()> onClose; // showOver installs stopping the clock and hiding the page when none is set
    juce::String productName;
    std::vector<Spot> spots;
    float scrollOffset = 0.0f;
    float age = 0.0f; // seconds since the page was shown
    float contentHeight = 0.0f;
    int hoverSpot = -1; // index in spots of the name under the mouse

private:
    void close();
    // The box of one spot where it is now shown, with its shadows; nothing for -1.
    void repaintSpot (int index);
    juce::Rectangle<int> spotArea (int index) const;
    juce::Point<float> lightCentreAt (float x) const;
    // What a step of the light from one x to another changes.
    void repaintLightStep (float from, float to);
    // A line's colour with the light at a point: brighter near it (or under the mouse), lifted to read there.
    juce::Colour lineColour (int index, juce::Point<float> light) const;
    juce::Rectangle<float> hintArea() const;
    juce::Colour hintColour (juce::Point<float> light) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Page)
};
} // namespace orvo::thanks
