// The rows of the file chooser's list.
#include "ui/kit/look/LookAndFeel.h"

#include "ui/kit/palette/ReadableText.h"

namespace orvo::torven
{
// The row first works out the opaque colour its text will lie on, then passes each text colour
// through readableText with that ground and the font's height. Painting the highlight and blending
// it into the ground must therefore stay in step.
void LookAndFeel::drawFileBrowserRow (juce::Graphics& g, int width, int height, const juce::File&,
                                      const juce::String& filename, juce::Image* icon,
                                      const juce::String& fileSizeDescription, const juce::String& fileTimeDescription,
                                      bool isDirectory, bool isItemSelected, int, juce::DirectoryContentsDisplayComponent& dcc)
{
    // The display interface is not itself a component, hence the cast. When it succeeds, colours
    // set on the list itself win over this look's; otherwise the look's own are used.
    auto* list = dynamic_cast<juce::Component*> (&dcc);
    const auto colour = [this, list] (int id) { return list != nullptr ? list->findColour (id) : findColour (id); };

    // What the row's text lies on: the list's ground, and the highlight over it on the chosen row.
    auto ground = juce::Colours::black.overlaidWith (colour (juce::ListBox::backgroundColourId));
    if (isItemSelected)
    {
        const auto highlight = colour (juce::DirectoryContentsDisplayComponent::highlightColourId);
        g.fillAll (highlight);
        // A translucent highlight is blended over the list's ground, so text is judged against the
        // mixture actually seen.
        ground = ground.overlaidWith (highlight);
    }

    constexpr int iconWidth = 32;
    // The icon keeps 2 units clear inside its 32-unit column and is only ever shrunk, not
    // enlarged. With no valid icon the default folder or document drawing stands in; if that is
    // null too, the column stays empty and the name still starts at 32.
    if (icon != nullptr && icon->isValid())
        g.drawImageWithin (*icon, 2, 2, iconWidth - 4, height - 4,
                           juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, false);
    else if (const auto* image = isDirectory ? getDefaultFolderImage() : getDefaultDocumentFileImage())
        image->drawWithin (g, juce::Rectangle<float> (2.0f, 2.0f, iconWidth - 4.0f, (float)height - 4.0f),
                           juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);

    const auto text = colour (isItemSelected ? juce::DirectoryContentsDisplayComponent::highlightedTextColourId
                                             : juce::DirectoryContentsDisplayComponent::textColourId);
    // Lettering follows the row height: a row 20 high gives a name of 14 and details of 10.
    const auto nameFont = juce::Font ((float)height * 0.7f);
    g.setColour (readableText (text, ground, nameFont.getHeight()));
    g.setFont (nameFont);

    // Size and date appear only for files in rows wider than 450. At width 600 the name runs from
    // 32 to 420, the size ends at 472, and the date runs from 480 to 592.
    if (width > 450 && !isDirectory)
    {
        const auto sizeX = juce::roundToInt ((float)width * 0.7f);
        const auto dateX = juce::roundToInt ((float)width * 0.8f);
        g.drawFittedText (filename, iconWidth, 0, sizeX - iconWidth, height, juce::Justification::centredLeft, 1);

        const auto detailFont = juce::Font ((float)height * 0.5f);
        // Dimming comes before readableText, so the check is made on the dimmed colour at the
        // smaller size.
        g.setColour (readableText (text.withMultipliedAlpha (0.7f), ground, detailFont.getHeight()));
        g.setFont (detailFont);
        g.drawFittedText (fileSizeDescription, sizeX, 0, dateX - sizeX - 8, height, juce::Justification::centredRight,
                          1);
        g.drawFittedText (fileTimeDescription, dateX, 0, width - 8 - dateX, height, juce::Justification::centredRight,
                          1);
    }
    else
    {
        // Folders and narrow rows have no detail columns, so the name takes all the width after
        // the icon.
        g.drawFittedText (filename, iconWidth, 0, width - iconWidth, height, juce::Justification::centredLeft, 1);
    }
}
} // namespace orvo::torven
