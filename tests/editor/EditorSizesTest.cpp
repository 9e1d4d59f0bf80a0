// The window at every size the VIEW menu offers, while the pattern plays: painting what the ticks asked to repaint
// draws no more than at the design size, and paints there what a whole paint of the window paints.
#include "editor/LiveEditorRig.h"
#include "support/CountingRenderer.h"
#include "ui/commands/ViewMenu.h"

using namespace orvo::torven;
using orvo::test::DrawCounts;

namespace
{
// A second of the default pattern playing in the standalone window: the drawing calls that reached the renderer,
// and how many pixels the ticks' paints left otherwise than a whole paint of the window paints them, over a few
// ticks.
struct SecondOfPlay
{
    DrawCounts counts;
    int pixelsAmiss = 0;
};

// Pixels of the areas that differ by more than the renderer's rounding where a shape meets the clip's edge.
int pixelsAmiss (const juce::Image& painted, const juce::Image& whole, const juce::RectangleList<int>& areas)
{
    const auto apart = [] (juce::Colour a, juce::Colour b)
    {
        return std::max ({std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                          std::abs (a.getBlue() - b.getBlue())}) > 2;
    };
    int amiss = 0;
    for (const auto& area : areas)
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                amiss += apart (painted.getPixelAt (x, y), whole.getPixelAt (x, y)) ? 1 : 0;
    return amiss;
}

class EditorSizes : public orvo::test::LiveEditorTest
{
protected:
    SecondOfPlay playAt (Skin skin, double scale)
    {
        window.reset();
        editor.reset();
        processor.reset();
        storeSettings ({{"boxesSeen", true}, {"skin", (int)skin}, {"scale", scale}});
        auto& e = open (true);
        e.userAreaAt = {};
        window = std::make_unique<orvo::test::HeadlessWindow> (e.getWidth(), e.getHeight());
        window->addAndMakeVisible (e);
        e.clock = [this] { return now; };

        processor->prepareToPlay (48000.0, 528);
        processor->standalonePlaying = true;
        juce::AudioBuffer<float> buffer (2, 528);
        juce::MidiBuffer midi;

        SecondOfPlay play;
        const auto image = [&e] { return juce::Image (juce::Image::RGB, e.getWidth(), e.getHeight(), true); };
        auto painted = image();
        // About 33 ms of audio, then the tick, and its areas painted together as a window paints them.
        for (int tick = 0; tick < 30; ++tick)
        {
            for (int block = 0; block < 3; ++block)
                processor->processBlock (buffer, midi);
            e.timerCallback();
            juce::RectangleList<int> areas;
            for (const auto& area : window->repainted)
                areas.add (area.getIntersection (window->getLocalBounds()));
            window->repainted.clear();
            if (areas.isEmpty())
                continue;
            play.counts += orvo::test::paintCounted (e, painted, areas);

            if (tick >= 15 && tick % 3 == 0)
            {
                auto whole = image();
                orvo::test::paintCounted (e, whole, juce::RectangleList<int> (e.getLocalBounds()));
                play.pixelsAmiss += pixelsAmiss (painted, whole, areas);
            }
        }
        processor->releaseResources();
        return play;
    }
};
} // namespace

TEST_F (EditorSizes, PlayingDrawsNoMoreAtAnySizeThanAtTheDesignSize)
{
    for (const auto skin : {Skin::orvo, Skin::blanco})
    {
        const auto design = playAt (skin, 1.0).counts;
        ASSERT_GT (design.glyphs, 0);
        ASSERT_GT (design.shapes, 0);

        for (const double scale : ui::viewScales)
        {
            const auto play = playAt (skin, scale);
            const auto where = skinName (skin) + " at " + ui::sizeText (scale);
            // Only what shares a pixel at the edge of a repainted area is drawn besides: the pixel takes both.
            EXPECT_LE (play.counts.glyphs, design.glyphs * 101 / 100) << where;
            EXPECT_LE (play.counts.shapes, design.shapes * 101 / 100) << where;
            EXPECT_EQ (play.pixelsAmiss, 0) << where;
        }
    }
}
