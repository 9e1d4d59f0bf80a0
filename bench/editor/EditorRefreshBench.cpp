// orvo_editor_bench: what the window's 33 ms refresh costs while the default pattern plays, at every size the VIEW
// menu offers. Prints the tick alone, the painting of what the tick marked dirty, the drawing calls that painting
// hands the renderer, and the painting of the whole content and of each region the tick can repaint, offscreen on
// one core; how many areas a stopped, unchanged window asks to repaint; and each size's cost beside the design
// size's. Then, at the design size and the largest, the same for THE BOXES and the thanks page open on a stopped
// window: a tick and its painting at rest, the mouse moving over the page, and the window's repaint requests at
// rest; the thanks page's fade-in and its light drifting (the page's own clock, what each step repaints and what a
// second of drift costs); THE BOXES while the pattern plays; the RANDOM dock after a roll and the RESET panel after
// a reset, their paint and at rest.
// Last, the pad panel open at rest, its trail faded: the same tick and painting, and its repaint requests.
// Needs no display: the window is a desktop window of its own making.
#include "support/CountingRenderer.h"
#include "support/HeadlessWindow.h"
#include "ui/commands/ViewMenu.h"
#include "ui/editor/EditorGeometry.h"
#include "ui/editor/OrvoTorvenEditor.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace
{
using namespace orvo::torven;

double threadCpuMs()
{
    timespec now{};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return 1000.0 * (double)now.tv_sec + 1e-6 * (double)now.tv_nsec;
}

// What the window was asked to repaint since the last call, clipped to the window, as a real window collects it
// until its next paint.
juce::RectangleList<int> takeRepainted (orvo::test::HeadlessWindow& window)
{
    juce::RectangleList<int> dirty;
    for (const auto& area : window.repainted)
        dirty.add (area.getIntersection (window.getLocalBounds()));
    window.repainted.clear();
    return dirty;
}

struct Stats
{
    double mean = 0, median = 0, p95 = 0, max = 0;
};

Stats statsOf (std::vector<double> samples)
{
    Stats s;
    if (samples.empty())
        return s;
    std::sort (samples.begin(), samples.end());
    for (auto v : samples)
        s.mean += v;
    s.mean /= (double)samples.size();
    s.median = samples[samples.size() / 2];
    s.p95 = samples[std::min (samples.size() - 1, (size_t)(0.95 * (double)samples.size()))];
    s.max = samples.back();
    return s;
}

void printStats (const char* what, const Stats& s)
{
    std::printf ("  %-34s mean %7.3f ms  median %7.3f  p95 %7.3f  max %7.3f\n", what, s.mean, s.median, s.p95, s.max);
}

// Paints the editor as its window would: only inside the clip, into an opaque image of the window's size.
double paintMs (juce::Component& editor, juce::Image& image, const juce::RectangleList<int>& clip)
{
    const double start = threadCpuMs();
    juce::Graphics g (image);
    g.reduceClipRegion (clip);
    editor.paintEntireComponent (g, true);
    return threadCpuMs() - start;
}

// About 33 ms of audio on the standalone program's own clock.
void playFor33Ms (OrvoTorvenProcessor& processor, juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    for (int block = 0; block < 3; ++block)
    {
        processor.processBlock (buffer, midi);
        midi.clear();
    }
}

std::unique_ptr<OrvoTorvenProcessor> makeStandaloneProcessor()
{
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Standalone);
    auto processor = std::make_unique<OrvoTorvenProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    processor->prepareToPlay (48000.0, 528);
    return processor;
}

// The standalone program's processor and its editor in a headless window at a scale, an image of the window's
// size to paint into, and the audio it plays.
struct OpenWindow
{
    explicit OpenWindow (float scale)
        : processor (makeStandaloneProcessor()), editor (dynamic_cast<OrvoTorvenEditor*> (processor->createEditor())),
          size (geometry::editorSize (scale)), window (size.x, size.y),
          image (juce::Image::RGB, size.x, size.y, true, juce::SoftwareImageType())
    {
        editor->setSize (size.x, size.y);
        window.addAndMakeVisible (*editor);
    }

    ~OpenWindow()
    {
        window.removeAllChildren();
        editor.reset();
        processor->releaseResources();
    }

    void play() { playFor33Ms (*processor, buffer, midi); }

