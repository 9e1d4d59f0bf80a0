// The framework's own components (the device dialog, alert windows, file choosers, text fields, lists, labels,
// tick boxes, the standalone program's title bar) read in every skin and box palette: each text keeps 4.5:1
// against the ground it is drawn on.
#include <gtest/gtest.h>

#include "ui/KitLook.h"
#include "ui/kit/look/FrameworkColours.h"
#include "ui/kit/palette/Contrast.h"

#include <functional>

namespace
{
using namespace orvo::torven;
using orvo::test::KitLook;

// A box of -1 means the skin's own palette; values from 0 up pick a box palette.
struct Look
{
    juce::String name;
    Skin skin;
    int box;
};

// Gives the three plain skins first, then one entry for each box palette, laid over BLANCO. The
// names appear in failure messages. A palette added to numBoxPalettes is covered without a change
// here.
std::vector<Look> everyLook()
{
    std::vector<Look> looks{{"ORVO", Skin::orvo, -1}, {"NOCHE", Skin::noche, -1}, {"BLANCO", Skin::blanco, -1}};
    for (int box = 0; box < numBoxPalettes; ++box)
        looks.push_back ({"box " + juce::String (box), Skin::blanco, box});
    return looks;
}

// Each case pairs a text colour with the grounds it can be drawn on, and the loop measures every
// pair in every look. A text with two grounds, such as a label on a window or on an alert panel,
// has to read on both.
TEST (FrameworkColours, EveryTextReadsOnItsGround)
{
    using Id = int;
    using Colour = std::function<juce::Colour (juce::LookAndFeel_V4&)>;
    // Returns a lookup, not a colour. The cases are built once, before the loop changes skins, so
    // a colour fetched here would stay that of the first look.
    const auto id = [] (Id colourId) -> Colour { return [colourId] (juce::LookAndFeel_V4& l) { return l.findColour (colourId); }; };
    // A translucent fill over the ground it lies on.
    const auto over = [] (Id fill, Id ground) -> Colour
    { return [=] (juce::LookAndFeel_V4& l) { return l.findColour (ground).overlaidWith (l.findColour (fill)); }; };

    const Colour windowGround = id (juce::ResizableWindow::backgroundColourId),
                 panelGround = id (juce::AlertWindow::backgroundColourId), listGround = id (juce::ListBox::backgroundColourId);

    // tickBoxInk is given a component, so the two cases differ by parentage: one component sits
    // inside a list box, the other has no parent and stands for a dialog's. The list is declared
    // first and so outlives its child.
    juce::ListBox list;
    juce::Component inList, onDialog;
    list.addChildComponent (inList);

    const struct
    {
        const char* what;
        Colour text;
        std::vector<Colour> grounds;
    } cases[] = {
        {"label", id (juce::Label::textColourId), {windowGround, panelGround}},
        {"toggle button", id (juce::ToggleButton::textColourId), {windowGround, panelGround}},
        {"group title", id (juce::GroupComponent::textColourId), {windowGround, panelGround}},
        {"link", id (juce::HyperlinkButton::textColourId), {windowGround, panelGround}},
        {"drawable button", id (juce::DrawableButton::textColourId), {windowGround, panelGround}},
        {"slider text box", id (juce::Slider::textBoxTextColourId), {windowGround, panelGround}},
        {"alert window", id (juce::AlertWindow::textColourId), {panelGround}},
        {"file chooser title", id (juce::FileChooserDialogBox::titleTextColourId), {panelGround}},
        {"text field", id (juce::TextEditor::textColourId), {id (juce::TextEditor::backgroundColourId)}},
        {"selected text in a field",
         id (juce::TextEditor::highlightedTextColourId),
         {over (juce::TextEditor::highlightColourId, juce::TextEditor::backgroundColourId)}},
        {"list row", id (juce::ListBox::textColourId), {listGround}},
        {"the framework's grey on a list", [] (juce::LookAndFeel_V4&) { return juce::Colours::grey; }, {listGround}},
        {"file list row", id (juce::DirectoryContentsDisplayComponent::textColourId), {listGround}},
        {"chosen file",
         id (juce::DirectoryContentsDisplayComponent::highlightedTextColourId),
         {over (juce::DirectoryContentsDisplayComponent::highlightColourId, juce::ListBox::backgroundColourId)}},
        {"file chooser's folder box",
         id (juce::FileBrowserComponent::currentPathBoxTextColourId),
         {id (juce::FileBrowserComponent::currentPathBoxBackgroundColourId)}},
        {"file chooser's name field",
         id (juce::FileBrowserComponent::filenameBoxTextColourId),
         {id (juce::FileBrowserComponent::filenameBoxBackgroundColourId)}},
        {"property label", id (juce::PropertyComponent::labelTextColourId), {id (juce::PropertyComponent::backgroundColourId)}},
        {"text property",
         id (juce::TextPropertyComponent::textColourId),
         {id (juce::TextPropertyComponent::backgroundColourId)}},
        {"popup menu", id (juce::PopupMenu::textColourId), {id (juce::PopupMenu::backgroundColourId)}},
        {"popup menu header", id (juce::PopupMenu::headerTextColourId), {id (juce::PopupMenu::backgroundColourId)}},
        {"popup menu highlighted row",
         id (juce::PopupMenu::highlightedTextColourId),
         {over (juce::PopupMenu::highlightedBackgroundColourId, juce::PopupMenu::backgroundColourId)}},
        {"tooltip", id (juce::TooltipWindow::textColourId), {id (juce::TooltipWindow::backgroundColourId)}},
        {"title bar",
         id (juce::DocumentWindow::textColourId),
         {[] (juce::LookAndFeel_V4& l)
          { return l.getCurrentColourScheme().getUIColour (juce::LookAndFeel_V4::ColourScheme::widgetBackground); }}},
        {"tick box in a list", [&] (juce::LookAndFeel_V4&) { return tickBoxInk (inList, paletteInForce()); }, {listGround}},
        {"tick box on a dialog",
         [&] (juce::LookAndFeel_V4&) { return tickBoxInk (onDialog, paletteInForce()); },
         {windowGround, panelGround}},
    };

    // One kit is switched through all the looks. The lookups above, and paletteInForce() in the
    // tick box cases, are evaluated after each switch.
    KitLook kit;
    for (const auto& look : everyLook())
    {
        kit.use (look.skin);
        kit.useBox (look.box);
        for (const auto& c : cases)
            for (size_t g = 0; g < c.grounds.size(); ++g)
            {
                const auto ground = c.grounds[g](kit.lookAndFeel);
                // The ratio ignores alpha, so translucent text is first blended onto its ground.
                // Half-transparent white on black would otherwise score 21, while the grey that
                // the eye sees scores a little over 5.
                const auto text = ground.overlaidWith (c.text (kit.lookAndFeel));
                EXPECT_GE (contrastRatio (text, ground), minimumTextContrast)
                    << c.what << " on ground " << g << " in " << look.name << ": " << text.toDisplayString (false)
                    << " on " << ground.toDisplayString (false);
            }
    }
}

// Two promises of readableOn: a colour that already reads keeps its RGB and just becomes opaque,
// and any other is changed until it reads on all the grounds given.
TEST (FrameworkColours, ReadableTextKeepsThePaletteColourWhereItReads)
{
    const struct
    {
        juce::Colour text;
        // The list refers to an array that lives as long as `cases`; a copy of the struct kept
        // beyond that would not take the colours along.
        std::initializer_list<juce::Colour> grounds;
        juce::Colour expected;
    } cases[] = {
        // Already 4.5:1 or more: the colour itself, opaque.
        {juce::Colour (0x80e4e2da), {juce::Colour (0xff131211)}, juce::Colour (0xffe4e2da)},
        // White on light grey (the device dialog's labels in BLANCO before): darkened until it reads.
        {juce::Colours::white, {juce::Colour (0xffe7e5df), juce::Colour (0xffefede8)}, {}},
    };
    for (const auto& c : cases)
    {
        const auto result = readableOn (c.text, c.grounds);
        EXPECT_EQ (result.getAlpha(), 0xff);
        // A default colour in the table means that no exact result is fixed. White on the two
        // light greys starts at about 1.3 at best, and there the alpha and the contrast are
        // checked, not the shade.
        if (c.expected != juce::Colour())
        {
            EXPECT_EQ (result, c.expected);
        }
        // Every ground is checked because the harder one decides. For dark text that is the darker
        // grey, e7e5df.
        for (const auto ground : c.grounds)
            EXPECT_GE (contrastRatio (result, ground), minimumTextContrast) << ground.toDisplayString (false);
    }
}
} // namespace

