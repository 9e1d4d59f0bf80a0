// THE BOXES' geometry, glow, mouse, keys and tooltips; the painting is in BoxesPainting.cpp.
#include "ui/kit/pages/BoxesView.h"

#include "model/ParamSpec.h"
#include "ui/kit/look/PictureCache.h"

namespace orvo::torven::ui
{
namespace
{
    constexpr std::array<const char*, numBoxes> boxTips{
        "1996: the first box, built from a passion to rework a classic rhythm machine. Analogue kick, snare and "
        "toms; the hats, metal, clap and rim are short 8-bit samples: gritty, grainy, a little dull",
        "1999: the same voices in a one-unit rack, and more of them. The samples go 12-bit, the analogue a little "
        "hotter",
        "2003: the second rack, fresh sounds instead of the old ones. Brighter, snappier, shorter: 12-bit metal",
        "2006: the analogue box with the filter. Analogue kick, snare and toms, and every drum through a resonant "
        "filter that closes as it falls",
        "2007: the same box without the filter, a bigger snare instead. Warm and plain: the snares ring on",
        "2008: the box that is only a kick. Every drum leans on its circuit: a deep dive on the strike, a hard "
        "beater, a body under everything",
        "2012: the kick box again, phatter and more flexible. A longer dive, more drive, more body",
        "2013: the percussion synthesizer: a struck membrane. The skins sing with partials that are not in tune "
        "with each other: congas, chimes, glasses; the hats ring like metal struck",
        "2015: the eleven-voice white box: the analogue kick, the membrane, samples, analogue filters. A cleaner, "
        "wider kit with a little of the membrane in the skins",
        "2025: the eleven-voice box, second edition: TORVEN's own circuits as they are",
    };

    // The box a digit key picks: 1 to 9 the first nine, 0 the tenth; -1 for any other key. The key code names the
    // digit (so Shift+1 still means 1) except where the window system hands over the shifted symbol instead (as on
    // Linux): there the symbols above the digit row stand for their digits.
    int boxOfDigitKey (const juce::KeyPress& key)
    {
        const int code = key.getKeyCode();
        int digit = -1;
        if (code >= '0' && code <= '9')
            digit = code - '0';
        else if (code >= juce::KeyPress::numberPad0 && code <= juce::KeyPress::numberPad9)
            digit = code - juce::KeyPress::numberPad0;
        else if (key.getModifiers().isShiftDown())
            digit = juce::String (")!@#$%^&*(").indexOfChar ((juce::juce_wchar)code);

        return digit < 0 ? -1 : (digit + 9) % 10;
    }

