// The scope bank: cell layout and clicks, the labels, the standard fill with its history and flash over traces
// taken from a real render, the shared gain, and how one trace is drawn.
#include <gtest/gtest.h>

#include "support/EngineRig.h"
#include "ui/ViewTestSupport.h"
#include "ui/kit/views/ScopeBank.h"

namespace
{
using namespace orvo::test;
using orvo::scope::Bank;
using orvo::torven::ScopeTrace;

// White traces on black faces: brightness is how strongly a pixel was drawn.
orvo::scope::Style plainStyle()
{
    orvo::scope::Style style;
    style.face = juce::Colours::black;
    style.outline = juce::Colours::grey;
    style.grid = juce::Colours::white.withAlpha ((juce::uint8)0x21);
    style.trace = juce::Colours::white;
    style.text = juce::Colours::white;
    style.dimText = juce::Colours::grey;
    return style;
}

// Hits rendered by the drum engine, as the editor's timer would copy them out of the snapshot.
struct HitSource
{
    EngineRig rig;

    // A hit of drum at velocity, rendered in blocks of 256 samples (the first one holds the hit): a given number
    // of blocks, or until the trace is full.
    ScopeTrace hit (int drum, float velocity, int blocks = untilFull)
    {
        const DrumEvent event{0, drum, velocity, 0.0f};
        const TransportInfo stopped;
        rig.render (256, stopped, &event, 1);
        for (int b = 1; b < (blocks == untilFull ? 4000 : blocks); ++b)
        {
            if (blocks == untilFull && traceOf (drum).count >= orvo::torven::scopePoints)
                break;
            rig.render (256, stopped);
        }
        return traceOf (drum);
    }

    static constexpr int untilFull = -1;

    ScopeTrace traceOf (int drum) const
    {
        const juce::SpinLock::ScopedLockType lock (rig.engine->scopeLock);
        return rig.engine->snapshot.scope[drum];
    }

