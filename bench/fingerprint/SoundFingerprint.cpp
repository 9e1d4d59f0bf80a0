// Renders every drum on every box at several knob settings into one raw float file, or compares two such files.
//
//   orvo_sound_fingerprint write <file>
//   orvo_sound_fingerprint compare <before> <after>
//
// Meant for optimising the voices: write a file before a change and one after, then compare them; the compare
// prints the largest absolute difference per drum, per box and overall. Each case is a hit at velocity 0.8, a second
// hit 60 ms later (the restart tail) and, for the OPEN HAT, a CLOSED HAT choke at 300 ms, taken from the
// drum's own output before THE BELLOWS.
#include "engine/drums/DrumEngine.h"
#include "model/ParamSpec.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace
{
namespace ix = orvo::torven::index;

constexpr int numDrums = orvo::torven::numDrums;
// Boxes 0 to 9 are covered; this count sizes the per-box table in compare and sets the loops of
// both modes, so changing it changes the file layout.
constexpr int numBoxes = 10;

// Knob settings of the voice knobs (TUNE..DRIVE) as a position 0..1 in each knob's range; negative: default.
struct Setting
{
    const char* name;
    // Entry k goes to the drum parameter at offset k, so the order here has to match the order of
    // those offsets.
    float position[6]; // TUNE, DECAY, TONE, SHAPE A, SHAPE B, DRIVE
    double seconds;    // rendered length per case
};

constexpr Setting settings[] = {
    {"defaults", {-1, -1, -1, -1, -1, -1}, 1.5},
    {"all low", {0, 0, 0, 0, 0, 0}, 0.5},
    {"all high", {1, 1, 1, 1, 1, 1}, 3.0},
    {"middle", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, 2.0},
    {"mixed", {0.3f, 0.8f, 0.9f, 0.2f, 0.7f, 0.1f}, 2.0},
    {"long, clean", {0.7f, 1, 0.4f, 0.6f, 0.3f, 0}, 12.5},
};

constexpr double rates[] = {48000.0, 96000.0};

// Builds a fresh engine for each case, so no voice state leaks from one case to the next and a
// difference belongs to the case it is reported under. Returns exactly seconds * sampleRate mono
// samples, truncated to a whole number.
std::vector<float> renderCase (int drum, int box, const Setting& setting, double sampleRate)
{
    auto engine = std::make_unique<DrumEngine>();
    engine->prepare (sampleRate);
    orvo::torven::Values values{};
    orvo::torven::defaultValues (values.data());
    const auto& specs = orvo::torven::paramSpecs();
    for (int d = 0; d < numDrums; ++d)
    {
        // The box and knob settings go to all drums, not just the tested one, so the choking drum
        // 5 runs with them too.
        values[(size_t)ix::model (d)] = (float)box;
        for (int k = 0; k < 6; ++k)
        {
            // The position is mapped linearly: in a range of 20 to 120, position 0.3 gives 20 +
            // 0.3 * 100 = 50. A negative position leaves the default from above in place.
            const auto p = (size_t)ix::drum (d, k);
            if (setting.position[k] >= 0.0f)
                values[p] = specs[p].min + setting.position[k] * (specs[p].max - specs[p].min);
        }
    }
    values[(size_t)ix::drum (drum, ix::level)] = 1.0f;
    values[(size_t)ix::drum (drum, ix::pan)] = 0.0f;

    constexpr int blockSize = 256;
    const auto total = (size_t)(setting.seconds * sampleRate);
    const auto secondHit = (size_t)(0.06 * sampleRate);
    const auto choke = (size_t)(0.3 * sampleRate);
    std::vector<float> rendered;
    // The loop appends whole blocks and may overshoot total by less than one block, hence the
    // extra room.
    rendered.reserve (total + blockSize);
    std::vector<float> own (blockSize);
    juce::AudioBuffer<float> main (2, blockSize);
    TransportInfo stopped{};
    for (size_t start = 0; start < total; start += blockSize)
    {
        DrumEvent events[2];
        int count = 0;
        // The half-open test puts each hit in exactly one block, at an offset of 0 to 255. At 48
        // kHz the second hit falls on sample 2880, which is offset 64 of the block starting at
        // 2816.
        auto addHit = [&] (size_t at, int d, float velocity)
        {
            if (at >= start && at < start + blockSize)
                events[count++] = DrumEvent{(int32_t)(at - start), d, velocity, 0.0f};
        };
        addHit (0, drum, 0.8f);
        addHit (secondHit, drum, 0.6f);
        if (drum == 6)
            addHit (choke, 5, 0.5f);
        // The buffer is reused, so without this samples of the previous block could be carried
        // into the next one.
        std::fill (own.begin(), own.end(), 0.0f);
        float* outputs[16] = {};
        // Only the tested drum gets a buffer of its own, and only that buffer is kept; main is
        // rendered but never read.
        outputs[drum] = own.data();
        engine->render (values.data(), main, stopped, events, count, outputs);
        rendered.insert (rendered.end(), own.begin(), own.end());
    }
    // Cuts the surplus of the last block: 72000 samples take 282 blocks, or 72192 samples.
    rendered.resize (total);
    return rendered;
}

int write (const char* path)
{
    std::ofstream out (path, std::ios::binary);
    for (double rate : rates)
        for (const auto& setting : settings)
            for (int box = 0; box < numBoxes; ++box)
                for (int drum = 0; drum < numDrums; ++drum)
                {
                    const auto samples = renderCase (drum, box, setting, rate);
                    out.write (reinterpret_cast<const char*> (samples.data()),
                               (std::streamsize) (samples.size() * sizeof (float)));
                }
    // A failed stream stays failed, so a file that could not be opened still ends in 1 here, after
    // all cases were rendered.
    return out ? 0 : 1;
}

// Walks both files in the order write used, one case at a time. Returns 0 however large the
// differences are, and 2 when a file cannot be opened or ends early.
int compare (const char* pathA, const char* pathB)
{
    std::ifstream a (pathA, std::ios::binary), b (pathB, std::ios::binary);
    if (!a || !b)
        return 2;
    double worst = 0.0, worstPeak = 0.0, worstUncrushed = 0.0;
    std::string worstCase, worstUncrushedCase;
    double perDrum[numDrums] = {};
    double perBox[numBoxes] = {};
    long long differing = 0, totalSamples = 0;
    for (double rate : rates)
        for (const auto& setting : settings)
            for (int box = 0; box < numBoxes; ++box)
                for (int drum = 0; drum < numDrums; ++drum)
                {
                    // Must give the same count as total in renderCase, or all later cases would be
                    // read from shifted positions.
                    const auto n = (size_t)(setting.seconds * rate);
                    std::vector<float> x (n), y (n);
                    a.read (reinterpret_cast<char*> (x.data()), (std::streamsize) (n * sizeof (float)));
                    b.read (reinterpret_cast<char*> (y.data()), (std::streamsize) (n * sizeof (float)));
                    if (!a || !b)
                    {
                        std::printf ("files differ in length\n");
                        return 2;
                    }
                    double diff = 0.0, peak = 0.0;
                    size_t worstIndex = 0;
                    for (size_t i = 0; i < n; ++i)
                    {
                        const double d = std::abs ((double)x[i] - (double)y[i]);
                        // Has to run before diff is raised below; the strict test keeps the first
                        // sample that reaches the maximum.
                        if (d > diff)
                            worstIndex = i;
                        // The negated tests count a NaN sample as differing, while two equal
                        // infinities, whose difference is NaN, are not counted.
                        if (!(d == 0.0) && !(x[i] == y[i]))
                            ++differing;
                        diff = std::max (diff, d);
                        // The peak comes from the first file only and gives the scale against
                        // which the difference is judged.
                        peak = std::max (peak, (double)std::abs (x[i]));
                    }
                    totalSamples += (long long)n;
                    perDrum[drum] = std::max (perDrum[drum], diff);
                    perBox[box] = std::max (perBox[box], diff);
                    if (box > 2 && diff > worstUncrushed)
                    {
                        worstUncrushed = diff;
                        // The sample index counts from the start of the case. Both values print
                        // with six decimals, so a tiny difference may show as two equal numbers.
                        worstUncrushedCase = std::to_string ((int)rate) + " Hz, " + setting.name + ", box " +
                                             std::to_string (box) + ", drum " + std::to_string (drum) + ", sample " +
                                             std::to_string (worstIndex) + ": " + std::to_string (x[worstIndex]) +
                                             " / " + std::to_string (y[worstIndex]);
                    }
                    if (diff > worst)
                    {
                        worst = diff;
                        worstPeak = peak;
                        worstCase = std::to_string ((int)rate) + " Hz, " + setting.name + ", box " +
                                    std::to_string (box) + ", drum " + std::to_string (drum);
                    }
                }
    for (int d = 0; d < numDrums; ++d)
        std::printf ("drum %d: max abs difference %.3g\n", d, perDrum[d]);
    // A crusher (boxes 0..2) turns the smallest change at a rounding edge into one whole step of its word length.
    for (int boxIndex = 0; boxIndex < numBoxes; ++boxIndex)
        std::printf ("box %d: max abs difference %.3g\n", boxIndex, perBox[boxIndex]);
    std::printf ("boxes without a crusher: max abs difference %.3g (%s)\n", worstUncrushed,
                 worstUncrushedCase.empty() ? "-" : worstUncrushedCase.c_str());
    // A dash in place of the case means that no difference above zero was found.
    std::printf ("overall: max abs difference %.3g (%s, its peak %.3g); %lld of %lld samples differ\n", worst,
                 worstCase.empty() ? "-" : worstCase.c_str(), worstPeak, differing, totalSamples);
    return 0;
}
} // namespace

int main (int argc, char** argv)
{
    // The count includes the program name, so write needs 3 and compare 4; anything else prints
    // the usage and returns 2.
    if (argc == 3 && std::strcmp (argv[1], "write") == 0)
        return write (argv[2]);
    if (argc == 4 && std::strcmp (argv[1], "compare") == 0)
        return compare (argv[2], argv[3]);
    std::fprintf (stderr, "usage: %s write <file> | compare <before> <after>\n", argv[0]);
    return 2;
}
