// HISTORY's rows, clicks and painting.
#include "ui/kit/views/HistoryPanel.h"

#include "model/UndoNames.h"
#include "model/UpperCase.h"
#include "ui/kit/palette/Contrast.h"
#include "ui/kit/look/Drawing.h"
#include "ui/kit/look/Fonts.h"
#include "ui/kit/look/TextGrounds.h"
#include "ui/kit/palette/PaletteInForce.h"
#include "ui/kit/palette/ReadableText.h"

namespace orvo::torven::ui
{
namespace
{
    // The panel's plate, laid over its own face (the window colour, nearly opaque) over the window.
    std::vector<juce::Colour> plate (const SkinPalette& p)
    {
        // The first layer repeats the c0 fill of paint(), alpha included; change one without the
        // other and text is checked against a ground that is not on screen.
        return overlaid (overlaid (grounds::panel (p), p.c0.withAlpha ((juce::uint8)0xf5)),
                         p.c1.withAlpha ((juce::uint8)0xdb));
    }

    // Steps that can still be redone: the dim text made opaque, a third of the way into the panel colour, as far as
    // it still reads.
    juce::Colour redoColour (const SkinPalette& p)
    {
        // With both colours opaque, a channel of 200 over a panel channel of 40 comes to about 144
        // before readableText has its say.
        return readableText (p.c7.withAlpha ((juce::uint8)255).interpolatedWith (p.c1, 0.35f), plate (p), 14.0f);
    }