    // A glow as a card can show it: its lamps and readouts move in hundredths, so a glow still fading within one
    // of them repaints nothing.
    int glowStep (float glow)
    {
        return juce::roundToInt (juce::jlimit (0.0f, 1.0f, glow) * 100.0f);
    }
} // namespace

BoxesView::BoxesView()
{
    setOpaque (true);
    setWantsKeyboardFocus (true);
    setCachedComponentImage (new PictureCache (*this));
}

BoxesView::~BoxesView() = default;

juce::String BoxesView::boxTip (int box)
{
    return juce::isPositiveAndBelow (box, numBoxes) ? juce::String (boxTips[(size_t)box]) : juce::String();
}

juce::String BoxesView::tipFor (int area)
{
    if (juce::isPositiveAndBelow (area, numBoxes))
        return boxTip (area) + ".  CLICK: the kit becomes this box AS IT CAME (your levels, pans, mutes and beat stay) "
                               "and you are back at the instrument. SHIFT-CLICK or KEEP MY KNOBS: only its circuits. "
                               "One undo step";
    switch (area)
    {
    case oneOfEach:
        return "ONE OF EACH: the kick from the 2012 kick box, the snare from 2006's filter box, the clap from 1996, "
               "the rim from the 1999 rack, the tom from the 2013 membrane, the closed hat from the 2003 rack, the "
               "open hat from 2015, the metal from 2025";
    case keepMyKnobs:
        return "KEEP MY KNOBS: picking a box changes only the circuits; every knob stays where you put it";
    case back:
        return "Back to the instrument, nothing changed. The BOXES key in the header opens this again";
    default:
        return {};
    }
}

juce::Rectangle<float> BoxesView::areaBounds (float w, float h, int area)
{
    const float cardW = (w - 40.0f - 48.0f) / 5.0f;
    const float keyW = (w - 40.0f - 24.0f) / 4.0f;

    if (juce::isPositiveAndBelow (area, numBoxes))
    {
        const int column = area % 5, row = area / 5;
        return {20.0f + (float)column * (cardW + 12.0f), 74.0f + (float)row * 312.0f, cardW, 300.0f};
    }

    switch (area)
    {
    case oneOfEach:
        return {20.0f, h - 60.0f, 2.0f * keyW, 44.0f};
    case keepMyKnobs:
        return {20.0f + 2.0f * keyW + 12.0f, h - 60.0f, keyW, 44.0f};
    case back:
        return {20.0f + 3.0f * keyW + 24.0f, h - 60.0f, keyW, 44.0f};
    default:
        return {};
    }
}

juce::Rectangle<float> BoxesView::faceBounds (float w, float h, int box)
{
    const auto card = areaBounds (w, h, box);
    return {card.getX() + 12.0f, card.getY() + 14.0f, std::max (0.0f, card.getWidth() - 24.0f), 124.0f};
}

juce::Rectangle<float> BoxesView::swatchLampBounds (float w, float h, int box)
{
    // ONE OF EACH's ten swatches stand 14 apart in a strip of 140 at the left of its label area, centred in it
    // when the area is narrower.
    const auto key = areaBounds (w, h, oneOfEach);
    const float labelX = key.getX() + 14.0f, labelWidth = std::max (0.0f, key.getWidth() - 28.0f);
    const float x0 = labelX + (std::min (140.0f, labelWidth) - 140.0f) / 2.0f;
    return juce::Rectangle<float> (4.0f, 4.0f).withCentre ({x0 + 14.0f * (float)box + 7.0f, key.getY() + 26.0f});
}

juce::RectangleList<int> BoxesView::glowAreas (int box) const
{
    const float w = (float)getWidth(), h = (float)getHeight();
    juce::RectangleList<int> areas;
    // Strokes and shadows of a face reach a little past its rectangle.
    areas.add (faceBounds (w, h, box).expanded (3.0f).getSmallestIntegerContainer());
    areas.add (swatchLampBounds (w, h, box).expanded (1.0f).getSmallestIntegerContainer());
    return areas;
}

int BoxesView::areaAt (float w, float h, juce::Point<float> point)
{
    for (int area = 0; area < numAreas; ++area)
    {
        // Left and top edges belong to the area, right and bottom edges do not; a negative width holds nothing.
        const auto r = areaBounds (w, h, area);
        if (point.x >= r.getX() && point.x < r.getX() + r.getWidth() && point.y >= r.getY() &&
            point.y < r.getY() + r.getHeight())
            return area;
    }
    return -1;
}

void BoxesView::update (const ScopeSnapshot& newSnapshot, const int (&newModels)[8])
{
    const bool boxesChanged = !std::equal (std::begin (newModels), std::end (newModels), std::begin (models));
    snapshot = newSnapshot;
    std::copy (std::begin (newModels), std::end (newModels), std::begin (models));

    std::fill (std::begin (glow), std::end (glow), 0.0f);
    for (int d = 0; d < numDrums; ++d)
    {
        const int box = juce::jlimit (0, numBoxes - 1, models[d]);
        glow[box] = std::max (glow[box], std::min (1.0f, snapshot.flash[d] * 1.4f));
    }

    // A hidden page is painted whole when it shows again; one merely off the screen keeps its picture up to date.
    if (!isVisible())
        return;

    // The kit's boxes set the cards' outlines, counts and dimming and ONE OF EACH's lamp: all of the page.
    if (boxesChanged)
    {
        repaintWhole();
        return;
    }

    for (int box = 0; box < numBoxes; ++box)
        if (glowStep (glow[box]) != glowStep (shownGlow[box]))
        {
            shownGlow[box] = glow[box];
            for (const auto& area : glowAreas (box))
                repaint (area);
        }
}

void BoxesView::repaintWhole()
{
    std::copy (std::begin (glow), std::end (glow), std::begin (shownGlow));
    repaint();
}

void BoxesView::repaintArea (int area)
{
    // A card's or key's outline stays within its rectangle; a pixel more covers its antialiasing.
    if (area >= 0)
        repaint (
            areaBounds ((float)getWidth(), (float)getHeight(), area).expanded (1.0f).getSmallestIntegerContainer());
}

void BoxesView::visibilityChanged()
{
    // Shown, the page is painted whole with the glows it has now.
    if (isVisible())
        std::copy (std::begin (glow), std::end (glow), std::begin (shownGlow));
}

void BoxesView::mouseMove (const juce::MouseEvent& e)
{
    const int area = areaAt ((float)getWidth(), (float)getHeight(), e.position);
    if (area == hover)
        return;

    repaintArea (hover);
    hover = area;
    setTooltip (tipFor (area));
    repaintArea (hover);
}

void BoxesView::mouseExit (const juce::MouseEvent&)
{
    repaintArea (hover);
    hover = -1;
}

void BoxesView::mouseDown (const juce::MouseEvent& e)
{
    pressed = areaAt ((float)getWidth(), (float)getHeight(), e.position);
}

void BoxesView::mouseUp (const juce::MouseEvent& e)
{
    // Acting on the release keeps the rest of the click away from what lies under the page once it closes.
    const int area = areaAt ((float)getWidth(), (float)getHeight(), e.position);
    const bool sameArea = area >= 0 && area == pressed;
    pressed = -1;
    if (sameArea)
        act (area, e.mods.isShiftDown());
}

void BoxesView::act (int area, bool shiftHeld)
{
    if (juce::isPositiveAndBelow (area, numBoxes))
    {
        if (onPick != nullptr)
            onPick (area, keepKnobs || shiftHeld);
    }
    else if (area == oneOfEach)
    {
        if (onMix != nullptr)
            onMix();
    }
    else if (area == keepMyKnobs)
    {
        // The key and every card's click hint change.
        keepKnobs = !keepKnobs;
        repaintWhole();
    }
    else if (area == back)
    {
        if (onClose != nullptr)
            onClose();
    }
}

bool BoxesView::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    const int code = key.getKeyCode();

    if (code == juce::KeyPress::escapeKey)
    {
        if (mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown())
            return false;
        if (onClose != nullptr)
            onClose();
        return true;
    }

    // The key code, not the text: Shift+1 types "!" but still means the first box.
    const int box = boxOfDigitKey (key);
    if (box < 0 || mods.isCtrlDown() || mods.isAltDown())
        return false;

    if (onPick != nullptr)
        onPick (box, keepKnobs || mods.isShiftDown());
    return true;
}
} // namespace orvo::torven::ui
