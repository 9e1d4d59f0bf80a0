// The pictures THE BOXES and the thanks page keep of themselves: painted through the window, a page shows what it
// would paint afresh, whatever changed since it last painted (the mouse, a glow, KEEP MY KNOBS, the kit's
// boxes, a skin or box palette put in force by another window, the window's scale, a page scrolled or fading in,
// the thanks page's light drifting); and painting the window over a page at rest does not paint the page again.
#include <gtest/gtest.h>

#include "ui/KitLook.h"
#include "ui/ViewTestSupport.h"
#include "ui/kit/look/PictureCache.h"
#include "ui/kit/pages/BoxesView.h"
#include "ui/kit/pages/ThanksPage.h"

namespace
{
using namespace orvo::torven;
using namespace orvo::test;
using ui::BoxesView;

// The largest difference of a colour channel between two pictures of one size (256 when the sizes differ).
int largestDifference (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return 256;
    const juce::Image::BitmapData da (a, juce::Image::BitmapData::readOnly), db (b, juce::Image::BitmapData::readOnly);
    int largest = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto ca = da.getPixelColour (x, y), cb = db.getPixelColour (x, y);
            largest =
                std::max ({largest, std::abs (ca.getRed() - cb.getRed()), std::abs (ca.getGreen() - cb.getGreen()),
                           std::abs (ca.getBlue() - cb.getBlue()), std::abs (ca.getAlpha() - cb.getAlpha())});
        }
    return largest;
}

// A shape's edge drawn at another place on the pixel grid (the picture is painted where the page lies within a
// pixel, a window where its dirty area lies) is smoothed a few steps apart; a stale picture is off by far more
// (an outline, a hint, a lamp, a skin).
constexpr int antialiasingNoise = 24;

// A window's content as the editor holds it: the 1000 x 864 design space scaled into a top-level component. A
// window is painted into pixels without alpha when it is opaque (as the standalone program's is), else with alpha.
template <typename PageType> struct Window
{
    struct Top : juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
    };

    Top top;
    juce::Component content;
    PageType& page;

    Window (PageType& p, bool opaque) : page (p)
    {
        top.setOpaque (opaque);
        top.addAndMakeVisible (content);
        content.setBounds (0, 0, 1000, 864);
        setScale (1.0f);
    }

    void setScale (float scale)
    {
        content.setTransform (juce::AffineTransform::scale (scale));
        top.setSize (juce::roundToInt (1000.0f * scale), juce::roundToInt (864.0f * scale));
    }

    juce::Image paint() { return top.createComponentSnapshot (top.getLocalBounds(), true, 1.0f); }

    int timesPainted() const
    {
        auto* cache = dynamic_cast<ui::PictureCache*> (page.getCachedComponentImage());
        return cache != nullptr ? cache->timesPainted() : -1;
    }
};

// The same page twice: one keeps its picture, the other (its picture taken away) paints afresh every time.
template <typename PageType> struct Twins
{
    template <typename... Args>
    explicit Twins (bool opaqueWindows, Args&&... args)
        : kept (args...), fresh (args...), keptWindow (kept, opaqueWindows), freshWindow (fresh, opaqueWindows)
    {
        fresh.setCachedComponentImage (nullptr);
    }

    template <typename Change> void both (Change&& change)
    {
        change (kept);
        change (fresh);
    }

    void setScale (float scale)
    {
        keptWindow.setScale (scale);
        freshWindow.setScale (scale);
    }

    ::testing::AssertionResult lookTheSame (int tolerance = antialiasingNoise)
    {
        const int difference = largestDifference (keptWindow.paint(), freshWindow.paint());
        if (difference <= tolerance)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the kept picture differs from a fresh paint by " << difference;
    }

    PageType kept, fresh;
    Window<PageType> keptWindow, freshWindow;
};

void placeBoxes (BoxesView& view, juce::Component& content)
{
    content.addAndMakeVisible (view);
    view.setBounds (24, 64, 952, 776);
}

