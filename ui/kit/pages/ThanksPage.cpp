// The thanks page: its layout, fade-in clock, scrolling, hover, keys and painting; and the name spot.
#include "ui/kit/pages/ThanksPage.h"

#include "model/UpperCase.h"
#include "ui/kit/look/Drawing.h"
#include "ui/kit/look/Fonts.h"
#include "ui/kit/look/PictureCache.h"
#include "ui/kit/pages/ThanksCredits.h"
#include "ui/kit/palette/ReadableText.h"

#include <cmath>

namespace orvo::thanks
{
namespace
{
    using torven::upperCase;

    // The page keeps its own colours: it does not follow the skin.
    const juce::Colour groundTop (0xff161615), groundBottom (0xff0c0c0b);
    const juce::Colour lightCentre (0x12fff4dc), lightEdge (0x00fff4dc);
    const juce::Colour darkLine (0x59000000), lightLine (0x06ffffff);
    const juce::Colour brightText (0xffdcd8cc), greyText (0xff8a877e), dimText (0xff56544e);

    constexpr float hintRoom = 30.0f; // the strip at the bottom that the hint keeps free
    constexpr int clockRate = 33;

    // The fade-in: each line takes 0.6 s, the first from 0.25 s and each further one 18 ms after the one before;
    // the hint shows from 1.5 s and is full at 2.3 s.
    constexpr float firstLineAt = 0.25f, lineAfterLine = 0.018f, lineFade = 0.6f;
    constexpr float hintFrom = 1.5f, hintFull = 0.8f;

    // The light: centred at 35 % of the page's height, it swings 42 % of the width to either side of the middle,
    // there and back in about 90 s, and reaches 55 % of the width. A line brightens by up to a fifth as it nears,
    // from half the width away.
    constexpr float lightHeight = 0.35f, lightSwing = 0.42f, lightPace = 0.07f, lightReach = 0.55f;
    constexpr float lineLift = 0.2f, liftReach = 0.5f;

    juce::Font pageFont (float height, float kerning)
    {
        return orvo::torven::sansFont (height, kerning);
    }

    juce::Font hintFont()
    {
        return pageFont (10.0f, 0.0f);
    }

    juce::Colour baseColour (Page::SpotKind kind)
    {
        switch (kind)
        {
        case Page::SpotKind::bright:
        case Page::SpotKind::name:
            return brightText;
        case Page::SpotKind::grey:
            return greyText;
        case Page::SpotKind::ruled:
            return dimText;
        }
        return greyText;
    }

    // The page's ground at its brightest under a box: the gradient at the box's middle height with the light as
    // strong as it is at the box's nearest point. Texts are lifted to read on it.
    juce::Colour groundUnder (juce::Rectangle<float> box, juce::Point<float> light, float reach, float height)
    {
        const float share = height > 0.0f ? juce::jlimit (0.0f, 1.0f, box.getCentreY() / height) : 0.0f;
        const auto nearest = box.getConstrainedPoint (light);
        const float strength = reach > 0.0f ? std::max (0.0f, 1.0f - nearest.getDistanceFrom (light) / reach) : 0.0f;
        return groundTop.interpolatedWith (groundBottom, share)
            .overlaidWith (lightCentre.withMultipliedAlpha (strength));
    }

    // Builds the list of spots for one font size of the names; returns the content's height.
    class Layout
    {
    public:
        Layout (std::vector<Page::Spot>& into, float pageWidth, float namesSize)
            : spots (into), width (pageWidth), columnWidth (std::min (1100.0f, pageWidth - 80.0f)),
              left ((pageWidth - columnWidth) / 2.0f), size (namesSize), s (namesSize / 17.0f),
              namesFont (pageFont (namesSize, 0.1f)), gap (30.0f * s)
        {
            spots.clear();
            y = 34.0f * s;
        }

        float build (const juce::String& productName)
        {
            add ("THANK YOU", pageFont (12.0f, 0.5f), 18.0f, Page::SpotKind::ruled, 0.0f);
            add (productName + " exists because of these people.", pageFont (11.5f, 0.05f), 18.0f, Page::SpotKind::grey,
                 0.0f);
            y += 22.0f * s;

            for (const auto& entry : entries)
            {
                const auto text = juce::String::fromUTF8 (entry.text);
                const auto sub = juce::String::fromUTF8 (entry.sub);

                if (entry.kind == EntryKind::name)
                {
                    addName (upperCase (text));
                    continue;
                }

                flushRow();
                if (entry.kind == EntryKind::heading)
                {
                    y += 18.0f * s;
                    add (text, pageFont (10.5f, 0.6f), 20.0f, Page::SpotKind::ruled, 0.0f);
                    y += 8.0f * s;
                }
                else if (entry.kind == EntryKind::dedication)
                {
                    add (upperCase (text), pageFont (2.1f * size, 0.22f), 2.6f * size, Page::SpotKind::bright, 0.0f);
                    add (sub, pageFont (13.0f, 0.0f), sub.length() >= 91 ? 38.0f : 20.0f, Page::SpotKind::grey, 600.0f);
                }
                else
                {
                    y += 34.0f * s;
                    add (upperCase (text), pageFont (1.15f * size, 0.16f), 1.9f * size, Page::SpotKind::bright, 0.0f);
                    add (sub, pageFont (13.0f, 0.0f), 20.0f, Page::SpotKind::grey, 600.0f);
                }
            }

            flushRow();
            return y + 24.0f * s;
        }

