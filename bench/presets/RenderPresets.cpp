// Renders every factory preset through the drum engine to 32-bit float WAV files and meters it.
//
//   orvo_render_presets <folder> [sampleRate]
//
// Each preset plays four bars of its own sequence (PLAY as it sets it) on the engine's own clock at its TEMPO,
// then stops while its last hits ring out; the file <folder>/<index>_<NAME>.wav holds both. The table gives the
// main output's peak and RMS over the four bars, each drum's peak when it plays soloed, the soloed kick's share of
// energy below 150 Hz, DC, the level where the ring-out ends, and flags for what a listener would fix.
#include "bench/render/SignalMeasures.h"
#include "bench/render/RenderArgs.h"
#include "bench/render/WavFile.h"
#include "engine/drums/DrumEngine.h"
#include "model/FactoryPresets.h"
#include "model/ParamSpec.h"
#include "model/StepStorage.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace ix = orvo::torven::index;
using orvo::bench::toDb;

constexpr int blockSize = 512;
constexpr int barsPlayed = 4;
constexpr double ringOutSeconds = 4.0;
constexpr int kick = 0, closedHat = 5, openHat = 6;
const char* const drumCodes[orvo::torven::numDrums] = {"K", "S", "C", "R", "T", "CH", "OH", "M"};

struct Rendered
{
    std::vector<float> stereo; // interleaved left/right frames
    size_t playedFrames = 0;   // frames of the four bars; the ring-out follows
};

// Quarter notes one step of the preset lasts, by its RATE.
double stepQuarters (const float* values)
{
    constexpr double lengths[] = {0.5, 1.0 / 6.0, 0.25, 0.125};
    return lengths[std::clamp ((int)values[ix::rate], 0, 3)];
}

// The preset on a fresh engine: four bars playing, then (when asked) the transport stopped for the ring-out.
Rendered renderPreset (const orvo::torven::Values& presetValues, int soloDrum, bool ringOut, double sampleRate)
{
    auto values = presetValues;
    if (soloDrum >= 0)
        values[(size_t)ix::solo (soloDrum)] = 1.0f;

    auto engine = std::make_unique<DrumEngine>();
    engine->prepare (sampleRate);

    const double bpm = values[ix::tempo];
    const double quarters = barsPlayed * values[ix::length] * stepQuarters (values.data());
    Rendered result;
    result.playedFrames = (size_t)std::llround (quarters * 60.0 / bpm * sampleRate);
    const size_t totalFrames = result.playedFrames + (ringOut ? (size_t)(ringOutSeconds * sampleRate) : 0);
    result.stereo.reserve (2 * totalFrames);

    juce::AudioBuffer<float> buffer (2, blockSize);
    size_t frame = 0;
    while (frame < totalFrames)
    {
        // A block never straddles the stop, so the ring-out starts exactly after the fourth bar.
        const size_t limit = frame < result.playedFrames ? result.playedFrames : totalFrames;
        const int count = (int)std::min<size_t> (blockSize, limit - frame);
        buffer.setSize (2, count, false, false, true);

        TransportInfo transport;
        transport.hostSynced = false;
        transport.playing = frame < result.playedFrames;
        transport.bpm = bpm;
        engine->render (values.data(), buffer, transport, nullptr, 0, nullptr);

        for (int i = 0; i < count; ++i)
        {
            result.stereo.push_back (buffer.getSample (0, i));
            result.stereo.push_back (buffer.getSample (1, i));
        }
        frame += (size_t)count;
    }
    return result;
}

// Whether the drum has a hit in a pattern that PLAY reaches (SONG may reach any of the four).
bool drumPlays (const orvo::torven::Values& values, int drum)
{
    const int play = (int)values[ix::play];
    for (int p = 0; p < 4; ++p)
    {
        const bool reached = play == 6 || (play == 0 && p == 0) || (play == 1 && p == 1) ||
                             ((play == 2 || play == 3) && p < 2) || play == p + 2;
        if (reached && orvo::torven::readMask (values[(size_t)orvo::torven::hitMaskIndex (drum, p)]) != 0)
            return true;
    }
    return false;
}

std::string fileNameOf (size_t index, const juce::String& name)
{
    char prefix[8];
    std::snprintf (prefix, sizeof (prefix), "%02d_", (int)index);
    return prefix + name.replaceCharacter (' ', '_').toStdString() + ".wav";
}

struct BankLoudness
{
    double quietest = 999.0, loudest = -999.0;
};
} // namespace