// The file chooser's "up" key draws its arrow so that it stands out from the key face it sits on.
TEST (FrameworkColours, FileChooserUpArrowShowsOnItsKey)
{
    // The key is painted into an image and two of its pixels are compared, so this tests what is
    // really drawn and not just the colour ids.
    for (const auto& look : everyLook())
    {
        SCOPED_TRACE (look.name);
        KitLook kit (look.skin);
        if (look.box >= 0)
            kit.useBox (look.box);

        // The look hands over a new button that the caller owns. The kit is declared earlier, so
        // the look outlives the button that uses it.
        std::unique_ptr<juce::Button> goUp (kit.lookAndFeel.createFileBrowserGoUpButton());
        goUp->setLookAndFeel (&kit.lookAndFeel);
        goUp->setBounds (0, 0, 48, 32);
        // The image starts out cleared to transparent, so what is read back comes from the
        // button's own painting.
        juce::Image image (juce::Image::ARGB, 48, 32, true);
        {
            // The graphics context gets a scope of its own, so that drawing is finished before the
            // pixels are read.
            juce::Graphics g (image);
            goUp->paintEntireComponent (g, true);
        }

        // At 48 by 32 this point lies near the left edge, on the bare face, and the next one on
        // the centre line a little below the middle, in the arrow. A new button size or arrow
        // shape means choosing both points again.
        const auto face = image.getPixelAt (6, 16);
        const auto arrow = image.getPixelAt (24, 20);
        // The limit is 3, lower than the 4.5 for text, because the arrow is a graphic sign.
        EXPECT_GE (contrastRatio (arrow, face), 3.0) << face.toString() << " / " << arrow.toString();
        goUp->setLookAndFeel (nullptr);
    }
}
