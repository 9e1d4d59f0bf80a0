// DRIVE's arithmetic: cycle lengths, the shapes' offsets and the DRIFT glide, free of the engine.
#pragma once

#include <juce_core/juce_core.h>

namespace orvo::pad::drive
{
struct Point
{
    float x = 0.0f, y = 0.0f;
};

// Quarter notes per cycle of a "rate" index; out-of-range indices clamp to 1/4 or 8 BARS.
double cycleQuarterNotes (int rate) noexcept;

// Seconds of the engine's own clock turned into a phase step, in cycles; 0 for a tempo or time that is no number or
// not above 0, and no faster than at 1000 BPM.
double phaseStep (double seconds, double bpm, int rate) noexcept;

// A triangle from -1 up to 1 at 0.5 and back down, over p in [0, 1).
double triangle (double p) noexcept;

// The unit offset (each coordinate in -1..1) of every shape but DRIFT at a phase in cycles; unknown shapes circle,
// and a phase that is no number draws the start.
Point shapeOffset (int shape, double phase) noexcept;

// The DRIFT shape: a cosine glide to a new random point in each quarter of a cycle.
struct Drift
{
    bool started = false; // a glide has begun since DRIVE was last (re)started
    long long segment = 0;
    Point from, to;

    // The point at this phase around the centre; draws a new goal from random whenever a new quarter begins.
    Point pointAt (double phase, Point centre, float size, juce::Random& random);
    void restart() noexcept { started = false; }
};

// Places a shape's unit offset around the centre with radius size / 2, clamped to the pad.
Point placeAround (Point centre, Point unitOffset, float size) noexcept;
} // namespace orvo::pad::drive