    std::unique_ptr<OrvoTorvenProcessor> processor;
    std::unique_ptr<OrvoTorvenEditor> editor;
    const juce::Point<int> size;
    orvo::test::HeadlessWindow window;
    juce::Image image;
    juce::AudioBuffer<float> buffer{2, 528};
    juce::MidiBuffer midi;
};

// What the playing window costs at one size, a tick at a time: CPU time, the drawing calls that reach the renderer
// (the same on every machine) and the window's share repainted.
struct PlayingCost
{
    float scale = 1.0f;
    double ms = 0, glyphs = 0, shapes = 0, share = 0;
};

PlayingCost measureAt (float scale, int ticks)
{
    OpenWindow open (scale);
    auto& processor = *open.processor;
    auto& editor = open.editor;
    auto& window = open.window;
    auto& image = open.image;
    const auto size = open.size;
    processor.standalonePlaying = true;

    // Warm up: the first ticks bring everything up to date and the first paints fill the font caches.
    for (int i = 0; i < 30; ++i)
    {
        open.play();
        editor->timerCallback();
        paintMs (*editor, image, juce::RectangleList<int> (editor->getLocalBounds()));
    }
    window.repainted.clear();

    std::vector<double> tickMs, dirtyPaintMs, totalMs, dirtyArea;
    for (int i = 0; i < ticks; ++i)
    {
        open.play();
        const double start = threadCpuMs();
        editor->timerCallback();
        const double tick = threadCpuMs() - start;
        const auto dirty = takeRepainted (window);

        const double paint = dirty.isEmpty() ? 0.0 : paintMs (*editor, image, dirty);

        double area = 0;
        for (const auto& r : dirty)
            area += (double)r.getWidth() * (double)r.getHeight();

        tickMs.push_back (tick);
        dirtyPaintMs.push_back (paint);
        totalMs.push_back (tick + paint);
        dirtyArea.push_back (100.0 * area / ((double)size.x * (double)size.y));
    }

    std::printf ("\nScale %.2f (%d x %d), the default pattern playing, %d ticks:\n", scale, size.x, size.y, ticks);
    printStats ("tick (timerCallback)", statsOf (tickMs));
    printStats ("painting what the tick marked", statsOf (dirtyPaintMs));
    printStats ("tick + its painting", statsOf (totalMs));
    const auto area = statsOf (dirtyArea);
    std::printf ("  %-34s mean %6.1f %%     median %6.1f  p95 %6.1f  max %6.1f\n", "dirty share of the window",
                 area.mean, area.median, area.p95, area.max);

    // The drawing calls of the same painting, over as many ticks again.
    orvo::test::DrawCounts draws;
    for (int i = 0; i < ticks; ++i)
    {
        open.play();
        editor->timerCallback();
        const auto dirty = takeRepainted (window);
        if (!dirty.isEmpty())
            draws += orvo::test::paintCounted (*editor, image, dirty);
    }
    const PlayingCost cost{scale, statsOf (totalMs).mean, (double)draws.glyphs / ticks, (double)draws.shapes / ticks,
                           area.mean};
    std::printf ("  %-34s glyphs %6.1f  shapes %6.1f\n", "drawing calls a tick (mean)", cost.glyphs, cost.shapes);

    // Each region on its own, and the whole content, painted 40 times.
    const auto regionMs = [&] (juce::Rectangle<int> design)
    {
        const auto r =
            design.toFloat().transformedBy (juce::AffineTransform::scale (scale)).getSmallestIntegerContainer();
        std::vector<double> samples;
        for (int i = 0; i < 40; ++i)
            samples.push_back (paintMs (*editor, image, juce::RectangleList<int> (r)));
        return statsOf (samples);
    };

    std::printf ("  offscreen paint of one region (median of 40):\n");
    const std::pair<const char*, juce::Rectangle<int>> regions[] = {
        {"whole content", {0, 0, geometry::designWidth, geometry::designHeight}},
        {"one pixel (a paint's fixed cost)", {990, 500, 1, 1}},
        {"status line", geometry::statusStrip()},
        {"scope title row (hint)", geometry::scopeTitleStrip()},
        {"transport readout", geometry::readoutArea()},
        {"wordmark's glowing word", OrvoTorvenEditor::glowingWordArea()},
        {"master meter's bar", geometry::meterBar()},
        {"THE PATTERN's left column", geometry::patternLeftColumn()},
        {"scope bank", editor->scopes.getBounds()},
        {"step grid", editor->grid.getBounds()},
        {"one step's column", editor->grid.stepColumn (5) + editor->grid.getPosition()},
        {"one drum's name key", editor->grid.nameKeyArea (2) + editor->grid.getPosition()},
        {"one scope", editor->scopes.cellBounds (3).getSmallestIntegerContainer() + editor->scopes.getPosition()},
        {"one MODEL chip", editor->strips[0].modelChip.getBounds()},
    };
    for (const auto& [name, region] : regions)
        std::printf ("    %-32s %7.3f ms\n", name, regionMs (region).median);

    editor->showSong (true);
    std::printf ("    %-32s %7.3f ms\n", "SONG view", regionMs (editor->songView.getBounds()).median);
    editor->showSong (false);

    // Stopped: once the meters have fallen and the flashes faded, the window asks for nothing.
    processor.standalonePlaying = false;
    for (int i = 0; i < 200; ++i)
    {
        open.play();
        editor->timerCallback();
    }
    window.repainted.clear();
    size_t requests = 0;
    for (int i = 0; i < 100; ++i)
    {
        open.play();
        editor->timerCallback();
        requests += window.repainted.size();
        window.repainted.clear();
    }
    std::printf ("  stopped and unchanged: %zu repaint requests in 100 ticks\n", requests);
    return cost;
}

