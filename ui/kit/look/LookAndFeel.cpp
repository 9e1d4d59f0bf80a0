// The look-and-feel's lettering and colour ids, and its menus, combo boxes, tooltips and tick boxes.
#include "ui/kit/look/LookAndFeel.h"

#include "ui/kit/look/Drawing.h"
#include "ui/kit/look/FrameworkColours.h"
#include "ui/kit/palette/PaletteInForce.h"

namespace orvo::torven
{
// The sans face has to be the default before anything is lettered: sansFont names no typeface, so
// menus, combo boxes and tooltips get the embedded face only through this default.
LookAndFeel::LookAndFeel()
{
    setDefaultSansSerifTypeface (fonts->sans);
    applyPalette();
}

LookAndFeel::~LookAndFeel() = default;

// Stores the colours by value under the framework's ids, so a change of palette shows there only
// after this runs again. The drawing methods below read the palette in force at each paint
// instead.
void LookAndFeel::applyPalette()
{
    const auto& p = paletteInForce();

    // Every id the framework's components read, then the look's own: each text readable on its ground (the
    // palettes' colours where they already are).
    applyFrameworkColours (*this, p);

    const auto menuHighlight = p.c12.withAlpha ((juce::uint8)0xd9);
    setColour (juce::ResizableWindow::backgroundColourId, p.c0);
    setColour (juce::PopupMenu::backgroundColourId, p.c3);
    setColour (juce::PopupMenu::textColourId, readableOn (p.c12, {p.c3}));
    setColour (juce::PopupMenu::headerTextColourId, readableOn (p.c13, {p.c3}));
    setColour (juce::PopupMenu::highlightedBackgroundColourId, menuHighlight);
    // The chosen row swaps the menu's colours, c3 text on a c12 plate. The plate is 0xd9 (217 of
    // 255, about 85%) opaque, so the text is measured against the mix of plate and menu ground,
    // not against c12 alone.
    setColour (juce::PopupMenu::highlightedTextColourId, readableOn (p.c3, {p.c3.overlaidWith (menuHighlight)}));
    // drawTooltip and tooltipLayout take c3 and c12 straight from the palette, so changing these
    // two ids alone leaves the painted tooltip as it is.
    setColour (juce::TooltipWindow::backgroundColourId, p.c3);
    setColour (juce::TooltipWindow::textColourId, readableOn (p.c12, {p.c3}));
    setColour (juce::AlertWindow::backgroundColourId, p.c1);
    setColour (juce::AlertWindow::textColourId, readableOn (p.c8, {p.c1}));
    setColour (juce::TextEditor::backgroundColourId, p.c3);
    setColour (juce::TextEditor::textColourId, readableOn (p.c12, {p.c3}));
    setColour (juce::TextEditor::outlineColourId, p.c6);
    setColour (juce::TextEditor::focusedOutlineColourId, p.c12);
    setColour (juce::TextButton::buttonColourId, p.c4);
    setColour (juce::ComboBox::textColourId, p.c12);
    setColour (juce::TextButton::textColourOffId, p.c8);
    setColour (juce::BubbleComponent::backgroundColourId, p.c3);
    setColour (juce::BubbleComponent::outlineColourId, p.c2);
    setColour (juce::ScrollBar::thumbColourId, p.c7.withAlpha ((juce::uint8)0x99));
}

//==============================================================================
void LookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    const auto& p = paletteInForce();
    g.setColour (p.c3);
    g.fillRect (0, 0, width, height);
    // The frame is translucent (0x4c, about 30%) and blends with the fill, so the fill has to come
    // first.
    g.setColour (p.c12.withAlpha ((juce::uint8)0x4c));
    g.drawRect (0, 0, width, height, 1);
}

juce::Font LookAndFeel::getPopupMenuFont()
{
    return sansFont (15.0f, 0.06f);
}