    private:
        // Every line is centred on the page, as wide as the column unless a narrower width is asked for.
        void add (const juce::String& text, const juce::Font& font, float lineHeight, Page::SpotKind kind,
                  float maximumWidth)
        {
            const float w = maximumWidth > 0.0f && maximumWidth <= columnWidth ? maximumWidth : columnWidth;
            spots.push_back ({text, font, (width - w) / 2.0f, y, w, lineHeight, kind, (float)order++});
            y += lineHeight;
        }

        void addName (const juce::String& text)
        {
            const float w = namesFont.getStringWidthFloat (text);
            if (!row.empty() && rowWidth + gap + w > columnWidth)
                flushRow();
            rowWidth += row.empty() ? w : gap + w;
            row.push_back ({text, w});
        }

        // The names gathered so far, as one centred row.
        void flushRow()
        {
            if (row.empty())
                return;

            float sum = 0.0f;
            for (const auto& n : row)
                sum += n.second;
            float x = (columnWidth - ((float)(row.size() - 1) * gap + sum)) / 2.0f + left;
            for (const auto& [text, w] : row)
            {
                spots.push_back (
                    {text, namesFont, x - 2.0f, y, w + 4.0f, 1.75f * size, Page::SpotKind::name, (float)order++});
                x += w + gap;
            }
            y += 1.75f * size;
            row.clear();
            rowWidth = 0.0f;
        }

