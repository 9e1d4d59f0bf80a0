// The trapezoidal state-variable filter every filter of the engine is built from.
#pragma once

#include <cmath>

// One topology-preserving state-variable filter: coefficients g, k, a1..a3 and two integrator memories.
struct Svf
{
    float g = 0.0f;
    float k = 0.0f;
    float a1 = 0.0f;
    float a2 = 0.0f;
    float a3 = 0.0f;
    float ic1eq = 0.0f;
    float ic2eq = 0.0f;

    // The three outputs of one filter step.
    struct Outputs
    {
        float low;
        float band; // normalised: gain 1 at the centre
        float high;
    };

    static constexpr double pi = 3.14159265358979323846;

    // Cutoff in Hz and damping k (1/Q). Below 10 Hz the cutoff is raised to 10 Hz, otherwise it is
    // held under 0.45 x the sample rate so tan() stays far from its pole.
    void setCoefficients (float cutoff, float damping, double sampleRate) noexcept
    {
        const double limited = cutoff < 10.0f ? 10.0 : std::fmin ((double)cutoff, 0.45 * sampleRate);
        setCoefficientsUnlimited (limited, damping, sampleRate);
    }

    // Same without the floor and ceiling; for callers that choose their own limit.
    void setCoefficientsUnlimited (double cutoff, float damping, double sampleRate) noexcept
    {
        g = (float)std::tan (pi * cutoff / sampleRate);
        k = damping;
        a1 = 1.0f / (1.0f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }

    void clearMemories() noexcept
    {
        ic1eq = 0.0f;
        ic2eq = 0.0f;
    }

    Outputs process (float in) noexcept
    {
        const float d = in - ic2eq;
        const float band = a1 * ic1eq + a2 * d;
        const float low = ic2eq + a2 * ic1eq + a3 * d;
        ic1eq = 2.0f * band - ic1eq;
        ic2eq = 2.0f * low - ic2eq;
        return {low, k * band, in - k * band - low};
    }

    float lowPass (float in) noexcept { return process (in).low; }
    float bandPass (float in) noexcept { return process (in).band; }
    float highPass (float in) noexcept { return process (in).high; }
};