// Each size beside the design size: no size should cost more than it.
void printSizes (const std::vector<PlayingCost>& costs)
{
    const auto design = std::find_if (costs.begin(), costs.end(), [] (const auto& c) { return c.scale == 1.0f; });
    if (design == costs.end())
        return;
    const auto ratio = [] (double v, double of) { return of > 0.0 ? v / of : 0.0; };
    std::printf ("\nPlaying at every size, a tick and its painting (mean), beside the design size:\n");
    std::printf ("  size      CPU ms  of a core   x 100 %%   glyphs  shapes  x 100 %%   repainted\n");
    for (const auto& c : costs)
        std::printf ("  %4d %%  %8.3f  %7.1f %%  %7.2f  %7.1f %7.1f  %7.3f  %7.1f %%\n",
                     juce::roundToInt (100.0f * c.scale), c.ms, 100.0 * c.ms / 33.0, ratio (c.ms, design->ms), c.glyphs,
                     c.shapes, ratio (c.glyphs + c.shapes, design->glyphs + design->shapes), c.share);
}
// A tick and the painting it asked for, over ticks of a stopped window; the repaint requests they made.
struct RestCost
{
    Stats ms;
    size_t requests = 0;
};

RestCost restCost (OrvoTorvenEditor& editor, orvo::test::HeadlessWindow& window, juce::Image& image, int ticks,
                   const std::function<void()>& betweenTicks)
{
    window.repainted.clear();
    RestCost cost;
    std::vector<double> samples;
    for (int i = 0; i < ticks; ++i)
    {
        if (betweenTicks)
            betweenTicks();
        const double start = threadCpuMs();
        editor.timerCallback();
        const double tick = threadCpuMs() - start;
        cost.requests += window.repainted.size();
        const auto dirty = takeRepainted (window);
        samples.push_back (tick + (dirty.isEmpty() ? 0.0 : paintMs (editor, image, dirty)));
    }
    cost.ms = statsOf (samples);
    return cost;
}

// The mouse moved from one point to the next, each move painted as the window paints what it marked.
Stats hoverCost (OrvoTorvenEditor& editor, orvo::test::HeadlessWindow& window, juce::Image& image,
                 const std::vector<juce::Point<float>>& points, int moves)
{
    std::vector<double> samples;
    window.repainted.clear();
    for (int i = 0; i < moves; ++i)
    {
        const double start = threadCpuMs();
        window.move (points[(size_t)i % points.size()]);
        const double handled = threadCpuMs() - start;
        const auto dirty = takeRepainted (window);
        samples.push_back (handled + (dirty.isEmpty() ? 0.0 : paintMs (editor, image, dirty)));
    }
    return statsOf (samples);
}

void printRest (const char* what, const RestCost& cost, int ticks, const char* requests = "  repaint requests at rest")
{
    printStats (what, cost.ms);
    std::printf ("  %-34s %zu in %d ticks\n", requests, cost.requests, ticks);
}

