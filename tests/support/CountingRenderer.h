// The window's software renderer, counting the drawing calls that reach it. Each call costs its shape, glyph or
// fill even when the clip then throws every pixel of it away, so the counts say what a paint cost, at any scale.
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orvo::test
{
struct DrawCounts
{
    int glyphs = 0, shapes = 0;

    int total() const { return glyphs + shapes; }
    DrawCounts& operator+= (const DrawCounts& other)
    {
        glyphs += other.glyphs;
        shapes += other.shapes;
        return *this;
    }
};

class CountingRenderer final : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    // Draws into the image only inside the areas, as a window paints the areas it was asked to repaint.
    CountingRenderer (const juce::Image& image, const juce::RectangleList<int>& areas)
        : juce::LowLevelGraphicsSoftwareRenderer (image, {}, areas)
    {
    }

    void fillRect (const juce::Rectangle<int>& r, bool replace) override
    {
        ++counts.shapes;
        LowLevelGraphicsSoftwareRenderer::fillRect (r, replace);
    }
    void fillRect (const juce::Rectangle<float>& r) override
    {
        ++counts.shapes;
        LowLevelGraphicsSoftwareRenderer::fillRect (r);
    }
    void fillRectList (const juce::RectangleList<float>& list) override
    {
        ++counts.shapes;
        LowLevelGraphicsSoftwareRenderer::fillRectList (list);
    }
    void fillPath (const juce::Path& path, const juce::AffineTransform& t) override
    {
        ++counts.shapes;
        LowLevelGraphicsSoftwareRenderer::fillPath (path, t);
    }
    void drawImage (const juce::Image& image, const juce::AffineTransform& t) override
    {
        ++counts.shapes;
        LowLevelGraphicsSoftwareRenderer::drawImage (image, t);
    }
    void drawLine (const juce::Line<float>& line) override
    {
        ++counts.shapes;
        LowLevelGraphicsSoftwareRenderer::drawLine (line);
    }
    void drawGlyph (int glyph, const juce::AffineTransform& t) override
    {
        ++counts.glyphs;
        LowLevelGraphicsSoftwareRenderer::drawGlyph (glyph, t);
    }

    DrawCounts counts;
};

// Paints a component into the image inside the areas, as its window would, and counts what reached the renderer.
inline DrawCounts paintCounted (juce::Component& component, juce::Image& image, const juce::RectangleList<int>& areas)
{
    CountingRenderer renderer (image, areas);
    {
        juce::Graphics g (renderer);
        component.paintEntireComponent (g, true);
    }
    return renderer.counts;
}
} // namespace orvo::test
