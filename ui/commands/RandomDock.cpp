// The dock's keys, its layout in its own pixels, its painting and its state string.
#include "ui/commands/RandomDock.h"

#include "ui/kit/look/Drawing.h"
#include "ui/kit/look/Fonts.h"
#include "ui/kit/look/TextGrounds.h"
#include "ui/kit/palette/PaletteInForce.h"
#include "ui/kit/palette/ReadableText.h"

namespace orvo::torven::ui
{
namespace
{
    // The 36 pixels of the bottom row hold a 24 pixel key and 12 free pixels under it.
    // textLineArea takes half of rowHeight as the keys' centre, so bottomHeight - 12 has to stay
    // equal to rowHeight.
    constexpr int margin = 16, gap = 6, rowHeight = 24, titleHeight = 38, bottomHeight = 36;
    // The text line is centred on the bottom keys and wraps onto up to three lines, into the room beside them.
    constexpr int textLineHeight = 44, textLineLines = 3;
    // 78 is a 72 pixel chip plus the 6 pixel gap, so chips stay at least 72 wide as long as one
    // column fits.
    constexpr int chipSlot = 78; // a chip and its gap, for the number of columns
    constexpr int wideFrom = 540;

    juce::Font dockFont()
    {
        return sansFont (14.0f, 0.06f);
    }

    // The dock's plate, laid over its own face (the window colour at 0xF0) over the window.
    std::vector<juce::Colour> plate (const SkinPalette& p)
    {
        // The inner layer has to match the c0 fill at the start of paint: the text colours are
        // worked out against these grounds, not against what is really on the screen.
        return overlaid (overlaid (grounds::panel (p), p.c0.withAlpha ((juce::uint8)0xf0)),
                         p.c1.withAlpha ((juce::uint8)0xdb));
    }

    // Dim text that still reads on the panel: light palettes ask for more.
    juce::Colour dimText (const SkinPalette& p)
    {
        // 14.0f is the height dockFont uses; paint passes the same figure for its own colours, so
        // the places change together.
        return readableText (dimPanelText (p), plate (p), 14.0f);
    }

    // A key that never takes the keyboard, so RETURN and ESC always reach the dock.
    void setUpKey (juce::Button& key)
    {
        key.getProperties().set ("style", "pill");
        key.setWantsKeyboardFocus (false);
        key.setMouseClickGrabsKeyboardFocus (false);
    }

