// A page's last picture, kept in the pixels of the screen it is shown on. The page paints once; after that each
// paint of the window over it (a tick's repaint under it, a tooltip going away) copies the picture, and only the
// parts the page itself asks to repaint (a hover, a glow, a scroll) are painted again. A picture made for another
// scale, another place on the pixel grid or another palette is made anew, so it never shows a stale look.
// Message thread only.
#pragma once

#include "ui/kit/palette/SkinPalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace orvo::torven::ui
{
class PictureCache final : public juce::CachedComponentImage
{
public:
    explicit PictureCache (juce::Component& owner) noexcept;

    void paint (juce::Graphics& g) override;
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>& area) override;
    void releaseResources() override;

    // How many times the page has been painted into the picture (whole or in part).
    int timesPainted() const noexcept { return paints; }

private:
    // Where the owner's origin falls in the pixels the graphics context draws to, to 1/256 of a pixel.
    juce::Point<float> pixelOrigin (float scale) const;
    void paintStaleParts();

    juce::Component& owner;
    juce::Image picture;
    float pictureScale = 0.0f;
    juce::Point<float> pictureOffset; // the part of a pixel the owner's origin lies past the picture's first pixel
    std::optional<SkinPalette> pictureLook;
    juce::RectangleList<int> stale; // in the owner's coordinates
    int paints = 0;

    JUCE_DECLARE_NON_COPYABLE (PictureCache)
};
} // namespace orvo::torven::ui