// The thanks page's light drifting over one swing there and back (about 90 s of its 33 ms clock): the clock's
// tick, what each step of the light asks to repaint and the painting of it as the window paints it, and what the
// drift costs a second.
void measureThanksDrift (orvo::thanks::Page& page, OrvoTorvenEditor& editor, orvo::test::HeadlessWindow& window,
                         juce::Image& image)
{
    const int ticks = juce::roundToInt (2.0f * juce::MathConstants<float>::pi / 0.07f / 0.033f);
    window.repainted.clear();
    std::vector<double> tickMs, stepPaintMs, stepShare;
    size_t requests = 0;
    const double windowArea = (double)window.getWidth() * (double)window.getHeight();
    for (int i = 0; i < ticks; ++i)
    {
        const double start = threadCpuMs();
        page.timerCallback();
        tickMs.push_back (threadCpuMs() - start);
        requests += window.repainted.size();
        const auto dirty = takeRepainted (window);
        if (dirty.isEmpty())
            continue;
        stepPaintMs.push_back (paintMs (editor, image, dirty));
        double area = 0;
        for (const auto& r : dirty)
            area += (double)r.getWidth() * (double)r.getHeight();
        stepShare.push_back (100.0 * area / windowArea);
    }

    const double seconds = 0.033 * ticks;
    double cpu = 0, shares = 0;
    for (const auto v : tickMs)
        cpu += v;
    for (const auto v : stepPaintMs)
        cpu += v;
    for (const auto v : stepShare)
        shares += v;
    std::printf ("  thanks page drifting, %d ticks (%.0f s), the light's step %.1f px of the design:\n", ticks, seconds,
                 page.lightStep());
    printStats ("  its clock's tick", statsOf (tickMs));
    printStats ("  painting a step's repaint", statsOf (stepPaintMs));
    const auto share = statsOf (stepShare);
    std::printf ("  %-34s mean %6.1f %%     median %6.1f  p95 %6.1f  max %6.1f\n", "  a step's share of the window",
                 share.mean, share.median, share.p95, share.max);
    std::printf ("  %-34s %.2f steps, %.2f repaint requests, %.1f %% of the window, %.2f ms of CPU\n",
                 "  a second of drift", (double)stepPaintMs.size() / seconds, (double)requests / seconds,
                 shares / seconds, cpu / seconds);
}