        std::vector<Page::Spot>& spots;
        const float width, columnWidth, left, size, s;
        const juce::Font namesFont;
        const float gap;
        float y = 0.0f;
        int order = 0;
        std::vector<std::pair<juce::String, float>> row;
        float rowWidth = 0.0f;
    };
} // namespace

//==============================================================================
void NameSpot::mouseUp (const juce::MouseEvent& e)
{
    if (e.mods.isLeftButtonDown() && !e.mods.isPopupMenu() && getLocalBounds().contains (e.getPosition()) &&
        onClick != nullptr)
        onClick();
}

//==============================================================================
Page::Page (const juce::String& name) : productName (name)
{
    // The ground is painted opaque over the whole page: nothing under it needs painting.
    setOpaque (true);
    setWantsKeyboardFocus (true);
    setCachedComponentImage (new orvo::torven::ui::PictureCache (*this));
}

Page::~Page() = default;

void Page::showOver (juce::Component& over)
{
    if (getParentComponent() != &over)
        over.addChildComponent (this);

    if (onClose == nullptr)
        onClose = [this]
        {
            stopTimer();
            setVisible (false);
        };

    setBounds (over.getLocalBounds());
    setVisible (true);
    scrollOffset = 0.0f;
    age = 0.0f;
    hoverSpot = -1;
    startTimer (clockRate);
    toFront (true);
    grabKeyboardFocus();
}

void Page::visibilityChanged()
{
    // However the page was hidden (its own close or the editor's ESC), its clock stops with it.
    if (!isVisible())
        stopTimer();
}

void Page::timerCallback()
{
    const bool fading = age < settledAge();
    const float lightBefore = lightX();
    age += (float)getTimerInterval() * 0.001f;

    // While the lines fade in, all of the page changes; after that, only what the light crosses when it steps.
    if (fading)
        repaint();
    else if (const float lightNow = lightX(); lightNow != lightBefore)
        repaintLightStep (lightBefore, lightNow);
}

float Page::lightStep() const
{
    return lightReach * (float)getWidth() / (float)lightCentre.getAlpha();
}

float Page::lightX() const
{
    const float drift = (float)getWidth() * (0.5f + lightSwing * std::sin (lightPace * age));
    const float step = lightStep();
    return step > 0.0f ? std::round (drift / step) * step : drift;
}

juce::Point<float> Page::lightCentreAt (float x) const
{
    return {x, lightHeight * (float)getHeight()};
}

void Page::repaintLightStep (float from, float to)
{
    // The ground within the light's reach of its old place or its new one...
    const float reach = lightReach * (float)getWidth();
    const auto centre = lightCentreAt (from);
    const auto ground = juce::Rectangle<float>::leftTopRightBottom (std::min (from, to) - reach, centre.y - reach,
                                                                    std::max (from, to) + reach, centre.y + reach)
                            .getSmallestIntegerContainer()
                            .getIntersection (getLocalBounds());
    repaint (ground);

    // ...and each line the step brightens or dims, where it reaches past that.
    for (int i = 0; i < (int)spots.size(); ++i)
    {
        const auto area = spotArea (i);
        if (!ground.contains (area) && area.intersects (getLocalBounds()) &&
            lineColour (i, lightCentreAt (from)) != lineColour (i, lightCentreAt (to)))
            repaint (area);
    }
    if (!ground.contains (hintArea().getSmallestIntegerContainer()) &&
        hintColour (lightCentreAt (from)) != hintColour (lightCentreAt (to)))
        repaint (hintArea().getSmallestIntegerContainer());
}

juce::Colour Page::lineColour (int index, juce::Point<float> light) const
{
    const auto& spot = spots[(size_t)index];
    const float width = (float)getWidth();
    float brightness = 1.25f;
    if (spot.kind != SpotKind::name || index != hoverSpot)
    {
        const float away = std::abs (spot.x + spot.w / 2.0f - light.x);
        brightness = 0.86f + lineLift * (1.0f - std::min (1.0f, away / (liftReach * width)));
    }
    // Lifted as far as it must be to read where it stands.
    const juce::Rectangle<float> box (spot.x, spot.y - scrollOffset, spot.w, spot.h);
    return orvo::torven::readableText (baseColour (spot.kind).withMultipliedBrightness (brightness),
                                       groundUnder (box, light, lightReach * width, (float)getHeight()),
                                       spot.font.getHeight());
}

juce::Rectangle<float> Page::hintArea() const
{
    return {0.0f, (float)getHeight() - 24.0f, (float)getWidth(), 16.0f};
}

juce::Colour Page::hintColour (juce::Point<float> light) const
{
    return orvo::torven::readableText (
        dimText.withAlpha (0.8f), groundUnder (hintArea(), light, lightReach * (float)getWidth(), (float)getHeight()),
        hintFont().getHeight());
}

float Page::settledAge() const
{
    float lastOrder = 0.0f;
    for (const auto& spot : spots)
        lastOrder = std::max (lastOrder, spot.order);
    return std::max (firstLineAt + lineAfterLine * lastOrder + lineFade, hintFrom + hintFull);
}

void Page::close()
{
    stopTimer();
    if (onClose != nullptr)
        onClose();
}

float Page::maxScroll() const
{
    return std::max (0.0f, contentHeight - ((float)getHeight() - hintRoom));
}

void Page::scrollTo (float offset)
{
    scrollOffset = juce::jlimit (0.0f, maxScroll(), offset);
    repaint();
}

juce::String Page::hintText() const
{
    return contentHeight > (float)getHeight() - hintRoom ? "SCROLL = MOVE   CLICK OR ESC = CLOSE"
                                                         : "CLICK OR ESC = CLOSE";
}

void Page::mouseUp (const juce::MouseEvent&)
{
    close();
}

void Page::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    scrollTo (scrollOffset - wheel.deltaY * 160.0f);
}

bool Page::keyPressed (const juce::KeyPress& key)
{
    const auto mods = key.getModifiers();
    if (mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown())
        return false;

    const int code = key.getKeyCode();
    if (code == juce::KeyPress::spaceKey || code == juce::KeyPress::returnKey || code == juce::KeyPress::escapeKey)
    {
        close();
        return true;
    }

    const std::pair<int, float> scrollKeys[] = {{juce::KeyPress::downKey, 120.0f},
                                                {juce::KeyPress::upKey, -120.0f},
                                                {juce::KeyPress::pageDownKey, 500.0f},
                                                {juce::KeyPress::pageUpKey, -500.0f}};
    for (const auto& [scrollKey, amount] : scrollKeys)
        if (code == scrollKey)
        {
            scrollTo (scrollOffset + amount);
            return true;
        }

    return false;
}

void Page::mouseMove (const juce::MouseEvent& e)
{
    int found = -1;
    for (int i = 0; i < (int)spots.size(); ++i)
    {
        const auto& spot = spots[(size_t)i];
        const float top = spot.y - scrollOffset;
        if (spot.kind == SpotKind::name && e.position.x >= spot.x && e.position.y >= top &&
            e.position.x < spot.x + spot.w && e.position.y < top + spot.h)
            found = i;
    }

    if (found == hoverSpot)
        return;
    repaintSpot (hoverSpot);
    hoverSpot = found;
    repaintSpot (hoverSpot);
}

