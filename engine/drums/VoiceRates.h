// What a voice needs of the engine's sample rate: fixed between prepares, handed to the voices as plain values.
#pragma once

namespace orvo::drums
{
struct VoiceRates
{
    double sampleRate;
    double samplePeriod; // 1 / sampleRate
    float tailFade;      // per-sample fade of a restart tail
    float chokeFade;     // per-sample fade of a choke
};
} // namespace orvo::drums