void measurePagesAt (float scale)
{
    OpenWindow open (scale);
    auto& editor = open.editor;
    auto& window = open.window;
    auto& image = open.image;
    const auto size = open.size;
    const juce::RectangleList<int> whole (editor->getLocalBounds());
    const auto inWindow = [scale] (juce::Point<float> design) { return design * scale; };
    const auto play = [&open] { open.play(); };
    // The status line's clock: each page is measured once what the last action said has timed out.
    juce::uint32 now = 1000;
    editor->clock = [&now] { return now; };
    const auto settle = [&]
    {
        now += 10000;
        for (int i = 0; i < 30; ++i)
        {
            play();
            editor->timerCallback();
        }
    };
    settle();
    paintMs (*editor, image, whole);

    constexpr int ticks = 100, moves = 200;
    std::printf ("\nScale %.2f (%d x %d), the window stopped, the pages open:\n", scale, size.x, size.y);
    printRest ("main view: tick + its painting", restCost (*editor, window, image, ticks, play), ticks);

    // THE BOXES, as the first start opens them; the mouse from card to card and over the keys.
    editor->showBoxes (true);
    std::printf ("  %-34s %7.3f ms\n", "THE BOXES: first paint", paintMs (*editor, image, whole));
    std::printf ("  %-34s %7.3f ms\n", "THE BOXES: the window painted again", paintMs (*editor, image, whole));
    settle();
    printRest ("THE BOXES: tick + its painting", restCost (*editor, window, image, ticks, play), ticks);
    std::vector<juce::Point<float>> points;
    const auto pageOrigin = editor->boxesView.getPosition().toFloat();
    for (int area = 0; area < ui::BoxesView::numAreas; ++area)
        points.push_back (inWindow (pageOrigin + ui::BoxesView::areaBounds (952.0f, 776.0f, area).getCentre()));
    printStats ("THE BOXES: a mouse move + painting", hoverCost (*editor, window, image, points, moves));
    window.move ({1.0f, 1.0f});
    // While the pattern plays, the cards of the boxes it plays on glow with their drums' hits.
    open.processor->standalonePlaying = true;
    printRest ("THE BOXES playing: tick + painting", restCost (*editor, window, image, ticks, play), ticks,
               "  repaint requests");
    open.processor->standalonePlaying = false;
    editor->showBoxes (false);

    // The RANDOM dock after a roll and the RESET panel after a reset, each over the stopped window.
    const auto dockCost =
        [&] (const char* what, std::unique_ptr<ui::RandomDock>& dock, void (OrvoTorvenEditor::*toggle)())
    {
        (editor.get()->*toggle)();
        dock->go();
        // What the change sets sounding (the master meter falls with it) dies away first.
        for (int i = 0; i < 3; ++i)
            settle();
        const juce::RectangleList<int> area (editor->getLocalArea (dock.get(), dock->getLocalBounds()));
        std::vector<double> samples;
        for (int i = 0; i < 40; ++i)
            samples.push_back (paintMs (*editor, image, area));
        std::printf ("  %-34s %7.3f ms\n", (juce::String (what) + ": its paint").toRawUTF8(), statsOf (samples).median);
        printRest ((juce::String (what) + ": tick + painting").toRawUTF8(),
                   restCost (*editor, window, image, ticks, play), ticks);
        (editor.get()->*toggle)();
    };
    dockCost ("RANDOM dock, rolled", editor->randomDock, &OrvoTorvenEditor::toggleRandomDock);
    dockCost ("RESET panel, reset", editor->resetPanel, &OrvoTorvenEditor::toggleResetPanel);

    // The thanks page: its fade-in, its light drifting, the window's own tick under it; the mouse from name to name.
    auto& thanks = editor->thanksPage;
    editor->nameSpot.onClick();
    std::vector<double> frames;
    paintMs (*editor, image, whole);
    while (thanks.age < thanks.settledAge())
    {
        thanks.timerCallback();
        frames.push_back (paintMs (*editor, image, takeRepainted (window)));
    }
    printStats ("thanks page: a frame of its fade-in", statsOf (frames));
    std::printf ("  %-34s %zu frames\n", "  fade-in", frames.size());
    measureThanksDrift (thanks, *editor, window, image);
    settle();
    printRest ("thanks page: window's tick + painting", restCost (*editor, window, image, ticks, play), ticks,
               "  repaint requests of the window's");
    points.clear();
    for (const auto& spot : editor->thanksPage.spots)
        if (spot.kind == orvo::thanks::Page::SpotKind::name)
            points.push_back (
                inWindow ({spot.x + spot.w / 2.0f, spot.y - editor->thanksPage.scrollOffset + spot.h / 2.0f}));
    printStats ("thanks page: a mouse move + painting", hoverCost (*editor, window, image, points, moves));
}

// The pad panel open on a stopped window, once the trail of the dot's first place has faded and the status line's
// last word has timed out.
void measurePadPanelAt (float scale)
{
    OpenWindow open (scale);
    auto& editor = open.editor;
    juce::uint32 now = 1000;
    editor->clock = [&now] { return now; };
    editor->toggleOrvoPad();
    now += 10000;
    auto& panel = *editor->padPanel;
    // The panel's and the pad engine's clocks tick along with the window's, as their timers do.
    const auto tickPad = [&]
    {
        open.play();
        open.processor->padEngine->timerCallback();
        panel.timerCallback();
    };
    for (int i = 0; i < 40; ++i)
    {
        tickPad();
        editor->timerCallback();
    }
    paintMs (*editor, open.image, juce::RectangleList<int> (editor->getLocalBounds()));

    constexpr int ticks = 100;
    std::printf ("\nScale %.2f (%d x %d), the window stopped, the pad panel open:\n", scale, open.size.x, open.size.y);
    printRest ("the pad panel: tick + its painting", restCost (*editor, open.window, open.image, ticks, tickPad), ticks);
}
} // namespace

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    const int ticks = argc > 1 ? juce::jlimit (10, 100000, std::atoi (argv[1])) : 600;

    // The editor reads and writes its settings file: keep the user's own out of it.
    const auto home = juce::File::createTempFile ("orvo-editor-bench-home");
    home.createDirectory();
    ::setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);

    std::printf ("Editor refresh cost (CPU time of this thread; figures are this machine's own)\n");
    std::vector<PlayingCost> playing;
    for (const double scale : ui::viewScales)
        playing.push_back (measureAt ((float)scale, ticks));
    printSizes (playing);
    for (const float scale : {1.0f, 1.75f})
        measurePagesAt (scale);
    for (const float scale : {1.0f, 1.75f})
        measurePadPanelAt (scale);

    home.deleteRecursively();
    return 0;
}