void Page::mouseExit (const juce::MouseEvent&)
{
    if (hoverSpot < 0)
        return;
    repaintSpot (hoverSpot);
    hoverSpot = -1;
}

void Page::repaintSpot (int index)
{
    if (juce::isPositiveAndBelow (index, (int)spots.size()))
        repaint (spotArea (index));
}

juce::Rectangle<int> Page::spotArea (int index) const
{
    // A line is drawn with its shadows a pixel above and below it.
    const auto& spot = spots[(size_t)index];
    return juce::Rectangle<float> (spot.x, spot.y - scrollOffset, spot.w, spot.h)
        .expanded (1.0f, 2.0f)
        .getSmallestIntegerContainer();
}

void Page::resized()
{
    const float width = (float)getWidth(), height = (float)getHeight();
    if (width <= 0.0f || height <= 0.0f)
        return;

    // The names shrink in half steps from 17 until everything fits the view, or stop at 11 and scroll.
    const float viewHeight = height - hintRoom;
    for (float size = 17.0f;; size -= 0.5f)
    {
        contentHeight = Layout (spots, width, size).build (productName);
        if (size <= 11.0f || contentHeight <= viewHeight)
            break;
    }

    // Content that fits stands in the middle of the view.
    const float shift = std::max (0.0f, viewHeight - contentHeight) / 2.0f;
    for (auto& spot : spots)
        spot.y += shift;

    hoverSpot = -1;
    scrollOffset = juce::jlimit (0.0f, maxScroll(), scrollOffset);
}

void Page::paint (juce::Graphics& g)
{
    const float width = (float)getWidth(), height = (float)getHeight();

    g.setGradientFill ({groundTop, 0.0f, 0.0f, groundBottom, 0.0f, height, false});
    g.fillAll();

    const auto light = lightCentreAt (lightX());
    g.setGradientFill ({lightCentre, light, lightEdge, light.translated (lightReach * width, 0.0f), true});
    g.fillAll();

    for (int i = 1; i <= 3; ++i)
    {
        g.setColour (darkLine);
        g.fillRect (juce::Rectangle<float> ((float)juce::roundToInt ((float)i * width * 0.25f), 0.0f, 1.0f, height));
    }
    for (int i = 1; i <= 3; ++i)
    {
        g.setColour (lightLine);
        g.fillRect (
            juce::Rectangle<float> ((float)juce::roundToInt ((float)i * width * 0.25f) + 1.0f, 0.0f, 1.0f, height));
    }

    for (int i = 0; i < (int)spots.size(); ++i)
    {
        const auto& spot = spots[(size_t)i];
        const float top = spot.y - scrollOffset;
        if (top + spot.h < 0.0f || top > height)
            continue;

        const float t = juce::jlimit (0.0f, 1.0f, (age - firstLineAt - lineAfterLine * spot.order) / lineFade);
        if (t <= 0.0f || !orvo::torven::clipTouches (g, spotArea (i)))
            continue;

        const float centreX = spot.x + spot.w / 2.0f;
        const auto colour = lineColour (i, light);

        g.setFont (spot.font);
        const auto box = [&] (float dy)
        { return juce::Rectangle<float> (spot.x, top + dy, spot.w, spot.h).toNearestInt(); };
        const auto draw = [&] (juce::Colour c, float dy)
        {
            g.setColour (c);
            g.drawFittedText (spot.text, box (dy), juce::Justification::centred, 3, 0.9f);
        };
        draw (juce::Colours::black.withAlpha (0.75f * t), -1.0f);
        draw (juce::Colours::white.withAlpha (0.05f * t), 1.0f);
        draw (colour.withMultipliedAlpha (t), 0.0f);

        if (spot.kind == SpotKind::ruled)
        {
            const float textWidth = spot.font.getStringWidthFloat (spot.text);
            const float ruleY = top + spot.h / 2.0f;
            g.setColour (dimText.withAlpha (0.6f * t));
            g.fillRect (juce::Rectangle<float> (centreX - textWidth / 2.0f - 74.0f, ruleY, 56.0f, 1.0f));
            g.fillRect (juce::Rectangle<float> (centreX + textWidth / 2.0f + 18.0f, ruleY, 56.0f, 1.0f));
        }
    }

    g.setColour (hintColour (light).withMultipliedAlpha (juce::jlimit (0.0f, hintFull, age - hintFrom) / hintFull));
    g.setFont (hintFont());
    g.drawText (hintText(), hintArea(), juce::Justification::centred, true);
}
} // namespace orvo::thanks