    // The eight cells the editor would hand the bank now.
    void fill (Bank& bank) const
    {
        Bank::Cell cells[Bank::maxCells];
        for (int d = 0; d < Bank::maxCells; ++d)
        {
            cells[d].name = orvo::torven::drumName (d);
            cells[d].trace = traceOf (d);
        }
        bank.takeCells (cells);
    }
};

TEST (ScopeBank, ClicksFindTheCellUnderTheMouse)
{
    Bank bank;
    bank.setSize (1000, 100);
    bank.cellCount = 8;
    std::vector<int> clicked;
    bank.onClick = [&clicked] (int i) { clicked.push_back (i); };

    struct Case
    {
        juce::Point<float> at;
        juce::ModifierKeys mods;
        int cell; // -1: no call
    } cases[] = {
        {{0, 0}, leftButton, 0},        {{119.7f, 50}, leftButton, 0}, {{120, 50}, leftButton, -1},
        {{125.75f, 50}, leftButton, 1}, {{999, 99}, leftButton, 7},    {{510, 50}, rightButton, 4},
        {{500, -1}, leftButton, -1},    {{500, 100}, leftButton, -1},  {{1001, 50}, leftButton, -1},
    };
    for (const auto& c : cases)
    {
        clicked.clear();
        bank.mouseDown (mouseAt (bank, c.at, c.mods));
        EXPECT_EQ (clicked, c.cell < 0 ? std::vector<int>{} : std::vector<int>{c.cell}) << c.at.toString();
    }

    EXPECT_FLOAT_EQ (bank.cellBounds (1).getX(), 125.75f);
    EXPECT_FLOAT_EQ (bank.cellBounds (1).getWidth(), 119.75f);

    bank.cellCount = 0;
    clicked.clear();
    bank.mouseDown (mouseAt (bank, {50, 50}));
    EXPECT_TRUE (clicked.empty());
}

TEST (ScopeBank, PaintsNothingWithoutAStyleOrCells)
{
    for (const bool withStyle : {false, true})
    {
        Bank bank;
        bank.setSize (400, 80);
        bank.cellCount = withStyle ? 0 : 8;
        if (withStyle)
            bank.getStyle = plainStyle;

        juce::Image image (juce::Image::ARGB, 400, 80, true);
        juce::Graphics g (image);
        bank.paintEntireComponent (g, false);

        for (int y = 0; y < 80; y += 3)
            for (int x = 0; x < 400; x += 3)
                ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << x << "," << y;
    }
}

TEST (ScopeBank, LabelsReadThePeakAndTheWindow)
{
    struct Case
    {
        float peak;
        const char* text;
    } cases[] = {
        {1.0f, "PK 0.0 dB"},  {0.5f, "PK -6.0 dB"},      {0.000005f, "PK -INF dB"},
        {0.0f, "PK -INF dB"}, {0.00002f, "PK -94.0 dB"}, {0.999f, "PK 0.0 dB"},
        {0.9943f, "PK 0.0 dB"}, {0.994f, "PK -0.1 dB"},   {1.004f, "PK 0.0 dB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ (Bank::peakLabel (c.peak), c.text) << c.peak;

    EXPECT_EQ (Bank::windowLabel (120.4f), "120 ms");
}

TEST (ScopeBank, FillKeepsUpToThreeOlderHitsNewestFirstAndFlashesEachHit)
{
    HitSource source;
    Bank bank;
    bank.setSize (800, 100);

    source.fill (bank);
    EXPECT_EQ (bank.cellCount, 8);
    EXPECT_EQ (bank.historyCount[0], 0);

    float peaks[5];
    for (int i = 0; i < 5; ++i)
    {
        const auto trace = source.hit (0, 0.2f + 0.2f * (float)i);
        ASSERT_EQ (trace.count, orvo::torven::scopePoints) << "the render must fill the whole trace";
        peaks[i] = trace.peak;
        source.fill (bank);

        EXPECT_EQ (bank.historyCount[0], std::min (i, 3));
        EXPECT_NEAR (bank.flashLevel[0], 0.92f, 1e-6f);
        EXPECT_EQ (bank.flashLevel[1], 0.0f);
    }

    // Newest first: the hits before the last one.
    EXPECT_EQ (bank.history[0][0].peak, peaks[3]);
    EXPECT_EQ (bank.history[0][1].peak, peaks[2]);
    EXPECT_EQ (bank.history[0][2].peak, peaks[1]);

    // The flash falls by 0.08 a tick; once it is out and nothing changes, nothing is repainted.
    for (int tick = 0; tick < 11; ++tick)
        source.fill (bank);
    EXPECT_NEAR (bank.flashLevel[0], 0.04f, 1e-5f);
    source.fill (bank);
    EXPECT_EQ (bank.flashLevel[0], 0.0f);

    Bank::Cell same[Bank::maxCells];
    for (int d = 0; d < Bank::maxCells; ++d)
        same[d] = bank.cells[d];
    EXPECT_FALSE (bank.takeCells (same));
}

TEST (ScopeBank, AHitCutShortIsNotKept)
{
    HitSource source;
    Bank bank;

    source.hit (3, 1.0f);
    source.fill (bank);
    const DrumEvent event{0, 3, 1.0f, 0.0f};
    source.rig.render (8, {}, &event, 1); // a hit recorded for a few samples only
    source.fill (bank);
    ASSERT_LE (bank.cells[3].trace.count, 4);
    ASSERT_EQ (bank.historyCount[3], 1);

    source.hit (3, 0.5f);
    source.fill (bank);
    EXPECT_EQ (bank.historyCount[3], 1);
}

TEST (ScopeBank, AllTracesOfACellShareTheGainOfTheLoudest)
{
    HitSource source;
    Bank bank;

    const auto loud = source.hit (0, 1.0f);
    source.fill (bank);
    EXPECT_FLOAT_EQ (bank.sharedGain (0), 0.9f / loud.peak);

    const auto quiet = source.hit (0, 0.15f);
    ASSERT_LT (quiet.peak, loud.peak);
    source.fill (bank);
    EXPECT_FLOAT_EQ (bank.sharedGain (0), 0.9f / loud.peak);

    // A cell with nothing recorded is not blown up without limit.
    EXPECT_FLOAT_EQ (bank.sharedGain (5), 0.9f / 0.002f);
}

// Brightness of a white-on-black drawing.
int brightness (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y).getRed();
}

ScopeTrace flatTrace (float low, float high, int count)
{
    ScopeTrace trace;
    for (int c = 0; c < orvo::torven::scopePoints; ++c)
    {
        trace.min[c] = low;
        trace.max[c] = high;
    }
    trace.count = count;
    trace.triggers = 1;
    return trace;
}

TEST (ScopeBank, DrawTraceMapsValuesIntoTheAreaAndNeverBeyondIt)
{
    // A 127-pixel wide area: one pixel per column step; 100 high from y 20, so the centre line is at y 70.
    const juce::Rectangle<float> area (10.0f, 20.0f, 127.0f, 100.0f);

    struct Case
    {
        const char* name;
        ScopeTrace trace;
        float gain;
        int lastColumnX; // the rightmost x that may be drawn, -1: nothing at all
        int top, bottom; // rows the bar of column 60 covers
    } cases[] = {
        {"half scale", flatTrace (-0.5f, 0.5f, 128), 1.0f, 138, 45, 95},
        {"gain doubles it", flatTrace (-0.25f, 0.25f, 128), 2.0f, 138, 45, 95},
        {"beyond full scale sticks to the edges", flatTrace (-3.0f, 3.0f, 128), 1.0f, 138, 20, 119},
        {"a damaged count draws no more than the trace", flatTrace (-0.5f, 0.5f, 100000), 1.0f, 138, 45, 95},
        {"part of the trace", flatTrace (-0.5f, 0.5f, 64), 1.0f, 74, 45, 95},
        {"negative count", flatTrace (-0.5f, 0.5f, -7), 1.0f, -1, 0, 0},
        {"nothing yet", flatTrace (-0.5f, 0.5f, 0), 1.0f, -1, 0, 0},
    };

    for (const auto& c : cases)
    {
        juce::Image image (juce::Image::RGB, 160, 140, true);
        {
            juce::Graphics g (image);
            Bank::drawTrace (g, c.trace, area, c.gain, juce::Colours::white, false);
        }

        int rightmost = -1, topmost = 1000, bottommost = -1;
        for (int y = 0; y < 140; ++y)
            for (int x = 0; x < 160; ++x)
                if (brightness (image, x, y) > 0)
                {
                    rightmost = std::max (rightmost, x);
                    topmost = std::min (topmost, y);
                    bottommost = std::max (bottommost, y);
                }

        EXPECT_LE (rightmost, c.lastColumnX) << c.name;
        if (c.lastColumnX < 0)
            continue;
        EXPECT_GE (rightmost, c.lastColumnX - 2) << c.name;
        EXPECT_GE (topmost, 19) << c.name;
        EXPECT_LE (bottommost, 120) << c.name;
        EXPECT_GT (brightness (image, 70, c.top + 1), 60) << c.name;
        EXPECT_GT (brightness (image, 70, c.bottom - 1), 60) << c.name;
        EXPECT_EQ (brightness (image, 70, c.top - 3), 0) << c.name;
    }
}

TEST (ScopeBank, ARecordingUnderWayShowsWhereItHasGot)
{
    const juce::Rectangle<float> area (0.0f, 0.0f, 127.0f, 100.0f);
    const auto trace = flatTrace (0.4f, 0.8f, 50); // clear of the centre line

    for (const bool live : {false, true})
    {
        juce::Image image (juce::Image::RGB, 140, 100, true);
        {
            juce::Graphics g (image);
            Bank::drawTrace (g, trace, area, 1.0f, juce::Colours::grey, live);
        }
        EXPECT_EQ (brightness (image, 49, 50) > 0, live);
        EXPECT_EQ (brightness (image, 20, 50), 0);
    }
}

TEST (ScopeBank, PaintsRealHitsInEveryCellWithoutFaultAtAnySize)
{
    HitSource source;
    Bank bank;
    bank.getStyle = plainStyle;
    for (int d = 0; d < 8; ++d)
        source.hit (d, 0.3f + 0.08f * (float)d, 4);
    source.fill (bank);
    bank.cells[2].dim = true;

    for (const auto size : {juce::Point<int> (1000, 112), {0, 0}, {1, 1}, {41, 5}, {48, 12}, {60, 30}})
    {
        bank.setSize (size.x, size.y);
        paintOverBackground (bank);
    }

    // The live dot of a trace still recording, and the traces themselves, show in the cell.
    bank.setSize (1000, 112);
    const auto image = paintOverBackground (bank);
    int lit = 0;
    for (int y = 20; y < 100; ++y)
        for (int x = 6; x < 114; ++x)
            lit += brightness (image, x, y) > 128 ? 1 : 0;
    EXPECT_GT (lit, 20);
}
} // namespace
