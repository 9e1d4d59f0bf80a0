// DRIVE's six shapes and the DRIFT glide.
#include "pad/PadDrive.h"

#include <array>
#include <cmath>

namespace orvo::pad::drive
{
namespace
{
    constexpr std::array<double, 6> cycles{1.0, 2.0, 4.0, 8.0, 16.0, 32.0};

    double frac (double u) noexcept
    {
        return u - std::floor (u);
    }
    double cosineEase (double f) noexcept
    {
        return 0.5 - 0.5 * std::cos (juce::MathConstants<double>::pi * f);
    }
    float clamp01 (double v) noexcept
    {
        return (float)juce::jlimit (0.0, 1.0, v);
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
        const double whole = std::floor (t);
        const auto k = (long long)whole;
        const double f = t - whole;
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
    return seconds * bpm / 60.0 / cycleQuarterNotes (rate);
}

double triangle (double p) noexcept
{
    return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
}

Point shapeOffset (int shape, double phase) noexcept
{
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
    const double t = 4.0 * phase;
    const double whole = std::floor (t);
    const int k = (int)whole;
    const double f = t - whole;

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
