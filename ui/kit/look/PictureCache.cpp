// The page's picture: made in the screen's own pixels, painted again only where it went stale, copied pixel for
// pixel onto the window.
#include "ui/kit/look/PictureCache.h"

#include "ui/kit/palette/PaletteInForce.h"
#include "ui/kit/palette/PerPalette.h"

#include <cmath>

namespace orvo::torven::ui
{
namespace
{
    // Only a picture drawn the way the screen draws can stand in for the page; any other context (one that reads
    // what is drawn, a printer) is painted directly.
    bool drawsIntoPixels (juce::Graphics& g)
    {
        auto& context = g.getInternalContext();
        return !context.isVectorDevice() && dynamic_cast<juce::LowLevelGraphicsSoftwareRenderer*> (&context) != nullptr;
    }

    float toSubpixels (float v)
    {
        return std::round (v * 256.0f) / 256.0f;
    }
} // namespace

PictureCache::PictureCache (juce::Component& component) noexcept : owner (component) {}

juce::Point<float> PictureCache::pixelOrigin (float scale) const
{
    // The window paints its top-level component at the screen's scale; everything below follows the components'
    // positions and transforms, which the component tree knows.
    auto* top = owner.getTopLevelComponent();
    const auto origin = top->getLocalPoint (&owner, juce::Point<float>());
    const float unit = (top->getLocalPoint (&owner, juce::Point<float> (1.0f, 0.0f)) - origin).getDistanceFromOrigin();
    const auto inPixels = unit > 0.0f ? origin * (scale / unit) : origin;
    return {toSubpixels (inPixels.x), toSubpixels (inPixels.y)};
}

void PictureCache::paint (juce::Graphics& g)
{
    if (!drawsIntoPixels (g))
    {
        owner.paintEntireComponent (g, false);
        return;
    }

    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto origin = pixelOrigin (scale);
    const juce::Point<float> offset (origin.x - std::floor (origin.x), origin.y - std::floor (origin.y));
    const int width = std::max (1, (int)std::ceil (offset.x + (float)owner.getWidth() * scale));
    const int height = std::max (1, (int)std::ceil (offset.y + (float)owner.getHeight() * scale));
    const auto& look = paletteInForce();

    if (picture.isNull() || picture.getWidth() != width || picture.getHeight() != height || pictureScale != scale ||
        pictureOffset != offset || !pictureLook || !samePalette (*pictureLook, look))
    {
        picture = juce::Image (owner.isOpaque() ? juce::Image::RGB : juce::Image::ARGB, width, height, true,
                               juce::SoftwareImageType());
        pictureScale = scale;
        pictureOffset = offset;
        pictureLook = look;
        stale = owner.getLocalBounds();
    }

    if (!stale.isEmpty())
        paintStaleParts();

    // The picture's pixels are the screen's: copied, not resampled.
    const juce::Graphics::ScopedSaveState state (g);
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    g.setColour (juce::Colours::black.withAlpha (owner.getAlpha()));
    g.drawImageTransformed (picture, juce::AffineTransform::translation (-offset.x, -offset.y).scaled (1.0f / scale));
}

void PictureCache::paintStaleParts()
{
    // Every pixel a stale area touches is painted whole again, with everything the page draws over it.
    const auto toPicture = juce::AffineTransform::scale (pictureScale).translated (pictureOffset);
    juce::RectangleList<int> pixels;
    for (const auto& area : stale)
        pixels.add (area.toFloat().transformedBy (toPicture).getSmallestIntegerContainer().getIntersection (
            picture.getBounds()));
    stale.clear();
    if (pixels.isEmpty())
        return;

    if (!owner.isOpaque())
        for (const auto& area : pixels)
            picture.clear (area);

    juce::Graphics pictureGraphics (picture);
    pictureGraphics.reduceClipRegion (pixels);
    pictureGraphics.addTransform (toPicture);
    owner.paintEntireComponent (pictureGraphics, true);
    ++paints;
}

bool PictureCache::invalidateAll()
{
    stale = owner.getLocalBounds();
    return true;
}

bool PictureCache::invalidate (const juce::Rectangle<int>& area)
{
    stale.add (area.getIntersection (owner.getLocalBounds()));
    return true;
}

void PictureCache::releaseResources()
{
    picture = {};
    pictureLook.reset();
}
} // namespace orvo::torven::ui
