// A drawing context that paints everything but text into a picture and notes each glyph with the pixels it
// would have covered, read at the moment it is drawn, and with what the renderer makes of it there.
#include "support/TextProbe.h"

#include "ui/kit/palette/Contrast.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace orvo::test
{
namespace
{
    struct Glyph : DrawnGlyph
    {
        int number = 0;
        juce::Point<float> origin; // where the glyph's transform puts its origin, in the picture
        std::vector<std::pair<juce::Point<int>, juce::Colour>> measured; // its pixels and what lay under them
    };

    // Forwards every drawing call to a software renderer, except glyphs, which it measures against what lies under
    // them. Transparency layers are painted as fills at the layer's opacity, so that what a layer draws is in the
    // picture when a glyph over it is measured.
    class ProbeContext final : public juce::LowLevelGraphicsContext
    {
    public:
        explicit ProbeContext (juce::Image& target) : image (target), inner (target) { states.push_back ({}); }

        std::vector<Glyph> glyphs;
        juce::Component* owner = nullptr; // the component whose painting is under way

        bool isVectorDevice() const override { return false; }

        void setOrigin (juce::Point<int> o) override
        {
            state().transform = juce::AffineTransform::translation (o).followedBy (state().transform);
            inner.setOrigin (o);
        }

        void addTransform (const juce::AffineTransform& t) override
        {
            state().transform = t.followedBy (state().transform);
            inner.addTransform (t);
        }

        float getPhysicalPixelScaleFactor() override { return inner.getPhysicalPixelScaleFactor(); }
        bool clipToRectangle (const juce::Rectangle<int>& r) override { return inner.clipToRectangle (r); }
        bool clipToRectangleList (const juce::RectangleList<int>& r) override { return inner.clipToRectangleList (r); }
        void excludeClipRectangle (const juce::Rectangle<int>& r) override { inner.excludeClipRectangle (r); }
        void clipToPath (const juce::Path& p, const juce::AffineTransform& t) override { inner.clipToPath (p, t); }
        void clipToImageAlpha (const juce::Image& i, const juce::AffineTransform& t) override
        {
            inner.clipToImageAlpha (i, t);
        }
        bool clipRegionIntersects (const juce::Rectangle<int>& r) override { return inner.clipRegionIntersects (r); }
        juce::Rectangle<int> getClipBounds() const override { return inner.getClipBounds(); }
        bool isClipEmpty() const override { return inner.isClipEmpty(); }

        void saveState() override
        {
            states.push_back (state());
            inner.saveState();
        }

        void restoreState() override
        {
            if (states.size() > 1)
                states.pop_back();
            inner.restoreState();
        }

        void beginTransparencyLayer (float opacity) override
        {
            saveState();
            state().layerOpacity *= opacity;
            forwardFill();
        }

        void endTransparencyLayer() override { restoreState(); }

        void setFill (const juce::FillType& fill) override
        {
            state().fill = fill;
            forwardFill();
        }

        void setOpacity (float opacity) override
        {
            state().fill.setOpacity (opacity);
            forwardFill();
        }

        void setInterpolationQuality (juce::Graphics::ResamplingQuality q) override { inner.setInterpolationQuality (q); }
        void fillRect (const juce::Rectangle<int>& r, bool replace) override { inner.fillRect (r, replace); }
        void fillRect (const juce::Rectangle<float>& r) override { inner.fillRect (r); }
        void fillRectList (const juce::RectangleList<float>& r) override { inner.fillRectList (r); }
        void fillPath (const juce::Path& p, const juce::AffineTransform& t) override { inner.fillPath (p, t); }
        void drawImage (const juce::Image& i, const juce::AffineTransform& t) override { inner.drawImage (i, t); }
        void drawLine (const juce::Line<float>& l) override { inner.drawLine (l); }

        void setFont (const juce::Font& font) override
        {
            state().font = font;
            inner.setFont (font);
        }

        const juce::Font& getFont() override { return state().font; }

        void drawGlyph (int number, const juce::AffineTransform& t) override
        {
            const auto& font = state().font;
            const float h = font.getHeight();
            const auto toPicture = juce::AffineTransform::scale (h * font.getHorizontalScale(), h)
                                       .followedBy (t)
                                       .followedBy (state().transform);
            juce::Path outline;
            font.getTypefacePtr()->getOutlineForGlyph (number, outline);
            if (outline.isEmpty())
                return;

            const auto inUserSpace = outline.getBoundsTransformed (
                juce::AffineTransform::scale (h * font.getHorizontalScale(), h).followedBy (t));
            if (!inner.clipRegionIntersects (inUserSpace.getSmallestIntegerContainer()))
                return;

            outline.applyTransform (toPicture);
            const auto clip = inner.getClipBounds().toFloat().transformedBy (state().transform);
            const auto box = outline.getBounds()
                                 .getIntersection (clip)
                                 .getSmallestIntegerContainer()
                                 .getIntersection (image.getBounds());
            if (box.isEmpty())
                return;

            Glyph glyph;
            glyph.owner = owner;
            glyph.order = (int)glyphs.size();
            glyph.number = number;
            glyph.origin = juce::Point<float> (0.0f, 0.0f).transformedBy (t.followedBy (state().transform));
            glyph.box = box;
            glyph.colour = drawnColour();
            glyph.height = h * std::sqrt (std::abs (state().transform.getDeterminant()));
            note (glyph, outline);
            measure (glyph, t);
            glyphs.push_back (glyph);
        }

    private:
        struct State
        {
            juce::AffineTransform transform;
            juce::FillType fill{juce::Colours::black};
            float layerOpacity = 1.0f;
            juce::Font font;
        };

        State& state() { return states.back(); }

        juce::FillType layeredFill()
        {
            auto fill = state().fill;
            fill.setOpacity (fill.getOpacity() * state().layerOpacity);
            return fill;
        }

        void forwardFill() { inner.setFill (layeredFill()); }

        juce::Colour drawnColour()
        {
            const auto fill = layeredFill();
            if (fill.isColour())
                return fill.colour;
            if (fill.isGradient())
                return fill.gradient->getColourAtPosition (0.5).withMultipliedAlpha (fill.getOpacity());
            return juce::Colours::transparentBlack;
        }

        // Collects the pixels an edge table covers by half or more, and those it touches at all.
        struct Coverage
        {
            std::vector<juce::Point<int>> covered, touched;
            int y = 0;

            void setEdgeTableYPos (int newY) noexcept { y = newY; }
            void handleEdgeTablePixel (int x, int alpha)
            {
                touched.push_back ({x, y});
                if (alpha >= 128)
                    covered.push_back ({x, y});
            }
            void handleEdgeTablePixelFull (int x) { handleEdgeTablePixel (x, 255); }
            void handleEdgeTableLine (int x, int width, int alpha)
            {
                for (int i = 0; i < width; ++i)
                    handleEdgeTablePixel (x + i, alpha);
            }
            void handleEdgeTableLineFull (int x, int width) { handleEdgeTableLine (x, width, 255); }
            void handleEdgeTableRectangle (int x, int top, int width, int height, int alpha)
            {
                for (int row = 0; row < height; ++row)
                {
                    y = top + row;
                    handleEdgeTableLine (x, width, alpha);
                }
            }
            void handleEdgeTableRectangleFull (int x, int top, int width, int height)
            {
                handleEdgeTableRectangle (x, top, width, height, 255);
            }
        };

        // The pixels the glyph covers by half or more (or every pixel it touches, for a glyph too thin to cover
        // any), with what was painted there before it.
        void note (Glyph& glyph, const juce::Path& outline)
        {
            juce::EdgeTable edges (glyph.box, outline, {});
            Coverage coverage;
            edges.iterate (coverage);
            glyph.pixels = coverage.covered;
            const auto& pixels = coverage.covered.empty() ? coverage.touched : coverage.covered;

            const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
            for (const auto pixel : pixels)
                glyph.measured.push_back ({pixel, juce::Colours::black.overlaidWith (data.getPixelColour (pixel.x, pixel.y))});
        }

        // How the glyph stands out where the screen shows it best: the same renderer draws it over the pixels under
        // it, and its strongest pixel is set against the pixel it was drawn over. A thin stroke this small covers no
        // pixel whole, so even its strongest pixel is fainter than its colour.
        void measure (Glyph& glyph, const juce::AffineTransform& t)
        {
            const auto box = glyph.box;
            juce::Image drawn (juce::Image::ARGB, box.getWidth(), box.getHeight(), false, juce::SoftwareImageType());
            std::vector<juce::Colour> under ((size_t)(box.getWidth() * box.getHeight()));
            {
                const juce::Image::BitmapData from (image, juce::Image::BitmapData::readOnly);
                juce::Image::BitmapData to (drawn, juce::Image::BitmapData::writeOnly);
                for (int y = 0; y < box.getHeight(); ++y)
                    for (int x = 0; x < box.getWidth(); ++x)
                    {
                        const auto ground =
                            juce::Colours::black.overlaidWith (from.getPixelColour (box.getX() + x, box.getY() + y));
                        under[(size_t)(y * box.getWidth() + x)] = ground;
                        to.setPixelColour (x, y, ground);
                    }
            }
            {
                juce::LowLevelGraphicsSoftwareRenderer renderer (drawn);
                renderer.setOrigin (-box.getPosition());
                renderer.addTransform (state().transform);
                renderer.setFont (state().font);
                renderer.setFill (layeredFill());
                renderer.drawGlyph (glyph.number, t);
            }

            const juce::Image::BitmapData shown (drawn, juce::Image::BitmapData::readOnly);
            glyph.contrast = 1.0f;
            for (int y = 0; y < box.getHeight(); ++y)
                for (int x = 0; x < box.getWidth(); ++x)
                {
                    const auto ground = under[(size_t)(y * box.getWidth() + x)];
                    const float ratio = torven::contrastRatio (shown.getPixelColour (x, y), ground);
                    if (ratio > glyph.contrast)
                    {
                        glyph.contrast = ratio;
                        glyph.ground = ground;
                    }
                }
        }

        juce::Image& image;
        juce::LowLevelGraphicsSoftwareRenderer inner;
        std::vector<State> states;
    };

    // Paints a component as the framework does (its own painting, its visible children clipped to their bounds,
    // then what it paints over them), noting which component paints each glyph and the order the components
    // begin painting in.
    void paintTree (juce::Graphics& g, juce::Component& c, ProbeContext& context, bool ignoreAlpha,
                    std::vector<juce::Component*>& order)
    {
        const bool layer = !ignoreAlpha && c.getAlpha() < 1.0f;
        if (layer)
            g.beginTransparencyLayer (c.getAlpha());

        order.push_back (&c);
        {
            const juce::Graphics::ScopedSaveState state (g);
            context.owner = &c;
            c.paint (g);
        }
        for (auto* child : c.getChildren())
        {
            if (!child->isVisible())
                continue;
            const juce::Graphics::ScopedSaveState state (g);
            if (child->isTransformed())
                g.addTransform (child->getTransform());
            if (!g.reduceClipRegion (child->getBounds()))
                continue;
            g.setOrigin (child->getPosition());
            paintTree (g, *child, context, false, order);
        }
        {
            const juce::Graphics::ScopedSaveState state (g);
            context.owner = &c;
            c.paintOverChildren (g);
        }

        if (layer)
            g.endTransparencyLayer();
    }

    // What a component paints itself (without its children), kept for each component asked about.
    class OwnPaintings
    {
    public:
        // The alpha of what the component paints itself at a point of the top component.
        float alphaAt (juce::Component& top, juce::Component& c, juce::Point<int> point)
        {
            auto found = pictures.find (&c);
            if (found == pictures.end())
                found = pictures.emplace (&c, c.createComponentSnapshot (c.getLocalBounds(), false, 1.0f)).first;
            const auto local = c.getLocalPoint (&top, point);
            if (!c.getLocalBounds().contains (local))
                return 0.0f;
            return found->second.getPixelAt (local.x, local.y).getFloatAlpha();
        }

    private:
        std::map<juce::Component*, juce::Image> pictures;
    };

    // A glyph that a component painted after its own all but hides (a panel or page opened over it) is not on show.
    bool hiddenByLaterComponent (const Glyph& glyph, juce::Component& top, float scale,
                                 const std::vector<juce::Component*>& order, OwnPaintings& paintings)
    {
        const auto from = std::find (order.begin(), order.end(), glyph.owner);
        if (from == order.end())
            return false;
        const auto centre = (glyph.box.getCentre().toFloat() / scale).toInt();
        for (auto it = from + 1; it != order.end(); ++it)
            if (paintings.alphaAt (top, **it, centre) >= 0.9f)
                return true;
        return false;
    }

    // Whether something painted after a glyph covers most of it (a veil over it, a mark drawn across it).
    bool coveredLater (const Glyph& glyph, const juce::Image& picture)
    {
        if (glyph.measured.empty())
            return false;
        const juce::Image::BitmapData data (picture, juce::Image::BitmapData::readOnly);
        size_t changed = 0;
        for (const auto& [pixel, ground] : glyph.measured)
        {
            const auto now = juce::Colours::black.overlaidWith (data.getPixelColour (pixel.x, pixel.y));
            const int d = std::max ({std::abs (now.getRed() - ground.getRed()), std::abs (now.getGreen() - ground.getGreen()),
                                     std::abs (now.getBlue() - ground.getBlue())});
            if (d > 1)
                ++changed;
        }
        return 2 * changed > glyph.measured.size();
    }

    // A glyph drawn again close by, later, is the one that shows: the earlier drawing is its shadow.
    bool drawnAgainLater (const std::vector<Glyph>& glyphs, size_t i)
    {
        for (size_t j = i + 1; j < glyphs.size(); ++j)
            if (glyphs[j].number == glyphs[i].number && std::abs (glyphs[j].height - glyphs[i].height) < 0.01f &&
                glyphs[j].origin.getDistanceFrom (glyphs[i].origin) <= 1.5f)
                return true;
        return false;
    }

    bool sameRun (const DrawnText& run, const DrawnGlyph& glyph)
    {
        return run.owner == glyph.owner && run.colour == glyph.colour && std::abs (run.height - glyph.height) < 0.01f &&
               glyph.box.getX() >= run.area.getX() && glyph.box.getX() - run.area.getRight() < (int)glyph.height &&
               run.area.getVerticalRange().intersects (glyph.box.getVerticalRange());
    }
} // namespace

std::vector<DrawnGlyph> paintGlyphs (juce::Component& component, float scale)
{
    juce::Image picture (juce::Image::ARGB, juce::roundToInt ((float)component.getWidth() * scale),
                         juce::roundToInt ((float)component.getHeight() * scale), true, juce::SoftwareImageType());
    ProbeContext context (picture);
    std::vector<juce::Component*> order;
    {
        juce::Graphics g (context);
        g.addTransform (juce::AffineTransform::scale (scale));
        paintTree (g, component, context, true, order);
    }

    OwnPaintings paintings;
    std::vector<DrawnGlyph> shown;
    for (size_t i = 0; i < context.glyphs.size(); ++i)
    {
        auto glyph = context.glyphs[i];
        if (drawnAgainLater (context.glyphs, i) || hiddenByLaterComponent (glyph, component, scale, order, paintings))
            continue;
        glyph.overdrawn = coveredLater (glyph, picture);
        shown.push_back (glyph);
    }
    return shown;
}

std::vector<DrawnText> textsOf (const std::vector<DrawnGlyph>& glyphs)
{
    std::vector<DrawnText> runs;
    for (const auto& glyph : glyphs)
    {
        if (glyph.overdrawn)
            continue;
        if (!runs.empty() && sameRun (runs.back(), glyph))
        {
            auto& run = runs.back();
            run.area = run.area.getUnion (glyph.box);
            // A text reads by its strongest pixel: the glyph that stands out most sets it.
            if (glyph.contrast > run.contrast)
            {
                run.contrast = glyph.contrast;
                run.ground = glyph.ground;
            }
            continue;
        }
        runs.push_back ({glyph.box, glyph.colour, glyph.height, glyph.contrast, glyph.ground, glyph.owner});
    }
    return runs;
}

std::vector<DrawnText> paintTexts (juce::Component& component, float scale)
{
    return textsOf (paintGlyphs (component, scale));
}

std::vector<std::pair<DrawnGlyph, DrawnGlyph>> overlappingGlyphs (const std::vector<DrawnGlyph>& glyphs)
{
    std::vector<std::pair<DrawnGlyph, DrawnGlyph>> pairs;
    for (size_t i = 0; i < glyphs.size(); ++i)
        for (size_t j = i + 1; j < glyphs.size(); ++j)
        {
            const auto& a = glyphs[i];
            const auto& b = glyphs[j];
            if (std::abs (a.order - b.order) <= 1 || !a.box.intersects (b.box))
                continue;
            const bool shared = std::any_of (a.pixels.begin(), a.pixels.end(), [&b] (juce::Point<int> p)
                                             { return std::find (b.pixels.begin(), b.pixels.end(), p) != b.pixels.end(); });
            if (shared)
                pairs.push_back ({a, b});
        }
    return pairs;
}

juce::Component& componentAt (juce::Component& component, juce::Point<int> point)
{
    for (int i = component.getNumChildComponents(); --i >= 0;)
    {
        auto& child = *component.getChildComponent (i);
        const auto local = child.getLocalPoint (&component, point);
        if (child.isVisible() && child.getLocalBounds().contains (local))
            return componentAt (child, local);
    }
    return component;
}
} // namespace orvo::test
