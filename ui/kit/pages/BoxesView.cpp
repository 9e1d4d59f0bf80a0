// THE BOXES page, as far as it exists: its background, frame and way back.
#include "ui/kit/pages/BoxesView.h"

#include "ui/kit/look/Drawing.h"
#include "ui/kit/look/Fonts.h"
#include "ui/kit/palette/PaletteInForce.h"
#include "ui/kit/look/SkinBackground.h"

namespace orvo::torven::ui
{
BoxesView::BoxesView()
{
    setOpaque (true);
    setWantsKeyboardFocus (true);
    backKey.getProperties().set ("style", "pill");
    backKey.onClick = [this]
    {
        if (onClose != nullptr)
            onClose();
    };
    addAndMakeVisible (backKey);
}

BoxesView::~BoxesView() = default;

void BoxesView::update (const ScopeSnapshot& newSnapshot, const int (&newModels)[8])
{
    snapshot = newSnapshot;
    std::copy (std::begin (newModels), std::end (newModels), std::begin (models));
}

void BoxesView::paint (juce::Graphics& g)
{
    drawSkinBackground (g, getLocalBounds());
    drawPanel (g, getLocalBounds().toFloat(), "THE BOXES", true);

    g.setColour (paletteInForce().c7);
    g.setFont (sansFont (14.0f, 0.06f));
    g.drawText ("THE TEN BOXES ARE NOT DRAWN HERE YET", getLocalBounds().withSizeKeepingCentre (600, 20),
                juce::Justification::centred, true);
}

void BoxesView::resized()
{
    backKey.setBounds (getWidth() - 214, getHeight() - 38, 200, 24);
}

bool BoxesView::keyPressed (const juce::KeyPress& key)
{
    if (key != juce::KeyPress::escapeKey)
        return false;

    if (onClose != nullptr)
        onClose();
    return true;
}
} // namespace orvo::torven::ui