//==============================================================================
void LookAndFeel::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int, juce::ComboBox& box)
{
    const auto& p = paletteInForce();
    const auto w = (float)width, h = (float)height;

    // The label covers most of the box, so the face also lights while the mouse is over the label.
    drawKeyFace (g, {0.5f, 0.5f, std::max (0.0f, w - 1.0f), std::max (0.0f, h - 1.0f)}, box.isMouseOver (true));

    juce::Path arrow;
    // A downward triangle 6 wide and 3.5 high, placed from the right edge: in a 100 by 24 box its
    // top runs from x 87.5 to 93.5 at y 10.5, and its tip is at (90.5, 14).
    arrow.addTriangle (w - 12.5f, h / 2.0f - 1.5f, w - 6.5f, h / 2.0f - 1.5f, w - 9.5f, h / 2.0f + 2.0f);
    g.setColour (box.isEnabled() ? p.c12.withAlpha ((juce::uint8)0x99) : p.c13.withAlpha ((juce::uint8)0x66));
    g.fillPath (arrow);
}

juce::Font LookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return sansFont (14.0f, 0.06f);
}

void LookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // Stops 12 pixels short of the right edge to leave room for the arrow: a box 100 wide gives a
    // label from 4 to 88.
    label.setBounds (4, 0, box.getWidth() - 16, box.getHeight());
    label.setFont (getComboBoxFont (box));
    // Set on the label itself, because the look's general label colour is chosen for the window
    // and panel grounds, while this text lies on a key face.
    label.setColour (juce::Label::textColourId, paletteInForce().c12);
    if (label.getJustificationType() != juce::Justification::centredLeft)
        label.setJustificationType (juce::Justification::centredLeft);
}

//==============================================================================
void LookAndFeel::drawTickBox (juce::Graphics& g, juce::Component& component, float x, float y, float w, float h,
                               bool ticked, bool isEnabled, bool, bool)
{
    // As the framework draws it, in an ink that reads on the ground under the box (a list, or the dialog).
    const auto ink = tickBoxInk (component, paletteInForce()).withMultipliedAlpha (isEnabled ? 1.0f : 0.5f);
    const juce::Rectangle<float> box (x, y, w, h);

    g.setColour (ink);
    g.drawRoundedRectangle (box, 4.0f, 1.0f);

    if (ticked)
    {
        const auto tick = getTickShape (0.75f);
        // The tick is stretched to fill the inset box without keeping its proportions: a 20 by 20
        // box gives it 12 by 10.
        g.fillPath (tick, tick.getTransformToScaleToFit (box.reduced (4.0f, 5.0f), false));
    }
}

//==============================================================================
juce::Rectangle<int> LookAndFeel::getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                                    juce::Rectangle<int> parentArea)
{
    const auto layout = tooltipLayout (tipText, 300.0f);
    // The margins, 11 at each side and 8 above and below, must match those in drawTooltip.
    // Rounding up keeps the text from wrapping differently there: a layout 120.3 wide gives 143,
    // which leaves 121 for the text.
    const int w = (int)std::ceil (layout.getWidth() + 22.0f);
    const int h = (int)std::ceil (layout.getHeight() + 16.0f);

    // Open away from the nearer edges of the parent area.
    const int x = screenPos.x > parentArea.getX() + parentArea.getWidth() / 2 ? screenPos.x - w - 12 : screenPos.x + 16;
    // With a parent from 0 to 600 and a tip 30 high, a pointer at 500 puts the top at 462, and one
    // at 100 puts it at 120. A pointer exactly on the middle opens downwards.
    const int y = screenPos.y > parentArea.getY() + parentArea.getHeight() / 2 ? screenPos.y - h - 8 : screenPos.y + 20;
    // Moves a tip that would stick out back inside, and shrinks one larger than the parent area.
    return juce::Rectangle<int> (x, y, w, h).constrainedWithin (parentArea);
}

void LookAndFeel::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    const auto& p = paletteInForce();
    g.setColour (p.c3);
    g.fillRect (0, 0, width, height);

    g.setColour (p.c12.withAlpha ((juce::uint8)0x66));
    g.drawRect (0, 0, width, height, 1);
    // This bar covers the frame's left edge a second time, so at 0x66 (40%) the outermost column
    // builds up to 64%.
    g.fillRect (0, 0, 3, height);

    tooltipLayout (text, (float)(width - 22))
        .draw (g, {11.0f, 8.0f, (float)std::max (0, width - 22), (float)std::max (0, height - 16)});
}
} // namespace orvo::torven