    // Only ASCII digits pass, so amountFromState can take c - '0' as a value from 0 to 9.
    bool isDigit (juce::juce_wchar c)
    {
        return c >= '0' && c <= '9';
    }
} // namespace

// The chips are made before the quick keys, whose tooltips compare with the number of chips, and
// the ticks are set last, when there are chips to tick. The callbacks are still empty here: the
// owner sets them afterwards.
RandomDock::RandomDock (std::vector<Chip> chipList, std::vector<Quick> quickList, const juce::StringArray& ticked,
                        Words dockWords)
    : words (std::move (dockWords))
{
    setWantsKeyboardFocus (true);

    for (auto& chip : chipList)
    {
        auto key = std::make_unique<juce::TextButton> (chip.part);
        key->setTooltip (chip.tip);
        key->setClickingTogglesState (true);
        setUpKey (*key);
        // The click has already flipped the toggle when this runs, so updateGoKey counts the new
        // state.
        key->onClick = [this]
        {
            updateGoKey();
            repaint();
        };
        addAndMakeVisible (*key);
        chips.push_back ({std::move (key), chip.part});
    }

    for (auto& quick : quickList)
    {
        auto key = std::make_unique<juce::TextButton> (quick.label);
        key->setButtonText (quick.label);
        // Only the number of parts is compared: a quick key naming as many parts as there are
        // chips is described as ticking everything.
        key->setTooltip (quick.parts.size() == (int)chips.size() ? juce::String ("Tick everything")
                                                                 : "Tick " + quick.parts.joinIntoString (", "));
        setUpKey (*key);
        key->onClick = [this, parts = quick.parts] { tickOnly (parts); };
        addAndMakeVisible (*key);
        quickKeys.push_back ({std::move (key), quick.parts});
    }

    amount.setSliderStyle (juce::Slider::LinearHorizontal);
    amount.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    amount.setRange (0.0, 100.0, 1.0);
    amount.setValue (defaultAmount, juce::dontSendNotification);
    amount.setDoubleClickReturnValue (true, defaultAmount);
    amount.setTooltip ("AMOUNT: subtle (a nudge from where it is) .. wild (anything goes). Double-click = 60%");
    amount.setWantsKeyboardFocus (false);
    // The slider has no text box; paint writes its word and percentage on the dock, so a new value
    // has to repaint the dock.
    amount.onValueChange = [this] { repaint(); };
    addChildComponent (amount);
    // A hidden slider keeps its value: without words.random the dock still stores an amount and
    // still hands it to onGo.
    amount.setVisible (words.random);

    setUpKey (goKey);
    goKey.setToggleState (true, juce::dontSendNotification);
    goKey.setButtonText (words.goText);
    goKey.setTooltip (words.goTip);
    goKey.onClick = [this] { go(); };

    setUpKey (closeKey);
    closeKey.setButtonText (words.closeText);
    closeKey.setTooltip (words.closeTip);
    // This runs inside a key the dock owns, so onClose must not delete the dock before it returns;
    // the editor posts its toggle for that reason.
    closeKey.onClick = [this]
    {
        if (onClose)
            onClose();
    };

    addAndMakeVisible (goKey);
    addAndMakeVisible (closeKey);

    setUpKey (originalKey);
    originalKey.onClick = [this]
    {
        if (onOriginal)
            onOriginal();
    };
    addChildComponent (originalKey);

    // shownOriginalState starts at -1, which no real state equals, so this first call gets past
    // the early return and sets up the key's text, tooltip and visibility. It also runs resized
    // while the dock has no size yet.
    setOriginalState (false, false);
    tickOnly (ticked);
}

RandomDock::~RandomDock()
{
    // The owner's callbacks may hold what goes before the dock.
    onGo = nullptr;
    onClose = nullptr;
    onOriginal = nullptr;
}

//==============================================================================
void RandomDock::go()
{
    // RETURN comes here without passing through goKey, so the disabled key alone would not stop an
    // empty roll. The ticks are copied before the call, and the owner may change them meanwhile.
    // An amount of 60 is handed over as 0.6.
    const auto parts = tickedParts();
    if (!parts.isEmpty() && onGo)
        onGo (parts, (float)amount.getValue() / 100.0f);
}

void RandomDock::setOriginalState (bool hasRoll, bool showingOriginal)
{
    // Both flags packed into one number: no roll is 0, a roll that plays is 2, the original shown
    // after a roll is 3.
    const int state = 2 * (hasRoll ? 1 : 0) + (showingOriginal ? 1 : 0);
    if (state == shownOriginalState)
        return;
    shownOriginalState = state;

    originalKey.setVisible (hasRoll);
    originalKey.setButtonText (showingOriginal ? "BACK TO RANDOM" : "ORIGINAL");
    // Has to be set before resized, which reads the toggle to choose the key's width.
    originalKey.setToggleState (showingOriginal, juce::dontSendNotification);
    originalKey.setTooltip (showingOriginal
                                ? "BACK TO RANDOM: the last roll again (one undo step)"
                                : "ORIGINAL: the sound you had before you rolled (one undo step). Click again: back "
                                  "to the roll");
    // The dock's own size has not changed, so nothing else would lay it out again; the key's width
    // and the text line's room both depend on the new state.
    resized();
    repaint();
}

void RandomDock::showCloseKeeps()
{
    if (words.keptCloseText.isEmpty())
        return;
    // Nothing puts the first text back: it returns with the next dock the owner makes.
    closeKey.setButtonText (words.keptCloseText);
    closeKey.setTooltip (words.keptCloseTip);
}

void RandomDock::tickOnly (const juce::StringArray& parts)
{
    for (auto& chip : chips)
        chip.key->setToggleState (parts.contains (chip.part), juce::dontSendNotification);

    // The toggles were set without notification, so no chip's onClick has done this.
    updateGoKey();
    repaint();
}

void RandomDock::updateGoKey()
{
    goKey.setEnabled (!tickedParts().isEmpty());
}

// Follows the chips and not the order of the clicks, so the same ticks give the same state string
// and the same list for onGo.
juce::StringArray RandomDock::tickedParts() const
{
    juce::StringArray parts;
    for (const auto& chip : chips)
        if (chip.key->getToggleState())
            parts.add (chip.part);
    return parts;
}

juce::TextButton* RandomDock::chipFor (const juce::String& part) const
{
    for (const auto& chip : chips)
        if (chip.part == part)
            return chip.key.get();
    return nullptr;
}

// Compares with the text on the key; the first match wins, and an unknown label gives nullptr.
juce::TextButton* RandomDock::quickKeyFor (const juce::String& label) const
{
    for (const auto& quick : quickKeys)
        if (quick.key->getButtonText() == label)
            return quick.key.get();
    return nullptr;
}

void RandomDock::setTextLine (const juce::String& text)
{
    textLine = text;
    repaint();
}

//==============================================================================
juce::String RandomDock::getState() const
{
    // Part names are joined by spaces and parted at spaces again in setState, so a name must not
    // contain one.
    return juce::String ((int)amount.getValue()) + "|" + tickedParts().joinIntoString (" ");
}

void RandomDock::setState (const juce::String& state)
{
    // An empty string, as when nothing is stored yet, leaves the constructor's ticks and amount.
    // "80|" does have its bar: it sets 80 and unticks every chip.
    const int bar = state.indexOfChar ('|');
    if (bar < 0)
        return;

    // Silent, so onValueChange does not repaint; tickOnly does so at the end.
    amount.setValue (amountFromState (state.substring (0, bar)), juce::dontSendNotification);

    // Single spaces part the names: two in a row give an empty name, which ticks nothing.
    juce::StringArray parts;
    const auto names = state.substring (bar + 1);
    if (names.isNotEmpty())
    {
        int start = 0;
        // "KICK  HATS" with two spaces: the first, at 4, gives "KICK"; the second, at 5, gives an
        // empty name; the rest from 6 is added after the loop as "HATS".
        for (int space = names.indexOfChar (' '); space >= 0; space = names.indexOfChar (start, ' '))
        {
            parts.add (names.substring (start, space));
            start = space + 1;
        }
        parts.add (names.substring (start));
    }
    parts.removeEmptyStrings();
    tickOnly (parts);
}

// Reads leading white space, one sign and then digits, and ignores what follows: "75.9" gives 75,
// "-5" gives 0, "250" gives 100, and "", "-" or "abc" give 60.
int RandomDock::amountFromState (const juce::String& text)
{
    auto c = text.getCharPointer();
    while (c.isWhitespace())
        ++c;

    bool negative = false;
    if (*c == '-' || *c == '+')
        negative = *c++ == '-';

    if (!isDigit (*c))
        return defaultAmount;

    // Anything past the range takes its end, however many digits follow.
    int value = 0;
    // Capping at 1000 in each round keeps the next value * 10 + 9 at 10009 or less, so a long run
    // of digits cannot overflow the int. The cap lies above 100, so the result is still limited
    // correctly.
    for (; isDigit (*c); ++c)
        value = std::min (1000, value * 10 + (int)(*c - '0'));

    return juce::jlimit (0, 100, negative ? -value : value);
}

juce::String RandomDock::amountWord (int value)
{
    if (value < 25)
        return "SUBTLE";
    if (value < 50)
        return "MILD";
    if (value < 80)
        return "BOLD";
    return "WILD";
}

//==============================================================================
bool RandomDock::keyPressed (const juce::KeyPress& key)
{
    using Mods = juce::ModifierKeys;
    // Masks out the three modifiers that matter here, so other flags, such as a held mouse button,
    // do not count. SHIFT + RETURN falls through to false and is offered to the parent.
    const bool plain =
        (key.getModifiers().getRawFlags() & (Mods::shiftModifier | Mods::ctrlModifier | Mods::altModifier)) == 0;

    if (plain && key.getKeyCode() == juce::KeyPress::returnKey)
    {
        go();
        // Taken even when nothing was ticked, so RETURN does not go on to the parent components.
        return true;
    }

    if (plain && key.getKeyCode() == juce::KeyPress::escapeKey)
    {
        if (onClose)
            onClose();
        return true;
    }

    return false;
}

// Lays the chips and the quick row out from the top and the bottom keys from the lower edge. Sizes
// are held at zero or more, because this also runs before the dock has a size.
void RandomDock::resized()
{
    const int W = getWidth(), H = std::max (getHeight(), 0);
    const int w = std::max (W - 2 * margin, 0);
    auto area = juce::Rectangle<int> (0, 0, std::max (W, 0), H);

    area.removeFromTop (titleHeight);

    // The chip grid: as many columns of chipSlot as fit, never none, never more than there are chips.
    const int n = (int)chips.size();
    if (n > 0)
    {
        // With W = 500, w is 468 and 474 / 78 gives 6 columns; 14 chips then need (14 + 5) / 6 = 3
        // rows, and each chip is (474 - 36) / 6 = 73 wide.
        const int columns = juce::jlimit (1, n, (w + gap) / chipSlot);
        const int rows = (n + columns - 1) / columns;
        const int chipWidth = (w + gap - gap * columns) / columns;

        int next = 0;
        for (int r = 0; r < rows; ++r)
        {
            const auto row = area.removeFromTop (rowHeight);
            // left counts the pixels still free before the right margin. Widths and gaps are both
            // taken from it, so keys shrink to nothing instead of running past the margin; the two
            // rows below work the same way.
            int x = margin, left = w;
            for (int slot = 0; slot < columns; ++slot)
            {
                if (next < n)
                {
                    const int width = std::min (chipWidth, left);
                    chips[(size_t)next++].key->setBounds (x, row.getY(), width, row.getHeight());
                    x += width;
                    left -= width;
                }
                const int g = std::min (gap, left);
                x += g;
                left -= g;
            }
            area.removeFromTop (gap);
        }
    }

    area.removeFromTop (4);
    const auto quickRow = area.removeFromTop (rowHeight);

    // paint reads this too: the AMOUNT label is drawn only when the wide layout has left room for
    // it.
    wide = W >= wideFrom;
    {
        const int minimum = wide ? 66 : 56;
        int x = margin, left = w;
        for (auto& quick : quickKeys)
        {
            const int text = (int)dockFont().getStringWidthFloat (quick.key->getButtonText());
            // A label 40 pixels wide asks for 62: a wide dock raises that to 66, a narrow one
            // keeps 62.
            const int width = std::min (std::max (text + 22, minimum), left);
            quick.key->setBounds (x, quickRow.getY(), width, quickRow.getHeight());
            x += width;
            left -= width;
            const int g = std::min (gap, left);
            x += g;
            left -= g;
        }

        // x already stands a gap past the last quick key. The 70 pixels take the AMOUNT label,
        // which paint draws from 64 to 6 pixels left of the slider.
        const int sliderX = x + (wide ? 70 : 4);
        // The 96 pixels kept free on the right are for the word and percentage. With W = 600 and
        // sliderX = 370 the slider gets 134 of its 160 at most.
        amount.setBounds (sliderX, quickRow.getY(), std::max (0, std::min (W - sliderX - 96, 160)),
                          quickRow.getHeight());
    }

    // The bottom row, from the right: go, close, ORIGINAL.
    auto bottom = juce::Rectangle<int> (0, 0, std::max (W, 0), H).removeFromBottom (bottomHeight);
    const int keyHeight = std::max (bottom.getHeight() - 12, 0);
    int right = W - margin, left = w;
    // With W = 600, go takes 496 to 584, close 414 to 490 and ORIGINAL 316 to 408.
    const auto placeLeftwards = [&] (juce::Component& key, int wanted)
    {
        const int width = std::min (wanted, left);
        key.setBounds (right - width, bottom.getY(), width, keyHeight);
        right -= width;
        left -= width;
        const int g = std::min (gap, left);
        right -= g;
        left -= g;
    };
    placeLeftwards (goKey, 88);
    placeLeftwards (closeKey, 76);
    // Placed even while hidden, and last, so a hidden key leaves no hole between the others. BACK
    // TO RANDOM needs the greater width.
    placeLeftwards (originalKey, originalKey.getToggleState() ? 128 : 92);
}

juce::Rectangle<int> RandomDock::textLineArea() const
{
    // A hidden ORIGINAL key still has bounds, so its visibility decides which key ends the line.
    // 28 is the left margin of 16 plus 12 pixels clear of that key: one at 316 leaves a width of
    // 288, from 16 to 304.
    const int r = originalKey.isVisible() ? originalKey.getX() : closeKey.getX();
    const int keysCentre = getHeight() - bottomHeight + rowHeight / 2;
    return {margin, keysCentre - textLineHeight / 2, std::max (0, r - 28), textLineHeight};
}

void RandomDock::paint (juce::Graphics& g)
{
    const auto& p = paletteInForce();
    const auto bounds = getLocalBounds().toFloat();

    // The face goes down before the panel and the texts, as plate() assumes.
    g.setColour (p.c0.withAlpha ((juce::uint8)0xf0));
    g.fillRoundedRectangle (bounds, 3.0f);
    drawPanel (g, bounds, words.title, true);

    g.setFont (dockFont());
    if (words.random)
    {
        const auto slider = amount.getBounds();
        if (wide)
        {
            g.setColour (dimText (p));
            g.drawText ("AMOUNT", slider.getX() - 64, slider.getY(), 58, slider.getHeight(),
                        juce::Justification::centredRight, true);
        }

        const int value = (int)amount.getValue();
        g.setColour (readableText (p.c8, plate (p), 14.0f));
        g.drawText (amountWord (value) + "  " + juce::String (value) + "%", slider.getRight() + 8, slider.getY(), 90,
                    slider.getHeight(), juce::Justification::centredLeft, true);
    }

    // An empty line shows the hint in the dim colour; a result from the owner is drawn brighter,
    // in c8.
    g.setColour (textLine.isNotEmpty() ? readableText (p.c8.withAlpha ((juce::uint8)0xcc), plate (p), 14.0f) : dimText (p));
    // A long result (every part rolled, and what never changes) wraps rather than losing its end.
    g.drawFittedText (textLine.isNotEmpty() ? textLine : words.hint, textLineArea(), juce::Justification::centredLeft,
                      textLineLines, 1.0f);
}
} // namespace orvo::torven::ui
