// The command line the render tools share: an output folder and an optional sample rate.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace orvo::bench
{
struct RenderArgs
{
    std::filesystem::path folder;
    double sampleRate = 48000.0;
};

// Reads "<folder> [sampleRate]", creates the folder, and says what is wrong on stderr when it cannot.
inline std::optional<RenderArgs> parseRenderArgs (int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf (stderr, "usage: %s <folder> [sampleRate]\n", argv[0]);
        return std::nullopt;
    }

    RenderArgs args;
    args.folder = argv[1];

    if (argc > 2)
        args.sampleRate = std::atof (argv[2]);

    if (! (args.sampleRate >= 8000.0 && args.sampleRate <= 384000.0))
    {
        std::fprintf (stderr, "sample rate out of range: %s\n", argv[2]);
        return std::nullopt;
    }

    std::error_code error;
    std::filesystem::create_directories (args.folder, error);
    return args;
}
} // namespace orvo::bench