int main (int argc, char** argv)
{
    const auto args = orvo::bench::parseRenderArgs (argc, argv);
    if (! args)
        return 2;
    const std::filesystem::path folder = args->folder;
    const double sampleRate = args->sampleRate;

    std::printf ("%-3s %-21s %-5s %6s %6s |", "#", "name", "bank", "peak", "rms");
    for (const char* code : drumCodes)
        std::printf (" %5s", code);
    std::printf (" | %5s %8s %6s  %s\n", "low%", "dc", "end", "flags");

    std::vector<std::string> bankOrder;
    std::map<std::string, BankLoudness> banks;
    int failures = 0;
    const auto& presets = orvo::torven::factoryPresets();
    for (size_t p = 0; p < presets.size(); ++p)
    {
        const auto& preset = presets[p];
        const auto mix = renderPreset (preset.values, -1, true, sampleRate);
        const auto played = orvo::bench::measureLevels (mix.stereo, 0, 2 * mix.playedFrames);
        const auto whole = orvo::bench::measureLevels (mix.stereo, 0, mix.stereo.size());
        const size_t lastFrames = (size_t)(0.05 * sampleRate);
        const auto end = orvo::bench::measureLevels (mix.stereo, mix.stereo.size() - 2 * lastFrames, mix.stereo.size());

        if (!orvo::bench::writeFloatWav (folder / fileNameOf (p, preset.name), mix.stereo, 2, (int)sampleRate))
        {
            std::fprintf (stderr, "cannot write %s\n", (folder / fileNameOf (p, preset.name)).c_str());
            ++failures;
        }

        // Every drum soloed: its level through the same master chain, and the kick's weight.
        double drumPeak[orvo::torven::numDrums] = {}, drumRms[orvo::torven::numDrums] = {};
        bool drumFinite = true;
        double kickLowShare = 0.0;
        for (int d = 0; d < orvo::torven::numDrums; ++d)
        {
            const auto solo = renderPreset (preset.values, d, false, sampleRate);
            const auto levels = orvo::bench::measureLevels (solo.stereo, 0, 2 * solo.playedFrames);
            drumPeak[d] = levels.peak;
            drumRms[d] = levels.rms;
            drumFinite = drumFinite && levels.finite;
            if (d == kick)
                kickLowShare = orvo::bench::lowBandShare (solo.stereo, solo.playedFrames, 150.0, sampleRate);
        }

        std::string flags;
        const double peakDb = toDb (played.peak);
        if (peakDb > -0.5)
            flags += " CLIP";
        else if (peakDb < -6.0)
            flags += " QUIET";
        double loudestDrum = 0.0;
        for (double peak : drumPeak)
            loudestDrum = std::max (loudestDrum, peak);
        for (int d = 0; d < orvo::torven::numDrums; ++d)
        {
            const bool plays = drumPlays (preset.values, d);
            if (plays && drumPeak[d] == 0.0)
                flags += std::string (" SILENT-") + drumCodes[d];
            else if (plays && toDb (drumPeak[d]) < toDb (loudestDrum) - 20.0)
                flags += std::string (" BURIED-") + drumCodes[d];
            else if (!plays && drumPeak[d] != 0.0)
                flags += std::string (" STRAY-") + drumCodes[d];
        }
        if (drumPlays (preset.values, kick))
        {
            if (std::max (drumRms[closedHat], drumRms[openHat]) > drumRms[kick])
                flags += " HAT>KICK";
            if (kickLowShare < 0.5)
                flags += " THIN-KICK";
        }
        if (std::abs (whole.dc) > 0.001)
            flags += " DC";
        if (toDb (end.peak) > -80.0)
            flags += " RINGS";
        if (!whole.finite || !drumFinite)
            flags += " NONFINITE";

        std::printf ("%-3d %-21s %-5s %6.1f %6.1f |", (int)p, preset.name.toRawUTF8(), preset.bank.toRawUTF8(), peakDb,
                     toDb (played.rms));
        for (int d = 0; d < orvo::torven::numDrums; ++d)
        {
            if (drumPeak[d] > 0.0)
                std::printf (" %5.1f", toDb (drumPeak[d]));
            else
                std::printf (" %5s", ".");
        }
        std::printf (" | %5.0f %8.5f %6.0f %s\n", 100.0 * kickLowShare, whole.dc, toDb (end.peak),
                     flags.empty() ? " ok" : flags.c_str());

        const std::string bank = preset.bank.toStdString();
        if (banks.find (bank) == banks.end())
            bankOrder.push_back (bank);
        auto& loudness = banks[bank];
        loudness.quietest = std::min (loudness.quietest, toDb (played.rms));
        loudness.loudest = std::max (loudness.loudest, toDb (played.rms));
    }

    std::printf ("\nRMS spread per bank (dB):");
    for (const auto& bank : bankOrder)
        std::printf (" %s %.1f", bank.c_str(), banks[bank].loudest - banks[bank].quietest);
    std::printf ("\n");
    return failures == 0 ? 0 : 1;
}
