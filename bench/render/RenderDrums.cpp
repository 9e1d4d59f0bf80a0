// Renders one hit of each drum on each box, at the drum's default knobs, to 32-bit float WAV files for listening.
//
//   orvo_render <folder> [sampleRate]
//
// Writes <folder>/<year>_<drum>.wav (for example 1996_kick.wav) and prints one line per file with its length,
// peak, RMS, DC and its level over the last millisecond (the step when the voice stops), so a broken sound also
// shows without listening.
#include "bench/render/RenderArgs.h"
#include "bench/render/SignalMeasures.h"
#include "bench/render/WavFile.h"
#include "engine/drums/DrumEngine.h"
#include "model/BoxModels.h"
#include "model/ParamSpec.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
namespace ix = orvo::torven::index;

// One hit of one drum on one box, straight from its voice, until it ends (at most 12 s).
std::vector<float> renderHit (int drum, int box, double sampleRate)
{
    auto engine = std::make_unique<DrumEngine>();
    engine->prepare (sampleRate);
    orvo::torven::Values values {};
    orvo::torven::defaultValues (values.data());
    values[(size_t) ix::model (drum)] = (float) box;

    // The drum alone on its own mono output at unity gain: the file holds the voice's sample itself.
    values[(size_t) ix::drum (drum, ix::level)] = 1.0f;
    values[(size_t) ix::drum (drum, ix::pan)] = 0.0f;

    constexpr int blockSize = 512;
    std::vector<float> rendered;
    std::vector<float> own (blockSize);
    juce::AudioBuffer<float> main (2, blockSize);
    TransportInfo stopped {};
    DrumEvent event;
    event.drum = drum;
    event.velocity = 1.0f;
    const auto limit = (size_t) (12.5 * sampleRate);

    bool first = true;
    while (rendered.size() < limit && (first || engine->voices[drum].active || engine->voices[drum].tail != 0.0f))
    {
        std::fill (own.begin(), own.end(), 0.0f);
        float* outputs[16] = {};
        outputs[drum] = own.data();
        engine->render (values.data(), main, stopped, first ? &event : nullptr, first ? 1 : 0, outputs);
        rendered.insert (rendered.end(), own.begin(), own.end());
        first = false;
    }
    while (! rendered.empty() && rendered.back() == 0.0f)
        rendered.pop_back();
    return rendered;
}
} // namespace

int main (int argc, char** argv)
{
    const auto args = orvo::bench::parseRenderArgs (argc, argv);
    if (! args)
        return 2;
    const std::filesystem::path folder = args->folder;
    const double sampleRate = args->sampleRate;

    std::printf ("%-22s %8s %9s %9s %9s %10s\n", "file", "seconds", "peak dB", "rms dB", "dc", "end dB");
    int failures = 0;
    for (int box = 0; box < orvo::torven::numBoxes; ++box)
        for (int drum = 0; drum < orvo::torven::numDrums; ++drum)
        {
            const auto samples = renderHit (drum, box, sampleRate);
            const auto levels = orvo::bench::measureLevels (samples, 0, samples.size());
            const auto lastMs = (size_t) (0.001 * sampleRate);
            double endLevel = 0.0;
            for (size_t i = samples.size() > lastMs ? samples.size() - lastMs : 0; i < samples.size(); ++i)
                endLevel = std::max (endLevel, (double) std::abs (samples[i]));
            const std::string name = std::string (orvo::torven::boxShortNames[(size_t) box]) + "_"
                                     + orvo::torven::drumRanges[(size_t) drum].key + ".wav";
            if (! orvo::bench::writeFloatWav (folder / name, samples, 1, (int) sampleRate))
            {
                std::fprintf (stderr, "cannot write %s\n", (folder / name).c_str());
                ++failures;
                continue;
            }
            std::printf ("%-22s %8.3f %9.1f %9.1f %9.5f %10.1f\n", name.c_str(), samples.size() / sampleRate,
                         orvo::bench::toDb (levels.peak), orvo::bench::toDb (levels.rms), levels.dc,
                         orvo::bench::toDb (endLevel));
        }
    return failures == 0 ? 0 : 1;
}
