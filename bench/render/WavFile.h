// Writes 32-bit float WAV files for the listening tools (interleaved channels, little-endian hosts only).
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace orvo::bench
{
template <typename T> void putLittleEndian (std::ofstream& out, T value)
{
    out.write (reinterpret_cast<const char*> (&value), sizeof (T));
}

// samples holds the frames one after another, each with numChannels values.
inline bool writeFloatWav (const std::filesystem::path& path, const std::vector<float>& samples, int numChannels,
                           int sampleRate)
{
    std::ofstream out (path, std::ios::binary);
    if (!out)
        return false;
    const auto dataBytes = (uint32_t)(samples.size() * sizeof (float));
    const auto frameBytes = (uint16_t)(numChannels * 4);
    out.write ("RIFF", 4);
    putLittleEndian<uint32_t> (out, 36 + dataBytes);
    out.write ("WAVEfmt ", 8);
    putLittleEndian<uint32_t> (out, 16);
    putLittleEndian<uint16_t> (out, 3); // IEEE float
    putLittleEndian<uint16_t> (out, (uint16_t)numChannels);
    putLittleEndian<uint32_t> (out, (uint32_t)sampleRate);
    putLittleEndian<uint32_t> (out, (uint32_t)sampleRate * frameBytes);
    putLittleEndian<uint16_t> (out, frameBytes);
    putLittleEndian<uint16_t> (out, 32);
    out.write ("data", 4);
    putLittleEndian<uint32_t> (out, dataBytes);
    out.write (reinterpret_cast<const char*> (samples.data()), (std::streamsize)dataBytes);
    return (bool)out;
}
} // namespace orvo::bench
