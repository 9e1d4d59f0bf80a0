// The instrument's single look-and-feel: skin colours and shapes for the framework's buttons, menus,
// combo boxes, sliders, tooltips and tick boxes, every other framework component's colours from the skin, and
// the embedded sans face as the default lettering.
//
// Variants come from component properties set by the control's owner: "style" on buttons ("pill",
// the default, "solo", "light", "tab", "preset", "icon"), "side" ("light") and "bipolar" on knobs.
// Nothing is cached: every call reads the palette in force, so a skin change needs only
// applyPalette() and a repaint.
#pragma once

#include "ui/kit/look/Fonts.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvo::torven
{
class LookAndFeel : public juce::LookAndFeel_V4
{
public:
    LookAndFeel();
    ~LookAndFeel() override;

    // Copies the palette in force into the framework's colour ids.
    void applyPalette();

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;
    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    juce::Font getPopupMenuFont() override;
    // A submenu opens beside its item, over no other column of its menu where it can (MenuWindows.cpp).
    juce::Component* getParentComponentForMenuOptions (const juce::PopupMenu::Options&) override;
    void preparePopupMenuWindow (juce::Component& window) override;

    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY, int buttonW,
                       int buttonH, juce::ComboBox&) override;
    juce::Font getComboBoxFont (juce::ComboBox&) override;
    void positionComboBoxText (juce::ComboBox&, juce::Label&) override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    // Tick boxes of the framework's lists and toggle buttons (the device dialog's MIDI inputs).
    void drawTickBox (juce::Graphics&, juce::Component&, float x, float y, float w, float h, bool ticked,
                      bool isEnabled, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    // The file chooser's "up" key: its arrow in the key text colour, so it reads on the key face of every look.
    juce::Button* createFileBrowserGoUpButton() override;

    // A row of the file chooser's list, laid out as the framework lays it out, with the size and date in the row's
    // own text colour, dimmed as far as they still read (the framework draws them in a fixed dark grey).
    void drawFileBrowserRow (juce::Graphics&, int width, int height, const juce::File&, const juce::String& filename,
                             juce::Image* icon, const juce::String& fileSizeDescription,
                             const juce::String& fileTimeDescription, bool isDirectory, bool isItemSelected,
                             int itemIndex, juce::DirectoryContentsDisplayComponent&) override;

    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                           juce::Rectangle<int> parentArea) override;
    void drawTooltip (juce::Graphics&, const juce::String& text, int width, int height) override;

private:
    // Keeps the embedded faces alive while this look is in use.
    juce::SharedResourcePointer<EmbeddedFonts> fonts;
    // The menu windows this look has prepared that may still be open, oldest first.
    std::vector<juce::Component::SafePointer<juce::Component>> openMenuWindows;
    // The screen area the menu window being made opens at: for a submenu, its item's row.
    juce::Rectangle<int> nextMenuTarget;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LookAndFeel)
};
} // namespace orvo::torven
