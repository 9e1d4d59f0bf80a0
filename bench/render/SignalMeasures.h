// Level, DC and low-band measures of rendered audio, for the listening tools.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace orvo::bench
{
struct Levels
{
    double peak = 0.0; // largest magnitude of any sample
    double rms = 0.0;
    double dc = 0.0; // mean of all samples
    bool finite = true;
};

// Levels of samples [begin, end) of an interleaved buffer, all channels together.
inline Levels measureLevels (const std::vector<float>& samples, size_t begin, size_t end)
{
    Levels levels;
    end = std::min (end, samples.size());
    double energy = 0.0, sum = 0.0;
    for (size_t i = begin; i < end; ++i)
    {
        const double s = samples[i];
        if (!std::isfinite (s))
        {
            levels.finite = false;
            continue;
        }
        levels.peak = std::max (levels.peak, std::abs (s));
        energy += s * s;
        sum += s;
    }
    const double count = end > begin ? (double)(end - begin) : 1.0;
    levels.rms = std::sqrt (energy / count);
    levels.dc = sum / count;
    return levels;
}

inline double toDb (double level)
{
    return level > 0.0 ? 20.0 * std::log10 (level) : -999.0;
}

// One second-order low-pass section (bilinear transform, direct form I).
struct LowPassSection
{
    double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    LowPassSection (double cutoff, double q, double sampleRate)
    {
        const double w = 2.0 * 3.14159265358979323846 * cutoff / sampleRate;
        const double alpha = std::sin (w) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        b0 = b2 = (1.0 - std::cos (w)) / 2.0 / a0;
        b1 = (1.0 - std::cos (w)) / a0;
        a1 = -2.0 * std::cos (w) / a0;
        a2 = (1.0 - alpha) / a0;
    }

    double process (double x)
    {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Share of the energy below cutoff (a fourth-order Butterworth low-pass) in the mid channel of a stereo
// interleaved buffer: where a kick should keep most of its weight.
inline double lowBandShare (const std::vector<float>& stereo, size_t endFrame, double cutoff, double sampleRate)
{
    LowPassSection first (cutoff, 0.54119610, sampleRate), second (cutoff, 1.30656296, sampleRate);
    double all = 0.0, low = 0.0;
    for (size_t f = 0; f < endFrame && 2 * f + 1 < stereo.size(); ++f)
    {
        const double mid = 0.5 * ((double)stereo[2 * f] + stereo[2 * f + 1]);
        if (!std::isfinite (mid))
            continue;
        const double filtered = second.process (first.process (mid));
        all += mid * mid;
        low += filtered * filtered;
    }
    return all > 0.0 ? low / all : 0.0;
}
} // namespace orvo::bench
