// The thanks page's frame and the name spot.
#include "ui/kit/pages/ThanksPage.h"

#include "ui/kit/look/Fonts.h"

namespace orvo::thanks
{
void NameSpot::mouseUp (const juce::MouseEvent& e)
{
    if (e.mods.isLeftButtonDown() && getLocalBounds().contains (e.getPosition()) && onClick != nullptr)
        onClick();
}

Page::Page (const juce::String& name) : productName (name)
{
    setWantsKeyboardFocus (true);
}

Page::~Page() = default;

void Page::showOver (juce::Component& over)
{
    if (onClose == nullptr)
        onClose = [this] { setVisible (false); };

    if (getParentComponent() != &over)
        over.addChildComponent (this);

    setBounds (over.getLocalBounds());
    age = 0.0f;
    setVisible (true);
    startTimer (33);
    toFront (true);
    grabKeyboardFocus();
}

void Page::close()
{
    stopTimer();
    if (onClose != nullptr)
        onClose();
}

void Page::mouseUp (const juce::MouseEvent&)
{
    close();
}

bool Page::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey || key == juce::KeyPress::spaceKey || key == juce::KeyPress::returnKey)
    {
        close();
        return true;
    }
    return false;
}

void Page::timerCallback()
{
    age += 0.033f;
    if (age > 2.0f)
        stopTimer();
    repaint();
}

void Page::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setGradientFill (
        {juce::Colour (0xff161615), 0.0f, 0.0f, juce::Colour (0xff0c0c0b), 0.0f, bounds.getBottom(), false});
    g.fillRect (bounds);

    // The title fades in over its first second.
    const auto fade = juce::jlimit (0.0f, 1.0f, age);
    g.setColour (juce::Colour (0xffdcd8cc).withMultipliedAlpha (fade));
    g.setFont (orvo::torven::sansFont (40.0f, 0.06f));
    g.drawText ("THANK YOU", bounds.withHeight (60.0f).withY (bounds.getHeight() * 0.35f), juce::Justification::centred,
                true);

    g.setColour (juce::Colour (0xff8a877e).withMultipliedAlpha (fade));
    g.setFont (orvo::torven::sansFont (16.0f, 0.06f));
    g.drawText (productName, bounds.withHeight (24.0f).withY (bounds.getHeight() * 0.35f + 64.0f),
                juce::Justification::centred, true);
}
} // namespace orvo::thanks