void boxesShowNoStalePicture (bool opaqueWindow)
{
    KitLook kit (Skin::orvo);
    Twins<BoxesView> twins (opaqueWindow);
    placeBoxes (twins.kept, twins.keptWindow.content);
    placeBoxes (twins.fresh, twins.freshWindow.content);

    const auto centreOf = [] (int area) { return BoxesView::areaBounds (952.0f, 776.0f, area).getCentre(); };
    const auto update = [&twins] (std::array<int, 8> boxes, int drum, float flash)
    {
        ScopeSnapshot snapshot;
        if (drum >= 0)
            snapshot.flash[drum] = flash;
        const int models[8] = {boxes[0], boxes[1], boxes[2], boxes[3], boxes[4], boxes[5], boxes[6], boxes[7]};
        twins.both ([&] (BoxesView& v) { v.update (snapshot, models); });
    };
    const std::array<int, 8> mixed{3, 3, 3, 3, 3, 1, 1, 3};
    update (mixed, -1, 0.0f);

    const struct Case
    {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"as it opens", [] {}},
        {"the mouse over an unused card",
         [&] { twins.both ([&] (BoxesView& v) { v.mouseMove (mouseAt (v, centreOf (7), {})); }); }},
        {"on to ONE OF EACH",
         [&] { twins.both ([&] (BoxesView& v) { v.mouseMove (mouseAt (v, centreOf (BoxesView::oneOfEach), {})); }); }},
        {"a kick glows on its box", [&] { update (mixed, 0, 0.6f); }},
        {"the glow fades a little", [&] { update (mixed, 0, 0.597f); }},
        {"and goes out", [&] { update (mixed, 0, 0.0f); }},
        {"KEEP MY KNOBS ticked",
         [&]
         {
             twins.both (
                 [&] (BoxesView& v)
                 {
                     v.mouseDown (mouseAt (v, centreOf (BoxesView::keepMyKnobs)));
                     v.mouseUp (mouseAt (v, centreOf (BoxesView::keepMyKnobs)));
                 });
         }},
        {"the whole kit on one box",
         [&] {
             update ({4, 4, 4, 4, 4, 4, 4, 4}, -1, 0.0f);
         }},
        {"another skin, put in force by another window", [&] { kit.use (Skin::noche); }},
        {"a box palette, put in force by another window", [&] { kit.useBox (5); }},
        {"the window at 70 %, the page between pixels", [&] { twins.setScale (0.7f); }},
        {"the mouse leaves",
         [&] {
             twins.both ([&] (BoxesView& v) { v.mouseExit (mouseAt (v, {-5.0f, -5.0f}, {})); });
         }},
        {"the window at 175 %", [&] { twins.setScale (1.75f); }},
        {"back to the skin", [&] { kit.use (Skin::blanco); }},
    };

    for (const auto& c : cases)
    {
        c.change();
        EXPECT_TRUE (twins.lookTheSame()) << c.what;
    }

    // At rest, painting the window again copies the picture.
    const int painted = twins.keptWindow.timesPainted();
    twins.keptWindow.paint();
    twins.keptWindow.paint();
    EXPECT_EQ (twins.keptWindow.timesPainted(), painted);

    // Hidden, the page lets its picture go; shown again it is painted anew.
    twins.kept.setVisible (false);
    twins.kept.setVisible (true);
    twins.keptWindow.paint();
    EXPECT_EQ (twins.keptWindow.timesPainted(), painted + 1);
}

void thanksShowsNoStalePicture (bool opaqueWindow)
{
    KitLook kit (Skin::orvo);
    Twins<orvo::thanks::Page> twins (opaqueWindow, "ORVO TORVEN");
    twins.both ([&twins] (orvo::thanks::Page& p)
                { p.showOver (&p == &twins.kept ? twins.keptWindow.content : twins.freshWindow.content); });

    const auto firstName = [] (orvo::thanks::Page& p)
    {
        for (const auto& spot : p.spots)
            if (spot.kind == orvo::thanks::Page::SpotKind::name)
                return juce::Point<float> (spot.x + spot.w / 2.0f, spot.y - p.scrollOffset + spot.h / 2.0f);
        return juce::Point<float>();
    };

    // The pages' clocks ticked a number of times. After each step of the light the kept page's window paints what
    // the step asked for, as a window does before the next: a step that leaves out an area it changed leaves it
    // stale.
    const auto ticksOfTheClock = [&twins] (int ticks) -> std::function<void()>
    {
        return [&twins, ticks]
        {
            twins.both (
                [&twins, ticks] (orvo::thanks::Page& p)
                {
                    for (int i = 0; i < ticks; ++i)
                    {
                        const float light = p.lightX();
                        p.timerCallback();
                        if (&p == &twins.kept && p.age > p.settledAge() && p.lightX() != light)
                            twins.keptWindow.paint();
                    }
                });
        };
    };

    const struct Case
    {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"as it opens", [] {}},
        {"fading in", ticksOfTheClock (30)},
        {"settled", ticksOfTheClock (100)},
        {"the light drifted to the right side", ticksOfTheClock (550)},
        {"and back past the middle to the left", ticksOfTheClock (1360)},
        {"a name under the mouse",
         [&] { twins.both ([&] (orvo::thanks::Page& p) { p.mouseMove (mouseAt (p, firstName (p), {})); }); }},
        {"the mouse leaves",
         [&] {
             twins.both ([] (orvo::thanks::Page& p) { p.mouseExit (mouseAt (p, {-1.0f, -1.0f}, {})); });
         }},
        {"the window at 70 %", [&] { twins.setScale (0.7f); }},
        {"scrolled",
         [&] { twins.both ([] (orvo::thanks::Page& p) { p.keyPressed (juce::KeyPress (juce::KeyPress::downKey)); }); }},
        {"drifting on", ticksOfTheClock (400)},
    };

    // The page lies on whole pixels at both scales, so its picture and a fresh paint agree but for the glyphs that
    // the edge of a step's area cuts: the renderer smooths a glyph's pixel at the edge of the clip one level apart.
    for (const auto& c : cases)
    {
        c.change();
        EXPECT_TRUE (twins.lookTheSame (1)) << c.what;
    }

    const int painted = twins.keptWindow.timesPainted();
    twins.keptWindow.paint();
    EXPECT_EQ (twins.keptWindow.timesPainted(), painted) << "between the light's steps the picture is copied";
}

// A check in an opaque window (drawn without alpha, as the standalone program's is) and in a window with alpha.
void inBothWindows (void (*check) (bool opaqueWindow))
{
    for (const bool opaqueWindow : {true, false})
    {
        SCOPED_TRACE (opaqueWindow ? "an opaque window" : "a window with alpha");
        check (opaqueWindow);
    }
}
} // namespace

TEST (PagePictures, TheBoxesNeverShowAStalePicture)
{
    inBothWindows (boxesShowNoStalePicture);
}

TEST (PagePictures, TheThanksPageNeverShowsAStalePicture)
{
    inBothWindows (thanksShowsNoStalePicture);
}
