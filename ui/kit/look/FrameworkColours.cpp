// The framework's colour ids from the palette in force.
#include "ui/kit/look/FrameworkColours.h"

#include "ui/kit/palette/Contrast.h"
#include "ui/kit/palette/ReadableText.h"

namespace orvo::torven
{
juce::Colour readableOn (juce::Colour text, std::initializer_list<juce::Colour> grounds)
{
    return readableAtRatio (text.withAlpha ((juce::uint8)0xff), std::vector<juce::Colour> (grounds), minimumTextContrast);
}

juce::Colour listGround (const SkinPalette& p)
{
    // The device dialog writes "no MIDI inputs" in a fixed grey straight onto its lists.
    return ensureContrast (p.c3, juce::Colours::grey, minimumTextContrast);
}

void applyFrameworkColours (juce::LookAndFeel_V4& lookAndFeel, const SkinPalette& p)
{
    using Scheme = juce::LookAndFeel_V4::ColourScheme;
    const auto faceText = readableOn (p.c12, {p.c3});
    const auto groundText = readableOn (p.c8, {p.c0, p.c1});
    const auto list = listGround (p);
    const auto listText = readableOn (p.c12, {list});
    // A chosen row of a list carries the file chooser's small size and date: where they cannot read on the signal
    // colour (a mid-tone in some box palettes), the row's colour moves away from its text until they can.
    const auto chosen = readableOnFill (p.c9, p.c12, {list}, smallestRowTextHeight);
    const auto highlight = chosen.fill;
    const auto highlightedText = readableOn (p.c12, {highlight});

    // windowBackground, widgetBackground, menuBackground, outline, defaultText, defaultFill, highlightedText,
    // highlightedFill, menuText: what the framework's own look derives its ids from.
    lookAndFeel.setColourScheme (
        Scheme (p.c0, p.c3, p.c3, p.c6, faceText, highlight, highlightedText, highlight, faceText));

    const std::pair<int, juce::Colour> ids[] = {
        // Text on the window and panel grounds.
        {juce::Label::textColourId, groundText},
        {juce::ToggleButton::textColourId, groundText},
        {juce::GroupComponent::textColourId, groundText},
        {juce::HyperlinkButton::textColourId, readableOn (p.c9, {p.c0, p.c1})},
        {juce::DrawableButton::textColourId, groundText},
        {juce::Slider::textBoxTextColourId, groundText},
        {juce::FileChooserDialogBox::titleTextColourId, readableOn (p.c8, {p.c1})},

        // Text fields and the caret.
        {juce::TextEditor::highlightColourId, highlight.withAlpha (0.4f)},
        {juce::TextEditor::highlightedTextColourId, readableOn (p.c12, {p.c3.overlaidWith (highlight.withAlpha (0.4f))})},
        {juce::CaretComponent::caretColourId, faceText},

        // Lists, and the file lists of a file chooser.
        // A hair short of opaque: an opaque list ground makes the framework mark the list's viewport opaque
        // too, which hides what the list paints itself (the device dialog's "no MIDI inputs" line).
        {juce::ListBox::backgroundColourId, list.withAlpha ((juce::uint8)0xfe)},
        {juce::ListBox::outlineColourId, p.c6},
        {juce::ListBox::textColourId, listText},
        {juce::DirectoryContentsDisplayComponent::textColourId, listText},
        {juce::DirectoryContentsDisplayComponent::highlightColourId, highlight},
        {juce::DirectoryContentsDisplayComponent::highlightedTextColourId, highlightedText},
        {juce::FileBrowserComponent::currentPathBoxBackgroundColourId, p.c3},
        {juce::FileBrowserComponent::currentPathBoxTextColourId, faceText},
        {juce::FileBrowserComponent::currentPathBoxArrowColourId, faceText},
        {juce::FileBrowserComponent::filenameBoxBackgroundColourId, p.c3},
        {juce::FileBrowserComponent::filenameBoxTextColourId, faceText},
        {juce::FileSearchPathListComponent::backgroundColourId, list},
    };

    for (const auto& [id, colour] : ids)
        lookAndFeel.setColour (id, colour);
}

juce::Colour tickBoxInk (const juce::Component& component, const SkinPalette& p)
{
    const bool inList = dynamic_cast<const juce::ListBox*> (&component) != nullptr ||
                        component.findParentComponentOfClass<juce::ListBox>() != nullptr;
    return inList ? readableOn (p.c12, {listGround (p)}) : readableOn (p.c8, {p.c0, p.c1});
}
} // namespace orvo::torven