    juce::String countText (int n)
    {
        return juce::String (n) + (n == 1 ? " STEP" : " STEPS");
    }
} // namespace

juce::String HistoryPanel::timeText (const juce::String& name)
{
    // A name without the separator gives an empty remainder, which reads as 0 and so ends as an
    // empty text. The number counts milliseconds, as juce::Time takes it.
    const auto stamp =
        name.fromFirstOccurrenceOf (juce::String::charToString (transactionSeparator), false, false).getLargeIntValue();
    return stamp > 0 ? juce::Time (stamp).formatted ("%H:%M:%S") : juce::String();
}

std::function<void()> HistoryPanel::deferredClose (juce::Component& owner, std::function<void()> close)
{
    // A weak reference: it turns null when the owner is deleted between the click and the posted
    // call.
    juce::Component::SafePointer<juce::Component> safeOwner (&owner);

    // Both values are captured by copy here and again in the posted lambda, so the call does not
    // depend on the panel or its button still existing.
    return [safeOwner, close]
    {
        juce::MessageManager::callAsync (
            [safeOwner, close]
            {
                if (safeOwner != nullptr && close)
                    close();
            });
    };
}

HistoryPanel::HistoryPanel (juce::UndoManager& manager, std::function<void()> flush, std::function<void()> settle)
    : undoManager (manager), flushPending (std::move (flush)), settleMove (std::move (settle))
{
    setWantsKeyboardFocus (true);

    list.setModel (this);
    list.setRowHeight (rowHeight);
    list.updateContent();
    // A see-through list lets the plate from paint() show behind the rows, the ground their text
    // colours are worked out for.
    list.setColour (juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    list.setColour (juce::ListBox::outlineColourId, juce::Colours::transparentBlack);
    addAndMakeVisible (list);

    closeKey.getProperties().set ("style", "pill");
    closeKey.setTooltip ("Close HISTORY (ESC)");
    // onClose is looked up at each press, so the owner can set it after construction.
    closeKey.onClick = [this]
    {
        if (onClose)
            onClose();
    };
    addAndMakeVisible (closeKey);

    refreshRows();
    startTimer (200);
}

HistoryPanel::~HistoryPanel()
{
    // The list must not ask a half-destroyed model for rows.
    list.setModel (nullptr);
}

//==============================================================================
void HistoryPanel::timerCallback()
{
    refreshRows();
}

void HistoryPanel::refreshRows()
{
    const auto undoSide = undoManager.getUndoDescriptions();
    const auto redoSide = undoManager.getRedoDescriptions();

    // The full names are compared, time part included. An undo moves a name from one list to the
    // other, so it shows up here even though the total stays the same.
    if (undoSide == undoNames && redoSide == redoNames)
        return;

    undoNames = undoSide;
    redoNames = redoSide;
    list.updateContent();
    // The number of redo steps is also the index of the NOW row, since the redo rows fill 0 up to
    // that number.
    list.scrollToEnsureRowIsOnscreen (redoNames.size());
    // After an undo or redo the list has as many rows as before but their contents differ, so they
    // are redrawn explicitly.
    list.repaint();
}

int HistoryPanel::getNumRows()
{
    // The extra row is OPENED, the state before the first listed step.
    return undoNames.size() + redoNames.size() + 1;
}

// Redo names are read backwards and undo names forwards, so the rows run from newest to oldest.
// With redo C, D and undo B, A the rows are D, C, B (NOW), A, OPENED.
HistoryPanel::Row HistoryPanel::rowAt (int row) const
{
    const int redoCount = redoNames.size(), undoCount = undoNames.size();
    Row result;

    if (row < 0 || row > redoCount + undoCount)
        return result;

    result.isRedo = row < redoCount;
    // Set before the OPENED return: with nothing left to undo, OPENED is itself the NOW row.
    result.isNow = row == redoCount;

    if (row == redoCount + undoCount)
    {
        result.label = "OPENED";
        return result;
    }

    const auto& name = result.isRedo ? redoNames[redoCount - 1 - row] : undoNames[row - redoCount];
    result.label = upperCase (transactionLabel (name));
    result.time = timeText (name);
    return result;
}

void HistoryPanel::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool)
{
    const auto& p = paletteInForce();
    const float rowW = (float)std::max (0, width - 4), rowH = (float)std::max (0, height - 2);
    const auto shown = rowAt (row);

    // The list may ask for rows past the end, which rowAt() returns with an empty label.
    if (shown.label.isEmpty())
        return;

    if (shown.isNow)
    {
        // These alphas must stay equal to those in the ground below, or NOW's text is checked
        // against the wrong colour.
        g.setColour (p.c9.withAlpha ((juce::uint8) (p.titleFontEmbedded ? 0x29 : 0x38)));
        g.fillRoundedRectangle ({2.0f, 1.0f, rowW, rowH}, 3.0f);
        g.setColour (p.c9);
        // In a 24 pixel row the bar runs from y 5 to 19, four pixels short of the plate at both
        // ends.
        g.fillRect (juce::Rectangle<float> (2.0f, 5.0f, 2.0f, std::max (0.0f, rowH - 8.0f)));
    }

    // NOW's row lies on its signal-coloured plate.
    const auto ground = shown.isNow ? overlaid (plate (p), p.c9.withAlpha ((juce::uint8) (p.titleFontEmbedded ? 0x29 : 0x38)))
                                    : plate (p);
    g.setFont (sansFont (14.0f, 0.06f));
    g.setColour (readableText (shown.isNow ? p.c8 : (shown.isRedo ? redoColour (p) : p.c8.withAlpha ((juce::uint8)0xcc)),
                               ground, 14.0f));
    // The label ends 66 pixels before the right edge of the time, which keeps a long label off the
    // clock text; the time's rectangle overlaps it but is right-justified.
    g.drawText (shown.isNow ? "NOW   " + shown.label : shown.label,
                juce::Rectangle<float> (12.0f, 1.0f, std::max (0.0f, std::max (0.0f, rowW - 20.0f) - 64.0f), rowH),
                juce::Justification::centredLeft, true);

    g.setColour (shown.isRedo ? redoColour (p) : readableText (dimPanelText (p), ground, 14.0f));
    g.drawText (shown.time, juce::Rectangle<float> (10.0f, 1.0f, std::max (0.0f, rowW - 16.0f), rowH),
                juce::Justification::centredRight, true);
}

void HistoryPanel::listBoxItemClicked (int row, const juce::MouseEvent&)
{
    const int redoCount = redoNames.size();
    juce::String status;

    // Pending parameter writes must land in their own step before the history moves under them.
    const auto flush = [this]
    {
        if (flushPending)
            flushPending();
    };
    const auto settle = [this]
    {
        if (settleMove)
            settleMove();
    };

    // Rows above NOW are redo steps. With three of them, row 2 takes one redo and row 0 takes
    // three.
    if (row < redoCount)
    {
        for (int n = 0; n < redoCount - row; ++n)
        {
            // Flush and settle surround each single move, not the whole run, so every step of a
            // long jump starts with nothing pending.
            flush();
            undoManager.redo();
            settle();
        }
        status = "REDO  |  FORWARD " + countText (redoCount - row);
    }
    else
    {
        // Clicking NOW runs no step and leaves status empty, so nothing is posted. With two redo
        // and four undo steps, OPENED is row 6 and takes four undos.
        for (int n = 0; n < row - redoCount; ++n)
        {
            flush();
            undoManager.undo();
            settle();
        }
        if (row > redoCount)
            status = "UNDO  |  BACK " + countText (row - redoCount);
    }

    // Brings the rows up to date at once instead of at the next timer tick, and before the status
    // goes out.
    refreshRows();

    if (status.isNotEmpty() && onStatus)
        onStatus (status);
}

//==============================================================================
void HistoryPanel::paint (juce::Graphics& g)
{
    const auto& p = paletteInForce();
    const auto area = getLocalBounds().toFloat();

    g.setColour (p.c0.withAlpha ((juce::uint8)0xf5));
    g.fillRoundedRectangle (area, 3.0f);
    drawPanel (g, area, "HISTORY", true);

    g.setColour (readableText (dimPanelText (p), plate (p), 14.0f));
    g.setFont (sansFont (14.0f, 0.06f));
    // The hint stops at width - 104, twelve pixels before the CLOSE key.
    g.drawText (
        "CLICK A STEP TO GO THERE",
        juce::Rectangle<float> (16.0f, area.getHeight() - 36.0f, std::max (0.0f, area.getWidth() - 120.0f), 24.0f),
        juce::Justification::centredLeft, true);
}

bool HistoryPanel::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();

    // ESC with Shift, Ctrl or Alt held is left for other handlers.
    if (key.getKeyCode() != juce::KeyPress::escapeKey || mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown())
        return false;

    if (onClose)
        onClose();

    // The key counts as used even when no onClose is set.
    return true;
}

void HistoryPanel::resized()
{
    const int w = getWidth(), h = getHeight();
    // The list starts below the title and ends eight pixels above the footer row that holds the
    // hint and CLOSE.
    list.setBounds (12, 40, std::max (0, w - 24), std::max (0, h - 84));
    closeKey.setBounds (w - 92, h - 36, 76, 24);

    // The rows were first read while the list had no height, which scrolls it past the redo rows; show the list
    // from its top again, as far as the NOW row allows.
    list.setVerticalPosition (0.0);
    list.scrollToEnsureRowIsOnscreen (redoNames.size());
}
} // namespace orvo::torven::ui
