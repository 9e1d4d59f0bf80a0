// DRIVE's six shapes and the DRIFT glide.
#include "pad/PadDrive.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace orvo::pad::drive
{
namespace
{
    constexpr std::array<double, 6> cycles{1.0, 2.0, 4.0, 8.0, 16.0, 32.0};

    // The own clock runs no faster than at this tempo, so a long run of ticks never takes its phase past what a
    // double counts in.
    constexpr double fastestBpm = 1000.0;

    double frac (double u) noexcept
    {
        return u - std::floor (u);
    }
    double cosineEase (double f) noexcept
    {
        return 0.5 - 0.5 * std::cos (juce::MathConstants<double>::pi * f);
    }
    // A coordinate on the pad; one that is no number lands in the middle.
    float clamp01 (double v) noexcept
    {
        return std::isfinite (v) ? (float)juce::jlimit (0.0, 1.0, v) : 0.5f;
    }

    // The number of the quarter cycle that t (in quarters) falls in. Quarters past what a long long holds clamp to
    // its far ends, where a phase has no fraction left anyway; the margin keeps k - 1 from overflowing.
    long long quarterAt (double t) noexcept
    {
        constexpr double farthest = 4.0e18;
        return (long long)juce::jlimit (-farthest, farthest, std::floor (t));
    }

    // Every shape but DRIFT repeats after two cycles (BOUNCE's y after two, the rest after one): the phase is taken
    // within them, where its angle is exact, and a phase that is no number reads as the start.
    double withinTwoCycles (double phase) noexcept
    {
        return std::isfinite (phase) ? std::fmod (phase, 2.0) : 0.0;
    }

    // Top left, top right, bottom right, bottom left: the square runs clockwise from the top left.
    constexpr std::array<Point, 4> squareCorners{Point{-1.0f, 1.0f}, Point{1.0f, 1.0f}, Point{1.0f, -1.0f},
                                                 Point{-1.0f, -1.0f}};

    // k mod 4 in 0..3, also for the negative quarters before the song's start.
    int wrapQuarter (long long k) noexcept
    {
        return (int)(((k % 4) + 4) % 4);
    }

    Point squareOffset (double phase) noexcept
    {
        const double t = 4.0 * phase;
        const auto k = quarterAt (t);
        const double f = t - std::floor (t);
        // The move to the next corner takes the first fifth of the quarter; the rest rests there.
        const double s = cosineEase (juce::jlimit (0.0, 1.0, f / 0.2));
        const auto& from = squareCorners[(size_t)wrapQuarter (k - 1)];
        const auto& to = squareCorners[(size_t)wrapQuarter (k)];
        return {(float)(from.x + s * (to.x - from.x)), (float)(from.y + s * (to.y - from.y))};
    }
} // namespace

double cycleQuarterNotes (int rate) noexcept
{
    return cycles[(size_t)juce::jlimit (0, 5, rate)];
}

double phaseStep (double seconds, double bpm, int rate) noexcept
{
    // A tempo or a time that is no number, or no tempo at all, leaves the clock where it is.
    if (!std::isfinite (seconds) || !std::isfinite (bpm) || bpm <= 0.0)
        return 0.0;

    return seconds * std::min (bpm, fastestBpm) / 60.0 / cycleQuarterNotes (rate);
}

double triangle (double p) noexcept
{
    return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
}

Point shapeOffset (int shape, double phase) noexcept
{
    phase = withinTwoCycles (phase);
    const double a = juce::MathConstants<double>::twoPi * phase;

    switch (shape)
    {
    case 1:
        return {(float)std::sin (a), (float)(0.5 * std::sin (2.0 * a))};
    case 2:
        return {(float)std::sin (a), 0.0f};
    case 3:
        return {(float)triangle (frac (phase)), (float)triangle (frac (1.5 * phase + 0.25))};
    case 4:
        return squareOffset (phase);
    default:
        return {(float)std::cos (a), (float)std::sin (a)};
    }
}

Point placeAround (Point centre, Point unitOffset, float size) noexcept
{
    const double r = size / 2.0;
    return {clamp01 (centre.x + r * unitOffset.x), clamp01 (centre.y + r * unitOffset.y)};
}

Point Drift::pointAt (double phase, Point centre, float size, juce::Random& random)
{
    if (!std::isfinite (phase))
        phase = 0.0;

    // Quarters past the largest double (a phase near it) have no fraction left.
    const double t = 4.0 * phase;
    const auto k = quarterAt (t);
    const double f = std::isfinite (t) ? t - std::floor (t) : 0.0;

    if (!started || k != segment)
    {
        from = started ? to : centre;
        const float ux = random.nextFloat();
        const float uy = random.nextFloat();
        to = placeAround (centre, {2.0f * ux - 1.0f, 2.0f * uy - 1.0f}, size);
        segment = k;
        started = true;
    }

    const double s = cosineEase (f);
    return {(float)(from.x + s * (to.x - from.x)), (float)(from.y + s * (to.y - from.y))};
}
} // namespace orvo::pad::drive
